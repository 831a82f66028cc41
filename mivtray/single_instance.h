#pragma once

#include <windows.h>

#include <string>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// One running mivtray per user and session: a second start hands its command
// line to the running one and ends, before it touches the work folder, the
// settings or the tray.
class SingleInstance {
 public:
  // What the data of the handed-over command line is tagged with (WM_COPYDATA).
  static constexpr ULONG_PTR kCommandLine = 0x4D495654;

  SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another mivtray of this user runs in this session.
  bool IsFirst() const { return first_; }
  // The main window of the first one, where later starts find it.
  static void Mark(HWND mainWindow);
  // Hands the command line to the running mivtray's main window (waiting a
  // while for it to be made), which comes to the front and loads it. False
  // when none answered.
  static bool HandOver(const std::wstring& commandLine);

 private:
  win32::UniqueKernelHandle mutex_;
  bool first_ = true;
};

}  // namespace mivora::mivtray
