/*
 * Holds six in-memory services side by side as public members, so a test can prepare and inspect
 * each one directly.
 */
#pragma once

#include "common/event_queue_memory.h"
#include "common/file_system_memory.h"
#include "common/font_table_memory.h"
#include "common/message_boxes_memory.h"
#include "common/platform.h"
#include "common/program_starter_memory.h"
#include "common/settings_store_memory.h"

namespace mivora {

// Every platform service in memory, for tests that run without Windows.
struct PlatformMemory {
  // The title is handed on to the message boxes; the other services start in their default state.
  explicit PlatformMemory(std::wstring programTitle = L"Mivora")
      : messages(std::move(programTitle)) {}

  Platform View() { return {fonts, files, settings, programs, events, messages}; }

  FontTableMemory fonts;
  FileSystemMemory files;
  SettingsStoreMemory settings;
  ProgramStarterMemory programs;
  EventQueueMemory events;
  MessageBoxesMemory messages;
};

}  // namespace mivora
