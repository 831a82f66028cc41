#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/font_table.h"
#include "fonts/face_list.h"

namespace mivora {

// The face names that a font file's own family names can give in the font
// table: each name (cut to the 31 characters a face name holds) and its
// vertical face, "@" and the name's first 30 characters. Sorted, each once.
std::vector<std::wstring> FacesNamedBy(const std::vector<std::wstring>& names);

// The rows of a face name that a file's registration made new in the table:
// the face's own row, unless the face has none of its family's regular
// style, when each of its styles gets a row that names it (the Bold of a
// family loaded before its Regular). When the file's own tables say that
// every face of it is regular (FontFileNames), the styles are not read.
std::vector<ListedFace> RowsOfNewFace(FontTable& fonts, const std::wstring& face,
                                      bool everyFaceRegular);

// Whether every family name is a face that the table has already (faces is
// sorted): a file of those names can add no face name but a vertical one,
// only styles of those faces, or nothing.
bool EveryNamePresent(const std::vector<std::wstring>& names,
                      const std::vector<std::wstring>& faces);

// The styles that the faces a file's names give had before the file was
// registered, for those of them that the table had then; and what the
// registration added to them. One read of the styles per such face before,
// and one after.
class StylesBefore {
 public:
  StylesBefore() = default;
  // before: the face names before the registration, sorted.
  StylesBefore(FontTable& fonts, const std::vector<std::wstring>& names,
               const std::vector<std::wstring>& before);

  bool empty() const { return faces_.empty(); }
  // The faces looked at, sorted.
  std::vector<std::wstring> Faces() const;
  // Every style those faces have now and had not before, as the rows that
  // list them, in the order of the faces and then of their styles.
  std::vector<ListedFace> Added(FontTable& fonts) const;

 private:
  std::vector<std::pair<std::wstring, FaceStyleList>> faces_;
};

}  // namespace mivora
