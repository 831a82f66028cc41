/*
 * Checks the texts of two kinds of tip: the tray's, built from counts given directly or taken from
 * a list of rows, and a single row's, built from its name and where its file came from.
 */
#include "mivtray/rules/tip_texts.h"

#include <gtest/gtest.h>

#include "support/face_list_memory.h"

namespace mivora {
namespace {

TEST(TipTextsTest, TheTrayTipCountsTheRowsAndTheirFiles) {
  // Without rows the tip is the bare upper-case name, not a line with zero counts.
  const struct {
    int rows;
    int files;
    std::wstring tip;
  } cases[] = {
      {0, 0, L"MIVORA"},
      {1, 1, L"Mivora - 1書体 / 1ファイル"},
      {12, 5, L"Mivora - 12書体 / 5ファイル"},
      {30000, 29999, L"Mivora - 30000書体 / 29999ファイル"},
  };
  for (const auto& test : cases) EXPECT_EQ(TrayTipText(test.rows, test.files), test.tip);
}

// A collection's faces and a family's styles count their file once.
TEST(TipTextsTest, TheListsRowsCountTheirFilesOnceEach) {
  testing::FaceListMemory rows;
  EXPECT_EQ(TrayTipText(rows), L"MIVORA");
  rows.Append({L"Trio A", std::nullopt}, L"C:\\f\\trio.ttc");
  rows.Append({L"Trio B", std::nullopt}, L"C:\\f\\trio.ttc");
  rows.Append({L"Styles", FaceStyle{L"Bold", 700, false}}, L"C:\\f\\bold.ttf");
  rows.Append({L"Trio C", std::nullopt}, L"C:\\f\\trio.ttc");
  // trio.ttc has three rows and bold.ttf one, giving 4 and 2. The last trio row is apart from the
  // others, so comparing neighbours alone would count 3 files.
  EXPECT_EQ(TrayTipText(rows), L"Mivora - 4書体 / 2ファイル");
}

TEST(TipTextsTest, ARowsTipNamesItsFileOrTheArchiveItCameFrom) {
  EXPECT_EQ(RowTipText(L"Mivora One", L"C:\\fonts\\one.ttf", std::nullopt),
            L"Mivora One\r\nC:\\fonts\\one.ttf");
  EXPECT_EQ(RowTipText(L"Styles Bold", L"C:\\WINDOWS\\temp\\mivora_worktemp\\set\\sub\\b.ttf",
                       ArchiveSource{L"D:\\dl\\set.zip", L"sub\\b.ttf"}),
            L"Styles Bold\r\nD:\\dl\\set.zip の中の sub\\b.ttf");
}

}  // namespace
}  // namespace mivora
