#include "mivtray/single_instance.h"

#include <algorithm>
#include <vector>

#include "common/win32/current_user.h"

namespace mivora::mivtray {

namespace {

constexpr wchar_t kMark[] = L"Mivora.mivtray";
// How long a later start waits for the running one to take hand-overs, and
// for its answer.
constexpr ULONGLONG kReadyMilliseconds = 10000;
constexpr UINT kAnswerMilliseconds = 5000;

// The name of the mutex: the session's own namespace, and the user's account in it.
std::wstring MutexName() {
  std::wstring name = L"Local\\Mivora.mivtray";
  std::vector<BYTE> user = win32::CurrentUserSid();
  const std::wstring sid = user.empty() ? std::wstring() : win32::SidText(user.data());
  if (!sid.empty()) name += L"." + sid;
  return name;
}

std::wstring FileNameOf(std::wstring path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) path.erase(0, slash + 1);
  return path;
}

std::wstring OwnFileName() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return FileNameOf(path);
}

// A process of a mivtray of this user: a program of mivtray's file name, run
// by the same account.
bool IsMivtrayOfThisUser(DWORD processId) {
  win32::UniqueKernelHandle process(
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  std::wstring image(32768, L'\0');
  DWORD length = static_cast<DWORD>(image.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, image.data(), &length)) return false;
  image.resize(length);
  if (::lstrcmpiW(FileNameOf(image).c_str(), OwnFileName().c_str()) != 0) return false;
  win32::UniqueKernelHandle token;
  if (!::OpenProcessToken(process.get(), TOKEN_QUERY, token.put())) return false;
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) {
    return false;
  }
  std::vector<BYTE> own = win32::CurrentUserSid();
  return !own.empty() &&
         ::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, own.data());
}

HWND FindMarkedWindow() {
  HWND found = nullptr;
  ::EnumWindows(
      [](HWND window, LPARAM result) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == ::GetCurrentProcessId() || !::GetPropW(window, kMark)) return TRUE;
        if (!IsMivtrayOfThisUser(owner)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

SingleInstance::SingleInstance() : mutex_(::CreateMutexW(nullptr, FALSE, MutexName().c_str())) {
  // Without a mutex there is no telling: this start runs on its own.
  first_ = !mutex_ || Own(0);
}

bool SingleInstance::Own(DWORD milliseconds) {
  const DWORD waited = ::WaitForSingleObject(mutex_.get(), milliseconds);
  // Abandoned: the running one ended without letting go of it.
  return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void SingleInstance::Mark(HWND mainWindow) {
  ::SetPropW(mainWindow, kMark, reinterpret_cast<HANDLE>(1));
}

SingleInstance::HandOverResult SingleInstance::HandOver(const std::wstring& commandLine) {
  const ULONGLONG until = ::GetTickCount64() + kReadyMilliseconds;
  // The running one may still be starting, or ending.
  for (;;) {
    if (Own(0)) return first_ = true, HandOverResult::kBecameFirst;
    if (HWND running = FindMarkedWindow()) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(running, &process);
      ::AllowSetForegroundWindow(process);
      COPYDATASTRUCT data{kCommandLine,
                          static_cast<DWORD>((commandLine.size() + 1) * sizeof(wchar_t)),
                          const_cast<wchar_t*>(commandLine.c_str())};
      DWORD_PTR answer = 0;
      if (::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                SMTO_ABORTIFHUNG, kAnswerMilliseconds, &answer) &&
          answer) {
        return HandOverResult::kHandedOver;
      }
      // It may have ended while it was asked.
      return Own(0) ? (first_ = true, HandOverResult::kBecameFirst) : HandOverResult::kNoAnswer;
    }
    if (::GetTickCount64() >= until) return HandOverResult::kNoAnswer;
    if (Own(50)) return first_ = true, HandOverResult::kBecameFirst;
  }
}

std::optional<std::wstring> SingleInstance::HandedOver(const COPYDATASTRUCT& data) {
  // The sender ends the text with a zero, which the size counts.
  if (data.dwData != kCommandLine || !data.lpData ||
      data.cbData > (kLongestCommandLine + 1) * sizeof(wchar_t)) {
    return std::nullopt;
  }
  const auto* text = static_cast<const wchar_t*>(data.lpData);
  std::wstring commandLine(text, text + data.cbData / sizeof(wchar_t));
  commandLine.resize(std::min(commandLine.size(), commandLine.find(L'\0')));
  return commandLine;
}

}  // namespace mivora::mivtray
