#include "fonts/registration.h"

#include <vector>

#include "common/font_resources.h"
#include "common/path_routines.h"

namespace mivora {

namespace {

bool IsVertical(const std::wstring& face) { return !face.empty() && face.front() == L'@'; }

}  // namespace

void OfferNewFace(RegistrationWindow& window, UnlistedRegistrations& unlisted,
                  const std::wstring& face, const std::wstring& Fname, NewFaceCounts& counts) {
  if (IsVertical(face) && !window.VerticalFacesShown()) {
    ++counts.vertical;
    return;
  }
  window.Faces().Append(face, Fname);
  if (counts.listed++ == 0) unlisted.Remove(Fname);
}

Truth ConcludeRegistration(Platform& platform, RegistrationWindow& window,
                           UnlistedRegistrations& unlisted, const std::wstring& Fname,
                           const NewFaceCounts& counts) {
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

  NewFaceCounts counts;
  if (!installed) {
    WalkNewFaces(*before, *after, platform.events, [&](const std::wstring& name) {
      OfferNewFace(window, unlisted, name, Fname, counts);
    });
    platform.events.DoEvents();  // the step of the end of both lists
  }
  return ConcludeRegistration(platform, window, unlisted, Fname, counts);
}

}  // namespace mivora
