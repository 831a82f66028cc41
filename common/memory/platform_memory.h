/*
 * Bundles the in-memory services into one object that code under test reaches through a Platform.
 */
#pragma once

#include "common/memory/code_pages_memory.h"
#include "common/memory/event_queue_memory.h"
#include "common/memory/file_system_memory.h"
#include "common/memory/font_table_memory.h"
#include "common/memory/message_boxes_memory.h"
#include "common/memory/program_starter_memory.h"
#include "common/memory/settings_store_memory.h"
#include "common/platform.h"

namespace mivora {

// Every platform service in memory, for tests that run without Windows.
struct PlatformMemory {
  explicit PlatformMemory(std::wstring programTitle = L"Mivora")
      : messages(std::move(programTitle)) {}

  // The result holds references to the members below, so this object must outlive it. The order in
  // the braces has to follow the order of Platform's members.
  Platform View() { return {fonts, files, settings, programs, events, messages, codePages}; }

  FontTableMemory fonts;
  FileSystemMemory files;
  SettingsStoreMemory settings;
  ProgramStarterMemory programs;
  EventQueueMemory events;
  MessageBoxesMemory messages;
  CodePagesMemory codePages;
};

}  // namespace mivora
