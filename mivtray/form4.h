#pragma once

#include <vector>

#include "common/error_type.h"
#include "common/message_boxes.h"
#include "common/win32/controls.h"
#include "common/win32/drawing_hold.h"
#include "common/win32/window.h"

namespace mivora::mivtray {

// The error list: every file that gave no usable face, with its reason.
class Form4 final : public win32::Window, public ErrorSink {
 public:
  enum ControlId { kList1 = 101, kCommand1 };

  explicit Form4(MessageBoxes& messages);
  ~Form4() override;

  // Creates the window hidden, from its design, with no rows. Reports place it
  // directly below the main window.
  bool Create(HWND mainWindow);

  void AddFname(const std::wstring& Fname, ERType type) override;
  // The row shows the file's name, then the note in brackets.
  void AddFnameWithNote(const std::wstring& Fname, ERType type, const std::wstring& note) override;
  void ListClear() override;
  void List1_Click();
  void Command1_Click();
  // The main window moved or changed its size: a shown list goes along,
  // below it as at its show.
  void FollowMainWindow();

  HWND Control(ControlId id) const { return controls_[id]; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;
  void Form_Load();
  void PlaceBelowMainWindow();
  // The list's own procedure in front of the list box's: a row's tooltip
  // gives the file's whole path and its reason.
  static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  void PointerOnList(LPARAM point);
  int SelectedRow() const;  // -1 when there is none
  ERType TypeOfRow(int row) const;

  MessageBoxes& messages_;
  HWND mainWindow_ = nullptr;
  win32::ControlSet controls_;
  win32::DrawingHold drawing_;
  // The code of every row, aligned with the list; it grows with the list.
  std::vector<ERType> ERTypes_;
  // The whole path and the note of every row, for its tooltip; its reason
  // comes from the row's code.
  struct RowTip {
    std::wstring path;
    std::wstring note;
  };
  std::vector<RowTip> tips_;
  WNDPROC listBoxProcedure_ = nullptr;
  HWND tip_ = nullptr;
  int tipRow_ = -1;
  win32::UniqueHbrush listBack_;
};

}  // namespace mivora::mivtray
