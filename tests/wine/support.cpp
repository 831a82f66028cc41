/*
 * Gives each test scratch space on disk and in the registry, plus helpers that run the message
 * loop and read back controls. Folder and key names come from the running test and the process id,
 * so parallel processes don't collide. Both are cleared on construction, in case a crashed run
 * left something behind, and deleted on destruction.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/win32/file_system_win32.h"
#include "common/win32/controls.h"
#include "common/win32/program_folder.h"

namespace mivora::testing {

namespace {

std::wstring UniqueTestName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
  // Parameterized tests have slashes in their names: "Sizes/Grid.Fits/0" becomes
  // "Sizes_Grid.Fits_0", which stays one path component.
  std::replace(name.begin(), name.end(), '/', '_');
  return std::wstring(name.begin(), name.end()) + L"-" + std::to_wstring(::GetCurrentProcessId());
}

// Failures are ignored; a missing folder is simply a no-op.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  win32::UniqueFindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (find) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(find.get(), &found));
    // An open search handle keeps the folder in use, so it must close before the removal below.
    find.reset();
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::wstring FixturePath(const std::wstring& name) {
  return win32::ProgramFolder() + L"\\fixtures\\" + name;
}

TempFolder::TempFolder(const std::wstring& below) {
  path_ = FileSystemWin32().WindowsFolder() + L"\\temp\\mivora-tests";
  ::CreateDirectoryW(path_.c_str(), nullptr);
  static int made = 0;  // a test may use several
  path_ += L"\\" + UniqueTestName() + L"-" + std::to_wstring(++made);
  // The destructor deletes from here, so the subfolder added below goes too.
  top_ = path_;
  RemoveTree(path_);
  ::CreateDirectoryW(path_.c_str(), nullptr);
  // CreateDirectoryW makes one level only, so this must be a single name, not a nested path.
  if (!below.empty()) {
    path_ += L"\\" + below;
    ::CreateDirectoryW(path_.c_str(), nullptr);
  }
}

TempFolder::~TempFolder() { RemoveTree(top_); }

// Overwrites an existing target. A failed copy fails the test but doesn't stop it, and the path is
// still returned.
std::wstring TempFolder::Copy(const std::wstring& fixture, const std::wstring& as) {
  const std::wstring target = path_ + L"\\" + (as.empty() ? fixture : as);
  EXPECT_TRUE(::CopyFileW(FixturePath(fixture).c_str(), target.c_str(), FALSE))
      << "fixture missing: " << ::testing::PrintToString(FixturePath(fixture));
  return target;
}

// No counter here, unlike TempFolder: two roots in one test share a key, and constructing the
// second wipes it.
TestRegistryRoot::TestRegistryRoot() : path_(L"Software\\MivoraTests\\" + UniqueTestName()) {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

TestRegistryRoot::~TestRegistryRoot() { ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }

// Pumps at least once, even for 0 milliseconds.
void PumpMessages(DWORD milliseconds) {
  const ULONGLONG until = ::GetTickCount64() + milliseconds;
  do {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(5);
  } while (::GetTickCount64() < until);
}

std::vector<std::wstring> ListRows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) rows.push_back(win32::ListRowText(list, row));
  return rows;
}

std::wstring ControlFontFace(HWND control) {
  auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW described{};
  // A control that was never given a font returns null, which yields an empty name.
  if (!font || !::GetObjectW(font, sizeof described, &described)) return {};
  return described.lfFaceName;
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace mivora::testing
