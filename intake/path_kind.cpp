#include "intake/path_kind.h"

namespace mivora {

namespace {

std::wstring LastFourLowered(const std::wstring& path) {
  std::wstring last = path.size() > 4 ? path.substr(path.size() - 4) : path;
  // Only A to Z: the extensions compared with are plain ASCII.
  for (wchar_t& c : last) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return last;
}

}  // namespace

bool IsArchivePath(const std::wstring& path) {
  const std::wstring last = LastFourLowered(path);
  return last == L".lzh" || last == L".zip";
}

bool IsFontFilePath(const std::wstring& path) {
  const std::wstring last = LastFourLowered(path);
  return last == L".ttf" || last == L".ttc" || last == L".fon" || last == L".otf" ||
         last == L".otc";
}

}  // namespace mivora
