/*
 * Registers window classes, creates frames sized from twips, and routes their messages to the C++
 * object stored in each window's user data. CreateFrame passes the object as the creation
 * parameter, Dispatch stores it at WM_NCCREATE, and from then on messages reach the virtual
 * HandleMessage unless Dispatch deals with them itself. Exceptions stop in Procedure, which calls
 * one failure handler shared by all windows.
 */
#include "common/win32/window.h"

#include <utility>

#include "common/win32/dialog_keys.h"

namespace mivora::win32 {

namespace {

std::function<void()>& FailureHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void Window::OnFailure(std::function<void()> handler) { FailureHandler() = std::move(handler); }

Window::~Window() {
  // The user data is cleared first, so messages sent during destruction go to DefWindowProcW and
  // not to an object whose derived part is already gone.
  if (hwnd_) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(std::exchange(hwnd_, nullptr));
  }
}

void Window::Unload() {
  if (hwnd_) ::DestroyWindow(hwnd_);  // WM_NCDESTROY forgets the handle
}

bool Window::CreateFrame(const ClassDesign& windowClass, const FrameDesign& frame) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof registered;
  // A class is registered once per name: a later design under the same name changes nothing.
  if (!::GetClassInfoExW(instance, windowClass.name, &registered)) {
    WNDCLASSEXW design{};
    design.cbSize = sizeof design;
    design.lpfnWndProc = Procedure;
    design.hInstance = instance;
    design.hIcon = windowClass.icon;
    design.hIconSm = windowClass.smallIcon;
    design.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    design.hbrBackground = windowClass.background ? windowClass.background
                                                  : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    design.lpszClassName = windowClass.name;
    if (!::RegisterClassExW(&design)) return false;
  }
  ::CreateWindowExW(frame.exStyle, windowClass.name, frame.caption, frame.style, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, frame.owner, nullptr, instance,
                    this);
  // Dispatch set hwnd_ during the call; a creation that fails after that clears it again at
  // WM_NCDESTROY.
  if (!hwnd_) return false;
  HandleKeysAsDialog(hwnd_);
  // Drops control handles of an earlier window. SetFocusHome must therefore follow CreateFrame: a
  // home set during WM_CREATE is lost here.
  focusHome_ = lastFocus_ = nullptr;

  // The DPI is known once the window exists.
  const UINT dpi = Dpi();
  // An innerWidth of 7200 twips gives 480 pixels at 96 DPI and 720 at 144.
  RECT outer{0, 0, TwipsToPixels(frame.innerWidth, dpi), TwipsToPixels(frame.innerHeight, dpi)};
  ::AdjustWindowRectExForDpi(&outer, frame.style, FALSE, frame.exStyle, dpi);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int left = 0;
  int top = 0;
  // Only left is tested: when it is CW_USEDEFAULT, top is ignored.
  if (frame.left == CW_USEDEFAULT) {
    flags |= SWP_NOMOVE;
  } else {
    left = TwipsToPixels(frame.left, dpi);
    top = TwipsToPixels(frame.top, dpi);
  }
  ::SetWindowPos(hwnd_, nullptr, left, top, outer.right - outer.left, outer.bottom - outer.top,
                 flags);
  return true;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

bool Window::KeepFocus(WPARAM wParam) {
  if (!focusHome_) return false;
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(hwnd_, focus)) lastFocus_ = focus;
    return false;
  }
  // The remembered control may have been destroyed, disabled or hidden meanwhile; the home then
  // takes the focus.
  const HWND back = lastFocus_ && ::IsWindow(lastFocus_) && ::IsWindowEnabled(lastFocus_) &&
                            ::IsWindowVisible(lastFocus_)
                        ? lastFocus_
                        : focusHome_;
  ::SetFocus(back);
  return true;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return Dispatch(window, message, wParam, lParam);
  } catch (...) {
    // Whatever failed, the program ends as its main window's close ends it.
    if (const std::function<void()> handler = FailureHandler()) handler();
    return 0;
  }
}

LRESULT Window::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE.
  if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_DPICHANGED) {
    const RECT* place = reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(window, nullptr, place->left, place->top, place->right - place->left,
                   place->bottom - place->top, SWP_NOZORDER | SWP_NOACTIVATE);
    self->OnDpiChanged(HIWORD(wParam));
    return 0;
  }
  // DefWindowProcW would move the focus to the frame itself.
  if (message == WM_ACTIVATE && self->KeepFocus(wParam)) return 0;
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

}  // namespace mivora::win32
