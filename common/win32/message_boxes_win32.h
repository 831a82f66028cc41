#pragma once

#include <windows.h>

#include "common/message_boxes.h"

namespace mivora {

// Boxes belong to the window they concern: the program's window that is
// active when the box opens (the one the user just worked in), or else the
// program's main window while it is shown; the box opens over it and gives it
// the focus back. Only with neither does every window of the program wait.
class MessageBoxesWin32 final : public MessageBoxes {
 public:
  explicit MessageBoxesWin32(std::wstring programTitle) : programTitle_(std::move(programTitle)) {}

  void SetMainWindow(HWND window) { mainWindow_ = window; }
  int Show(const std::wstring& text, int style, const std::optional<std::wstring>& title) override;
  void Beep() override;

 private:
  HWND Owner() const;

  std::wstring programTitle_;
  HWND mainWindow_ = nullptr;
};

}  // namespace mivora
