#pragma once

#include <windows.h>

#include "common/cached_font_table.h"
#include "common/platform.h"
#include "common/win32/code_pages_win32.h"
#include "common/win32/event_queue_win32.h"
#include "common/win32/file_system_win32.h"
#include "common/win32/font_table_win32.h"
#include "common/win32/message_boxes_win32.h"
#include "common/win32/program_starter_win32.h"
#include "common/win32/settings_store_win32.h"

namespace mivora {

// Every platform service of Windows, with the settings under the given root.
struct PlatformWin32 {
  explicit PlatformWin32(std::wstring programTitle, HKEY settingsRoot = HKEY_CURRENT_USER,
                         std::wstring settingsParent = L"Software")
      : settings(settingsRoot, std::move(settingsParent)), messages(std::move(programTitle)) {}

  // Registration reads the face names through the cache.
  Platform View() { return {cachedFonts, files, settings, programs, events, messages, codePages}; }

  FontTableWin32 fonts;
  CachedFontTable cachedFonts{fonts};
  FileSystemWin32 files;
  RegistryStore settings;
  ProgramStarterWin32 programs;
  EventQueueWin32 events;
  MessageBoxesWin32 messages;
  CodePagesWin32 codePages;
};

}  // namespace mivora
