#include "common/win32/font_table_win32.h"

#include <windows.h>

#include <algorithm>

#include "common/win32/long_path.h"
#include "common/win32/unique_handle.h"

namespace mivora {

// The font table gets the full form of every path: a long relative name makes
// AddFontResourceW itself fail badly, and registration and release must name
// the file the same way.
bool FontTableWin32::AddResource(const std::wstring& path) {
  const auto full = win32::FullPathForm(path);
  return full && ::AddFontResourceW(full->c_str()) != 0;
}

bool FontTableWin32::RemoveResource(const std::wstring& path) {
  const auto full = win32::FullPathForm(path);
  return full && ::RemoveFontResourceW(full->c_str()) != 0;
}

void FontTableWin32::BroadcastFontChange() {
  // Never waits: a hung window of another program must not stop this one.
  ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM collected) {
  auto& names = *reinterpret_cast<std::vector<std::wstring>*>(collected);
  // A face comes once per character set, mostly one right after the other.
  if (names.empty() || names.back() != font->lfFaceName) names.emplace_back(font->lfFaceName);
  return 1;
}

}  // namespace

std::vector<std::wstring> FontTableWin32::FaceNames() {
  std::vector<std::wstring> names;
  win32::WindowDc screen(nullptr);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;  // every face, once per character set
  ::EnumFontFamiliesExW(screen.get(), &all, CollectFace, reinterpret_cast<LPARAM>(&names), 0);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace mivora
