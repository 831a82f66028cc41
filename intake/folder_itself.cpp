/*
 * Decides whether a path names a folder of this user's own, by opening the entry itself and
 * comparing where it lies with where its parent lies. The tests run in order and the first that
 * fits sets the kind; whatever was opened goes back to the caller along with it.
 */
#include "intake/folder_itself.h"

#include "common/text_case.h"

namespace mivora {

namespace {

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return FoldedName(a) == FoldedName(b);
}

}  // namespace

FolderItself OpenFolderItself(FileSystem& files, const std::wstring& path) {
  FolderItself folder{FolderItself::Kind::kMissing, files.OpenAsItself(path)};
  if (!folder.opened) return folder;
  const std::uint32_t attributes = folder.opened->Attributes();
  const auto listed = files.Attributes(path);
  // Where the platform cannot open a link as itself, it follows it; the
  // folder's place then is not where its parent says it should be.
  const std::size_t slash = path.rfind(L'\\');
  const std::unique_ptr<OpenedEntry> parent =
      slash == std::wstring::npos ? nullptr : files.OpenAsItself(path.substr(0, slash));
  const std::wstring place = folder.opened->FinalPath();
  const std::wstring parentPlace = parent ? parent->FinalPath() : std::wstring();
  if ((attributes & attributes::kReparsePoint) ||
      (listed && (*listed & attributes::kReparsePoint))) {
    folder.kind = FolderItself::Kind::kLink;
  } else if (!(attributes & attributes::kFolder) || place.empty() || parentPlace.empty()) {
    // A path without a backslash has no parent and ends here, so slash + 1 below never starts from
    // npos.
    folder.kind = FolderItself::Kind::kOther;
  } else if (!SameIgnoringCase(place, parentPlace + L"\\" + path.substr(slash + 1))) {
    // A link above the parent shifts both places alike, so only one at the last step differs here.
    folder.kind = FolderItself::Kind::kLink;
  } else if (!folder.opened->OwnedByThisUser()) {
    folder.kind = FolderItself::Kind::kForeign;
  } else {
    folder.kind = FolderItself::Kind::kOwn;
  }
  return folder;
}

}  // namespace mivora
