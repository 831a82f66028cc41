/*
 * Checks the rules for the list of font files kept from one start to the next: which files are
 * saved, how the text is written and read back, which paths may be loaded, and how the list
 * changes over a session. Text becomes lines that hold their raw bytes beside the decoded path. A
 * set is given those lines and told each source as it is listed, and at the end it compares both
 * with the sources still present to write the new text.
 */
#include "mivtray/kept_set/kept_set.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

using Paths = std::vector<std::wstring>;

TEST(KeptSetRulesTest, SavesEachFileOnceInRowOrderAndAnExtractedFileAsItsArchive) {
  const auto sourceOf = [](const std::wstring& path) -> std::wstring {
    return path.starts_with(L"W:\\work\\fonts\\") ? L"C:\\dl\\fonts.zip" : path;
  };
  // Six rows become three entries. Case is ignored when comparing, the first spelling is kept, and
  // the archive takes the place of the first file extracted from it.
  EXPECT_EQ(SavedSet({L"C:\\f\\trio.ttc", L"C:\\f\\trio.ttc", L"W:\\work\\fonts\\a.ttf",
                      L"C:\\f\\one.ttf", L"W:\\work\\fonts\\sub\\b.ttf", L"C:\\F\\TRIO.TTC"},
                     sourceOf),
            (Paths{L"C:\\f\\trio.ttc", L"C:\\dl\\fonts.zip", L"C:\\f\\one.ttf"}));
}

TEST(KeptSetRulesTest, TheTextIsUtf8LinesAndEveryNameComesBackAsItWas) {
  // The last name holds half a surrogate pair, which file names may contain but strict UTF-8
  // cannot express. It is written as the three bytes ED A0 80, so that the path still names the
  // same file when read back.
  const Paths paths{L"C:\\フォント\\明朝.ttf", L"C:\\x\\\U0001F600.otf",
                    std::wstring(L"C:\\odd") + wchar_t(0xD800) + L".ttf"};
  const std::string text = KeptSetText(paths);
  EXPECT_TRUE(text.starts_with("C:\\\xE3\x83\x95")) << "no byte-order mark, UTF-8";
  EXPECT_TRUE(text.ends_with(".otf\r\nC:\\odd\xED\xA0\x80.ttf\r\n"));
  EXPECT_EQ(KeptSetPaths(text), paths);
}

TEST(KeptSetRulesTest, ReadsWhatAnotherEditorMayHaveWritten) {
  // The literal is split after the byte-order mark because the C of the path is a hexadecimal
  // digit and would be taken into the escape.
  EXPECT_EQ(KeptSetPaths("\xEF\xBB\xBF"
                         "C:\\a.ttf\n\n\r\nC:\\b\xFF.ttf"),
            (Paths{L"C:\\a.ttf", L"C:\\b\uFFFD.ttf"}));
  // A character cut off after two of its three bytes becomes one replacement character, not two.
  EXPECT_EQ(KeptSetPaths("C:\\cut\xE3\x83"), (Paths{L"C:\\cut\uFFFD"}));
  EXPECT_TRUE(KeptSetPaths("").empty());
}

TEST(KeptSetRulesTest, LoadsOnlyFullPathsOfADriveOrAShare) {
  // A lone surrogate survives writing and reading, yet such a path is refused for loading.
  const std::wstring lone = std::wstring(L"C:\\odd") + wchar_t(0xDC00) + L".ttf";
  // A share needs a server, a share and something below it. The long-path prefix is accepted
  // before a drive or UNC, but not before other device names.
  const std::pair<std::wstring, bool> cases[] = {
      {L"C:\\fonts\\a.ttf", true},
      {L"z:\\a.ttc", true},
      {L"\\\\server\\share\\a.ttf", true},
      {L"\\\\?\\C:\\long\\a.ttf", true},
      {L"\\\\?\\UNC\\server\\share\\a.ttf", true},
      {L"C:\\x\\\U0001F600.otf", true},
      {L"a.ttf", false},
      {L"fonts\\a.ttf", false},
      {L"\\fonts\\a.ttf", false},
      {L"C:a.ttf", false},
      {L"\uFFFDC:\\a.ttf", false},  // after a stray byte
      {L" C:\\a.ttf", false},
      {L"\\\\server\\share", false},
      {L"\\\\server\\\\a.ttf", false},
      {L"C:\\\\\\", false},  // a drive's root many times over
      {L"C:\\fonts\\\\a.ttf", false},
      {L"\\\\.\\C:\\a.ttf", false},
      {L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\a.ttf", false},
      {L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\a.ttf", false},
      {L"\\\\.\\pipe\\fonts", false},
      {lone, false},
  };
  for (const auto& [path, loadable] : cases) {
    EXPECT_EQ(IsLoadablePath(path), loadable) << ::testing::PrintToString(path);
  }
}

TEST(KeptSetRulesTest, ReadsWholeLinesAsFarAsTheBoundAndKeepsTheirBytes) {
  const std::string text =
      "\xEF\xBB\xBF"
      "C:\\a.ttf\r\n\r\nrel\xFF.ttf\nC:\\b.ttf\rC:\\c.ttf\r\nC:\\d";
  std::size_t used = 0;
  // The bound counts lines with content: the blank line between the two is passed over. The count
  // of used bytes takes in the second line's ending, so the next read starts right at a line.
  const std::vector<KeptLine> two = ReadKeptLines(text, true, 2, used);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], (KeptLine{"C:\\a.ttf", L"C:\\a.ttf", true}));
  // The stray byte shows as a replacement character in the path but stays as it was in the line's
  // bytes, which lets the line be written back unchanged.
  EXPECT_EQ(two[1], (KeptLine{"rel\xFF.ttf", L"rel\uFFFD.ttf", false}));
  EXPECT_EQ(text.substr(used), "C:\\b.ttf\rC:\\c.ttf\r\nC:\\d");

  // A carriage return alone also ends a line, which makes five. The used count is set afresh by
  // each call and not added to.
  EXPECT_EQ(ReadKeptLines(text, true, 100, used).size(), 5u);
  EXPECT_EQ(used, text.size());
  EXPECT_EQ(ReadKeptLines(text, false, 100, used).size(), 4u) << "the last line is not whole yet";
  EXPECT_EQ(text.substr(used), "C:\\d");
}

