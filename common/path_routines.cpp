/*
 * Cuts names out of paths by text search alone; only the last two routines ask the file system.
 */
#include "common/path_routines.h"

namespace mivora::よく使う物 {

namespace {
const std::wstring kBlank = L" ";
}

std::wstring GetFname(const std::wstring& path) {
  if (path.empty()) return kBlank;
  const auto slash = path.rfind(L'\\');
  // A path ending in a backslash gives an empty text, not the blank.
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring GetBaseName(const std::wstring& path) {
  if (path.empty()) return kBlank;
  const std::wstring name = GetFname(path);
  // "a.tar.gz" gives "a"; without a dot the whole name is taken.
  return name.substr(0, name.find(L'.'));
}

std::wstring GetWinDir(FileSystem& files) { return files.WindowsFolder(); }

Truth FileExists(FileSystem& files, const std::wstring& strPathName) {
  return ToTruth(!strPathName.empty() && files.CanOpenForReading(strPathName));
}

}  // namespace mivora::よく使う物
