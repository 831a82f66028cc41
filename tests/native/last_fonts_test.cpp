/*
 * Checks how loaded rows become a list of files to save and how that list survives as UTF-8 text.
 * Rows are first reduced to their sources, then written one path per line and read back.
 */
#include "mivtray/rules/last_fonts.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

using Paths = std::vector<std::wstring>;

TEST(LastFontsTest, SavesEachFileOnceInRowOrderAndAnExtractedFileAsItsArchive) {
  // No value means that the file did not come out of an archive and is saved under its own path.
  const auto archiveOf = [](const std::wstring& path) -> std::optional<std::wstring> {
    if (path.starts_with(L"W:\\work\\fonts\\")) return L"C:\\dl\\fonts.zip";
    return std::nullopt;
  };
  // The last row differs from the first in case alone and adds nothing.
  EXPECT_EQ(SavedSet({L"C:\\f\\trio.ttc", L"C:\\f\\trio.ttc", L"W:\\work\\fonts\\a.ttf",
                      L"C:\\f\\one.ttf", L"W:\\work\\fonts\\sub\\b.ttf", L"C:\\F\\TRIO.TTC"},
                     archiveOf),
            (Paths{L"C:\\f\\trio.ttc", L"C:\\dl\\fonts.zip", L"C:\\f\\one.ttf"}));
}

TEST(LastFontsTest, TheTextIsUtf8LinesAndEveryNameComesBackAsItWas) {
  const Paths paths{L"C:\\フォント\\明朝.ttf", L"C:\\x\\\U0001F600.otf",
                    std::wstring(L"C:\\odd") + wchar_t(0xD800) + L".ttf"};
  const std::string text = LastFontsText(paths);
  EXPECT_TRUE(text.starts_with("C:\\\xE3\x83\x95")) << "no byte-order mark, UTF-8";
  EXPECT_TRUE(text.ends_with(".otf\r\nC:\\odd\xED\xA0\x80.ttf\r\n"));
  EXPECT_EQ(LastFontsPaths(text), paths);
}

TEST(LastFontsTest, ReadsWhatAnotherEditorMayHaveWritten) {
  EXPECT_EQ(LastFontsPaths("\xEF\xBB\xBF"
                           "C:\\a.ttf\n\n\r\nC:\\b\xFF.ttf"),
            (Paths{L"C:\\a.ttf", L"C:\\b\uFFFD.ttf"}));
  // Text that ends inside a character still gives its line, with the incomplete bytes shown as one
  // replacement character.
  EXPECT_EQ(LastFontsPaths("C:\\cut\xE3\x83"), (Paths{L"C:\\cut\uFFFD"}));
  EXPECT_TRUE(LastFontsPaths("").empty());
}

}  // namespace
}  // namespace mivora
