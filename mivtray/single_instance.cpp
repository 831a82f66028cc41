#include "mivtray/single_instance.h"

#include <sddl.h>

#include <vector>

namespace mivora::mivtray {

namespace {

constexpr wchar_t kMark[] = L"Mivora.mivtray";

// The name of the mutex: the session's own namespace, and the user's account in it.
std::wstring MutexName() {
  std::wstring name = L"Local\\Mivora.mivtray";
  win32::UniqueKernelHandle token;
  DWORD size = 0;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return name;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  wchar_t* sid = nullptr;
  if (size && ::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size) &&
      ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
    name += L".";
    name += sid;
    ::LocalFree(sid);
  }
  return name;
}

HWND FindMarkedWindow() {
  HWND found = nullptr;
  ::EnumWindows(
      [](HWND window, LPARAM result) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == ::GetCurrentProcessId() || !::GetPropW(window, kMark)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

SingleInstance::SingleInstance() : mutex_(::CreateMutexW(nullptr, FALSE, MutexName().c_str())) {
  first_ = !mutex_ || ::GetLastError() != ERROR_ALREADY_EXISTS;
}

void SingleInstance::Mark(HWND mainWindow) {
  ::SetPropW(mainWindow, kMark, reinterpret_cast<HANDLE>(1));
}

bool SingleInstance::HandOver(const std::wstring& commandLine) {
  // The first one may still be making its window.
  HWND running = nullptr;
  for (int tries = 0; tries < 200 && !(running = FindMarkedWindow()); ++tries) ::Sleep(50);
  if (!running) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(running, &process);
  ::AllowSetForegroundWindow(process);
  COPYDATASTRUCT data{kCommandLine, static_cast<DWORD>((commandLine.size() + 1) * sizeof(wchar_t)),
                      const_cast<wchar_t*>(commandLine.c_str())};
  DWORD_PTR answer = 0;
  return ::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, 10000, &answer) != 0 &&
         answer != 0;
}

}  // namespace mivora::mivtray
