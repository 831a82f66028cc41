#pragma once

#include <windows.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "common/win32/unique_handle.h"
#include "fonts/face_list.h"

namespace mivora::mivtray {

// Draws the face list's rows, which the list box leaves to its owner: in the
// list's own font, as a plain list box draws them, or each row's name in
// that row's own face at the list's row height. A face that cannot draw its
// own name (a symbol font, a Latin font with a Japanese name) shows the name
// in the list's font and a short sample in its face beside it. Only rows
// being drawn make fonts; the fonts of the faces drawn last are kept: at
// least kMostFonts, and twice as many as rows show, so that a page seen
// again draws from fonts made ready.
class FaceRowPainter {
 public:
  static constexpr std::size_t kMostFonts = 128;

  // The row height in pixels, as the list's font gives it; the fonts made
  // for another height go.
  void SetRowHeight(int pixels);
  void DrawInOwnFaces(bool on) { ownFaces_ = on; }
  // How many rows the list shows at most, at its height.
  void SetRowsInSight(int rows);
  // Lets go of every font made ready for the face (in any style, its vertical
  // form too): its file is about to be released, or another file gives it now.
  void Forget(const std::wstring& face);
  bool DrawsInOwnFaces() const { return ownFaces_; }

  // One row, as the list box asks for it (WM_DRAWITEM).
  void Draw(const DRAWITEMSTRUCT& item, const std::wstring& text, const ListedFace& face);
  // One line of a comparison of faces: the face's name in the list's font in
  // a column of the width at the left, and the sample text in the face beside it.
  void DrawComparison(const DRAWITEMSTRUCT& item, const std::wstring& name, const ListedFace& face,
                      const std::wstring& sample, int nameWidth);
  std::size_t FontsKept() const { return looks_.size(); }
  std::size_t MostFontsKept() const { return mostFonts_; }
  // How a row of the face shows in its own face: its name in it, or else
  // the sample drawn in it beside the name (none when the face is not there).
  struct Shown {
    bool name = false;
    std::wstring sample;
  };
  Shown HowShown(HDC dc, const std::wstring& text, const ListedFace& face) {
    const Look& look = LookOf(dc, text, face);
    return {look.font && look.drawsName, look.sample};
  }

 private:
  struct Look {
    std::wstring key;
    std::wstring drawnFace;  // the face of the font
    win32::UniqueHfont font;
    // Holds the font selected: the font table keeps only a few fonts made
    // ready for drawing that no DC holds, and making one ready again costs
    // as much as drawing a whole row.
    win32::UniqueHdc dc;
    bool drawsName = false;  // every character of the row's text has a glyph
    std::wstring sample;     // what it draws otherwise; empty when nothing
  };
  // A DC on a bitmap of at least that size, where rows
  // in their own faces are drawn; none when there is none.
  HDC Buffer(HDC like, int width, int height);
  const Look& LookOf(HDC dc, const std::wstring& text, const ListedFace& face);
  Look MakeLook(HDC dc, std::wstring key, const std::wstring& text, const ListedFace& face) const;

  // Declared before the buffer: the buffer lets its bitmap go first.
  win32::UniqueHbitmap bitmap_;
  win32::UniqueHdc buffer_;
  SIZE bitmapSize_{};
  int rowHeight_ = 16;
  bool ownFaces_ = false;
  std::list<Look> looks_;  // the last drawn first
  std::unordered_map<std::wstring, std::list<Look>::iterator> byKey_;
  // Counts the fonts let go (Forget, or the oldest past the most kept).
  unsigned letGo_ = 0;
  std::size_t mostFonts_ = kMostFonts;
};

}  // namespace mivora::mivtray
