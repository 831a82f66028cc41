#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace mivora {

// Where a file extracted into the work folder came from.
struct ArchiveSource {
  std::wstring archive;     // the archive's path, as it was dropped or found
  std::wstring nameInside;  // the file's path within the archive
};

// The font files that archives gave during the program's run, by the path
// they were registered from. A later archive extracted over the same file
// takes it over.
class ExtractedFiles {
 public:
  // file lies in extractionFolder, which ends in a backslash.
  void Note(const std::wstring& file, const std::wstring& archive,
            const std::wstring& extractionFolder) {
    std::wstring name = file;
    if (file.starts_with(extractionFolder)) {
      const std::size_t start = file.find_first_not_of(L'\\', extractionFolder.size());
      name = start == std::wstring::npos ? std::wstring() : file.substr(start);
    }
    sources_[file] = {archive, std::move(name)};
  }
  std::optional<ArchiveSource> SourceOf(const std::wstring& file) const {
    const auto found = sources_.find(file);
    if (found == sources_.end()) return std::nullopt;
    return found->second;
  }
  // The file a row of the file stands for where the user knows it: the
  // archive it was extracted from, else the file itself.
  std::wstring SourceFileOf(const std::wstring& file) const {
    const auto found = sources_.find(file);
    return found == sources_.end() ? file : found->second.archive;
  }

 private:
  std::unordered_map<std::wstring, ArchiveSource> sources_;
};

}  // namespace mivora
