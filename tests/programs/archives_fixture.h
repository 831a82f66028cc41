#pragma once

#include <algorithm>

#include "common/win32/file_system_win32.h"
#include "programs_fixture.h"

namespace mivora::testing {

// The real mivtray.exe with the tests' own decompressor as the user's choice.
class ArchivesTest : public ProgramsTest {
 protected:
  using Rows = std::vector<std::wstring>;

  void SetUp() override {
    ProgramsTest::SetUp();
    RemoveTree(kWorkFolder);
    decompressor = Install(L"mivora_test_decompressor.exe");
    Store(L"DecodeSoftPATH", decompressor);
    Store(L"DecodeSoftParameta", L" -d");
  }
  void TearDown() override {
    // A decompressor that takes its time would write into later tests' work folder.
    EndProgramsNamed(L"mivora_test_decompressor.exe");
    RemoveTree(kWorkFolder);
    ProgramsTest::TearDown();
  }

  // Starts mivtray and waits until its window shows: loading has ended then.
  HWND StartAndWait(RunningProgram& mivtray) {
    EXPECT_TRUE(mivtray.Started());
    return mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  }
  std::wstring DecompressorCommandLine() {
    const std::wstring recorded = folder.path() + L"\\command-line.txt";
    HANDLE file = ::CreateFileW(recorded.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return L"(not started)";
    char text[4096] = {};
    DWORD read = 0;
    ::ReadFile(file, text, sizeof text - 1, &read, nullptr);
    ::CloseHandle(file);
    return std::wstring(text, text + read);
  }
  static bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  static Rows Sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  const std::wstring kWorkFolder = FileSystemWin32().WindowsFolder() + L"\\temp\\mivora_worktemp";
  std::wstring decompressor;
};

}  // namespace mivora::testing
