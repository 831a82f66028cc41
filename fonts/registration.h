#pragma once

#include <string>
#include <vector>

#include "common/error_type.h"
#include "common/platform.h"
#include "common/truth.h"
#include "fonts/face_list.h"
#include "fonts/family_names.h"
#include "fonts/installed_fonts.h"
#include "fonts/unlisted_registrations.h"

namespace mivora {

// The main window as a registration sees it.
class RegistrationWindow {
 public:
  virtual FaceList& Faces() = 0;
  virtual ErrorSink& ErrorList() = 0;
  // Whether vertical faces ("@" names) are listed; read afresh for every new face.
  virtual bool VerticalFacesShown() = 0;
  virtual void TakeFocus() = 0;

 protected:
  ~RegistrationWindow() = default;
};

// Registers one font file and lists every face that the registration added.
// A file that adds no face name but adds styles to faces the table had
// already (the Bold of a family whose Regular is there) lists each such style
// (ListedFace); those faces are the ones its own family names give, names
// being its family names as read from the file (none when they could not be
// read: only new face names count then). A file that adds nothing that may be
// listed is released again and reported. Until its first row exists, the
// registration is kept with the unlisted ones, which the program releases at
// exit as well. True when at least one face was listed. installed is the
// listing of the fonts folder that the file's run shares. leftBehind (sorted)
// are faces that a release of this same file just now left in the table, as
// Wine leaves a vertical face: they count as not there before.
Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    InstalledFonts& installed, const std::wstring& Fname, const FamilyNames& names,
                    const std::vector<std::wstring>& leftBehind = {});
// The same for a file on its own: its names are read and the fonts folder is
// listed for it alone.
Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    const std::wstring& Fname);

// The steps that a registration of several files at once shares with it.

// Both lists are unique and sorted: the new faces are the names of the after
// list that the before list lacks. Taken as a difference, a font that another
// handler or program released meanwhile adds nothing. Yields after every name
// of the after list; the new ones go to the handler as they come.
template <typename Handler>
void WalkNewFaces(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after,
                  EventQueue& events, Handler&& newFace) {
  auto old = before.begin();
  for (const std::wstring& name : after) {
    while (old != before.end() && *old < name) ++old;
    if (old != before.end() && *old == name) {
      ++old;
    } else {
      newFace(name);
    }
    events.DoEvents();
  }
}

struct NewFaceCounts {
  int listed = 0;
  int vertical = 0;     // hidden, while vertical faces are not listed
  RowKey firstRow = 0;  // the file's first row
  // The user released the file at a yield, after its first row: it gets no
  // more rows, and is no registration of this program's any more.
  bool Released(FaceList& faces) const { return listed > 0 && !faces.Holds(firstRow); }
};
// A new face of the file: listed (the file's first row takes it from the
// unlisted registrations) or, vertical while those are hidden, counted.
// Nothing once the file was released.
void OfferNewFace(RegistrationWindow& window, UnlistedRegistrations& unlisted,
                  const ListedFace& face, const std::wstring& Fname, NewFaceCounts& counts);
// The file's outcome once its new faces were offered: kept when one was
// listed (also when the user released it since); else released and reported,
// as only vertical ones or as nothing new.
Truth ConcludeRegistration(Platform& platform, RegistrationWindow& window,
                           UnlistedRegistrations& unlisted, const std::wstring& Fname,
                           const NewFaceCounts& counts);

}  // namespace mivora
