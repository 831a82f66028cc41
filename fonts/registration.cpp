#include "fonts/registration.h"

#include <vector>

#include "common/font_resources.h"
#include "common/path_routines.h"

namespace mivora {

namespace {

// The face names of this moment, followed by an empty name. Face names are
// never empty, so the extra name only ever matches the other list's own.
std::vector<std::wstring> FaceNamesWithSentinel(FontTable& fonts) {
  std::vector<std::wstring> names = fonts.FaceNames();
  names.emplace_back();
  return names;
}

bool IsVertical(const std::wstring& face) { return !face.empty() && face.front() == L'@'; }

}  // namespace

Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, const std::wstring& Fname) {
  using namespace よく使う物;

  const std::vector<std::wstring> before = FaceNamesWithSentinel(platform.fonts);
  platform.events.DoEvents();

  if (!Module1::AddFontFile(platform.fonts, Fname)) {
    window.ErrorList().AddFname(Fname, er_type::kRefused);
    return kFalse;
  }
  const std::vector<std::wstring> after = FaceNamesWithSentinel(platform.fonts);

  // A file named like one in the fonts folder counts as installed, whatever it holds.
  const bool installed =
      FileExists(platform.files, GetWinDir(platform.files) + L"\\fonts\\" + GetFname(Fname));

  int listed = 0;
  int vertical = 0;
  if (!installed) {
    // The after list is the before list with the new names inserted: a new name
    // shows where the two first disagree, while j waits at the old name.
    std::size_t j = 0;
    for (const std::wstring& name : after) {
      if (j < before.size() && name == before[j]) {
        ++j;
      } else if (IsVertical(name) && !window.VerticalFacesShown()) {
        ++vertical;
      } else {
        window.Faces().Append(name, Fname);
        ++listed;
      }
      platform.events.DoEvents();
    }
  }

  if (listed > 0) return kTrue;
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
