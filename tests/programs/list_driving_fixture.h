#pragma once

#include <string>

#include "archives_fixture.h"

namespace mivora::testing {

// The real mivtray.exe driven as a user drives it: its list's rows, menus and
// tooltips seen from another program.
class ListDrivingTest : public ArchivesTest {
 protected:
  static bool IsActive(HWND window) {
    return WaitUntil(
        [&] { return ::GetForegroundWindow() == window && Input(window).hwndActive == window; },
        3000);
  }
  static int RowCount(HWND list) {
    return static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  }
  // True once the row is the only selected one and the current one.
  static bool OnlyRowChosen(HWND list, int row) {
    return WaitUntil(
        [&] {
          return ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) == 1 &&
                 ::SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0 &&
                 ::SendMessageW(list, LB_GETCARETINDEX, 0, 0) == row;
        },
        3000);
  }
  static HWND ShownMenu() {
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
  }
  // GetWindowTextW reads another program's tooltip's caption, not its text.
  static std::wstring TipText(HWND tip) {
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(tip, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  // The text of the program's shown tooltip once it is the one expected, or
  // the last one seen: a tooltip shows its last text until it takes the new one.
  static std::wstring ShownTip(DWORD process, const std::wstring& expected) {
    std::wstring text;
    WaitUntil(
        [&] {
          if (HWND tip = VisibleTip(process)) text = TipText(tip);
          return text == expected;
        },
        5000);
    return text;
  }
  // Rests the pointer on a point of the list, coming from outside it: a
  // tooltip shown near the pointer may lie over the list, and the pointer
  // over it would not reach the list.
  static void RestPointerOn(HWND list, POINT screen) {
    RECT outside{};
    ::GetWindowRect(::GetParent(list), &outside);
    testing::PointerTo({outside.right + 40, outside.top + 10});
    WaitUntil([&] { return !VisibleTip(ProcessOf(list)); }, 5000);
    testing::PointerTo(screen);
  }
  // The program's tooltip that is shown, if any.
  static HWND VisibleTip(DWORD process) {
    for (HWND tip = ::FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); tip;
         tip = ::FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
      if (ProcessOf(tip) == process && ::IsWindowVisible(tip)) return tip;
    }
    return nullptr;
  }
  static DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
  }
  // The middle of a row of the list, on the screen.
  static POINT RowPoint(HWND list, int row) {
    RECT place{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&place));
    POINT at{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ::ClientToScreen(list, &at);
    return at;
  }
  static std::string FileText(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(none)";
    std::string text(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    ::CloseHandle(file);
    text.resize(read);
    return text;
  }
  static std::string Narrow(const std::wstring& ascii) { return {ascii.begin(), ascii.end()}; }
  // The find box that the window owns, once it shows.
  static HWND FindBoxOf(HWND owner) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
          for (box = ::FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
               box = ::FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            if (::GetWindow(box, GW_OWNER) == owner && ::IsWindowVisible(box)) return true;
          }
          return false;
        },
        5000);
    return box;
  }
};

}  // namespace mivora::testing
