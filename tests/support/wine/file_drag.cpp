#include "file_drag.h"

#include <ole2.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "drop_data.h"
#include "support.h"

namespace mivora::testing {

namespace {

// Drops once the left button is let go; tells the effect the window under
// the pointer offers, as the drag's loop learns it.
class LeftButtonSource final : public IDropSource {
 public:
  std::atomic<DWORD> offered{DROPEFFECT_NONE};

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
      *object = static_cast<IDropSource*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    offered = effect;
    return DRAGDROP_S_USEDEFAULTCURSORS;
  }
};

struct Drag {
  DropData data;
  POINT target;
  POINT start;
  std::atomic<bool> dragging{false};
  HRESULT result = E_FAIL;
  DWORD effect = DROPEFFECT_NONE;
  DWORD offered = DROPEFFECT_NONE;  // what the window under the pointer last offered
};

constexpr wchar_t kClass[] = L"MivoraTestDragSource";

LRESULT CALLBACK SourceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* drag = reinterpret_cast<Drag*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_LBUTTONDOWN && drag && !drag->dragging) {
    drag->dragging = true;
    LeftButtonSource source;
    // The pointer moves in another thread, as a hand moves it, while the
    // drag's own loop runs here; the button is let go once the window under
    // the pointer offers to take the files.
    std::thread hand([drag, &source] {
      const POINT path[] = {
          {drag->start.x + 8, drag->start.y + 8},
          {(drag->start.x + drag->target.x) / 2, (drag->start.y + drag->target.y) / 2},
          {drag->target.x - 2, drag->target.y},
          drag->target};
      for (const POINT& point : path) PointerTo(point);
      for (int waited = 0; source.offered == DROPEFFECT_NONE && waited < 10000; waited += 10) {
        // The loop looks again at every move of the pointer.
        PointerTo({drag->target.x - waited / 10 % 2, drag->target.y});
        ::Sleep(10);
      }
      INPUT up{};
      up.type = INPUT_MOUSE;
      up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
      ::SendInput(1, &up, sizeof up);
    });
    drag->result = ::DoDragDrop(&drag->data, &source, DROPEFFECT_COPY, &drag->effect);
    hand.join();
    drag->offered = source.offered;
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == WM_CLOSE) {
    ::DestroyWindow(window);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool DragFilesTo(const std::vector<std::wstring>& files, POINT target) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW design{};
  design.lpfnWndProc = SourceProcedure;
  design.hInstance = instance;
  design.lpszClassName = kClass;
  design.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  ::RegisterClassW(&design);
  // Away from where the target usually lies: the right part of the screen.
  const RECT place{::GetSystemMetrics(SM_CXSCREEN) - 220, 700, ::GetSystemMetrics(SM_CXSCREEN) - 20,
                   800};
  HWND window = ::CreateWindowExW(
      WS_EX_TOPMOST, kClass, L"files", WS_POPUP | WS_VISIBLE | WS_BORDER, place.left, place.top,
      place.right - place.left, place.bottom - place.top, nullptr, nullptr, instance, nullptr);
  if (!window) return false;
  Drag drag{DropData::Files(files),
            target,
            {(place.left + place.right) / 2, (place.top + place.bottom) / 2}};
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&drag));
  ::SetForegroundWindow(window);
  PressAt(drag.start);
  // The press comes to the window, which drags until the button is let go.
  DispatchUntil([&] { return !::IsWindow(window); }, 20000);
  const bool pressed = drag.dragging;
  if (::IsWindow(window)) ::DestroyWindow(window);
  if (drag.result == DRAGDROP_S_DROP && drag.effect != DROPEFFECT_NONE) return true;
  // The test's check fails next: how the drag went goes with it.
  std::fprintf(stderr, "the drag %s: result 0x%lx, effect %lu, last offered %lu\n",
               pressed ? "ended" : "never began", static_cast<unsigned long>(drag.result),
               drag.effect, drag.offered);
  return false;
}

}  // namespace mivora::testing
