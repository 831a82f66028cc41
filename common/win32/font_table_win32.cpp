#include "common/win32/font_table_win32.h"

#include <windows.h>

#include <algorithm>

#include "common/win32/long_path.h"
#include "common/win32/unique_handle.h"

namespace mivora {

namespace {

// The full form of a path for the font table, or nothing for a path that
// names no file on a disk: a device (CON, COM1, NUL in any folder) is never
// handed to the font loader, which would read from it.
std::optional<std::wstring> FontFilePath(const std::wstring& path) {
  auto full = win32::FullPathForm(path);
  if (full && full->compare(0, 4, L"\\\\.\\") == 0) return std::nullopt;
  return full;
}

}  // namespace

// The font table gets the full form of every path: a long relative name makes
// AddFontResourceW itself fail badly, and registration and release must name
// the file the same way.
bool FontTableWin32::AddResource(const std::wstring& path) {
  const auto full = FontFilePath(path);
  return full && ::AddFontResourceW(full->c_str()) != 0;
}

bool FontTableWin32::RemoveResource(const std::wstring& path) {
  const auto full = FontFilePath(path);
  return full && ::RemoveFontResourceW(full->c_str()) != 0;
}

namespace {

constexpr wchar_t kTimerClass[] = L"MivoraFontNotice";
constexpr UINT_PTR kNoticeTimer = 1;

}  // namespace

FontTableWin32::FontTableWin32() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW timerClass{};
  timerClass.cbSize = sizeof timerClass;
  if (!::GetClassInfoExW(instance, kTimerClass, &timerClass)) {
    timerClass.lpfnWndProc = TimerProcedure;
    timerClass.hInstance = instance;
    timerClass.lpszClassName = kTimerClass;
    ::RegisterClassExW(&timerClass);
  }
  timerWindow_.reset(::CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       instance, nullptr));
  ::SetWindowLongPtrW(timerWindow_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FontTableWin32::~FontTableWin32() { SendPendingNotice(); }

void FontTableWin32::SendNotice() {
  // Never waits: a hung window of another program must not stop this one. The
  // program's own windows get it before the call returns.
  sending_ = true;
  ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  sending_ = false;
  lastSent_ = ::GetTickCount64();
}

void FontTableWin32::BroadcastFontChange() {
  if (pending_) return;  // the held-back notice tells of this change too
  if (lastSent_ == 0 || ::GetTickCount64() - lastSent_ >= kNoticeSliceMilliseconds ||
      !timerWindow_) {
    SendNotice();
    return;
  }
  pending_ = true;
  ::SetTimer(timerWindow_.get(), kNoticeTimer, static_cast<UINT>(kNoticeSliceMilliseconds),
             nullptr);
}

void FontTableWin32::SendPendingNotice() {
  if (!pending_) return;
  pending_ = false;
  ::KillTimer(timerWindow_.get(), kNoticeTimer);
  SendNotice();
}

LRESULT CALLBACK FontTableWin32::TimerProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (message == WM_TIMER && wParam == kNoticeTimer) {
    if (auto* table =
            reinterpret_cast<FontTableWin32*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
      table->SendPendingNotice();
    }
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM collected) {
  auto& names = *reinterpret_cast<std::vector<std::wstring>*>(collected);
  // A face comes once per character set, mostly one right after the other.
  if (names.empty() || names.back() != font->lfFaceName) names.emplace_back(font->lfFaceName);
  return 1;
}

}  // namespace

FaceNameList FontTableWin32::FaceNames() {
  auto names = std::make_shared<std::vector<std::wstring>>();
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;  // every face, once per character set
  ::EnumFontFamiliesExW(screen_.get(), &all, CollectFace, reinterpret_cast<LPARAM>(names.get()), 0);
  // The platform's order is its own: sorted here, unless it came sorted.
  if (!std::is_sorted(names->begin(), names->end())) std::sort(names->begin(), names->end());
  names->erase(std::unique(names->begin(), names->end()), names->end());
  return names;
}

namespace {

struct StylesOf {
  const std::wstring& face;
  std::vector<FaceStyle>& styles;
};

int CALLBACK CollectStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM collected) {
  auto& [face, styles] = *reinterpret_cast<StylesOf*>(collected);
  // A face may also be found by another name of it (its English one, say):
  // only the styles listed under the name asked for are its own.
  if (face != font->lfFaceName) return 1;
  const auto* named = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  FaceStyle style{named->elfStyle, static_cast<int>(font->lfWeight), font->lfItalic != 0};
  // A style comes once per character set, one right after the other.
  if (styles.empty() || styles.back() != style) styles.push_back(std::move(style));
  return 1;
}

}  // namespace

FaceStyleList FontTableWin32::FaceStyles(const std::wstring& face) {
  auto styles = std::make_shared<std::vector<FaceStyle>>();
  if (face.empty() || face.size() >= LF_FACESIZE) return styles;
  LOGFONTW named{};
  named.lfCharSet = DEFAULT_CHARSET;
  face.copy(named.lfFaceName, face.size());
  StylesOf collected{face, *styles};
  ::EnumFontFamiliesExW(screen_.get(), &named, CollectStyle, reinterpret_cast<LPARAM>(&collected),
                        0);
  std::sort(styles->begin(), styles->end());
  styles->erase(std::unique(styles->begin(), styles->end()), styles->end());
  return styles;
}

}  // namespace mivora
