#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <utility>

namespace mivora::win32 {

// One owner for one handle: closes it when the owner goes, moves but never copies.
// Traits name the handle type, its invalid value and how it is closed.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  Handle release() { return std::exchange(handle_, Traits::Invalid()); }
  void reset(Handle handle = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }
  // For a call that hands a new handle out through a pointer: the one held goes first.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

template <typename H, auto CloseFunction>
struct NullInvalid {
  using Handle = H;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

template <auto CloseFunction>
struct MinusOneInvalid {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

using UniqueKernelHandle = UniqueHandle<NullInvalid<HANDLE, ::CloseHandle>>;
using UniqueFileHandle = UniqueHandle<MinusOneInvalid<::CloseHandle>>;
using UniqueFindHandle = UniqueHandle<MinusOneInvalid<::FindClose>>;
using UniqueHkey = UniqueHandle<NullInvalid<HKEY, ::RegCloseKey>>;
using UniqueHfont = UniqueHandle<NullInvalid<HFONT, ::DeleteObject>>;
using UniqueHbrush = UniqueHandle<NullInvalid<HBRUSH, ::DeleteObject>>;
using UniqueHmenu = UniqueHandle<NullInvalid<HMENU, ::DestroyMenu>>;
using UniqueHwnd = UniqueHandle<NullInvalid<HWND, ::DestroyWindow>>;
using UniqueHicon = UniqueHandle<NullInvalid<HICON, ::DestroyIcon>>;
using UniqueHbitmap = UniqueHandle<NullInvalid<HBITMAP, ::DeleteObject>>;
using UniqueHdc = UniqueHandle<NullInvalid<HDC, ::DeleteDC>>;
using UniqueHaccel = UniqueHandle<NullInvalid<HACCEL, ::DestroyAcceleratorTable>>;

// Memory that a call handed out to be freed with LocalFree.
struct LocalFreeDeleter {
  void operator()(void* memory) const { ::LocalFree(memory); }
};
template <typename T>
using UniqueLocalMemory = std::unique_ptr<T, LocalFreeDeleter>;

// Memory that a call handed out to be freed with CoTaskMemFree.
struct CoTaskMemFreeDeleter {
  void operator()(void* memory) const { ::CoTaskMemFree(memory); }
};
template <typename T>
using UniqueCoTaskMemory = std::unique_ptr<T, CoTaskMemFreeDeleter>;

// An object selected into a device context while the owner lives; the one
// it replaced is selected again at the owner's end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The device context of a window, or of the screen for nullptr.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace mivora::win32
