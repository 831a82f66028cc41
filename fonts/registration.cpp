#include "fonts/registration.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "common/font_resources.h"
#include "common/vertical_face.h"
#include "fonts/named_faces.h"

namespace mivora {

void OfferNewFace(RegistrationWindow& window, UnlistedRegistrations& unlisted,
                  const ListedFace& face, const std::wstring& Fname, NewFaceCounts& counts) {
  if (counts.Released(window.Faces())) return;
  if (IsVertical(face.face) && !window.VerticalFacesShown()) {
    ++counts.vertical;
    return;
  }
  const RowKey row = window.Faces().Append(face, Fname);
  if (counts.listed++ > 0) return;
  counts.firstRow = row;
  unlisted.Remove(Fname);
}

Truth ConcludeRegistration(Platform& platform, RegistrationWindow& window,
                           UnlistedRegistrations& unlisted, const std::wstring& Fname,
                           const NewFaceCounts& counts) {
  // With listed 0 and vertical 2, the file goes and is reported as kOnlyVertical; one listed face
  // is enough to keep it.
  if (counts.listed > 0) return kTrue;
  unlisted.Remove(Fname);
  Module1::RemoveFontFile(platform.fonts, Fname);
  if (counts.vertical > 0) {
    window.TakeFocus();
    window.ErrorList().AddFname(Fname, er_type::kOnlyVertical);
  } else {
    window.ErrorList().AddFname(Fname, er_type::kNoNewFace);
  }
  return kFalse;
}

namespace {

// The face names as read now, but those that are no longer there for this
// file's registration (sorted, a subset of the names read).
FaceNameList NamesWithout(const FaceNameList& read, const std::vector<std::wstring>& gone) {
  if (gone.empty()) return read;
  auto kept = std::make_shared<std::vector<std::wstring>>();
  std::set_difference(read->begin(), read->end(), gone.begin(), gone.end(),
                      std::back_inserter(*kept));
  return kept;
}

// The faces of the names that the table holds (before, sorted), sorted.
std::vector<std::wstring> FacesThere(const std::vector<std::wstring>& names,
                                     const std::vector<std::wstring>& before) {
  std::vector<std::wstring> there;
  for (std::wstring& face : FacesNamedBy(names)) {
    if (std::binary_search(before.begin(), before.end(), face)) there.push_back(std::move(face));
  }
  return there;
}

Truth RegisterAndList(Platform& platform, RegistrationWindow& window,
                      UnlistedRegistrations& unlisted, InstalledFonts& installed,
                      const std::wstring& Fname, const FamilyNames& names,
                      const std::vector<std::wstring>& leftBehind) {
  const FaceNameList before = NamesWithout(platform.fonts.FaceNames(), leftBehind);
  // Whatever a file named like an installed one adds is not new.
  const bool compared = !installed.NamedLikeAnInstalledFile(Fname);
  StylesAroundAdd styles;
  if (compared && names)
    styles = StylesAroundAdd(platform.fonts, FacesThere(names->names, *before));
  platform.events.DoEvents();

  if (!Module1::AddFontFile(platform.fonts, Fname)) {
    window.ErrorList().AddFname(Fname, er_type::kRefused);
    return kFalse;
  }
  unlisted.Add(Fname);
  const FaceNameList after = platform.fonts.FaceNames();

  NewFaceCounts counts;
  if (compared) {
    bool newFace = false;
    WalkNewFaces(*before, *after, platform.events, [&](const std::wstring& name) {
      // A new vertical face alone leaves the file's styles of faces there
      // before to be listed: the Bold of a family whose Regular is no font
      // of vertical writing.
      newFace = newFace || !IsVertical(name);
      if (counts.Released(window.Faces())) return;
      for (const ListedFace& row :
           RowsOfNewFace(platform.fonts, name, names && names->everyFaceRegular)) {
        OfferNewFace(window, unlisted, row, Fname, counts);
      }
    });
    platform.events.DoEvents();  // the step of the end of both lists
    if (!newFace && !styles.empty()) {
      styles.ReadAfter(platform.fonts);
      for (const ListedFace& style : styles.Added()) {
        OfferNewFace(window, unlisted, style, Fname, counts);
        platform.events.DoEvents();
      }
    }
  }
  return ConcludeRegistration(platform, window, unlisted, Fname, counts);
}

}  // namespace

Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    InstalledFonts& installed, const std::wstring& Fname, const FamilyNames& names,
                    const std::vector<std::wstring>& leftBehind) {
  try {
    return RegisterAndList(platform, window, unlisted, installed, Fname, names, leftBehind);
  } catch (const std::bad_alloc&) {
    // Memory ran out over this one file: it goes, unless it has rows already,
    // and is reported; the files after it come as usual.
    if (unlisted.Contains(Fname)) {
      unlisted.Remove(Fname);
      Module1::RemoveFontFile(platform.fonts, Fname);
    }
    window.ErrorList().AddFname(Fname, er_type::kRefused);
    return kFalse;
  }
}

Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    const std::wstring& Fname) {
  InstalledFonts installed(platform.files);
  // The names are read before the other overload's try is entered, so its catch does not cover
  // this read.
  return NewFontsPicup(platform, window, unlisted, installed, Fname,
                       ReadNamesOf(platform.files, platform.codePages, Fname));
}

}  // namespace mivora
