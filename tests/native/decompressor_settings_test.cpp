/*
 * Covers the preset rows of the decompressor choice and the writing of its path and parameters to
 * the settings store. A write goes straight through when the path is exactly "none" or names a
 * program that can be found; otherwise the user is asked first, and anything but yes leaves the
 * store alone. The last test puts a store that starts refusing writes beneath the settings and
 * expects the old texts to survive.
 */
#include "mivconf/rules/decompressor_settings.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"

namespace mivora {
namespace {

TEST(DecompressorPresets, FillThePathAndParametersOfTheirRow) {
  const std::tuple<int, std::wstring_view, std::wstring_view, std::wstring_view> table[] = {
      {0, L"Lhasa", L"C:\\Program Files\\Lhasa\\lhasa.exe", L" -a -e- -d"},
      {1, L"解凍レンジ", L"C:\\Program Files\\EasyRange\\Erange.exe", L" -o +m -w -d="},
      {2, L"使わない", L"none", L""},
  };
  for (const auto& [row, text, path, parameters] : table) {
    const DecompressorPreset* preset = PresetOfRow(row);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->row, text);
    EXPECT_EQ(preset->path, path);
    EXPECT_EQ(preset->parameters, parameters);
  }
  // Rows outside 0 to 2 give null, so a caller has to check before using the preset.
  EXPECT_EQ(PresetOfRow(-1), nullptr);
  EXPECT_EQ(PresetOfRow(3), nullptr);
}

class WriteDecompressorSettingsTest : public ::testing::Test {
 protected:
  // Names the application and section before any read or write, since the tests go through these
  // settings both to store and to look up.
  WriteDecompressorSettingsTest() {
    settings.REG1name(L"MIVORA");
    settings.REG2name(L"data");
  }
  // The last argument is the folder in which a bare program name such as "beside" is looked for.
  bool Write(const std::wstring& path, const std::wstring& parameters) {
    Platform view = platform.View();
    return WriteDecompressorSettings(view, settings, {path, parameters}, L"C:\\Mivora");
  }
  DecompressorSettings Stored() { return ReadDecompressorSettings(settings); }

  // Declared before settings, which is constructed on its store.
  PlatformMemory platform{L"MIVCONF"};
  RegCONTopl settings{platform.settings};
};

TEST_F(WriteDecompressorSettingsTest, ReadsNoneAndNoParametersFromAnEmptyStore) {
  EXPECT_EQ(Stored().path, L"none");
  EXPECT_EQ(Stored().parameters, L"");
}

// The word "none" is no file, yet it brings up no question, and parameters given with it are
// stored rather than dropped.
TEST_F(WriteDecompressorSettingsTest, WritesNoneWithoutAskingWhateverTheParameters) {
  EXPECT_TRUE(Write(L"none", L" -x"));
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
  EXPECT_EQ(Stored().path, L"none");
  EXPECT_EQ(Stored().parameters, L" -x");
}

TEST_F(WriteDecompressorSettingsTest, WritesAPathThatNamesAFileWithoutAsking) {
  platform.files.AddFile(L"C:\\Tools\\unlha.exe");
  EXPECT_TRUE(Write(L"C:\\Tools\\unlha.exe", L" e"));
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
  EXPECT_EQ(Stored().path, L"C:\\Tools\\unlha.exe");
}

// The exemption for "none" is an exact match: a capital letter or a blank on either side makes it
// an ordinary path, which is then looked for as a file. An empty path is asked about too.
TEST_F(WriteDecompressorSettingsTest, AsksAboutEveryOtherPathThatNamesNoFile) {
  for (const wchar_t* path : {L"None", L" none", L"none ", L"", L"C:\\nowhere.exe"}) {
    // A fresh platform for each path keeps the box count at one and the stored texts of one round
    // out of the next.
    PlatformMemory fresh{L"MIVCONF"};
    RegCONTopl freshSettings{fresh.settings};
    Platform view = fresh.View();
    WriteDecompressorSettings(view, freshSettings, {path, L""}, L"C:\\Mivora");

    ASSERT_EQ(fresh.messages.ShownBoxes().size(), 1u) << path;
    const auto& shown = fresh.messages.ShownBoxes()[0];
    EXPECT_EQ(shown.text, std::wstring(L"ファイル ") + path +
                              L" が存在しないようです。\r設定を書き込みますか？");
    EXPECT_EQ(shown.style, 4);
    EXPECT_EQ(shown.title, L"確認");
  }
}

// The fixed text has a blank before the path and another after it, and nothing trims them when the
// path between is empty.
TEST_F(WriteDecompressorSettingsTest, AnEmptyPathLeavesTwoBlanksTogetherInTheQuestion) {
  Write(L"", L"");
  EXPECT_NE(platform.messages.ShownBoxes().at(0).text.find(L"ファイル  が存在しない"),
            std::wstring::npos);
}

TEST_F(WriteDecompressorSettingsTest, EveryAnswerButYesLeavesBothKeysAsTheyWere) {
  // Writing "none" asks nothing, so it can seed the store before any answer is set up.
  ASSERT_TRUE(Write(L"none", L" old"));
  // No, and what Esc or the close box give.
  for (int answer : {box::kAnswerNo, box::kAnswerCancel}) {
    platform.messages.Answer(answer);
    EXPECT_FALSE(Write(L"C:\\nowhere.exe", L" edited")) << answer;
    EXPECT_EQ(Stored().path, L"none");
    EXPECT_EQ(Stored().parameters, L" old");
  }
}

// The check follows the way a program is found, not the literal file name: surrounding quotes are
// ignored, a missing .exe is supplied, and a bare name is found in the folder passed in, here
// C:\Mivora. What gets stored is still the text as typed, quotes included.
TEST_F(WriteDecompressorSettingsTest, AsksNothingAboutAPathThatNamesAProgramAsMivtrayFindsIt) {
  platform.files.AddFile(L"C:\\Tools\\unlha.exe");
  platform.files.AddFile(L"C:\\Mivora\\beside.exe");
  for (const wchar_t* path : {L"\"C:\\Tools\\unlha.exe\"", L"C:\\Tools\\unlha", L"beside"}) {
    EXPECT_TRUE(Write(path, L" e"));
    EXPECT_EQ(Stored().path, path) << "written as typed";
  }
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
}

// The in-memory disk holds no lhasa.exe, so the preset raises the question and the write depends
// on the yes. The leading blank of the parameters must survive storing.
TEST_F(WriteDecompressorSettingsTest, YesStoresTheLhasaPresetExactly) {
  const DecompressorPreset& lhasa = *PresetOfRow(0);
  platform.messages.Answer(box::kAnswerYes);

  EXPECT_TRUE(Write(std::wstring(lhasa.path), std::wstring(lhasa.parameters)));
  EXPECT_EQ(platform.messages.ShownBoxes().at(0).text,
            L"ファイル C:\\Program Files\\Lhasa\\lhasa.exe が存在しないようです。\r"
            L"設定を書き込みますか？");
  EXPECT_EQ(Stored().path, L"C:\\Program Files\\Lhasa\\lhasa.exe");
  EXPECT_EQ(Stored().parameters, L" -a -e- -d");
}

}  // namespace
}  // namespace mivora

