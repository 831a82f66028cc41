#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fonts/face_list.h"

namespace mivora {

// The sample label's height and font size for the window's inner height, in
// pixels, and the size factor (1 to 10): the label fills the window below the
// sample text's field, 18 pixels down, at least 1 pixel high; the font size in
// points is the factor times the height times 0.1, not made whole.
struct SampleSize {
  int labelHeight;
  float points;
};
SampleSize SampleSizeRule(int innerHeight, int factor);

// The sample window's caption: the face, " (size ", the displayed size (the
// factor times the label's height, divided by 10, fraction dropped) after one
// blank, three blanks, the font file's name and ")". With no current row the
// face and the file name are empty.
std::wstring UpdateSampleCaption(const std::wstring& face, int factor, int labelHeight,
                                 const std::wstring& fileName);

// With several rows chosen the sample window compares their faces, a line
// each, at most kMostCompared of them.
inline constexpr int kMostCompared = 500;
// The height of a compared line, in pixels of a 96 DPI screen, at the size
// factor (1 to 10): the sample text fills it.
int ComparedLineHeight(int factor);
// The sample window's caption while it compares: how many faces it shows,
// how many of the chosen it leaves out, if any, and the size of the lines.
std::wstring CompareCaption(int shown, int leftOut, int lineHeight);

// The style a row's sample draws: a style's row its own style; a face's own
// row the style of that face that no style's row of the face names (what the
// file that added the face name brought), the one nearest the regular when
// there are several; none, the face as the platform picks it, when there is
// no such style. faceStyles are the styles the face has now, otherRows the
// styles of the style rows of that face.
std::optional<FaceStyle> StyleToDraw(const ListedFace& row,
                                     const std::vector<FaceStyle>& faceStyles,
                                     const std::vector<FaceStyle>& otherRows);

// The text with only its first and last characters kept, keep in all, and
// "…" between them, as a name too long for its place is shown; the text as it
// is when it has no more than keep characters.
std::wstring ShortenedInTheMiddle(const std::wstring& text, std::size_t keep);

// The remembered sample texts, at most seven.
class TextRows {
 public:
  virtual int Count() = 0;
  virtual std::wstring Row(int row) = 0;
  virtual void InsertFirst(const std::wstring& text) = 0;
  virtual void Remove(int row) = 0;

 protected:
  ~TextRows() = default;
};

// Keeps a new sample text as the first row: an empty text or one already a
// row changes nothing; the oldest row goes once there are eight.
void RememberSampleText(TextRows& rows, const std::wstring& text);

}  // namespace mivora
