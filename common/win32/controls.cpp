/*
 * Builds a window's child controls from a design table, scales their places and fonts to the DPI,
 * and wraps small Win32 tasks on controls, tooltips, text and icons. Create comes before SetFont,
 * which finds the controls by id and uses the DPI kept by Create; ApplyDpi later works from the
 * same table and font list. SetFont, ApplyDpi and WindowIcons replace things in the same order:
 * make the new one, hand it to the window, then free the old one, because the window keeps only
 * the handle.
 */
#include "common/win32/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "common/win32/window.h"

namespace mivora::win32 {

namespace {

// A plain count over all sets, so they belong on one thread. MakeFont adds one for a font it made;
// whatever drops a font that is not null takes one off.
int fontsAlive = 0;

}  // namespace

bool ControlSet::Create(HWND parent, UINT dpi) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  dpi_ = dpi;
  FreeFonts();
  windows_.clear();
  for (const ControlDesign& design : designs_) {
    HWND control = ::CreateWindowExW(
        design.exStyle, design.className, design.caption, design.style | WS_CHILD,
        TwipsToPixels(design.left, dpi), TwipsToPixels(design.top, dpi),
        TwipsToPixels(design.width, dpi), TwipsToPixels(design.height, dpi), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance, nullptr);
    // Stopping at the first failure keeps windows_[i] paired with designs_[i], which PlaceAtDesign
    // and the lookup by id rely on.
    if (!control) return false;
    windows_.push_back(control);
  }
  return true;
}

void ControlSet::PlaceAtDesign() {
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const ControlDesign& design = designs_[i];
    ::SetWindowPos(windows_[i], nullptr, TwipsToPixels(design.left, dpi_),
                   TwipsToPixels(design.top, dpi_), TwipsToPixels(design.width, dpi_),
                   TwipsToPixels(design.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

UniqueHfont ControlSet::MakeFont(const std::wstring& face, int hundredthsOfPoint) const {
  UniqueHfont font = CreateFaceFont(face.c_str(), hundredthsOfPoint, dpi_);
  if (font) ++fontsAlive;
  return font;
}

void ControlSet::Apply(const std::vector<int>& ids, HFONT font) const {
  for (int id : ids) SetControlFont((*this)[id], font);
}

void ControlSet::SetFont(std::initializer_list<int> ids, const wchar_t* face,
                         int hundredthsOfPoint) {
  const std::vector<int> wanted(ids);
  for (const FontUse& use : fonts_) {
    // The ids must come in the same order to match: {1, 2} after {2, 1} makes a new font.
    if (use.ids == wanted && use.face == face && use.hundredthsOfPoint == hundredthsOfPoint) {
      Apply(use.ids, use.font.get());
      return;
    }
  }
  FontUse made{face, hundredthsOfPoint, wanted, MakeFont(face, hundredthsOfPoint)};
  Apply(made.ids, made.font.get());
  // Only now may the fonts these controls had go.
  for (FontUse& use : fonts_) {
    // An id stays in one use at most: if {1, 2} share a font and {2} gets another, the old use
    // keeps {1}. A use left with no ids is dropped below, and its font with it.
    std::erase_if(use.ids, [&](int id) {
      return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
    });
  }
  std::erase_if(fonts_, [](const FontUse& use) {
    if (!use.ids.empty()) return false;
    if (use.font) --fontsAlive;
    return true;
  });
  fonts_.push_back(std::move(made));
}

void ControlSet::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  PlaceAtDesign();
  for (FontUse& use : fonts_) {
    // The old font stays in use.font until the move below, while the controls are still switching
    // to the new one.
    UniqueHfont font = MakeFont(use.face, use.hundredthsOfPoint);
    Apply(use.ids, font.get());
    if (use.font) --fontsAlive;
    use.font = std::move(font);
  }
}

void ControlSet::FreeFonts() {
  for (const FontUse& use : fonts_) {
    if (use.font) --fontsAlive;
  }
  fonts_.clear();
}

int ControlSet::FontsAlive() { return fontsAlive; }

HWND ControlSet::operator[](int id) const {
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (designs_[i].id == id) return windows_[i];
  }
  return nullptr;
}

UniqueHfont CreateFaceFont(const wchar_t* face, int hundredthsOfPoint, UINT dpi) {
  LOGFONTW font{};
  // A point is 1/72 inch and sizes are in hundredths, hence 7200: 900 gives 12 pixels at 96 DPI
  // and 18 at 144. The minus sign asks for the character height, without internal leading.
  font.lfHeight = -::MulDiv(hundredthsOfPoint, static_cast<int>(dpi), 7200);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueHfont(::CreateFontIndirectW(&font));
}

void SetControlFont(HWND control, HFONT font) {
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

HWND AddToolTip(HWND control, const wchar_t* text, bool relayed) {
  HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               ::GetParent(control), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!tip) return nullptr;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // With TTF_SUBCLASS the tip watches the control's mouse messages itself; a relayed tip goes
  // without it and depends on RelayToToolTip.
  tool.uFlags = TTF_IDISHWND | (relayed ? 0 : TTF_SUBCLASS);
  tool.hwnd = ::GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return tip;
}

void RelayToToolTip(HWND tip, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tip || message < WM_MOUSEFIRST || message > WM_MOUSELAST) return;
  MSG relayed{control, message, wParam, lParam, 0, {}};
  ::SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void SetToolTipText(HWND tip, HWND control, const std::wstring& text) {
  if (!tip) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tip finds the tool by hwnd and uId together, so both must be what AddToolTip registered.
  tool.hwnd = ::GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

int FontLineHeight(HWND control) {
  HDC dc = ::GetDC(control);
  // A common DC starts with the system font, so the control's own is selected for measuring; the
  // old object goes back before the release.
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return metrics.tmHeight;
}

int SetHeightAndRead(HWND control, int height) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::SetWindowPos(control, nullptr, 0, 0, place.right - place.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::GetWindowRect(control, &place);
  // The control may settle on another height, as a list box does that shows whole rows only.
  return place.bottom - place.top;
}

std::wstring ListRowText(HWND list, int row) {
  const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length == LB_ERR) return {};
  // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one more; the
  // resize cuts it off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

std::wstring WindowText(HWND window) {
  // The length asked for may exceed the real one, so the count GetWindowTextW returns decides the
  // final size.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

HICON LoadProgramIcon(int id, int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

UniqueHicon LoadProgramIconOwned(int id, int size) {
  // Not shared: the system's cache of shared icons would not tell the sizes apart.
  return UniqueHicon(static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
}

int SmallIconSize(UINT dpi) { return ::GetSystemMetricsForDpi(SM_CXSMICON, dpi); }
int LargeIconSize(UINT dpi) { return ::GetSystemMetricsForDpi(SM_CXICON, dpi); }

void WindowIcons::Apply(HWND window, int id, UINT dpi) {
  UniqueHicon large = LoadProgramIconOwned(id, LargeIconSize(dpi));
  UniqueHicon small = LoadProgramIconOwned(id, SmallIconSize(dpi));
  ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
  ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  // The icons in use go only once the window holds their successors.
  large_ = std::move(large);
  small_ = std::move(small);
}

}  // namespace mivora::win32
