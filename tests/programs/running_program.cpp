/*
 * Starts a program and keeps its process handle and ID, so that tests can wait for its end or look
 * for its windows. Both kinds of window search, within one process and across all, go through
 * Find, which has EnumWindows pass top-level windows to Visit with a Search as their shared state.
 * Waits for a window poll through WaitUntil, while waits for a process block on its handle.
 */
#include "running_program.h"

#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace mivora::testing {

namespace {

struct Search {
  DWORD process;  // 0 for any
  std::wstring className;
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM searched) {
  auto* search = reinterpret_cast<Search*>(searched);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  // TRUE moves the enumeration on to the next window; the FALSE after a match ends it, so the
  // first match wins.
  if (search->process && owner != search->process) return TRUE;
  wchar_t name[128] = {};
  ::GetClassNameW(window, name, 128);
  if (search->className != name) return TRUE;
  // An empty caption in the search accepts a window whatever its caption is.
  if (!search->caption.empty()) {
    wchar_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    if (search->caption != caption) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND Find(DWORD process, const std::wstring& className, const std::wstring& caption) {
  Search search{process, className, caption};
  ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

RunningProgram::RunningProgram(const std::wstring& program, const std::wstring& arguments) {
  // CreateProcessW may write into its command line, so this string cannot be const. The quotes
  // keep a path with blanks as one argument: C:\a b\x.exe with -q becomes "C:\a b\x.exe" -q.
  std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &started)) {
    ::CloseHandle(started.hThread);
    // While this handle is open, Windows does not give the ID to another process, so searches by
    // id_ cannot hit a stranger's window.
    process_ = started.hProcess;
    id_ = started.dwProcessId;
    return;
  }
  // The test's own check of the start fails next: the reason goes with it.
  std::fprintf(stderr, "could not start %ls: error %lu\n", program.c_str(), ::GetLastError());
}

RunningProgram::~RunningProgram() {
  if (!process_) return;
  // A wait of 0 only asks whether the process still runs. TerminateProcess returns before the
  // process is gone, hence the second wait.
  if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, 5000);
  }
  ::CloseHandle(process_);
}

bool RunningProgram::WaitForEnd(DWORD milliseconds, DWORD* code) {
  if (!process_ || ::WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return false;
  if (code) ::GetExitCodeProcess(process_, code);
  return true;
}

HWND RunningProgram::FindWindow(const std::wstring& className, const std::wstring& caption) const {
  return Find(id_, className, caption);
}

HWND RunningProgram::WaitForWindow(const std::wstring& className, const std::wstring& caption,
                                   bool visible, DWORD milliseconds) const {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        window = FindWindow(className, caption);
        return window && (!visible || ::IsWindowVisible(window));
      },
      milliseconds);
  // After a timeout, window may still hold a hidden one from the last poll, so visibility is asked
  // again.
  return window && (!visible || ::IsWindowVisible(window)) ? window : nullptr;
}

void EndProgramsNamed(const std::wstring& fileName) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
       more = ::Process32NextW(snapshot, &entry)) {
    if (::lstrcmpiW(entry.szExeFile, fileName.c_str()) != 0) continue;
    // Waiting needs SYNCHRONIZE besides the right to terminate; a process that cannot be opened is
    // passed over.
    if (HANDLE process =
            ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
      ::TerminateProcess(process, 1);
      ::WaitForSingleObject(process, 5000);
      ::CloseHandle(process);
    }
  }
  ::CloseHandle(snapshot);
}

HWND FindAnyWindow(const std::wstring& className, const std::wstring& caption) {
  return Find(0, className, caption);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  const ULONGLONG until = ::GetTickCount64() + milliseconds;
  for (;;) {
    // Tested before the clock, so the condition runs at least once, even with 0 milliseconds.
    if (condition()) return true;
    if (::GetTickCount64() >= until) return false;
    ::Sleep(10);
  }
}

}  // namespace mivora::testing
