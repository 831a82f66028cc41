#pragma once

#include <string>
#include <vector>

#include "common/font_table.h"
#include "fonts/face_list.h"

namespace mivora {

// The face names that a font file's own family names can give in the font
// table: each name (cut to the 31 characters a face name holds) and its
// vertical face, "@" and the name's first 30 characters. Sorted, each once.
std::vector<std::wstring> FacesNamedBy(const std::vector<std::wstring>& names);

// The rows of a face name that a file's registration made new in the table,
// given the styles the face has right after it: the face's own row, unless
// the face has none of its family's regular style, when each of its styles
// gets a row that names it (the Bold of a family loaded before its Regular).
// When the file's own tables say that every face of it is regular
// (FontFileNames), the styles do not matter.
std::vector<ListedFace> RowsOfNewFace(const std::wstring& face,
                                      const std::vector<FaceStyle>& styles);
// The same with the styles read now; not read for a file of regular faces only.
std::vector<ListedFace> RowsOfNewFace(FontTable& fonts, const std::wstring& face,
                                      bool everyFaceRegular);

// The styles of some faces right before one file's registration and right
// after it: what that registration alone changed among them, also when other
// files were registered before and after it.
class StylesAroundAdd {
 public:
  StylesAroundAdd() = default;
  // Reads the styles of the faces (sorted, each once) now; none for a face
  // the table does not hold.
  StylesAroundAdd(FontTable& fonts, std::vector<std::wstring> faces);

  bool empty() const { return faces_.empty(); }
  // Reads their styles again, once the file was registered.
  void ReadAfter(FontTable& fonts);
  // The faces that were not there before and are after, sorted.
  std::vector<std::wstring> Appeared() const;
  // The styles of a face of those, after; none for another face.
  std::vector<FaceStyle> After(const std::wstring& face) const;
  // Every style that the faces there before have after and had not before,
  // as the rows that list them, in the order of the faces and then of their
  // styles.
  std::vector<ListedFace> Added() const;

 private:
  struct Face {
    std::wstring name;
    FaceStyleList before;
    FaceStyleList after;
  };
  std::vector<Face> faces_;
};

}  // namespace mivora
