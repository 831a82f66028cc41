#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace mivora::testing {

// A program started by a test; ended by force if it still runs at the end.
class RunningProgram {
 public:
  RunningProgram(const std::wstring& program, const std::wstring& arguments);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // True when the program ended within the time; its exit code goes to code.
  bool WaitForEnd(DWORD milliseconds, DWORD* code = nullptr);
  // A top-level window of this program of the class, optionally with a caption.
  HWND FindWindow(const std::wstring& className, const std::wstring& caption = L"") const;
  HWND WaitForWindow(const std::wstring& className, const std::wstring& caption = L"",
                     bool visible = true, DWORD milliseconds = 20000) const;

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Ends every running program of this program file name (such as "x.exe").
void EndProgramsNamed(const std::wstring& fileName);

// A top-level window of any program of the class.
HWND FindAnyWindow(const std::wstring& className, const std::wstring& caption);

// Waits until the condition holds or the time is over; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);

}  // namespace mivora::testing
