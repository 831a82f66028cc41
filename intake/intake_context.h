#pragma once

#include <cstddef>

#include "common/code_pages.h"
#include "common/platform.h"
#include "common/reg_con_topl.h"
#include "fonts/registration_run.h"
#include "fonts/unlisted_registrations.h"

namespace mivora {

// What intake works with besides the windows, for the program's whole run.
struct IntakeContext {
  Platform platform;
  // The main window's settings object: the decompressor keys are read through
  // it anew for every archive.
  const RegCONTopl& settings;
  // Registrations whose file has no row yet; the program releases them at exit.
  UnlistedRegistrations& unlisted;
  // The folder of mivtray's program file, where a decompressor named without
  // a folder is looked for.
  std::wstring programFolder;
  // For the family names of font files in older code pages.
  const CodePages& codePages;
  // How many files a run registers at most before one read of the face names.
  std::size_t largestBatch = RegistrationRun::kLargestBatch;
};

}  // namespace mivora
