// Archives through a decompressor, and the work folder, with the real mivtray.exe.
#include <gtest/gtest.h>

#include "archives_fixture.h"

namespace mivora {
namespace {

using testing::ArchivesTest;
using testing::RunningProgram;
using Rows = std::vector<std::wstring>;

TEST_F(ArchivesTest, ANamedArchiveIsExtractedAndItsFontsRegistered) {
  const std::wstring archive = folder.Copy(L"sample.zip");
  RunningProgram mivtray(Install(L"mivtray.exe"), archive);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);

  EXPECT_EQ(testing::ListRows(::GetDlgItem(form, mivtray::Form1::kList4)),
            (Rows{L"Mivora Fixture Zipped Deep", L"Mivora Fixture Zipped"}))
      << "the sub-folder's font first; the archive inside and the text are left alone";
  // The whole line is compared: the program in quotes, the folder joined to -d without a blank and
  // ending in a backslash, then the archive's path unquoted.
  EXPECT_EQ(DecompressorCommandLine(),
            L"\"" + decompressor + L"\" -d" + kWorkFolder + L"\\ " + archive);
  EXPECT_EQ(mivtray.FindWindow(L"MivoraForm4"), nullptr) << "nothing to report";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ArchivesTest, AFolderRegistersItsFontsAndTheFontsOfItsArchives) {
  testing::TempFolder dropped(L"fonts");
  dropped.Copy(L"one.ttf", L"x.ttf");
  dropped.Copy(L"sample.zip", L"y.zip");
  dropped.Copy(L"not-a-font.ttf", L"z.txt");
  RunningProgram mivtray(Install(L"mivtray.exe"), dropped.path());
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);

  // Sorted on both sides, so the test fixes which faces are listed but not the order in which the
  // folder gave them.
  EXPECT_EQ(Sorted(testing::ListRows(::GetDlgItem(form, mivtray::Form1::kList4))),
            (Rows{L"Mivora Fixture One", L"Mivora Fixture Zipped", L"Mivora Fixture Zipped Deep"}));
  EXPECT_EQ(mivtray.FindWindow(L"MivoraForm4"), nullptr) << "z.txt is ignored";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ArchivesTest, WithExtractionOffAnArchiveIsReportedAndNothingStarts) {
  // Stored before the program starts, so that this run already finds extraction switched off.
  Store(L"DecodeSoftPATH", L"none");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"sample.zip"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);

  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  // The row shows the bare file name without its folder, and the button's caption carries the
  // reason.
  EXPECT_EQ(testing::ListRows(::GetDlgItem(errors, mivtray::Form4::kList1)), (Rows{L"sample.zip"}));
  EXPECT_EQ(testing::WindowText(::GetDlgItem(errors, mivtray::Form4::kCommand1)),
            L"圧縮ファイルです");
  EXPECT_EQ(DecompressorCommandLine(), L"(not started)");
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ArchivesTest, ClosingWhileTheDecompressorRunsEndsTheProgram) {
  Store(L"DecodeSoftParameta", L" -wait -d");  // this one takes its time
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"sample.zip"));
  // Accepts a window that is not shown yet, because the test has to act while the extraction is
  // still going on.
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/false);
  ASSERT_NE(form, nullptr);
  // Waits until the decompressor has recorded its command line. Without this the close could
  // arrive before it started, and the test would pass without covering the case.
  ASSERT_TRUE(
      testing::WaitUntil([&] { return DecompressorCommandLine() != L"(not started)"; }, 20000));
  EXPECT_TRUE(Responds(form)) << "the windows stay live while it waits";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ArchivesTest, TheNextStartDeletesTheWorkFolderButKeepsAReadOnlyFileAndItsFolders) {
  // Parents come before children, since CreateDirectoryW makes one level per call. The empty entry
  // makes the work folder itself.
  for (const wchar_t* sub : {L"", L"\\old", L"\\old\\deep", L"\\other"}) {
    ::CreateDirectoryW((kWorkFolder + sub).c_str(), nullptr);
  }
  for (const wchar_t* file : {L"\\old\\a.ttf", L"\\old\\deep\\locked.ttf", L"\\other\\b.ttf"}) {
    ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(), (kWorkFolder + file).c_str(), FALSE);
  }
  ::SetFileAttributesW((kWorkFolder + L"\\old\\deep\\locked.ttf").c_str(), FILE_ATTRIBUTE_READONLY);

  // No path on the command line, so this run extracts nothing and what happens to the work folder
  // is the cleanup's doing.
  RunningProgram mivtray(Install(L"mivtray.exe"), L"");
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  // The cleanup runs beside the shown window.
  EXPECT_TRUE(testing::WaitUntil([&] { return !Exists(kWorkFolder + L"\\other"); }, 20000));
  // The read-only file stays, and with it \old\deep and \old, as a folder that still holds
  // something can't be removed. Its neighbour a.ttf goes all the same, so one kept file does not
  // end the cleanup.
  EXPECT_TRUE(Exists(kWorkFolder + L"\\old\\deep\\locked.ttf"));
  EXPECT_FALSE(Exists(kWorkFolder + L"\\old\\a.ttf"));
  EXPECT_FALSE(Exists(kWorkFolder + L"\\other"));
  // The cleanup stops at the work folder: the temp folder above it belongs to others too.
  EXPECT_TRUE(Exists(FileSystemWin32().WindowsFolder() + L"\\temp"));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ArchivesTest, ALinkInTheWorkFolderLeavesWhatItPointsToUntouched) {
  testing::TempFolder victim(L"victim");
  const std::wstring precious = victim.Copy(L"one.ttf", L"precious.ttf");
  ::CreateDirectoryW(kWorkFolder.c_str(), nullptr);
  // A cleanup that entered the link like an ordinary sub-folder would delete precious.ttf, which
  // lies outside the work folder.
  ASSERT_TRUE(testing::MakeFolderLink(kWorkFolder + L"\\planted", victim.path()));

  RunningProgram first(Install(L"mivtray.exe"), L"");
  HWND form = StartAndWait(first);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Exists(precious));
  // The first program must have ended before the second starts, because a later start hands over
  // to a running mivtray instead of doing its own cleanup.
  EXPECT_TRUE(CloseAndWait(first, form));

  // A link put in the very place of the work folder.
  testing::RemoveTree(kWorkFolder);
  // The tree was removed first to free the name for the link. Now the root of the cleanup is
  // itself a link, a case that a check on the entries inside the folder would not catch.
  ASSERT_TRUE(testing::MakeFolderLink(kWorkFolder, victim.path()));
  // Started by its path, as Install has already put the program into this folder for the first
  // run.
  RunningProgram second(folder.path() + L"\\mivtray.exe", L"");
  form = StartAndWait(second);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Exists(precious));
  EXPECT_TRUE(CloseAndWait(second, form));
}

}  // namespace
}  // namespace mivora
