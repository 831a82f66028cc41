#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// One running mivtray per user and session: it owns a mutex of the user's in
// the session for its whole run. A later start hands its command line to the
// running one and ends, before it touches the work folder, the settings or
// the tray; when the running one has ended meanwhile, it becomes the running
// one itself.
class SingleInstance {
 public:
  // What the data of the handed-over command line is tagged with (WM_COPYDATA).
  static constexpr ULONG_PTR kCommandLine = 0x4D495654;
  static constexpr std::size_t kLongestCommandLine = 32767;

  SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the running mivtray of this user in this session.
  bool IsFirst() const { return first_; }

  enum class HandOverResult {
    kHandedOver,   // the running one took the command line
    kBecameFirst,  // the running one had ended: this one is it now
    kNoAnswer,     // none was ready, or it did not answer in time
  };
  // Hands the command line to the running mivtray's main window, which comes
  // to the front and loads it. It waits a few seconds for a window that takes
  // hand-overs; only a window of a mivtray of this user (a program of the same
  // file name, run by the same account) gets the command line.
  HandOverResult HandOver(const std::wstring& commandLine);

  // The main window takes hand-overs from now on: the start has passed its
  // settings check.
  static void Mark(HWND mainWindow);
  // The command line that a later start handed over in a WM_COPYDATA: the
  // text up to its first zero. Nothing for data of another tag, and for a
  // text longer than a command line can be.
  static std::optional<std::wstring> HandedOver(const COPYDATASTRUCT& data);

 private:
  bool Own(DWORD milliseconds);

  win32::UniqueKernelHandle mutex_;
  bool first_ = false;
};

}  // namespace mivora::mivtray
