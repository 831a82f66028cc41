#include "intake/path_kind.h"

#include "common/text_case.h"

namespace mivora {

namespace {

// Only A to Z: the extensions compared with are plain ASCII.
std::wstring LastFourLowered(const std::wstring& path) {
  return AsciiLowered(path.size() > 4 ? path.substr(path.size() - 4) : path);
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
