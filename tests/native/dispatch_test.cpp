#include "intake/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/memory/background_work_memory.h"
#include "common/memory/platform_memory.h"
#include "support/intake_window_memory.h"

namespace mivora {
namespace {

using Lines = std::vector<std::wstring>;

class DispatchTest : public ::testing::Test {
 protected:
  // This face is installed before each test, and no expectation lists it: only faces that a load
  // adds may appear.
  DispatchTest() { platform.fonts.InstallFace(L"Arial"); }

  // A font file on disk and in the font table, with one face of its own.
  void Font(const std::wstring& path, const std::wstring& face,
            std::uint32_t attributes = attributes::kArchive) {
    platform.files.AddFile(path, attributes);
    platform.fonts.DefineFont(path, {face});
  }
  void Drop(std::vector<std::wstring> files) { intake.List4_OLEDragDrop(window, std::move(files)); }
  void Start(const std::vector<std::wstring>& pieces) { intake.StartupEntry(window, pieces); }
  // The kept set's lines, loaded once the window shows.
  void LoadKept(const std::vector<std::wstring>& lines, std::uint64_t linesLeft = 0,
                bool lastEndFailed = false) {
    std::vector<KeptLine> kept;
    for (const std::wstring& line : lines) {
      kept.push_back({{}, line, line.size() > 2 && line[1] == L':'});
    }
    KeptSetLoad set{std::make_shared<const std::vector<KeptLine>>(std::move(kept)), linesLeft,
                    L"C:\\Users\\me\\last-fonts.txt", lastEndFailed};
    intake.QueueKeptSet(std::move(set));
    intake.RunQueuedDrops(window);
  }

  // The order of these members matters: settings and background are built from parts of platform,
  // and intake from all three, so each must be declared before the one that uses it.
  PlatformMemory platform;
  RegCONTopl settings = testing::SharedSection(platform.settings);
  testing::IntakeWindowMemory window;
  BackgroundWorkMemory background{platform.events};
  Intake intake{platform.View(), settings, L"C:\\Mivora", background};
};

struct KindCase {
  const char* what;
  std::wstring dropped;
  Lines listed;
  // The number at the end of a reported line is the error code, here 2 or 4. In each case below
  // the path ends either in listed or in reported, never in both.
  Lines reported;
};

class DispatchKindTest : public DispatchTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(DispatchKindTest, HandlesEachPathByItsKind) {
  Font(L"C:\\dl\\A.TTF", L"Face A");
  platform.files.AddFile(L"C:\\dl\\notes.txt");
  platform.files.AddFile(L"C:\\dl\\fonts.lzh");
  // This file and the bare "ttf" below have faces that would load, so a scan that took them by
  // mistake would show Face x2 or Face bare in the list.
  Font(L"C:\\Fonts\\x.ttf2", L"Face x2");
  Font(L"C:\\Fonts\\ttf", L"Face bare");
  Font(L"C:\\Fonts\\m.Fon", L"Face m");
  Font(L"C:\\Fonts\\o.OTF", L"Face o");
  Font(L"C:\\Fonts\\p.otc", L"Face p");
  Font(L"C:\\Fonts\\fonts.zip\\in.ttc", L"Face in");
  // Several attribute bits are set beside the folder bit, so this path counts as a folder only if
  // that bit is tested alone, not by comparing the whole value. The folder is also hidden, which
  // does not stop the scan when it is the dropped path itself.
  platform.files.AddFolder(L"C:\\Marked", attributes::kFolder | attributes::kReadOnly |
                                              attributes::kHidden | attributes::kArchive);
  Font(L"C:\\Marked\\k.ttf", L"Face k");

