#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/file_system.h"

namespace mivora {

// The family names a font file gives its faces, read from its own name
// tables: of every face of a collection, the family and typographic family
// names (IDs 1 and 16) of every platform and language that can be read
// (Unicode; Windows UTF-16 and the code pages of older Japanese, Chinese and
// Korean fonts; Mac Roman and the Mac code pages of the same scripts), each
// also cut to the 31 characters a face name holds. Every name once, in no
// particular order. Nothing when the file is no font of tables (a bitmap font,
// or anything malformed: a table or an offset past the end, a count that lies,
// a collection that points at itself) or holds no family name at all.
std::optional<std::vector<std::wstring>> ReadFamilyNames(ReadableFile& file,
                                                         const CodePages& codePages);

// What reading a font file's family names gave; none when they could not be read.
using FamilyNames = std::optional<std::vector<std::wstring>>;

// The family names of a file, read by the platform; none on any failure,
// memory running out too.
FamilyNames ReadNamesOf(FileSystem& files, const CodePages& codePages, const std::wstring& path);

// The longest face name the font table keeps, in UTF-16 units.
inline constexpr std::size_t kFaceNameLength = 31;

}  // namespace mivora
