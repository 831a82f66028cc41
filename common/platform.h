#pragma once

#include "common/code_pages.h"
#include "common/event_queue.h"
#include "common/file_system.h"
#include "common/font_table.h"
#include "common/message_boxes.h"
#include "common/program_starter.h"
#include "common/settings_store.h"

namespace mivora {

// The services through which the portable code reaches the platform.
struct Platform {
  FontTable& fonts;
  FileSystem& files;
  SettingsStore& settings;
  ProgramStarter& programs;
  EventQueue& events;
  MessageBoxes& messages;
  // For the family names of font files in older code pages.
  const CodePages& codePages;
};

}  // namespace mivora
