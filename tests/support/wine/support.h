#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/program_end.h"
#include "common/win32/controls.h"
#include "common/win32/event_queue_win32.h"
#include "common/win32/file_system_win32.h"

namespace mivora::testing {

// Removes a folder with everything in it, read-only files too; a link goes by
// itself, never with what it points to.
void RemoveTree(const std::wstring& folder);

// A fixture font made for the tests, in the "fixtures" folder beside the test program.
std::wstring FixturePath(const std::wstring& name);

// A folder of the test's own below the Windows temp folder (its path holds no
// blank, so that command lines made of its paths split as intended); removed
// with everything in it at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& below = L"");
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::wstring& path() const { return path_; }
  // Copies a fixture font into the folder and returns the copy's path.
  std::wstring Copy(const std::wstring& fixture, const std::wstring& as = L"");

 private:
  std::wstring top_;  // the test's own folder, removed at the end
  std::wstring path_;
};

// The Windows file system with a Windows folder of the test's own: the work
// folder and the fonts folder the program looks at lie in the test's folder.
class TestFileSystem final : public FileSystem {
 public:
  explicit TestFileSystem(std::wstring windowsFolder);

  std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t mask) override {
    return real_.List(pattern, mask);
  }
  std::optional<std::uint32_t> Attributes(const std::wstring& path) override {
    return real_.Attributes(path);
  }
  std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring& path) override {
    return real_.OpenAsItself(path);
  }
  bool CanOpenForReading(const std::wstring& path) override {
    return real_.CanOpenForReading(path);
  }
  std::unique_ptr<ReadableFile> OpenForReading(const std::wstring& path) override {
    return real_.OpenForReading(path);
  }
  std::wstring WindowsFolder() override { return windowsFolder_; }
  std::wstring LongPathName(const std::wstring& path) override { return real_.LongPathName(path); }

 private:
  FileSystemWin32 real_;
  std::wstring windowsFolder_;
};

// A registry key of the test's own under HKCU, removed at the end.
class TestRegistryRoot {
 public:
  TestRegistryRoot();
  TestRegistryRoot(const TestRegistryRoot&) = delete;
  TestRegistryRoot& operator=(const TestRegistryRoot&) = delete;
  ~TestRegistryRoot();

  // The path below HKEY_CURRENT_USER, for a RegistryStore's parent path.
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// Makes a symbolic link to a folder (under Wine a link of the Linux side,
// which Windows programs see as a reparse point). False when it cannot.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target);
// Makes folders 0 … folders − 1 in the folder, each with filesEach empty text
// files and a copy of the font named font.ttf.
bool MakeManyFiles(const std::wstring& folder, int folders, int filesEach,
                   const std::wstring& font);
// As another program may, even while this one holds the folder open: moves
// the folder aside (to its name + ".swapped") and puts a link to the target in
// its place. False when it cannot.
bool SwapForLink(const std::wstring& folder, const std::wstring& target);

class RecordingEnd final : public ProgramEnd {
 public:
  void End() override { ++ends; }
  int ends = 0;
};

// Dispatches every message waiting in this thread's queue, and those that
// their handlers post, until none waits.
void DispatchWaiting();
// Dispatches this thread's messages as they come until the condition holds
// (true), or at most the time given has passed (false).
bool DispatchUntil(const std::function<bool()>& condition, DWORD mostMilliseconds = 20000);

// Looks at this thread's queue at every yield, where the program's own queue
// looks once per time slice: whatever waits when a loop yields is handled
// inside that yield, however busy the machine is.
class EveryYieldEvents final : public EventQueue {
 public:
  void DoEvents() override { DispatchWaitingMessages(); }
};

// Presses the keys as a user does, through the system's input: the first ones
// held down while the last is pressed (VK_MENU, VK_F4 is Alt+F4), then all
// let go. They go to the foreground window.
void PressKeys(std::initializer_list<WORD> keys);
// Types the text as an input method hands its text on: a character at a time.
void TypeText(const std::wstring& text);
// Holds the key down while the keyboard repeats it, times in all, then lets it go.
void HoldKey(WORD key, int times);
// Moves the pointer to a point of the screen, and presses a button there.
void PointerTo(POINT screen);
void ClickAt(POINT screen, bool right = false);
// Moves the pointer there and presses the left button, which stays down.
void PressAt(POINT screen);

using win32::WindowText;
std::vector<std::wstring> ListRows(HWND list);
// The face name of the font a control uses.
std::wstring ControlFontFace(HWND control);
bool Contains(const std::vector<std::wstring>& names, const std::wstring& name);
inline std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace mivora::testing
