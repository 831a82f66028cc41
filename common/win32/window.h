#pragma once

#include <windows.h>

#include <functional>

namespace mivora::win32 {

// Designs are in twips (1/1440 inch); the screen shows pixels at the window's DPI.
inline int TwipsToPixels(int twips, UINT dpi) {
  return ::MulDiv(twips, static_cast<int>(dpi), 1440);
}

// A top-level window bound to an object: one shared window procedure finds the
// object at WM_NCCREATE and hands it every message.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }
  // False before the window is created and after it was destroyed.
  bool IsLoaded() const { return hwnd_ != nullptr; }
  // Destroys the window; the object stays, and the next use may create it again.
  void Unload();
  UINT Dpi() const { return hwnd_ ? ::GetDpiForWindow(hwnd_) : USER_DEFAULT_SCREEN_DPI; }

  // What ends the program when a handler of any window fails with an
  // exception: none crosses a window procedure. An empty handler clears it.
  static void OnFailure(std::function<void()> handler);

 protected:
  struct ClassDesign {
    const wchar_t* name;
    HICON icon;                   // may be null
    HICON smallIcon;              // may be null
    HBRUSH background = nullptr;  // a brush the class never frees; null for the dialog colour
  };
  struct FrameDesign {
    const wchar_t* caption = L"";
    DWORD style = 0;
    DWORD exStyle = 0;
    int left = CW_USEDEFAULT;  // twips; CW_USEDEFAULT leaves the place to the system
    int top = CW_USEDEFAULT;
    int innerWidth = 0;  // twips
    int innerHeight = 0;
    HWND owner = nullptr;  // a window it stays in front of, and goes with
  };

  // Creates the window hidden, at its design place and size for its DPI. Its
  // keys work as in a dialog box (Tab, Enter, Esc: see dialog_keys.h).
  bool CreateFrame(const ClassDesign& windowClass, const FrameDesign& frame);
  // The control that has the focus when the window is first active; later the
  // window gives the focus back to the control that had it when it went inactive.
  void SetFocusHome(HWND control) { focusHome_ = control; }

  // Messages the derived window does not handle go to DefWindowProc.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
  }
  // The window has moved to the place the system suggests for a new DPI; the
  // controls and fonts follow here.
  virtual void OnDpiChanged(UINT /*dpi*/) {}

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Handles WM_ACTIVATE when the window has a focus home.
  bool KeepFocus(WPARAM wParam);

  HWND hwnd_ = nullptr;
  HWND focusHome_ = nullptr;
  HWND lastFocus_ = nullptr;
};

}  // namespace mivora::win32
