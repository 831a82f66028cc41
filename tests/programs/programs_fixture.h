#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/win32/controls.h"
#include "common/win32/program_folder.h"
#include "common/win32/settings_store_win32.h"
#include "mivconf/form1.h"
#include "mivconf/form2.h"
#include "mivtray/form1.h"
#include "mivtray/form4.h"
#include "running_program.h"
#include "support.h"

namespace mivora::testing {

// The real programs keep their settings at the real place and their work
// folder in the real Windows folder, so these tests never run at once.
class ProgramsTest : public ::testing::Test {
 protected:
  static constexpr int kMessageText = 0xFFFF;  // the text of a message box

  void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MIVORA"); }
  void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MIVORA"); }

  // The program, copied into the test's folder.
  std::wstring Install(const std::wstring& program) {
    const std::wstring target = folder.path() + L"\\" + program;
    EXPECT_TRUE(
        ::CopyFileW((win32::ProgramFolder() + L"\\" + program).c_str(), target.c_str(), FALSE));
    return target;
  }
  void Store(const std::wstring& key, const std::wstring& text) {
    settings.Write(L"MIVORA", L"data", key, text);
  }
  std::optional<std::wstring> Stored(const std::wstring& key) {
    return settings.Read(L"MIVORA", L"data", key);
  }
  static std::wstring BoxText(HWND box) { return WindowText(::GetDlgItem(box, kMessageText)); }
  // Closes the program's window; true when the program then ended with code 0.
  static bool CloseAndWait(RunningProgram& program, HWND window) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 1;
    return program.WaitForEnd(10000, &code) && code == 0;
  }
  // Whether a program started now finds the face in the session's font table.
  static bool FaceInTable(const std::wstring& face) {
    RunningProgram check(win32::ProgramFolder() + L"\\mivora_face_check.exe", L"\"" + face + L"\"");
    DWORD code = 2;
    return check.WaitForEnd(20000, &code) && code == 1;
  }
  // The control that has the focus in the window's program, and its active window.
  static GUITHREADINFO Input(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info;
  }
  // Until the window is the active one of its program, its keys would go elsewhere.
  static void BringToFront(HWND window) {
    WaitUntil(
        [&] {
          if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
          return ::GetForegroundWindow() == window && Input(window).hwndActive == window;
        },
        5000);
  }
  // Brings the window to the front until it has stayed there a moment: a
  // window of the program shown just before may still take the activation.
  static bool SettleInFront(HWND window) {
    DWORD since = 0;
    return WaitUntil(
        [&] {
          const bool front =
              ::GetForegroundWindow() == window && Input(window).hwndActive == window;
          if (!front) {
            ::SetForegroundWindow(window);
            since = 0;
            return false;
          }
          if (since == 0) since = ::GetTickCount();
          return ::GetTickCount() - since >= 500;
        },
        8000);
  }
  static bool Responds(HWND window) {
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
  }

  TempFolder folder;
  RegistryStore settings;
};

}  // namespace mivora::testing
