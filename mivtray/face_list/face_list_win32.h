#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/drawing_hold.h"
#include "fonts/face_list.h"
#include "mivtray/face_list/drop_target.h"
#include "mivtray/face_list/face_row_painter.h"
#include "mivtray/face_list/face_search.h"
#include "mivtray/face_list/find_box.h"

namespace mivora::mivtray {

// The registered face list over its two list boxes: the visible one of face
// names with an extended selection, and the hidden one of paths. The face
// list's box is its own: its window procedure, its tooltip (the drop hint over
// the empty area, a row's own text over a row), the drops onto it and its keys
// (Delete releases once for each press, Ctrl+A selects every row, typed text
// finds a face).
class FaceListWin32 final : public FaceList, public FindableRows {
 public:
  struct Handlers {
    // The context menu, at a place of the screen.
    std::function<void(POINT screen)> contextMenu;
    // The Delete key: the selected rows are to be released.
    std::function<void()> release;
    // Files dropped onto the list, in the drop's order. Called inside the drop:
    // the handler must not keep the program the files came from waiting.
    std::function<void(std::vector<std::wstring> files)> dropped;
    // The tooltip's text while the pointer rests on a row.
    std::function<std::wstring(int row)> rowTip;
    // Rows were added or removed.
    std::function<void()> changed;
    // A row of the file was appended.
    std::function<void(const std::wstring& path)> appended;
  };

  FaceListWin32();
  FaceListWin32(const FaceListWin32&) = delete;
  FaceListWin32& operator=(const FaceListWin32&) = delete;
  // Undoes what Attach made, as far as it got.
  ~FaceListWin32();

  // Takes the two list boxes, once they exist: puts the face list's own window
  // procedure in front of its box's, gives it its tooltip and takes drops on it.
  void Attach(HWND faceList, HWND pathList, Handlers handlers);

  int Count() override;
  std::wstring Face(int row) override;
  ListedFace Listed(int row) override;
  std::wstring Path(int row) override;
  RowKey Append(const ListedFace& face, const std::wstring& path) override;
  void RemoveAt(int row) override;
  RowKey Key(int row) override { return beside_.Key(row); }
  bool Holds(RowKey key) override { return beside_.Holds(key); }
  RowKey LastAppended() override { return beside_.LastAppended(); }
  int NewestRow() override { return beside_.NewestRow(); }
  bool IsSelected(int row) override;
  int SelectedCount() override;
  std::vector<int> SelectedRows() override;
  void Select(int row) override;
  void ChooseAlone(int row) override;
  std::uint64_t SelectionChanges() override { return selectionChanges_; }
  // The caret row of the face list, once a row was made current.
  int ListIndex() override;
  void SetListIndex(int row) override;
  void Redraw() override;
  // The user moved the selection: the caret row is the current row now.
  void FollowCaret() {
    hasCurrent_ = true;
    ++selectionChanges_;
  }
  // Every row selected, as Ctrl+A selects them.
  void SelectAll();
  // Finding inside the rows' names, with the folds of typing a name.
  int CountContaining(const std::wstring& text) override;
  bool ChooseContaining(const std::wstring& text, bool backwards) override;
  bool ChooseEveryContaining(const std::wstring& text) override;

  // A row the list box asks its owner to draw (WM_DRAWITEM).
  void DrawRow(const DRAWITEMSTRUCT& item);
  // Each row's name in its own face, or every row in the list's font.
  void DrawInOwnFaces(bool on);
  // Rows by name (RowsBeside::PlaceByName), a new row at its place, or in
  // the order they were appended; what is chosen and current stays so.
  void ListByName(bool on);
  bool ListsByName() const { return byName_; }
  bool DrawsInOwnFaces() const { return painter_.DrawsInOwnFaces(); }

  // Takes drops onto the face list; registered with OLE while attached.
  IDropTarget& DropTarget() { return dropTarget_; }

 private:
  // A plain window procedure costs no extra work on the list's messages, as
  // common controls' subclassing would.
  static LRESULT CALLBACK Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The tooltip follows the row under the pointer.
  void PointerAt(LPARAM point);
  // The rows moved under a pointer that may rest on the list (a scroll, an
  // append, a removal): the tooltip names the row under it now, or hides.
  void RowsMovedUnderPointer();
  // Typed characters, with those that wait behind them in the queue (a held
  // key's repeats, another program's text): the first row from the current
  // one whose face begins with the prefix typed so far becomes the only
  // selected and current row.
  void Typed(wchar_t character);
  // Makes the row the only selected and current one, as a click on it does.
  void SelectAlone(int row);
  // Tells the window, as the list box tells it of a selection the user made.
  void SelectionChanged();
  void Changed();

  HWND faces_ = nullptr;
  HWND paths_ = nullptr;

  Handlers handlers_;
  WNDPROC listBoxProcedure_ = nullptr;  // set while ours stands in front of it
  HWND tip_ = nullptr;                  // owned by the main window
  int tipRow_ = -1;                     // the row whose text the tooltip holds
  int topRow_ = 0;                      // the first row shown when the tooltip was set
  // The rows' height follows the list's font, as a plain list box's does.
  void FontChanged();
  // The painter keeps the fonts of the rows in sight.
  void RowsInSightChanged();

  RowsBeside beside_;  // each row's style and folded name
  FaceRowPainter painter_;
  TypeToFind typed_;
  FileDropTarget dropTarget_;
  bool takesDrops_ = false;
  // A list box always has a caret row, even with nothing selected.
  bool hasCurrent_ = false;
  bool byName_ = false;
  std::uint64_t selectionChanges_ = 0;
  win32::DrawingHold drawing_;
};

}  // namespace mivora::mivtray
