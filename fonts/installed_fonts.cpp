/*
 * Answers from a set of folded file names, filled from the fonts folder at first use.
 */
#include "fonts/installed_fonts.h"

#include "common/path_routines.h"
#include "common/text_case.h"

namespace mivora {

bool InstalledFonts::NamedLikeAnInstalledFile(const std::wstring& path) {
  // An empty set counts as listed too, so a folder without files is not read again.
  if (!names_) {
    names_.emplace();
    const std::wstring folder = よく使う物::GetWinDir(files_) + L"\\fonts";
    for (const ListedEntry& entry :
         files_.List(folder + L"\\*.*", attributes::kHidden | attributes::kSystem)) {
      if (!(entry.attributes & attributes::kFolder)) names_->insert(FoldedName(entry.name));
    }
  }
  return names_->count(FoldedName(よく使う物::GetFname(path))) != 0;
}

}  // namespace mivora
