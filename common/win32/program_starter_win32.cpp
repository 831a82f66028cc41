#include "common/win32/program_starter_win32.h"

#include <windows.h>

#include "common/win32/unique_handle.h"

namespace mivora {

StartResult ProgramStarterWin32::Start(const std::wstring& program, const std::wstring& commandLine,
                                       WindowState state) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = state == WindowState::kMinimizedFocused ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
  std::wstring mutableCommandLine = commandLine;  // the call may write into it
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.empty() ? nullptr : program.c_str(), mutableCommandLine.data(),
                        nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    const DWORD error = ::GetLastError();
    const bool notFound = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {notFound ? StartResult::Outcome::kFileNotFound : StartResult::Outcome::kFailed, 0};
  }
  win32::UniqueKernelHandle process(started.hProcess);
  win32::UniqueKernelHandle thread(started.hThread);
  return {StartResult::Outcome::kStarted, started.dwProcessId};
}

}  // namespace mivora
