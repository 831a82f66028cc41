#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/cached_font_table.h"
#include "common/memory/message_boxes_memory.h"
#include "common/win32/platform_win32.h"
#include "mivtray/form1.h"
#include "support.h"

namespace mivora::testing {

// mivtray's main window on the real platform, with the test's own folder (its
// Windows folder too) and settings key; message boxes are recorded and
// answered instead of shown.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest()
      : form(Platform{cachedFonts, files, store, programs, events, boxes, codePages}, end,
             folder.path()) {}

  // The error code tells why, if the window cannot be made.
  void SetUp() override { ASSERT_TRUE(form.Create()) << "error " << ::GetLastError(); }
  // Every registration is released, as the program does at exit.
  void TearDown() override { form.Form_Unload(); }

  // A key of the shared section, in the test's own settings.
  void Store(const std::wstring& key, const std::wstring& text) {
    store.Write(L"MIVORA", L"data", key, text);
  }
  std::optional<std::wstring> Stored(const std::wstring& key) {
    return store.Read(L"MIVORA", L"data", key);
  }
  // Every value of the shared section, of any type, as raw bytes by name.
  std::map<std::wstring, std::vector<BYTE>> SectionValues() {
    std::map<std::wstring, std::vector<BYTE>> values;
    win32::UniqueHkey section;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, (root.path() + L"\\MIVORA\\data").c_str(), 0,
                        KEY_QUERY_VALUE, section.put()) != ERROR_SUCCESS) {
      return values;
    }
    for (DWORD index = 0;; ++index) {
      wchar_t name[256];
      DWORD nameLength = 256;
      std::vector<BYTE> data(1 << 16);
      DWORD size = static_cast<DWORD>(data.size());
      if (::RegEnumValueW(section.get(), index, name, &nameLength, nullptr, nullptr, data.data(),
                          &size) != ERROR_SUCCESS) {
        break;
      }
      data.resize(size);
      values[name] = std::move(data);
    }
    return values;
  }

  TestRegistryRoot root;
  TempFolder folder;
  FontTableWin32 fonts;  // the system's table, as every program sees it
  CachedFontTable cachedFonts{fonts};
  TestFileSystem files{folder.path() + L"\\windows"};
  RegistryStore store{HKEY_CURRENT_USER, root.path()};
  ProgramStarterWin32 programs;
  EventQueueWin32 events;
  MessageBoxesMemory boxes{L"Mivora"};
  CodePagesWin32 codePages;
  RecordingEnd end;
  mivtray::Form1 form;
};

}  // namespace mivora::testing
