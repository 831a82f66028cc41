// Another program started after the fact, the only kind that sees what is in
// the session's font table under Wine: tells whether a face is there.
//
//   face_check FACE   exit code 1 when the face is in the table, 0 when not
#include <windows.h>

#include <string>

namespace {

struct Search {
  std::wstring face;
  bool found = false;
};

int CALLBACK Visit(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM searched) {
  auto* search = reinterpret_cast<Search*>(searched);
  if (search->face == font->lfFaceName) search->found = true;
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  Search search{argv[1]};
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &all, Visit, reinterpret_cast<LPARAM>(&search), 0);
  ::ReleaseDC(nullptr, screen);
  return search.found ? 1 : 0;
}
