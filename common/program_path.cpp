#include "common/program_path.h"

#include "common/path_routines.h"

namespace mivora {

namespace {

bool NamesAFile(FileSystem& files, const std::wstring& path) {
  const auto found = files.Attributes(path);
  return found && !(*found & attributes::kFolder);
}

bool HasFolder(const std::wstring& path) {
  // The colon counts too, so "C:tool" is not put behind the programs' own folder.
  return path.find_first_of(L"\\/:") != std::wstring::npos;
}

}  // namespace

std::optional<std::wstring> FindProgramFile(FileSystem& files, const std::wstring& typed,
                                            const std::wstring& ownFolder) {
  std::wstring path = typed;
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
    path = path.substr(1, path.size() - 2);
  }
  if (path.empty()) return std::nullopt;
  if (!HasFolder(path)) path = ownFolder + L"\\" + path;
  if (NamesAFile(files, path)) return path;
  if (よく使う物::GetFname(path).find(L'.') == std::wstring::npos &&
      NamesAFile(files, path + L".exe")) {
    return path + L".exe";
  }
  return std::nullopt;
}

}  // namespace mivora
