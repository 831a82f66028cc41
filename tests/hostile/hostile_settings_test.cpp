// Settings that another program or a hand edit left behind: wrong types,
// outsized texts and numbers, and a section that may not be written.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mivconf/form1.h"

namespace mivora {
namespace {

using mivtray::Form1;

class HostileSettingsTest : public testing::MainWindowTest {
 protected:
  std::wstring Section() { return root.path() + L"\\MIVORA\\data"; }
  // Writes the bytes under any registry type, past the settings store that would write them as its
  // own type. The size counts bytes, and the section is created if it is not there yet.
  void StoreRaw(const std::wstring& key, DWORD type, const void* data, DWORD size) {
    HKEY section = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Section().c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &section, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(section, key.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(section);
  }
  // Everyone may read the section, and nobody may write it.
  void MakeReadOnly() { SetSectionRights(L"D:P(A;;KR;;;WD)"); }
  // Replaces the section's whole access list; the P in the rights keeps inherited entries out. The
  // key must already exist, so a test stores a value first. Opening with WRITE_DAC alone works
  // even on the read-only section, because the owner of a key keeps the right to change its access
  // list.
  void SetSectionRights(const wchar_t* rights) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    HKEY section = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, Section().c_str(), 0, WRITE_DAC, &section),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetKeySecurity(section, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    ::RegCloseKey(section);
    ::LocalFree(descriptor);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    if (readOnly) SetSectionRights(L"D:P(A;;KA;;;WD)");  // so that the key can go
  }

  // Set by a test after MakeReadOnly. TearDown gives the rights back only when it is true, so a
  // test that leaves it out leaves a locked key behind.
  bool readOnly = false;
};

TEST_F(HostileSettingsTest, WrongTypesAndOutsizedValuesStartTheProgramAtSanePlaces) {
  // The number is a plausible percentage, but it is stored as REG_DWORD where the other values
  // here are texts.
  const DWORD number = 55;
  StoreRaw(L"left_per", REG_DWORD, &number, sizeof number);
  const BYTE bytes[] = {1, 2, 3, 4};
  StoreRaw(L"sampleCap", REG_BINARY, bytes, sizeof bytes);
  Store(L"top_per", L"-99999");
  // Too large for 32 bits, whose unsigned maximum is 4,294,967,295.
  Store(L"Form1_Width", L"99999999999");
  Store(L"Form1_Height", L"-5");
  const std::wstring huge(1 << 20, L'長');
  Store(L"sampleCombo0", huge);

  ASSERT_TRUE(form.Form_Load(L""));
  ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  RECT place{};
  ::GetWindowRect(form.hwnd(), &place);
  // MONITOR_DEFAULTTONULL gives null when the window touches no monitor, where the other flags
  // would name the nearest or the primary one and hide the failure.
  EXPECT_NE(::MonitorFromRect(&place, MONITOR_DEFAULTTONULL), nullptr) << "on a monitor";
  // The stored height of -5 must not make the window lower than the least height the system
  // allows.
  EXPECT_GE(place.bottom - place.top, ::GetSystemMetrics(SM_CYMINTRACK));
  EXPECT_EQ(form.form3().Text(), L"Happy-go-lucky") << "a value of another type reads as missing";
  // All 1,048,576 characters must arrive; a fixed buffer on the way would shorten the text.
  EXPECT_EQ(form.form3().List(0).size(), huge.size());
}

TEST_F(HostileSettingsTest, AReadOnlySectionLetsMivtrayRunAndEndWithoutWriting) {
  // Stored while the section can still be written; it also creates the key whose rights are
  // changed next.
  Store(L"TATEGAKIval", L"1");
  MakeReadOnly();
  readOnly = true;
  ASSERT_TRUE(form.Form_Load(folder.Copy(L"one.ttf")));
  EXPECT_TRUE(form.TategakiChecked());
  form.Tategaki_Click();
  form.Form_Unload();
  EXPECT_EQ(end.ends, 1);
  EXPECT_EQ(store.Read(L"MIVORA", L"data", L"TATEGAKIval"), L"1") << "nothing could be written";
  // Proves that the lock works for this account. Otherwise the unchanged value above could just
  // mean that nothing tried to write.
  EXPECT_FALSE(store.Write(L"MIVORA", L"data", L"TATEGAKIval", L"0")) << "the key is read-only";
}

TEST_F(HostileSettingsTest, AReadOnlySectionMakesMivconfSayItCannotWrite) {
  Store(L"DecodeSoftPATH", L"none");
  Store(L"DecodeSoftParameta", L" -old");
  MakeReadOnly();
  readOnly = true;
  MessageBoxesMemory mivconfBoxes{L"MIVCONF"};
  mivconf::Form1 dialog(Platform{fonts, files, store, programs, events, mivconfBoxes, codePages},
                        end, folder.path());
  ASSERT_TRUE(dialog.Create());
  ::SetWindowTextW(dialog.Control(mivconf::Form1::kText2), L" -new");
  dialog.Command2_Click();

  ASSERT_EQ(mivconfBoxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(mivconfBoxes.ShownBoxes()[0].title, L"MIVCONF");
  // Compares the first sentence only, which is 14 characters long; the text after it is left open.
  EXPECT_EQ(mivconfBoxes.ShownBoxes()[0].text.substr(0, 14), L"設定を書き込めませんでした。");
  // Both values must be the old ones, so a refused save leaves no mixture of old path and new
  // parameters.
  EXPECT_EQ(store.Read(L"MIVORA", L"data", L"DecodeSoftPATH"), L"none");
  EXPECT_EQ(store.Read(L"MIVORA", L"data", L"DecodeSoftParameta"), L" -old");
}

}  // namespace
}  // namespace mivora
