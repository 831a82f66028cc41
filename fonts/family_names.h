#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/vertical_face.h"

namespace mivora {

// What a font file's own tables tell of its faces.
struct FontFileNames {
  // Every family name of its faces, each once, sorted.
  std::vector<std::wstring> names;
  // The names of each face, as places in names: one entry for the faces that
  // share a name table, each face in one of them.
  std::vector<std::vector<std::uint32_t>> faces;
  // Every face is upright and of the normal weight, as the face's OS/2 table
  // (or, without one, its header) says.
  bool everyFaceRegular = false;
  bool operator==(const FontFileNames&) const = default;
};

// The family names a font file gives its faces, read from its own name
// tables: of every face of a collection, the family and typographic family
// names (IDs 1 and 16) of every platform and language that can be read
// (Unicode; Windows UTF-16 and the code pages of older Japanese, Chinese and
// Korean fonts; Mac Roman and the Mac code pages of the same scripts), each
// cut to the 31 characters a face name holds. Nothing when the file is no font
// of tables (a bitmap font, or anything malformed: a table or an offset past
// the end, a count that lies, a collection that points at itself) or a face
// of it holds no family name that can be read.
std::optional<FontFileNames> ReadFamilyNames(ReadableFile& file, const CodePages& codePages);

// The whole family name of the file's that the face's name (its horizontal
// form) is the first characters of, for a face whose name the font table
// cut; none when the file has no such name.
std::optional<std::wstring> WholeFamilyName(FileSystem& files, const CodePages& codePages,
                                            const std::wstring& path, const std::wstring& face);

// What reading a font file's family names gave; none when they could not be read.
using FamilyNames = std::optional<FontFileNames>;

// The family names of a file, read by the platform; none on any failure,
// memory running out too.
FamilyNames ReadNamesOf(FileSystem& files, const CodePages& codePages, const std::wstring& path);

}  // namespace mivora
