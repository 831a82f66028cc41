#include "fonts/registration_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "common/cached_font_table.h"
#include "common/memory/background_work_memory.h"
#include "common/memory/platform_memory.h"
#include "fonts/batch_sizing.h"
#include "fonts/release.h"
#include "support/registration_window_memory.h"
#include "support/sfnt_builder.h"

namespace mivora {
namespace {

using testing::WindowsFamily;
using Report = testing::RegistrationWindowMemory::Report;

// A font file on disk, whose name tables give the families, and in the font
// table, which gives the faces.
struct FontFile {
  std::wstring path;
  std::vector<std::wstring> families;           // empty: a file of no tables, such as a bitmap font
  std::vector<std::wstring> faces;              // empty: the font table refuses it
  FaceStyle style = FontTableMemory::kRegular;  // of every face
  // The families of each face of a collection, in place of families.
  std::vector<std::vector<std::wstring>> collection = {};
};

// A machine with the files, and what a load of them leaves on it.
struct Machine {
  explicit Machine(const std::vector<FontFile>& fonts) {
    for (const wchar_t* face : {L"Arial", L"MS UI Gothic"}) platform.fonts.InstallFace(face);
    platform.files.AddFile(L"C:\\WINDOWS\\fonts\\installed.ttf");
    for (const FontFile& font : fonts) {
      std::vector<testing::NameRecord> names;
      for (const std::wstring& family : font.families) names.push_back(WindowsFamily(family));
      std::vector<std::vector<testing::NameRecord>> collection;
      for (const auto& face : font.collection) {
        std::vector<testing::NameRecord>& records = collection.emplace_back();
        for (const std::wstring& family : face) records.push_back(WindowsFamily(family));
      }
      platform.files.AddFile(
          font.path, !collection.empty() ? testing::Collection(collection)
                     : names.empty()
                         ? std::string()
                         : testing::StyledFont(names, font.style.weight, font.style.italic));
      std::vector<FontTableMemory::StyledFace> faces;
      for (const std::wstring& face : font.faces) faces.push_back({face, font.style});
      if (!faces.empty()) platform.fonts.DefineStyledFont(font.path, faces);
    }
  }
  // Loads every file, as a run does when largestBatch is above 1, or one at a
  // time; with the names read ahead, when asked, by a worker that reads at
  // every readEvery-th yield.
  std::vector<Truth> Load(const std::vector<FontFile>& fonts, std::size_t largestBatch,
                          int readEvery = 0) {
    Platform view = View();
    std::vector<Truth> results(fonts.size(), 7);
    std::optional<NamesAhead> ahead;
    if (readEvery > 0) {
      ahead.emplace(platform.files, platform.codePages, worker);
      platform.events.EveryCall([this, readEvery] {
        if (platform.events.Calls() % readEvery == 0) worker.RunPending();
      });
    }
    RegistrationRun run(view, window, window.unlisted, largestBatch, ahead ? &*ahead : nullptr);
    std::vector<std::wstring> paths;
    for (const FontFile& font : fonts) paths.push_back(font.path);
    run.ExpectNext(paths);
    for (std::size_t n = 0; n < fonts.size(); ++n) {
      if (largestBatch == 1) {
        results[n] = NewFontsPicup(view, window, window.unlisted, fonts[n].path);
      } else {
        run.Register(fonts[n].path, results[n]);
      }
    }
    run.Flush();
    counts = run.counts();
    return results;
  }

  // The face names kept from one read to the next, as the program keeps them.
  Platform View() {
    return {cached,          platform.files,    platform.settings, platform.programs,
            platform.events, platform.messages, platform.codePages};
  }

