#include "fonts/registration.h"

#include <vector>

#include "common/font_resources.h"
#include "common/path_routines.h"

namespace mivora {

namespace {

bool IsVertical(const std::wstring& face) { return !face.empty() && face.front() == L'@'; }

}  // namespace

Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    const std::wstring& Fname) {
  using namespace よく使う物;

  const FaceNameList before = platform.fonts.FaceNames();
  platform.events.DoEvents();

  if (!Module1::AddFontFile(platform.fonts, Fname)) {
    window.ErrorList().AddFname(Fname, er_type::kRefused);
    return kFalse;
  }
  unlisted.Add(Fname);
  const FaceNameList after = platform.fonts.FaceNames();

  // A file named like one in the fonts folder counts as installed, whatever it holds.
  const bool installed =
      FileExists(platform.files, GetWinDir(platform.files) + L"\\fonts\\" + GetFname(Fname));

  int listed = 0;
  int vertical = 0;
  if (!installed) {
    // Both lists are unique and sorted: the new faces are the names of the
    // after list that the before list lacks. Taken as a difference, a font
    // that another handler or program released meanwhile adds nothing.
    auto old = before->begin();
    for (const std::wstring& name : *after) {
      while (old != before->end() && *old < name) ++old;
      const bool isNew = old == before->end() || *old != name;
      if (!isNew) {
        ++old;
      } else if (IsVertical(name) && !window.VerticalFacesShown()) {
        ++vertical;
      } else {
        window.Faces().Append(name, Fname);
        if (listed++ == 0) unlisted.Remove(Fname);
      }
      platform.events.DoEvents();
    }
    platform.events.DoEvents();  // the step of the end of both lists
  }

  if (listed > 0) return kTrue;
  unlisted.Remove(Fname);
  Module1::RemoveFontFile(platform.fonts, Fname);
  if (vertical > 0) {
    window.TakeFocus();
    window.ErrorList().AddFname(Fname, er_type::kOnlyVertical);
  } else {
    window.ErrorList().AddFname(Fname, er_type::kNoNewFace);
  }
  return kFalse;
}

}  // namespace mivora
