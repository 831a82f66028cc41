/*
 * Pins the names and default texts of the stored settings, then the rules by which RegCONTopl
 * reads and writes them over an in-memory store. The two names given to REG1name and REG2name
 * select the place that ParaSave and ParaRead work on, so the tests set both before reading or
 * writing. The last test goes one layer up, to the tick that is derived from a stored text and
 * written back as one.
 */
#include <gtest/gtest.h>

#include "common/memory/settings_store_memory.h"
#include "common/reg_con_topl.h"
#include "common/settings_keys.h"
#include "mivtray/rules/tategaki_setting.h"

namespace mivora {
namespace {

TEST(SettingsKeys, HaveTheirNamesAndDefaults) {
  using namespace settings;
  // Two keys share the stored name left_per and differ only in their default: a missing value
  // reads as empty through the first and as "0" through the second.
  const std::pair<Key, std::pair<std::wstring_view, std::wstring_view>> table[] = {
      {kLeftPerProbe, {L"left_per", L""}},
      {kLeftPer, {L"left_per", L"0"}},
      {kTopPer, {L"top_per", L"0"}},
      {kForm1Width, {L"Form1_Width", L"2190"}},
      {kForm1Height, {L"Form1_Height", L"1650"}},
      {kSampleCap, {L"sampleCap", L"Happy-go-lucky"}},
      {kSampleCombo[0], {L"sampleCombo0", L"\u304A\u6C17\u697D"}},
      {kSampleCombo[1], {L"sampleCombo1", L"Hello"}},
      {kSampleCombo[2], {L"sampleCombo2", L"6goh"}},
      {kSampleCombo[3], {L"sampleCombo3", L" "}},
      {kSampleCombo[6], {L"sampleCombo6", L" "}},
      {kTategaki, {L"TATEGAKIval", L"0"}},
      {kDecodeSoftPath, {L"DecodeSoftPATH", L"none"}},
      {kDecodeSoftParameta, {L"DecodeSoftParameta", L""}},
  };
  for (const auto& [key, expected] : table) {
    EXPECT_EQ(key.name, expected.first);
    EXPECT_EQ(key.defaultText, expected.second) << std::string(key.name.begin(), key.name.end());
  }
  EXPECT_EQ(kApplication, L"MIVORA");
  EXPECT_EQ(kSection, L"data");
  EXPECT_EQ(kNinsiki.name, L"ninsiki");
  EXPECT_EQ(kNinsiki.defaultText, kMarkerText);
  EXPECT_FALSE(kMarkerText.empty());
}

class RegCONToplTest : public ::testing::Test {
 protected:
  RegCONToplTest() {
    settings.REG1name(L"MIVORA");
    settings.REG2name(L"data");
  }
  // The store is declared first because members are initialised in declaration order and settings
  // is built from it.
  SettingsStoreMemory store;
  RegCONTopl settings{store};
};

TEST(RegCONToplNames, StartEmptyAndKeepWhatIsSet) {
  SettingsStoreMemory store;
  RegCONTopl settings(store);
  EXPECT_EQ(settings.REG1name(), L"");
  EXPECT_EQ(settings.REG2name(), L"");
  settings.REG1name(L"MIVORA");
  settings.REG2name(L"data");
  EXPECT_EQ(settings.REG1name(), L"MIVORA");
  EXPECT_EQ(settings.REG2name(), L"data");
}

TEST_F(RegCONToplTest, AMissingKeyGivesTheDefault) {
  EXPECT_EQ(settings.ParaRead(L"TATEGAKIval", L"0"), L"0");
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftPATH", L"none"), L"none");
  // Falling back to a default must not store it, so the write count stays at 0.
  EXPECT_EQ(store.Writes(), 0);
}

TEST_F(RegCONToplTest, AStoredEmptyTextStaysEmpty) {
  settings.ParaSave(L"DecodeSoftParameta", L"");
  // The default passed here is not empty, so a stored empty text mistaken for a missing one would
  // show.
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftParameta", L"default"), L"");
}

TEST_F(RegCONToplTest, ALaterWriteReplacesTheTextExactly) {
  settings.ParaSave(L"DecodeSoftPATH", L"C:\\Program Files\\Lhasa\\lhasa.exe");
  // The blanks at both ends and the non-ASCII folder name must come back untrimmed and unchanged.
  settings.ParaSave(L"DecodeSoftPATH", L" C:\\解凍\\x.exe ");
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftPATH", L"none"), L" C:\\解凍\\x.exe ");
}

TEST_F(RegCONToplTest, KeysOfAnotherSectionAreNotSeen) {
  settings.ParaSave(L"TATEGAKIval", L"1");
  // Both objects work on the same store; only the second name differs, so the "1" saved above
  // stays hidden and the default comes back.
  RegCONTopl other(store);
  other.REG1name(L"MIVORA");
  other.REG2name(L"other");
  EXPECT_EQ(other.ParaRead(L"TATEGAKIval", L"0"), L"0");
}

TEST_F(RegCONToplTest, TheVerticalFaceItemIsTickedUnlessTheTextIsZero) {
  EXPECT_FALSE(ReadTategakiTick(settings));  // missing
  // The text is compared, not its number: "00" and the empty text both count as ticked, and only
  // exactly "0" or a missing key does not.
  for (const wchar_t* stored : {L"1", L"", L"00", L"yes"}) {
    settings.ParaSave(L"TATEGAKIval", stored);
    EXPECT_TRUE(ReadTategakiTick(settings));
  }
  settings.ParaSave(L"TATEGAKIval", L"0");
  EXPECT_FALSE(ReadTategakiTick(settings));

  SaveTategakiTick(settings, true);
  EXPECT_EQ(settings.ParaRead(L"TATEGAKIval", L""), L"1");
  SaveTategakiTick(settings, false);
  EXPECT_EQ(settings.ParaRead(L"TATEGAKIval", L""), L"0");
}

}  // namespace
}  // namespace mivora
