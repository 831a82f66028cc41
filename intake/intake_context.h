#pragma once

#include "common/platform.h"
#include "common/reg_con_topl.h"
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
};

}  // namespace mivora