  PlatformMemory platform;
  CachedFontTable cached{platform.fonts};
  BackgroundWorkMemory worker{platform.events};
  testing::RegistrationWindowMemory window;
  RegistrationRun::Counts counts;
};

// Loads the fonts one file at a time on one machine and in batches on the
// other: the batches give the same results, rows and reports.
void ExpectTheBatchesGiveWhatOneFileAtATimeGives(Machine& alone, Machine& batched,
                                                 const std::vector<FontFile>& fonts,
                                                 int readEvery = 0) {
  const std::vector<Truth> oneAtATime = alone.Load(fonts, 1);
  EXPECT_EQ(batched.Load(fonts, RegistrationRun::kLargestBatch, readEvery), oneAtATime);
  EXPECT_EQ(batched.window.faces.Rows(), alone.window.faces.Rows());
  EXPECT_EQ(batched.window.reports, alone.window.reports);
}

// Every outcome there is, twice over, so that some fall into batches together.
std::vector<FontFile> Corpus() {
  std::vector<FontFile> fonts;
  for (int round = 0; round < 2; ++round) {
    const std::wstring n = std::to_wstring(round);
    const std::wstring at = L"C:\\dl\\" + n + L"\\";
    fonts.push_back({at + L"one.ttf", {L"One " + n}, {L"One " + n}});
    fonts.push_back({at + L"trio.ttc",
                     {L"Trio A " + n, L"Trio B " + n},
                     {L"Trio A " + n, L"Trio B " + n, L"@Trio A " + n, L"@Trio B " + n}});
    fonts.push_back({at + L"same-family-bold.ttf", {L"One " + n}, {L"One " + n}});
    fonts.push_back({at + L"copy-of-arial.ttf", {L"Arial"}, {L"Arial"}});
    fonts.push_back({at + L"tate.ttf", {L"Tate " + n}, {L"@Tate " + n}});
    fonts.push_back({at + L"notes.ttf", {L"Notes " + n}, {}});
    fonts.push_back({at + L"installed.ttf", {L"Installed " + n}, {L"Installed " + n}});
    fonts.push_back({at + L"bitmap.fon", {}, {L"Bitmap " + n}});
    const std::wstring longName = L"A Family Name Longer Than Any Face " + n;
    fonts.push_back(
        {at + L"long.ttf", {longName}, {longName.substr(0, 31), L"@" + longName.substr(0, 30)}});
    for (int plain = 0; plain < 12; ++plain) {
      const std::wstring face = L"Plain " + n + L" " + std::to_wstring(plain);
      fonts.push_back({at + L"plain" + std::to_wstring(plain) + L".ttf", {face}, {face}});
    }
  }
  return fonts;
}

// Also with the names read ahead: by a worker that keeps ahead (every yield),
// and by one that falls behind, so that the run reads some names itself.
TEST(RegistrationRun, GivesTheRowsReportsAndResultsOfOneFileAtATimeWithFewerReads) {
  const std::vector<FontFile> fonts = Corpus();
  for (const auto& [vertical, readEvery] :
       {std::pair{false, 0}, std::pair{true, 0}, std::pair{false, 1}, std::pair{true, 7}}) {
    SCOPED_TRACE(::testing::Message() << "vertical " << vertical << ", read every " << readEvery);
    Machine alone(fonts);
    Machine batched(fonts);
    alone.window.tategaki = batched.window.tategaki = vertical;
    const std::vector<Truth> oneAtATime = alone.Load(fonts, 1);
    const std::vector<Truth> inBatches =
        batched.Load(fonts, RegistrationRun::kLargestBatch, readEvery);

    EXPECT_EQ(inBatches, oneAtATime);
    EXPECT_EQ(batched.window.faces.Faces(), alone.window.faces.Faces());
    ASSERT_EQ(batched.window.faces.Count(), alone.window.faces.Count());
    for (int row = 0; row < alone.window.faces.Count(); ++row) {
      EXPECT_EQ(batched.window.faces.Path(row), alone.window.faces.Path(row)) << row;
    }
    EXPECT_EQ(batched.window.reports, alone.window.reports);
    EXPECT_EQ(batched.window.focusTaken, alone.window.focusTaken);
    for (const FontFile& font : fonts) {
      EXPECT_EQ(batched.platform.fonts.Registrations(font.path),
                alone.platform.fonts.Registrations(font.path))
          << ::testing::PrintToString(font.path);
    }
    EXPECT_EQ(batched.counts.fallbacks, 0);
    EXPECT_LT(batched.platform.fonts.Reads(), alone.platform.fonts.Reads() / 2)
        << "one read per batch";
    EXPECT_EQ(batched.counts.alone, 4) << "the bitmap fonts and those named like installed files";
    EXPECT_EQ(batched.platform.files.OpenFiles(), 0);
  }
}

// Files of one face of their own each.
std::vector<FontFile> Plain(int count) {
  std::vector<FontFile> fonts;
  for (int n = 0; n < count; ++n) {
    const std::wstring face = L"Face " + std::to_wstring(n);
    fonts.push_back({L"C:\\many\\" + std::to_wstring(n) + L".ttf", {face}, {face}});
  }
  return fonts;
}

TEST(RegistrationRun, BatchesGrowFastFromTheFirstAndItsRowsComeAtOnce) {
  const std::vector<FontFile> fonts = Plain(3000);
  Machine machine(fonts);
  Platform view = machine.View();
  std::vector<Truth> results(fonts.size());
  RegistrationRun run(view, machine.window, machine.window.unlisted);
  for (std::size_t n = 0; n < BatchSizing::kFirst; ++n) run.Register(fonts[n].path, results[n]);
  EXPECT_EQ(machine.window.faces.Count(), static_cast<int>(BatchSizing::kFirst))
      << "the first batch's rows come once it is full";
  for (std::size_t n = BatchSizing::kFirst; n < fonts.size(); ++n) {
    run.Register(fonts[n].path, results[n]);
  }
  run.Flush();
  // How many files fit the time between rows is BatchSizing's: its tests tell.
  EXPECT_LT(run.counts().batches, 3000 / 32);
  EXPECT_EQ(machine.window.faces.Count(), 3000);
  EXPECT_EQ(results, std::vector<Truth>(3000, kTrue));
}

// Rows keep coming during a long load: each registration here takes 2 ms,
// so that a batch of no more than about 100 files fits between rows.
TEST(RegistrationRun, ABatchTakesNoMoreFilesThanFitTheTimeBetweenRows) {
  const std::vector<FontFile> fonts = Plain(600);
  Machine machine(fonts);
  machine.platform.fonts.OnAdd([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
  machine.Load(fonts, RegistrationRun::kLargestBatch);
  // 32, then batches of 100 at most: 568 files in 6 at least.
  EXPECT_GE(machine.counts.batches, 7);
  EXPECT_EQ(machine.window.faces.Count(), 600);
}

// Another program registers a font while a batch waits in a yield: its face
// is nobody's, and the batch comes again one file at a time.
TEST(RegistrationRun, FallsBackToOneFileAtATimeWhenANewFaceIsNobodys) {
  std::vector<FontFile> fonts;
  for (int n = 0; n < 6; ++n) {
    const std::wstring face = L"Face " + std::to_wstring(n);
    fonts.push_back({L"C:\\f\\" + std::to_wstring(n) + L".ttf", {face}, {face}});
  }
  // And a file whose face the font table names otherwise than its name tables.
  fonts.push_back({L"C:\\f\\odd.ttf", {L"Written Name"}, {L"Shown Name"}});
  Machine machine(fonts);
  machine.platform.fonts.DefineFont(L"C:\\other\\foreign.ttf", {L"Foreign"});
  // The fourth batch's yields: files 4 to 7 are waiting.
  machine.platform.events.At(6, [&] {
    machine.platform.fonts.AddResource(L"C:\\other\\foreign.ttf");
    machine.cached.FontChangeNoticed();
  });
  machine.Load(fonts, RegistrationRun::kLargestBatch);
  EXPECT_GE(machine.counts.fallbacks, 1);
  const auto& rows = machine.window.faces.Rows();
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    EXPECT_EQ(rows[row].face, L"Face " + std::to_wstring(row));
    EXPECT_EQ(rows[row].path, fonts[row].path);
  }
  EXPECT_EQ(rows.back().face, L"Shown Name");
  EXPECT_EQ(rows.back().path, L"C:\\f\\odd.ttf");
  for (const FontFile& font : fonts) {
    EXPECT_EQ(machine.platform.fonts.Registrations(font.path), 1)
        << "released and registered again";
  }
}

// A file whose family the platform reads otherwise than its name tables (bytes
// of a code page read leniently): another file of its batch that names the
// shown face must not take it.
TEST(RegistrationRun, FallsBackWhenAFileTheTableTookShowsNoneOfItsNames) {
  const std::vector<FontFile> fonts = {
      {L"C:\\f\\a.ttf", {L"Face A"}, {L"Face A"}},
      {L"C:\\f\\b.ttf", {L"Face B"}, {L"Face B"}},
      {L"C:\\f\\c.ttf", {L"Face C"}, {L"Face C"}},
      {L"C:\\f\\x.ttf", {L"Written X"}, {L"Shown X"}},
      {L"C:\\f\\y.ttf", {L"Shown X", L"Face Y"}, {L"Face Y"}},
  };
  Machine alone(fonts);
  Machine batched(fonts);
  ExpectTheBatchesGiveWhatOneFileAtATimeGives(alone, batched, fonts);
  EXPECT_EQ(batched.counts.fallbacks, 1);
}

// Families in a file per style, in every order, collections of styles, copies
// of styles, and files whose names a batch could take for another's.
std::vector<FontFile> StylesCorpus() {
  const FaceStyle regular = FontTableMemory::kRegular;
  const FaceStyle bold{L"Bold", 700, false};
  const FaceStyle italic{L"Italic", 400, true};
  const FaceStyle boldItalic{L"Bold Italic", 700, true};
  std::vector<FontFile> fonts;
  for (int round = 0; round < 2; ++round) {
    const std::wstring n = std::to_wstring(round);
    const std::wstring at = L"C:\\styles\\" + n + L"\\";
    const std::wstring sans = L"Sans " + n;
    for (const auto& [file, style] : {std::pair{L"sans-bold.ttf", bold},
                                      {L"sans.ttf", regular},
                                      {L"sans-italic.ttf", italic},
                                      {L"sans-bolditalic.ttf", boldItalic}}) {
      fonts.push_back({at + file, {sans}, {sans, L"@" + sans}, style});
    }
    fonts.push_back({at + L"sans-bold-copy.ttf", {sans}, {sans, L"@" + sans}, bold});
    fonts.push_back({at + L"arial-copy.ttf", {L"Arial"}, {L"Arial"}, regular});
    fonts.push_back({at + L"arial-bold.ttf", {L"Arial"}, {L"Arial"}, bold});
    // Two collections of two styles of one family each.
    const std::wstring suite = L"Suite " + n;
    fonts.push_back({at + L"suite.ttc", {suite}, {suite}, regular});
    fonts.push_back({at + L"suite-italic.ttc", {suite}, {suite}, italic});
    // x names an installed family beside its own, which the platform reads
    // otherwise; y is named as the platform shows x.
    fonts.push_back({at + L"x.ttf", {L"Written X " + n, L"Arial"}, {L"Shown X " + n}});
    fonts.push_back({at + L"y.ttf", {L"Shown X " + n}, {L"Shown X " + n}});
    // A Bold of vertical writing beside its Regular, which is none: only its
    // vertical face is new.
    const std::wstring tall = L"Tall " + n;
    fonts.push_back({at + L"tall.ttf", {tall}, {tall}, regular});
    fonts.push_back({at + L"tall-bold.ttf", {tall}, {tall, L"@" + tall}, bold});
    // A collection one of whose faces the platform reads otherwise, and a
    // file named as the platform shows that face.
    fonts.push_back({at + L"odd.ttc",
                     {},
                     {L"Coll A " + n, L"Shown B " + n},
                     regular,
                     {{L"Coll A " + n}, {L"Written B " + n}}});
    fonts.push_back({at + L"shown-b.ttf", {L"Shown B " + n}, {L"Shown B " + n}});
    // A family whose own name begins with "@", before the font whose vertical face it names.
    fonts.push_back({at + L"at.ttf", {L"@Tower " + n}, {L"@Tower " + n}});
    fonts.push_back({at + L"tower.ttf", {L"Tower " + n}, {L"Tower " + n, L"@Tower " + n}});
    for (int plain = 0; plain < 6; ++plain) {
      const std::wstring face = L"Plain " + n + L" " + std::to_wstring(plain);
      fonts.push_back({at + L"plain" + std::to_wstring(plain) + L".ttf", {face}, {face}});
    }
  }
  return fonts;
}

TEST(RegistrationRun, GivesEveryStyleAndCopyTheRowsAndReportsOfOneFileAtATime) {
  const std::vector<FontFile> fonts = StylesCorpus();
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "vertical " << vertical);
    Machine alone(fonts);
    Machine batched(fonts);
    alone.window.tategaki = batched.window.tategaki = vertical;
    ExpectTheBatchesGiveWhatOneFileAtATimeGives(alone, batched, fonts, /*readEvery=*/1);
    for (const FontFile& font : fonts) {
      EXPECT_EQ(batched.platform.fonts.Registrations(font.path),
                alone.platform.fonts.Registrations(font.path))
          << ::testing::PrintToString(font.path);
    }
  }
  Machine machine(fonts);
  machine.Load(fonts, 1);
  const std::vector<std::wstring> faces = machine.window.faces.Faces();
  const auto listed = [&](const std::wstring& face) {
    return std::count(faces.begin(), faces.end(), face);
  };
  for (const wchar_t* face :
       {L"Sans 0 Bold", L"Sans 0", L"Sans 0 Italic", L"Sans 0 Bold Italic", L"Arial Bold",
        L"Suite 0", L"Suite 0 Italic", L"Shown X 0", L"Tall 0", L"Tall 0 Bold", L"Shown B 0"}) {
    EXPECT_EQ(listed(face), 1) << ::testing::PrintToString(std::wstring(face));
  }
  EXPECT_EQ(listed(L"Sans 0 Regular"), 0) << "the regular's row is the family's";
  const auto& rows = machine.window.faces.Rows();
  const auto shownB = std::find_if(rows.begin(), rows.end(),
                                   [](const auto& row) { return row.face == L"Shown B 0"; });
  ASSERT_NE(shownB, rows.end());
  EXPECT_EQ(shownB->path, L"C:\\styles\\0\\odd.ttc") << "the face of the file that added it";
}

// Families of a file per style, as a folder's order brings them (the Bold
// first): a family's files share a batch, each add between reads of its own
// faces' styles and not of the whole table.
TEST(RegistrationRun, AFamilysStyleFilesShareABatchWithReadsOfTheirOwnFacesOnly) {
  const FaceStyle styles[] = {{L"Bold", 700, false},
                              {L"Bold Italic", 700, true},
                              {L"Italic", 400, true},
                              FontTableMemory::kRegular};
  std::vector<FontFile> fonts;
  for (int family = 0; family < 50; ++family) {
    const std::wstring name = L"Family " + std::to_wstring(family);
    for (const FaceStyle& style : styles) {
      fonts.push_back({L"C:\\families\\" + name + L"-" + style.name + L".ttf",
                       {name},
                       {name, L"@" + name},
                       style});
    }
  }
  Machine alone(fonts);
  Machine batched(fonts);
  ExpectTheBatchesGiveWhatOneFileAtATimeGives(alone, batched, fonts);
  EXPECT_EQ(batched.counts.fallbacks, 0);
  EXPECT_LE(batched.counts.batches, 5) << "not a batch per file";
  EXPECT_LE(batched.platform.fonts.Reads(), 2 * batched.counts.batches);
}

// A batch falls back (a face that the platform names otherwise than the
// file's names read), and the table keeps the vertical face that one of its
// files added, as Wine does: registered again, that file gives what it gives
// alone, its vertical face, and not nothing.
TEST(RegistrationRun, AFallbackGivesAFileAFaceItsFirstRegistrationLeftInTheTable) {
  const std::vector<FontFile> fonts = {
      {L"C:\\f\\tate.ttf", {L"Tate"}, {L"Tate"}},
      {L"C:\\f\\arial-copy.ttf", {L"Arial"}, {L"Arial"}},
      {L"C:\\f\\tate-jp.ttf", {L"Tate"}, {L"Tate", L"@Tate"}},
      {L"C:\\f\\odd.ttf", {L"Odd"}, {L"Odd Otherwise"}},
  };
  Machine alone(fonts);
  Machine batched(fonts);
  alone.platform.fonts.KeepVerticalFacesOfReleasedFiles();
  batched.platform.fonts.KeepVerticalFacesOfReleasedFiles();
  ExpectTheBatchesGiveWhatOneFileAtATimeGives(alone, batched, fonts);
  EXPECT_EQ(batched.counts.fallbacks, 1);
  EXPECT_EQ(batched.window.reports.back(), (Report{L"C:\\f\\tate-jp.ttf", er_type::kOnlyVertical}));
}

// Copies of fonts there already: their adds are watched, and tell that they
// added nothing.
TEST(RegistrationRun, CopiesOfInstalledFontsComeInBatchesWithoutFallingBack) {
  std::vector<FontFile> fonts;
  for (int n = 0; n < 40; ++n) {
    const std::wstring face = L"Installed Face " + std::to_wstring(n);
    fonts.push_back({L"C:\\copies\\" + std::to_wstring(n) + L".ttf", {face}, {face}});
  }
  Machine machine(fonts);
  for (const FontFile& font : fonts) machine.platform.fonts.InstallFace(font.faces[0]);
  const std::vector<Truth> results = machine.Load(fonts, RegistrationRun::kLargestBatch);
  EXPECT_EQ(results, std::vector<Truth>(fonts.size(), kFalse));
  EXPECT_EQ(machine.window.reports.size(), fonts.size());
  EXPECT_EQ(machine.counts.fallbacks, 0);
  EXPECT_LT(machine.counts.batches, 10);
}

// Closing the main window ends the program inside the yield: nothing after it
// runs. The names are read ahead meanwhile.
struct ProgramEnded {};

TEST(RegistrationRun, ClosingAtAnyYieldOfABatchLeavesNoFontRegistered) {
  const std::vector<FontFile> fonts = Corpus();
  const auto loadAndCloseAt = [&](int yield) {
    Machine machine(fonts);
    machine.platform.events.At(yield, [&] {
      ReleaseEverything(machine.platform.fonts, machine.window.faces, machine.window.unlisted);
      throw ProgramEnded{};
    });
    try {
      machine.Load(fonts, RegistrationRun::kLargestBatch, /*readEvery=*/2);
    } catch (const ProgramEnded&) {
    }
    // The worker's work after the end reads nothing and ends.
    machine.worker.RunPending();
    EXPECT_FALSE(machine.worker.Running());
    EXPECT_EQ(machine.platform.files.OpenFiles(), 0);
    for (const FontFile& font : fonts) {
      if (yield == 0) break;  // not closed
      EXPECT_EQ(machine.platform.fonts.Registrations(font.path), 0)
          << ::testing::PrintToString(font.path) << " at yield " << yield;
    }
    return machine.platform.events.Calls();
  };
  const int yields = loadAndCloseAt(0);
  ASSERT_GT(yields, 50);
  for (int yield = 1; yield <= yields; ++yield) loadAndCloseAt(yield);
}

// The main window as the release button sees it, over a machine's rows.
class ReleasingWindow final : public ReleaseWindow {
 public:
  explicit ReleasingWindow(FaceList& faces) : faces_(faces) {}
  FaceList& Faces() override { return faces_; }
  void FaceListEmptied() override {}
  void List4_Click() override {}

