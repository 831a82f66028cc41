#include "common/win32/program_starter_win32.h"

#include <windows.h>

#include "common/win32/event_queue_win32.h"
#include "common/win32/unique_handle.h"

namespace mivora {

namespace {

class StartedProgramWin32 final : public StartedProgram {
 public:
  explicit StartedProgramWin32(HANDLE process) : process_(process) {}

  // The windows stay live: every message that arrives meanwhile is dispatched.
  std::optional<std::uint32_t> WaitForEnd(std::uint32_t milliseconds) override {
    const ULONGLONG until = ::GetTickCount64() + milliseconds;
    const HANDLE process = process_.get();
    for (;;) {
      const ULONGLONG now = ::GetTickCount64();
      if (now >= until) break;
      const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &process, static_cast<DWORD>(until - now),
                                                       QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (woke != WAIT_OBJECT_0 + 1) break;  // ended, timed out, or failed
      if (!DispatchWaitingMessages()) break;
    }
    DWORD code = 0;
    if (::WaitForSingleObject(process, 0) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process, &code)) {
      return std::nullopt;
    }
    return code;
  }

 private:
  win32::UniqueKernelHandle process_;
};

}  // namespace

StartResult ProgramStarterWin32::Start(const std::wstring& program, const std::wstring& commandLine,
                                       WindowState state) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = state == WindowState::kMinimizedFocused ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
  std::wstring mutableCommandLine = commandLine;  // the call may write into it
  PROCESS_INFORMATION started{};
  // The program is named apart from the command line, so that no part of a
  // path with blanks can be taken for another program.
  if (!::CreateProcessW(program.c_str(), mutableCommandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &started)) {
    const DWORD error = ::GetLastError();
    const bool notFound = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {notFound ? StartResult::Outcome::kFileNotFound : StartResult::Outcome::kFailed, 0,
            nullptr};
  }
  win32::UniqueKernelHandle thread(started.hThread);
  return {StartResult::Outcome::kStarted, started.dwProcessId,
          std::make_unique<StartedProgramWin32>(started.hProcess)};
}

}  // namespace mivora