// The set changes only by the user's hand: a file that could not be loaded at
// this start stays in its place; a file whose rows the user released goes.
TEST(KeptSetRulesTest, TheSetKeepsEveryLineButThoseTheUserReleased) {
  std::size_t used = 0;
  KeptSet set(
      ReadKeptLines("C:\\away\\a.ttf\r\nC:\\f\\b.ttf\r\nodd\xFF\r\nC:\\f\\released.ttf\r\n"
                    "\\\\?\\GLOBALROOT\\x.ttf\r\nC:\\f\\archive.zip\r\n",
                    true, 100, used));
  set.Listed(L"C:\\f\\b.ttf");
  set.Listed(L"C:\\f\\released.ttf");
  set.Listed(L"C:\\f\\archive.zip");
  set.Listed(L"C:\\f\\dropped.ttf");
  set.Listed(L"C:\\f\\dropped-and-released.ttf");
  // A line goes when its file was listed and is missing here, as released.ttf is. Lines that were
  // never listed stay, even unloadable ones, and b.ttf keeps the line's spelling. Sources without
  // a line follow in the order given, whether or not they were told as listed.
  EXPECT_EQ(set.TextAtEnd(
                {L"C:\\F\\B.TTF", L"C:\\f\\new.ttf", L"C:\\f\\archive.zip", L"C:\\f\\dropped.ttf"}),
            "C:\\away\\a.ttf\r\nC:\\f\\b.ttf\r\nodd\xFF\r\n\\\\?\\GLOBALROOT\\x.ttf\r\n"
            "C:\\f\\archive.zip\r\nC:\\f\\new.ttf\r\nC:\\f\\dropped.ttf\r\n");
}

// Files listed before the start read the set (the command line's) count as
// listed once its lines are told.
TEST(KeptSetRulesTest, FilesListedBeforeTheLinesAreReadCountOnceTheyAre) {
  std::size_t used = 0;
  KeptSet set;
  set.Listed(L"C:\\f\\released.ttf");
  set.Listed(L"C:\\fonts\\a.ttf");
  set.SetLines(std::make_shared<const std::vector<KeptLine>>(
      ReadKeptLines("C:\\f\\released.ttf\r\nC:\\fonts\r\nC:\\f\\kept.ttf\r\n", true, 100, used)));
  // The folder's line goes too, since a.ttf, listed from inside it, is no longer there. kept.ttf
  // was never listed, so its absence says nothing.
  EXPECT_EQ(set.TextAtEnd({}), "C:\\f\\kept.ttf\r\n");
}

// A line of a folder loads the files in it and stays one line: they get no
// lines of their own, and the line goes only once every one was released.
TEST(KeptSetRulesTest, AFoldersLineStandsForTheFilesFoundInIt) {
  std::size_t used = 0;
  const std::string lines = "C:\\fonts\r\nD:\\kept\\\r\nE:\\gone\r\n";
  KeptSet set(ReadKeptLines(lines, true, 100, used));
  for (const wchar_t* source :
       {L"C:\\fonts\\a.ttf", L"C:\\fonts\\deep\\b.ttf", L"D:\\kept\\c.zip", L"E:\\gone\\d.ttf"}) {
    set.Listed(source);
  }
  // Folders match with or without a closing backslash, at any depth and in any case. The match has
  // to end at a separator: fonts-other only begins like C:\fonts, so its file gets a line of its
  // own.
  EXPECT_EQ(set.TextAtEnd({L"C:\\Fonts\\a.ttf", L"C:\\fonts\\deep\\b.ttf", L"D:\\kept\\c.zip",
                           L"C:\\fonts-other\\e.ttf"}),
            "C:\\fonts\r\nD:\\kept\\\r\nC:\\fonts-other\\e.ttf\r\n")
      << "E:'s only file was released";
}

}  // namespace
}  // namespace mivora
