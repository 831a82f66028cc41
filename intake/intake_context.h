#pragma once

#include <string>

#include "common/background_work.h"
#include "common/platform.h"
#include "common/reg_con_topl.h"
#include "intake/extracted_files.h"

namespace mivora {

// What the handling of paths works with besides the windows and the run's
// registrations, for the program's whole run.
struct IntakeContext {
  Platform platform;
  // The main window's settings object: the decompressor keys are read through
  // it anew for every archive.
  const RegCONTopl& settings;
  // The folder of mivtray's program file, where a decompressor named without
  // a folder is looked for.
  std::wstring programFolder;
  // Where the start's cleanup of the work folder runs, which an archive waits for.
  BackgroundWork& cleanup;
  // Where every file extracted from an archive came from.
  ExtractedFiles extracted{};
};

}  // namespace mivora