  Drop({GetParam().dropped});
  EXPECT_EQ(window.Listed(), GetParam().listed);
  EXPECT_EQ(window.Logged(L"reported"), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatchKindTest,
    ::testing::Values(
        KindCase{"a font file in capitals", L"C:\\dl\\A.TTF", {L"Face A"}, {}},
        KindCase{"any other file goes to the registration",
                 L"C:\\dl\\notes.txt",
                 {},
                 {L"reported C:\\dl\\notes.txt 2"}},
        KindCase{"an archive while extraction is off",
                 L"C:\\dl\\fonts.lzh",
                 {},
                 {L"reported C:\\dl\\fonts.lzh 4"}},
        KindCase{"a missing path goes to the registration",
                 L"C:\\nowhere\\x",
                 {},
                 {L"reported C:\\nowhere\\x 2"}},
        // x.ttf2 and a file named ttf are ignored; m.Fon, o.OTF and p.otc count;
        // fonts.zip is a folder.
        KindCase{"a folder", L"C:\\Fonts", {L"Face in", L"Face m", L"Face o", L"Face p"}, {}},
        KindCase{"a folder named like an archive", L"C:\\Fonts\\fonts.zip", {L"Face in"}, {}},
        KindCase{"a folder with other attributes", L"C:\\Marked", {L"Face k"}, {}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // A gtest parameter name may hold only letters, digits and underscores, so "a folder"
      // becomes "afolder". The names must still differ after this. The cast is needed because
      // isalnum is undefined for negative char values.
      std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
      return name;
    });

TEST_F(DispatchTest, ShowsTheScanWindowDuringTheScanOnly) {
  Font(L"C:\\D\\x.ttf", L"Face x");
  platform.files.AddFile(L"C:\\D\\y.zip");
  platform.files.AddFile(L"C:\\D\\z.txt");

  // Files met in a folder are treated differently from files dropped directly: z.txt is passed
  // over silently, while notes.txt in the table above is reported with 2. The log also shows that
  // the scan window is gone before the first face is listed.
  Drop({L"C:\\D"});
  EXPECT_EQ(window.log, (Lines{L"cleared", L"scan shown", L"scan: C:\\D", L"scan: ...OK",
                               L"scan unloaded", L"listed Face x", L"reported C:\\D\\y.zip 4"}))
      << "y.zip went to the extraction, which is off; z.txt was ignored";
}

TEST_F(DispatchTest, TheLastCallDecidesWhetherTheNewestFaceIsSelected) {
  Font(L"C:\\dl\\one.ttf", L"One");
  platform.files.AddFolder(L"C:\\Empty");

  // The path refused.ttf is neither on disk nor in the font table. Its failure replaces the
  // success of one.ttf, so no row is clicked although One is listed.
  Drop({L"C:\\dl\\one.ttf", L"C:\\dl\\refused.ttf"});
  EXPECT_TRUE(window.Logged(L"click").empty()) << "the second file was refused";

  Drop({L"C:\\dl\\one.ttf", L"C:\\Empty"});  // one.ttf again gives no new face
  EXPECT_TRUE(window.Logged(L"click").empty());

  platform.fonts.DefineFont(L"C:\\dl\\two.ttf", {L"Two"});
  platform.files.AddFile(L"C:\\dl\\two.ttf");
  Drop({L"C:\\dl\\two.ttf", L"C:\\Empty"});  // an empty folder leaves the result as it was
  // One has row 0 and Two row 1, so the click goes to the newest row.
  EXPECT_EQ(window.Logged(L"click"), (Lines{L"click 1"}));
}

// Rows chosen before a load are chosen no more once it listed a face: only
// the newest face's row is, whether or not the load's last file gave a face.
TEST_F(DispatchTest, AfterALoadThatListedAFaceOnlyTheNewestFacesRowIsChosen) {
  for (const wchar_t* name : {L"one", L"two", L"three", L"four"}) {
    Font(std::wstring(L"C:\\dl\\") + name + L".ttf", name);
  }
  Drop({L"C:\\dl\\one.ttf", L"C:\\dl\\two.ttf"});
  window.faces().SetSelected(1, false);
  window.faces().SetSelected(0, true);  // the user chose the first row

  Drop({L"C:\\dl\\three.ttf"});
  EXPECT_EQ(window.faces().SelectedRows(), (std::vector<int>{2}));
  EXPECT_EQ(window.faces().ListIndex(), 2);

  window.faces().SetSelected(0, true);
  Drop({L"C:\\dl\\four.ttf", L"C:\\dl\\refused.ttf"});
  EXPECT_EQ(window.faces().SelectedRows(), (std::vector<int>{3}))
      << "chosen, though the last file gave no face";
  EXPECT_EQ(window.faces().ListIndex(), 2) << "the current row stays";

  window.faces().SetSelected(0, true);
  Drop({L"C:\\dl\\refused.ttf"});
  EXPECT_EQ(window.faces().SelectedRows(), (std::vector<int>{0, 3}))
      << "nothing listed, nothing changed";
}

TEST_F(DispatchTest, ATrueResultWithAnEmptyListLeavesNoCurrentRow) {
  Font(L"C:\\dl\\one.ttf", L"One");
  // Before the drop ends, a release inside a yield takes the new row away again.
  platform.events.At(3, [&] { window.faces().RemoveAt(0); });
  Drop({L"C:\\dl\\one.ttf"});
  // The result is still true, but no row is left, and the last row's index comes out as 0 - 1 =
  // -1.
  EXPECT_EQ(window.Logged(L"click"), (Lines{L"click -1"}));
}

TEST_F(DispatchTest, TheStartupEntryShowsProgressAndKeepsTheErrorList) {
  Font(L"C:\\D\\x.ttf", L"Face x");
  platform.files.AddFile(L"C:\\D\\readme.txt");
  Font(L"C:\\dl\\one.ttf", L"One");

  Start({L"C:\\D", L"C:\\dl\\one.ttf"});
  EXPECT_TRUE(window.Logged(L"cleared").empty());
  // The splash names both files of the scanned folder, readme.txt too although it is no font, but
  // not one.ttf, which was given directly.
  EXPECT_EQ(window.Logged(L"splash"),
            (Lines{L"splash: 読み込み中", L"splash shown", L"splash: x.ttf", L"splash: readme.txt",
                   L"splash hidden", L"splash: ☆ご使用感謝☆"}));
  EXPECT_EQ(window.Listed(), (Lines{L"Face x", L"One"}));
  EXPECT_EQ(window.log.back(), L"click 1");
}

TEST_F(DispatchTest, TheStartupEntryLoadsNothingWhenTheLastPieceIsEmpty) {
  Font(L"C:\\dl\\one.ttf", L"One");
  // The empty last piece holds back the good one before it as well: nothing is listed and no
  // splash appears.
  Start({L"C:\\dl\\one.ttf", L""});
  EXPECT_TRUE(window.log.empty());
}

// The kept set loads after the start, as a drop, beside the command line's
// reports: a line that cannot be loaded is reported as kept, and costs no
// registration when its file is not there.
TEST_F(DispatchTest, TheKeptSetLoadsAsADropBesideTheStartsReportsAndTellsWhatItKeeps) {
  Font(L"C:\\dl\\one.ttf", L"One");
  Font(L"C:\\dl\\two.ttf", L"Two");
  platform.files.AddFile(L"C:\\dl\\notes.ttf");
  Start({L"C:\\dl\\two.ttf", L"C:\\dl\\gone.ttf"});
  LoadKept({L"C:\\away\\gone.ttf", L"\uFFFDrelative.ttf", L"C:\\dl\\notes.ttf", L"C:\\dl\\one.ttf"},
           /*linesLeft=*/12, /*lastEndFailed=*/true);

  EXPECT_EQ(window.Listed(), (Lines{L"Two", L"One"}));
  EXPECT_TRUE(window.Logged(L"cleared").empty());
  EXPECT_EQ(window.Logged(L"reported"),
            (Lines{L"reported C:\\dl\\gone.ttf 2", L"reported C:\\Users\\me\\last-fonts.txt 7",
                   L"reported C:\\away\\gone.ttf 8 (次回も読み込みます)",
                   L"reported \uFFFDrelative.ttf 2 (次回も読み込みます)",
                   L"reported C:\\dl\\notes.ttf 2 (次回も読み込みます)",
                   L"reported C:\\Users\\me\\last-fonts.txt 6 (残り 12 行)"}));
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\away\\gone.ttf"), 0);
  EXPECT_EQ(window.log.back(), L"click 1");
}

TEST_F(DispatchTest, TheStartupEntryYieldsAfterEachPiece) {
  // Both refused at once: no yield of their own.
  Start({L"C:\\dl\\a.ttf", L"C:\\dl\\b.ttf"});
  EXPECT_EQ(platform.events.Calls(),
            2 * (1 + 1));  // the registration's first yield, then the piece's
}

TEST_F(DispatchTest, ADropDuringARunningDropWaitsUntilItHasEnded) {
  Font(L"C:\\first\\a.ttf", L"A");
  Font(L"C:\\first\\b.ttf", L"B");
  Font(L"C:\\second\\c.ttf", L"C");
  // The second drop arrives inside a yield of the scan of the first.
  platform.events.At(2, [&] { Drop({L"C:\\second\\c.ttf"}); });

  Drop({L"C:\\first"});
  EXPECT_EQ(window.Listed(), (Lines{L"A", L"B", L"C"}));
  // Each of the two runs clears the error list once for itself.
  EXPECT_EQ(window.Logged(L"cleared").size(), 2u);
  const auto firstClick = std::find(window.log.begin(), window.log.end(), L"click 1");
  // The search begins at the first click because the first run has a "cleared" of its own earlier
  // in the log. If that click were missing, this search would start at the end and fail too.
  const auto secondClear = std::find(firstClick, window.log.end(), L"cleared");
  EXPECT_NE(secondClear, window.log.end()) << "the second run starts after the first ended";
  EXPECT_EQ(window.log.back(), L"click 2");
}

// The cleanup of the work folder runs beside the start: a font file loads at
// once, an archive waits until the cleanup has ended, and what it extracts stays.
TEST_F(DispatchTest, DuringTheStartUpCleanupFontsLoadAndArchivesWaitForIt) {
  const std::wstring work = L"C:\\WINDOWS\\temp\\mivora_worktemp\\";
  // Extraction is on only in the tests that set this path and put a program there; elsewhere in
  // these tests an archive is reported with 4.
  settings.ParaSave(L"DecodeSoftPATH", L"C:\\tools\\unpack.exe");
  platform.files.AddFile(L"C:\\tools\\unpack.exe");
  platform.files.AddFile(L"C:\\dl\\sample.zip");
  Font(L"C:\\dl\\A.TTF", L"Face A");
  platform.files.AddFile(work + L"sample\\old.ttf");  // left by an earlier run
  // This stands in for the decompressor: it puts a font into the folder under the work folder that
  // bears the archive's name without its extension.
  platform.programs.OnRun([&](const ProgramStarterMemory::Call&) {
    EXPECT_FALSE(background.Running()) << "the decompressor starts after the cleanup";
    Font(work + L"sample\\new.ttf", L"New");
  });

  intake.CleanWorkFolder();
  EXPECT_TRUE(background.Running());
  Start({L"C:\\dl\\A.TTF"});
  EXPECT_EQ(window.Listed(), (Lines{L"Face A"})) << "loaded while the cleanup runs";
  EXPECT_TRUE(background.Running());
  // This drop must let the cleanup finish before it extracts. In the other order the cleanup could
  // take new.ttf away with old.ttf; the last two checks tell the two files apart.
  Drop({L"C:\\dl\\sample.zip"});
  EXPECT_EQ(window.Listed(), (Lines{L"Face A", L"New"}));
  EXPECT_TRUE(platform.files.Exists(work + L"sample\\new.ttf"));
  EXPECT_FALSE(platform.files.Exists(work + L"sample\\old.ttf"));
}

TEST_F(DispatchTest, ADropWhileTheDecompressorRunsWaitsUntilTheRunHasEnded) {
  const std::wstring work = L"C:\\WINDOWS\\temp\\mivora_worktemp\\";
  settings.ParaSave(L"DecodeSoftPATH", L"C:\\tools\\unpack.exe");
  platform.files.AddFile(L"C:\\tools\\unpack.exe");
  platform.files.AddFile(L"C:\\dl\\fonts.zip");
  Font(L"C:\\dl\\late.ttf", L"Late");
  // While it extracts, the user drops another font.
  platform.programs.OnRun([&](const ProgramStarterMemory::Call&) {
    Font(work + L"fonts\\zipped.ttf", L"Zipped");
    // The drop is made from inside the running one. It must only be queued here, so Late comes
    // after Zipped and has row 1, the one clicked last.
    Drop({L"C:\\dl\\late.ttf"});
  });

  Drop({L"C:\\dl\\fonts.zip"});
  EXPECT_EQ(window.Listed(), (Lines{L"Zipped", L"Late"}));
  EXPECT_EQ(window.Logged(L"cleared").size(), 2u);
  EXPECT_EQ(window.log.back(), L"click 1");
}

}  // namespace
}  // namespace mivora
