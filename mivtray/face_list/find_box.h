#pragma once

#include <windows.h>
#include <commdlg.h>

#include <array>
#include <functional>
#include <string>

#include "common/message_boxes.h"
#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// The rows a find box looks through.
class FindableRows {
 public:
  virtual ~FindableRows() = default;
  // How many rows' names hold the text.
  virtual int CountContaining(const std::wstring& text) = 0;
  // Chooses the next row after the current one (the one before it,
  // backwards) whose name holds the text; false when no row does.
  virtual bool ChooseContaining(const std::wstring& text, bool backwards) = 0;
  // Chooses every row whose name holds the text and no other, the first of
  // them the current row; false when no row does.
  virtual bool ChooseEveryContaining(const std::wstring& text) = 0;
};

// The window's find box, as editors have it: a modeless find dialog owned by
// the window, whose caption says how many rows hold the text as it is typed.
// Enter or 次を検索 choose the next row holding it in the direction the box
// says, すべて選択 every row holding it; F3 and Shift+F3 go on from the window
// too. A text found nowhere beeps and chooses nothing. The box is the
// system's, from a template of the program's own (resource IDD_FIND) with
// the button more.
class FindBox {
 public:
  // closed: the box went (Esc, its close button) and the focus goes back.
  FindBox(FindableRows& rows, MessageBoxes& messages, std::function<void()> closed);
  FindBox(const FindBox&) = delete;
  FindBox& operator=(const FindBox&) = delete;

  // The window's keys from now on: Ctrl+F opens the box, F3 and Shift+F3
  // find again.
  void TakeKeys(HWND owner);
  // Opens the box over the owner, or brings it to the front.
  void Open(HWND owner);
  // The next row holding the text last asked for, or the one before it;
  // opens the box while it has no text.
  void FindAgain(HWND owner, bool backwards);
  // Takes the box's own message (FINDMSGSTRING) and its keys' commands sent
  // to the owner; false for every other message.
  bool Handles(HWND owner, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd() const { return box_.get(); }
  // The commands of the keys, as WM_COMMAND's ids.
  enum KeyId { kFind = 301, kFindNext, kFindPrevious };

 private:
  static UINT_PTR CALLBACK Hook(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  void ChooseAll();
  void Find(bool backwards);
  void ShowCount();

  FindableRows& rows_;
  MessageBoxes& messages_;
  std::function<void()> closed_;
  UINT findMessage_;
  std::array<wchar_t, 128> text_{};
  FINDREPLACEW asked_{};
  win32::UniqueHwnd box_;  // the box destroys itself when it closes
  win32::UniqueHaccel keys_;
};

}  // namespace mivora::mivtray
