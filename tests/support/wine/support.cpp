/*
 * Gives the tests folders, registry keys and links of their own, and drives windows through real
 * input. The helpers that remove trees, make links or make many files first ask whether Wine's
 * path call exists: if it does, they hand the work to Linux tools through one shell runner, which
 * reports back in a marker file; if not, they use Windows calls. The input helpers only queue
 * events with the system and return, so a test has to dispatch messages afterwards, until its
 * condition holds, before it looks at the result.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/win32/controls.h"
#include "common/win32/dialog_keys.h"
#include "common/win32/file_system_win32.h"
#include "common/win32/program_folder.h"

namespace mivora::testing {

namespace {

using UnixFileName = char*(CDECL*)(const wchar_t*);

// Wine's own path of the Linux side for a Windows path; nothing on Windows.
UnixFileName WineUnixFileName() {
  // Through void*: the exported address has the call's real type.
  return reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

// Wine allocates the returned name on the process heap, so it is given back with HeapFree, not
// delete or free. A path Wine cannot map gives an empty string.
std::wstring UnixPath(UnixFileName unixName, const std::wstring& path) {
  char* name = unixName(path.c_str());
  if (!name) return {};
  // With −1 as the input length the count includes the closing zero: "/tmp" gives 5, and the
  // resize below cuts the string back to 4.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  ::HeapFree(::GetProcessHeap(), 0, name);
  return wide;
}

// Runs a shell command of the Linux side under Wine and waits for it. Wine
// hands out no handle of such a process: the command itself leaves its exit
// status in a file, which is waited for. True when it exited with 0.
bool RunUnixShell(UnixFileName unixName, const std::wstring& command) {
  // Numbers the runs of this process, so that no run takes the marker of an earlier one for its
  // own: the second run of process 40 waits for mivora-unix-40-2.done.
  static int run = 0;
  const std::wstring marker = FileSystemWin32().WindowsFolder() + L"\\temp\\mivora-unix-" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++run) + L".done";
  ::DeleteFileW(marker.c_str());
  // The whole command stands in double quotes as one argument of sh -c, so callers put their paths
  // in single quotes and use no double quote. CreateProcessW may write into its command line,
  // hence a string that is not const.
  std::wstring commandLine =
      L"sh -c \"" + command + L"; echo $? > '" + UnixPath(unixName, marker) + L"'\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Success here tells only that the shell started; how the command ended comes from the marker.
  // Wine maps drive Z: to the Linux root.
  if (!::CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
    return false;
  }
  if (started.hProcess) ::CloseHandle(started.hProcess);
  if (started.hThread) ::CloseHandle(started.hThread);
  char status[8] = {};
  // Waits about ten seconds at most. When no marker comes, status stays all zeros and the result
  // is false.
  for (int tries = 0; tries < 1000; ++tries) {
    HANDLE file = ::CreateFileW(marker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD read = 0;
      ::ReadFile(file, status, sizeof status - 1, &read, nullptr);
      ::CloseHandle(file);
      // The shell creates the file before echo writes to it, so it can be seen while still empty;
      // the line end shows that the status is complete.
      if (read > 0 && status[read - 1] == '\n') break;  // written to its end
    }
    ::Sleep(10);
  }
  ::DeleteFileW(marker.c_str());
  // Both characters count: "0\n" is success, while "1\n" and "127\n" are not.
  return status[0] == '0' && status[1] == '\n';
}

// INVALID_FILE_ATTRIBUTES has every bit set, the reparse bit too, so it is ruled out first;
// otherwise a missing path would pass for a link.
bool IsLink(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A link goes by itself, never with what it points to.
bool RemoveLink(const std::wstring& link) {
  // A link to a folder goes with RemoveDirectoryW, a link to a file with DeleteFileW; the second
  // is tried only when the first fails.
  return ::RemoveDirectoryW(link.c_str()) || ::DeleteFileW(link.c_str());
}

// Parameterized tests carry slashes in their names, which a single folder or key name should not
// hold: Sizes/Fonts.Fits/0 becomes Sizes_Fonts.Fits_0, then the process number and the clock.
// Outside a running test the name begins with "test".
std::wstring UniqueTestName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
  std::replace(name.begin(), name.end(), '/', '_');
  // Wine counts processes from the start again with every new server.
  return std::wstring(name.begin(), name.end()) + L"-" + std::to_wstring(::GetCurrentProcessId()) +
         L"-" + std::to_wstring(::GetTickCount64() % 100000);
}

}  // namespace

// On Windows this goes depth first, as RemoveDirectoryW takes only empty folders, and resets the
// attributes of each entry first, since a read-only file would not be deleted. Failures are not
// reported.
void RemoveTree(const std::wstring& folder) {
  // Linux's rm takes links as themselves, those whose target is gone too,
  // which Windows calls under Wine cannot even see.
  if (UnixFileName unixName = WineUnixFileName()) {
    RunUnixShell(unixName, L"rm -rf '" + UnixPath(unixName, folder) + L"'");
    return;
  }
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  // What seems missing may be a link whose target is gone.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    RemoveLink(folder);
    return;
  }
  WIN32_FIND_DATAW found;
  win32::UniqueFindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (find) {
    do {
      const std::wstring name = found.cFileName;
      // Following ".." would climb out of the folder and delete its neighbours.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      // Must come before the folder check: a link to a folder carries both attributes, and
      // descending into it would empty its target.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        RemoveLink(path);
        continue;
      }
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(find.get(), &found));
    // An open search keeps the folder in use, so it is closed before the folder is removed.
    find.reset();
  }
  ::RemoveDirectoryW(folder.c_str());
}

std::wstring FixturePath(const std::wstring& name) {
  return win32::ProgramFolder() + L"\\fixtures\\" + name;
}

// CreateDirectoryW makes one level at a time, so the folders are made from the top down, and below
// should name a single level. That the common mivora-tests folder exists already does no harm.
TempFolder::TempFolder(const std::wstring& below) {
  path_ = FileSystemWin32().WindowsFolder() + L"\\temp\\mivora-tests";
  ::CreateDirectoryW(path_.c_str(), nullptr);
  static int made = 0;  // a test may use several
  path_ += L"\\" + UniqueTestName() + L"-" + std::to_wstring(++made);
  // Kept before below is added, so that the destructor removes the whole folder and not just its
  // inner part.
  top_ = path_;
  if (::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) RemoveTree(path_);
  ::CreateDirectoryW(path_.c_str(), nullptr);
  if (!below.empty()) {
    path_ += L"\\" + below;
    ::CreateDirectoryW(path_.c_str(), nullptr);
  }
}

TempFolder::~TempFolder() { RemoveTree(top_); }

// An existing file of that name is overwritten. A failed copy fails the test but does not stop it;
// the path is returned all the same.
std::wstring TempFolder::Copy(const std::wstring& fixture, const std::wstring& as) {
  const std::wstring target = path_ + L"\\" + (as.empty() ? fixture : as);
  EXPECT_TRUE(::CopyFileW(FixturePath(fixture).c_str(), target.c_str(), FALSE))
      << "fixture missing: " << ::testing::PrintToString(FixturePath(fixture));
  return target;
}

// The parent of the given folder must exist already. MainWindowTest declares its TempFolder before
// this object for that reason of order: members are built as declared.
TestFileSystem::TestFileSystem(std::wstring windowsFolder)
    : windowsFolder_(std::move(windowsFolder)) {
  ::CreateDirectoryW(windowsFolder_.c_str(), nullptr);
  ::CreateDirectoryW((windowsFolder_ + L"\\temp").c_str(), nullptr);
}

// Only chooses the path and clears whatever lies there; the key itself is not created here.
TestRegistryRoot::TestRegistryRoot() : path_(L"Software\\MivoraTests\\" + UniqueTestName()) {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

TestRegistryRoot::~TestRegistryRoot() { ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }

bool MakeFolderLink(const std::wstring& link, const std::wstring& target) {
  UnixFileName unixName = WineUnixFileName();
  if (!unixName) {
    // Windows grants this only to accounts allowed to create symbolic links, so false can come
    // from the machine's settings.
    return ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) != 0;
  }
  // Wine's CreateSymbolicLinkW only pretends; Linux's ln makes the link.
  return RunUnixShell(unixName, L"ln -s '" + UnixPath(unixName, target) + L"' '" +
                                    UnixPath(unixName, link) + L"'") &&
         IsLink(link);
}

// The folder itself must exist. With 3 folders and 2 files each, folders 0, 1 and 2 each get
// 0.txt, 1.txt and font.ttf; the shell gets the same names from seq 0 2 and seq 0 1, with sed
// adding the ending.
bool MakeManyFiles(const std::wstring& folder, int folders, int filesEach,
                   const std::wstring& font) {
  UnixFileName unixName = WineUnixFileName();
  if (!unixName) {
    for (int made = 0; made < folders; ++made) {
      const std::wstring below = folder + L"\\" + std::to_wstring(made);
      ::CreateDirectoryW(below.c_str(), nullptr);
      for (int file = 0; file < filesEach; ++file) {
        ::CloseHandle(::CreateFileW((below + L"\\" + std::to_wstring(file) + L".txt").c_str(),
                                    GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
      }
      ::CopyFileW(font.c_str(), (below + L"\\font.ttf").c_str(), FALSE);
    }
    return true;
  }
  // Under Wine, Linux's own tools make them in a moment.
  return RunUnixShell(
      unixName, L"cd '" + UnixPath(unixName, folder) + L"' && for d in $(seq 0 " +
                    std::to_wstring(folders - 1) + L"); do mkdir $d && (cd $d && seq 0 " +
                    std::to_wstring(filesEach - 1) + L" | sed s/$/.txt/ | xargs touch) && cp '" +
                    UnixPath(unixName, font) + L"' $d/font.ttf || exit 1; done");
}

// The move comes first because the link needs the folder's name free. If the link then fails, the
// folder stays under its .swapped name.
bool SwapForLink(const std::wstring& folder, const std::wstring& target) {
  const std::wstring aside = folder + L".swapped";
  UnixFileName unixName = WineUnixFileName();
  if (!unixName) {
    return ::MoveFileW(folder.c_str(), aside.c_str()) &&
           ::CreateSymbolicLinkW(folder.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  }
  return RunUnixShell(unixName, L"mv '" + UnixPath(unixName, folder) + L"' '" +
                                    UnixPath(unixName, aside) + L"' && ln -s '" +
                                    UnixPath(unixName, target) + L"' '" +
                                    UnixPath(unixName, folder) + L"'") &&
         IsLink(folder);
}

void DispatchWaiting() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message used up as a dialog key must not be dispatched as well, or its window would handle
    // it twice.
    if (win32::TranslateDialogKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// The condition is checked after dispatching and before the clock, so even a limit of 0 gives one
// round and one check. The wait ends at new input or after 50 ms, which also catches conditions
// that change without a message to this thread.
bool DispatchUntil(const std::function<bool()>& condition, DWORD mostMilliseconds) {
  const ULONGLONG until = ::GetTickCount64() + mostMilliseconds;
  for (;;) {
    DispatchWaiting();
    if (condition()) return true;
    if (::GetTickCount64() >= until) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    inputs.push_back(down);
  }
  // Released in reverse, so the modifiers outlast the key they modify: Alt down, F4 down, F4 up,
  // Alt up.
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(up);
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Each UTF-16 unit travels in wScan, with no virtual key, as one press and one release. It becomes
// a WM_CHAR only through TranslateMessage, which DispatchWaiting calls.
void TypeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Repeated presses without a release between them are what a held key looks like to a window. The
// calling thread sleeps meanwhile, so its own windows see the presses only when it dispatches
// again.
void HoldKey(WORD key, int times) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  // As fast as a keyboard repeats a held key.
  for (int time = 0; time < times; ++time) {
    ::SendInput(1, &input, sizeof input);
    ::Sleep(35);
  }
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(1, &input, sizeof input);
}

namespace {

// The last pixel maps to the end of the range, hence the − 1: on a screen 1920 wide, x = 0 gives
// 0, 960 gives 32785 and 1919 gives 65535.
INPUT PointerInput(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute places count 0 to 65535 across the primary screen.
  input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  // Button events carry the place too, so a press lands there even if the pointer was moved in
  // between.
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

}  // namespace

// Uses no shared state; DragFilesTo calls it from a second thread while the drag's loop runs.
void PointerTo(POINT screen) {
  INPUT input = PointerInput(screen, 0);
  ::SendInput(1, &input, sizeof input);
}

void ClickAt(POINT screen, bool right) {
  INPUT inputs[] = {
      PointerInput(screen, 0),
      PointerInput(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
      PointerInput(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP),
  };
  ::SendInput(3, inputs, sizeof(INPUT));
}

// Whoever calls this has to see to the release; in DragFilesTo the second thread sends it.
void PressAt(POINT screen) {
  INPUT inputs[] = {PointerInput(screen, 0), PointerInput(screen, MOUSEEVENTF_LEFTDOWN)};
  ::SendInput(2, inputs, sizeof(INPUT));
}

// A window that is no list box answers with 0 or LB_ERR (−1), and either gives no rows.
std::vector<std::wstring> ListRows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) rows.push_back(win32::ListRowText(list, row));
  return rows;
}

// A control that was never given a font answers WM_GETFONT with null and draws in the system font;
// the name is then empty.
std::wstring ControlFontFace(HWND control) {
  auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW described{};
  if (!font || !::GetObjectW(font, sizeof described, &described)) return {};
  return described.lfFaceName;
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace mivora::testing
