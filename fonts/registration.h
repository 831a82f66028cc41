#pragma once

#include <string>

#include "common/error_type.h"
#include "common/platform.h"
#include "common/truth.h"
#include "fonts/face_list.h"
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
// A file that adds nothing that may be listed is released again and reported.
// Until its first row exists, the registration is kept with the unlisted
// ones, which the program releases at exit as well. True when at least one
// face was listed.
Truth NewFontsPicup(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                    const std::wstring& Fname);

}  // namespace mivora