 private:
  FaceList& faces_;
};

// The user chooses a collection's first row as soon as it shows, and presses
// 解除, at any yield of the load, one file at a time or in batches: the
// collection gets no rows after its release, and nothing releases it again.
TEST(RegistrationRun, AFileReleasedAtAYieldOfItsLoadGetsNoMoreRows) {
  const std::wstring trio = L"C:\\f\\trio.ttc";
  const std::vector<FontFile> fonts = {
      {L"C:\\f\\before.ttf", {L"Before"}, {L"Before"}},
      {trio, {L"Trio A", L"Trio B", L"Trio C"}, {L"Trio A", L"Trio B", L"Trio C"}},
      {L"C:\\f\\after.ttf", {L"After"}, {L"After"}},
  };
  for (const std::size_t largestBatch : {std::size_t{1}, RegistrationRun::kLargestBatch}) {
    int yields = 0;
    {
      Machine clean(fonts);
      clean.Load(fonts, largestBatch);
      yields = clean.platform.events.Calls();
    }
    for (int yield = 1; yield <= yields; ++yield) {
      SCOPED_TRACE(::testing::Message() << "largest batch " << largestBatch << ", yield " << yield);
      Machine machine(fonts);
      testing::FaceListMemory& faces = machine.window.faces;
      ReleasingWindow releasing(faces);
      RunningFlag pressed;
      bool released = false;
      machine.platform.events.At(yield, [&] {
        for (int row = 0; row < faces.Count(); ++row) {
          if (faces.Path(row) != trio) continue;
          faces.SetSelected(row, true);
          Platform view = machine.View();
          Command2_Click(view, releasing, pressed);
          released = true;
          break;
        }
      });
      machine.Load(fonts, largestBatch);
      const std::vector<std::wstring>& calls = machine.platform.fonts.RemoveCalls();
      const auto releasesOfTrio = std::count(calls.begin(), calls.end(), trio);
      const bool listed = std::any_of(faces.Rows().begin(), faces.Rows().end(),
                                      [&](const auto& row) { return row.path == trio; });
      EXPECT_EQ(listed, !released) << "no row of a released file";
      if (released) {
        EXPECT_EQ(machine.platform.fonts.Registrations(trio), 0);
      }
      ReleaseEverything(machine.cached, faces, machine.window.unlisted);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), trio), released ? releasesOfTrio : 3)
          << "released once per row, by one of the two";
      for (const FontFile& font : fonts) {
        EXPECT_EQ(machine.platform.fonts.Registrations(font.path), 0) << "at the end";
      }
    }
  }
}

}  // namespace
}  // namespace mivora