namespace mivora {
namespace {

// A store that takes a given number of writes and refuses every further one.
class RefusingStore final : public SettingsStore {
 public:
  explicit RefusingStore(int taken) : taken_(taken) {}
  std::optional<std::wstring> Read(const std::wstring& a, const std::wstring& s,
                                   const std::wstring& k) override {
    return inner.Read(a, s, k);
  }
  bool Write(const std::wstring& a, const std::wstring& s, const std::wstring& k,
             const std::wstring& text) override {
    // The counter drops on each call, refused ones too, and a refused write never reaches the
    // inner store because && stops before it.
    return taken_-- > 0 && inner.Write(a, s, k, text);
  }
  SettingsStoreMemory inner;

 private:
  int taken_;
};

TEST(WriteDecompressorSettings, TellsTheUserWhenTheStoreRefusesAndKeepsBothTexts) {
  // Refused from the first write, as by a read-only key, and from the second.
  for (int taken : {0, 1}) {
    PlatformMemory platform{L"MIVCONF"};
    // Two extra writes are allowed for the two ParaSave calls that seed the old texts, so the
    // count in taken applies to the writes under test alone.
    RefusingStore store(taken + 2);
    RegCONTopl settings{store};
    BindToSharedSection(settings);
    settings.ParaSave(settings::kDecodeSoftPath, L"none");
    settings.ParaSave(settings::kDecodeSoftParameta, L" -old");
    // Supplies the message boxes; the settings under test sit on the refusing store, not on this
    // platform's own.
    Platform view = platform.View();

    EXPECT_FALSE(WriteDecompressorSettings(view, settings, {L"none", L" -new"}, L"C:\\Mivora"));
    EXPECT_EQ(settings.ParaRead(settings::kDecodeSoftPath), L"none") << taken;
    // With one write taken, this holds only if the parameters are not the text that got through
    // while the other was refused.
    EXPECT_EQ(settings.ParaRead(settings::kDecodeSoftParameta), L" -old") << taken;
    ASSERT_EQ(platform.messages.ShownBoxes().size(), 1u);
    const auto& shown = platform.messages.ShownBoxes()[0];
    EXPECT_EQ(shown.title, L"MIVCONF");
    EXPECT_EQ(shown.style, 16);
    // These 14 characters are the whole first sentence; whatever follows it in the box is left
    // open.
    EXPECT_EQ(shown.text.substr(0, 14), L"設定を書き込めませんでした。");
  }
}

}  // namespace
}  // namespace mivora
