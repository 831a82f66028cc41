/*
 * Runs the extraction of an archive by an outside decompressor against an in-memory platform, from
 * the command line to the registered fonts. A test stores the decompressor's path and parameters,
 * scripts what a run writes or how it ends, and calls LZopleation through Extract. It then checks
 * the recorded program calls, the faces listed in the window, the reports and the message boxes.
 * Files, fonts and rows last for the whole test, so a second Extract meets what the first one
 * left. The number at the end of a report is its reason: 4 when extraction is off, 5 when the
 * archive gave nothing usable, 1 when a font added no new face.
 */
#include "intake/archive.h"

#include <gtest/gtest.h>

#include "common/memory/background_work_memory.h"
#include "common/memory/platform_memory.h"
#include "support/intake_window_memory.h"

namespace mivora {
namespace {

using Lines = std::vector<std::wstring>;

// Has to be the work folder that the code under test derives from the in-memory platform, since
// the expected paths are built on it. It ends in a backslash, so names are appended directly.
const std::wstring kWork = L"C:\\WINDOWS\\temp\\mivora_worktemp\\";

// Nothing is put between the program, the parameters and the work folder: the parameters bring
// their own leading blank, and their last switch runs into the folder, as in -d=C:\WINDOWS. With
// empty parameters the folder therefore follows the closing quote at once. The program is quoted
// in every row, the archive only where its path holds a blank.
TEST(DecompressorCommandLine, PutsThePiecesTogetherWithTheProgramQuoted) {
  const std::pair<std::array<std::wstring, 3>, std::wstring> table[] = {
      {{L"C:\\Program Files\\Lhasa\\lhasa.exe", L" -a -e- -d", L"C:\\dl\\sample.zip"},
       L"\"C:\\Program Files\\Lhasa\\lhasa.exe\" -a -e- -dC:\\WINDOWS\\temp\\mivora_worktemp\\ "
       L"C:\\dl\\sample.zip"},
      {{L"C:\\Program Files\\EasyRange\\Erange.exe", L" -o +m -w -d=", L"C:\\dl\\sample.lzh"},
       L"\"C:\\Program Files\\EasyRange\\Erange.exe\" -o +m -w "
       L"-d=C:\\WINDOWS\\temp\\mivora_worktemp\\ C:\\dl\\sample.lzh"},
      {{L"D:\\x.exe", L"", L"C:\\my fonts\\a.zip"},
       L"\"D:\\x.exe\"C:\\WINDOWS\\temp\\mivora_worktemp\\ \"C:\\my fonts\\a.zip\""},
  };
  for (const auto& [pieces, line] : table) {
    EXPECT_EQ(DecompressorCommandLine(pieces[0], pieces[1], kWork, pieces[2]), line);
  }
}

class LZopleationTest : public ::testing::Test {
 protected:
  LZopleationTest() {
    // A face that is there from the start, so that a font file giving only Arial counts as adding
    // nothing.
    platform.fonts.InstallFace(L"Arial");
    platform.files.AddFile(kLhasa);
  }
  void SetDecompressor(const std::wstring& path, const std::wstring& parameters = L" -a -e- -d") {
    settings.ParaSave(L"DecodeSoftPATH", path);
    settings.ParaSave(L"DecodeSoftParameta", parameters);
  }
  // The decompressor, once it runs, writes these fonts (paths below the work folder).
  void Extracts(std::vector<std::pair<std::wstring, std::wstring>> fonts) {
    // The list is captured by value because the run comes later, when the argument of Extracts is
    // gone.
    platform.programs.OnRun([this, fonts](const ProgramStarterMemory::Call&) {
      for (const auto& [path, face] : fonts) {
        platform.files.AddFile(kWork + path);
        platform.fonts.DefineFont(kWork + path, {face});
      }
    });
  }
  // Each call gets a registration run of its own, while the context and the window carry over.
  // That is how a test can follow several archives one after another.
  Truth Extract(const std::wstring& archive) {
    Platform view = platform.View();
    RegistrationRun run(view, window, unlisted);
    return LZopleation(context, run, window, archive);
  }

  const std::wstring kLhasa = L"C:\\Program Files\\Lhasa\\lhasa.exe";
  // The members below are built in the order they are declared: settings and background refer to
  // parts of the platform, and context takes all three, so it has to stay last.
  PlatformMemory platform;
  RegCONTopl settings = testing::SharedSection(platform.settings);
  UnlistedRegistrations unlisted;
  BackgroundWorkMemory background{platform.events};
  testing::IntakeWindowMemory window;
  IntakeContext context{platform.View(), settings, L"C:\\Mivora", background};
};

TEST_F(LZopleationTest, ReportsAnArchiveWhileExtractionIsOffAndStartsNothing) {
  // No stored path and the stored word none both switch extraction off.
  EXPECT_EQ(Extract(L"C:\\dl\\a.zip"), kFalse) << "no decompressor stored";
  SetDecompressor(L"none");
  EXPECT_EQ(Extract(L"C:\\dl\\b.lzh"), kFalse);
  EXPECT_EQ(window.Logged(L"reported"),
            (Lines{L"reported C:\\dl\\a.zip 4", L"reported C:\\dl\\b.lzh 4"}));
  EXPECT_TRUE(platform.programs.Calls().empty());
}

TEST_F(LZopleationTest, StartsTheDecompressorMinimizedWaitsForItAndRegistersWhatItExtracted) {
  SetDecompressor(kLhasa);
  // The inner archive and the text file are written too, but must give neither a row nor a second
  // program call.
  Extracts({{L"sample\\a.ttf", L"Face A"},
            {L"sample\\sub\\b.ttf", L"Face B"},
            {L"sample\\inner.zip", L""},
            {L"sample\\readme.txt", L""}});

  EXPECT_EQ(Extract(L"C:\\dl\\sample.zip"), kTrue);
  ASSERT_EQ(platform.programs.Calls().size(), 1u);
  const auto& call = platform.programs.Calls()[0];
  EXPECT_EQ(call.program, kLhasa);
  EXPECT_EQ(call.commandLine,
            DecompressorCommandLine(kLhasa, L" -a -e- -d", kWork, L"C:\\dl\\sample.zip"));
  EXPECT_EQ(call.state, WindowState::kMinimizedFocused);
  // A single wait: the scripted run has ended by the first look.
  EXPECT_EQ(call.waits, (std::vector<std::uint32_t>{kProgressLookMilliseconds}));
  // In collected order: the sub-folder first; archives inside are not extracted.
  EXPECT_EQ(window.Listed(), (Lines{L"Face B", L"Face A"}));
  // The doubled backslash is in the path itself, not only in the literal. Lookups by path need
  // this exact spelling, as the one for the archive's name inside does below.
  EXPECT_EQ(window.faces().Path(1), kWork + L"sample\\\\a.ttf");
  EXPECT_TRUE(window.Logged(L"reported").empty());
  // Each row's file is known as the archive's and by its name there.
  const auto source = [&](int row) {
    const auto found = context.extracted.SourceOf(window.faces().Path(row));
    return found ? found->archive + L" | " + found->nameInside : L"none";
  };
  EXPECT_EQ(source(0), L"C:\\dl\\sample.zip | sub\\b.ttf");
  EXPECT_EQ(source(1), L"C:\\dl\\sample.zip | a.ttf");
}

// An extraction may take as long as it makes progress; a minute without any
// (no new file, none grown) is the end of it.
TEST_F(LZopleationTest, AnExtractionThatKeepsWritingIsWaitedForAndOneThatStopsIsGivenUp) {
  SetDecompressor(kLhasa);
  // The number of looks in a row without progress that adds up to the bound.
  const int looks = kDecompressorWaitMilliseconds / kProgressLookMilliseconds;
  // A font every other look for twice the bound, then the end.
  platform.programs.WorksInSteps([&](int wait) -> std::optional<std::uint32_t> {
    // Waits count from 1, so the even ones up to 2 * looks write exactly as many fonts as there
    // are looks in the bound. No two idle looks follow each other, and the count of idle looks
    // never gets far.
    if (wait % 2 == 0) {
      const std::wstring font = kWork + L"slow\\" + std::to_wstring(wait) + L".ttf";
      platform.files.AddFile(font);
      platform.fonts.DefineFont(font, {L"Slow " + std::to_wstring(wait)});
    }
    // An empty result means that the program is still running; 0 is its exit code once it ends.
    if (wait < 2 * looks) return std::nullopt;
    return 0u;
  });
  EXPECT_EQ(Extract(L"C:\\dl\\slow.zip"), kTrue);
  EXPECT_EQ(window.Listed().size(), static_cast<std::size_t>(looks));
  EXPECT_TRUE(window.Logged(L"reported").empty());

  // Some progress, then none at all, and no end.
  platform.programs.WorksInSteps([&](int wait) -> std::optional<std::uint32_t> {
    if (wait <= 5) platform.files.AddFile(kWork + L"stuck\\part" + std::to_wstring(wait));
    return std::nullopt;
  });
  EXPECT_EQ(Extract(L"C:\\dl\\stuck.zip"), kFalse);
  // The five waits that each brought a new file start the count again, and a full bound of idle
  // looks follows.
  EXPECT_EQ(platform.programs.Calls().back().waits.size(), static_cast<std::size_t>(5 + looks));
  EXPECT_EQ(window.Logged(L"reported"), (Lines{L"reported C:\\dl\\stuck.zip 5"}));
}

TEST_F(LZopleationTest, TheResultIsThatOfTheLastRegistration) {
  SetDecompressor(kLhasa);
  // The first font is new and the second gives the face installed in the fixture. The last one
  // decides, so the result is false although Face A is listed.
  Extracts({{L"fonts\\a.ttf", L"Face A"}, {L"fonts\\b.ttf", L"Arial"}});
  EXPECT_EQ(Extract(L"C:\\dl\\fonts.zip"), kFalse) << "b.ttf adds no new face";
  EXPECT_EQ(window.Listed(), (Lines{L"Face A"}));

  Extracts({});
  EXPECT_EQ(Extract(L"C:\\dl\\empty.zip"), kFalse) << "nothing extracted";
  EXPECT_EQ(window.Logged(L"reported"),
            (Lines{L"reported " + kWork + L"fonts\\\\b.ttf 1", L"reported C:\\dl\\empty.zip 5"}))
      << "an archive that gave no font file is told of";
}

TEST_F(LZopleationTest, ArchivesOfOneBaseNameShareTheirExtractionFolder) {
  SetDecompressor(kLhasa);
  Extracts({{L"fonts\\a.ttf", L"Face A"}});
  EXPECT_EQ(Extract(L"C:\\dl\\fonts.zip"), kTrue);
  Extracts({{L"fonts\\b.ttf", L"Face B"}});
  // The second scan sees a.ttf again (no new face) and then b.ttf.
  EXPECT_EQ(Extract(L"D:\\other\\fonts.lzh"), kTrue);
  EXPECT_EQ(window.Listed(), (Lines{L"Face A", L"Face B"}));
  EXPECT_EQ(window.Logged(L"reported"), (Lines{L"reported " + kWork + L"fonts\\\\a.ttf 1"}));
}

// "None" is not the switch but a program path; so is a folder.
class MissingDecompressorTest : public LZopleationTest,
                                public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(MissingDecompressorTest, TellsTheUserAndScansAllTheSame) {
  // Lies where an archive named left.zip would be extracted. A missing decompressor is told in a
  // box but does not end the work, so the scan still finds this font.
  platform.files.AddFile(kWork + L"left\\over.ttf");
  platform.fonts.DefineFont(kWork + L"left\\over.ttf", {L"Left Over"});
  SetDecompressor(GetParam());

  EXPECT_EQ(Extract(L"C:\\dl\\left.zip"), kTrue);
  EXPECT_TRUE(platform.programs.Calls().empty());
  ASSERT_EQ(platform.messages.ShownBoxes().size(), 1u);
  const auto& shown = platform.messages.ShownBoxes()[0];
  EXPECT_EQ(shown.text, L"解凍ソフト見つかりません。対処：ファイルの場所を確認");
  EXPECT_EQ(shown.style, 0);
  EXPECT_EQ(shown.title, L"Mivora");
  EXPECT_EQ(window.Listed(), (Lines{L"Left Over"}));
}

// The first differs from the switch only in its capital letter, the second exists but is a folder,
// and the third is nowhere.
INSTANTIATE_TEST_SUITE_P(Paths, MissingDecompressorTest,
                         ::testing::Values(L"None", L"C:\\WINDOWS", L"C:\\nowhere\\x.exe"));

TEST_F(LZopleationTest, AStartThatFailsOtherwiseShowsNoBoxButReportsTheArchive) {
  SetDecompressor(kLhasa);
  // Unlike a program that is not found, this outcome gives a report for the archive and no box.
  platform.programs.SetOutcome(StartResult::Outcome::kFailed);
  EXPECT_EQ(Extract(L"C:\\dl\\sample.zip"), kFalse);
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
  EXPECT_EQ(window.Logged(L"reported"), (Lines{L"reported C:\\dl\\sample.zip 5"}));
}

struct FailedRunCase {
  const char* what;
  // Empty for a run that never ends within the bound.
  std::optional<std::uint32_t> exitCode;
};

class FailedExtractionTest : public LZopleationTest,
                             public ::testing::WithParamInterface<FailedRunCase> {};

// What such a run left in its folder is not to be trusted: nothing of it is registered.
TEST_P(FailedExtractionTest, ReportsTheArchiveAndRegistersNothing) {
  SetDecompressor(kLhasa);
  Extracts({{L"sample\\half.ttf", L"Half Written"}});
  platform.programs.EndsWith(GetParam().exitCode);
  EXPECT_EQ(Extract(L"C:\\dl\\sample.zip"), kFalse);
  EXPECT_TRUE(window.Listed().empty());
  EXPECT_EQ(window.Logged(L"reported"), (Lines{L"reported C:\\dl\\sample.zip 5"}));
  // Looks at the font table itself, since a font could be registered there without a row in the
  // window.
  EXPECT_EQ(platform.fonts.Registrations(kWork + L"sample\\\\half.ttf"), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, FailedExtractionTest,
                         ::testing::Values(FailedRunCase{"EndedWithAnError", 2},
                                           FailedRunCase{"StillRunningAtTheBound", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LZopleationTest, APastedPathIsStartedByTheProgramFileItNames) {
  platform.files.AddFile(L"C:\\Tools\\unpack.exe");
  platform.files.AddFile(L"C:\\Mivora\\beside.exe");
  // Quotes around the path are taken off, a missing .exe is added, and a bare name is found in the
  // program's own folder, here C:\Mivora.
  const std::pair<std::wstring, std::wstring> table[] = {
      {L"\"C:\\Tools\\unpack.exe\"", L"C:\\Tools\\unpack.exe"},
      {L"C:\\Tools\\unpack", L"C:\\Tools\\unpack.exe"},
      {L"beside", L"C:\\Mivora\\beside.exe"},
  };
  for (const auto& [typed, started] : table) {
    SetDecompressor(typed, L" -d");
    Extract(L"C:\\dl\\a.zip");
    // Stops here if nothing was started, because back() on an empty list is undefined.
    ASSERT_FALSE(platform.programs.Calls().empty()) << ::testing::PrintToString(typed);
    EXPECT_EQ(platform.programs.Calls().back().program, started);
    // The line carries the file that was found, not the text that was typed.
    EXPECT_EQ(platform.programs.Calls().back().commandLine,
              L"\"" + started + L"\" -d" + kWork + L" C:\\dl\\a.zip");
  }
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
}

TEST(MayReachTheCommandInterpreter, RefusesEveryCharacterTheInterpreterReadsAsACommand) {
  // Blanks and Japanese letters pass, as do signs such as + , ; and =. The percent and exclamation
  // marks are refused because the interpreter can expand them even between quotes, so quoting the
  // path would not be enough.
  const std::pair<const wchar_t*, bool> table[] = {
      {L"C:\\dl\\fonts.zip", true},
      {L"C:\\dl\\my fonts\\新しい フォント.zip", true},
      {L"C:\\dl\\a-b_c+d~e,f;g=h'i.zip", true},
      {L"C:\\dl\\x&notepad.zip", false},
      {L"C:\\dl\\p%OS%q.zip", false},
      {L"C:\\dl\\hello!USERNAME!.zip", false},
      {L"C:\\dl\\a^&b.zip", false},
      {L"C:\\dl\\a|b.zip", false},
      {L"C:\\dl\\a>b.zip", false},
      {L"C:\\dl\\a<b.zip", false},
      {L"C:\\dl\\a\"&calc&\".zip", false},
      {L"C:\\dl\\x)calc(.zip", false},
      {L"C:\\dl\\line\nbreak.zip", false},
  };
  for (const auto& [path, may] : table) {
    EXPECT_EQ(MayReachTheCommandInterpreter(path), may)
        << ::testing::PrintToString(std::wstring(path));
  }
}

// A batch-file decompressor is started through the command interpreter.
class BatchDecompressorTest : public LZopleationTest,
                              public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(BatchDecompressorTest, NeverGetsAnArchiveWhoseNameWouldBeACommand) {
  platform.files.AddFile(GetParam());
  platform.files.AddFile(L"C:\\Tools\\long-named.batch");
  // The short name ends in .BAT while the long one ends in .batch. Judging the program by its long
  // name alone would miss that it starts as a batch file.
  platform.files.AddShortName(L"C:\\Tools\\LONG-N~1.BAT", L"C:\\Tools\\long-named.batch");
  SetDecompressor(GetParam(), L" -d");
  // If the first archive were let through, this font would be found and the result would be true.
  Extracts({{L"x&notepad\\a.ttf", L"Face A"}});

  EXPECT_EQ(Extract(L"C:\\dl\\x&notepad.zip"), kFalse);
  EXPECT_EQ(Extract(L"C:\\dl\\p%OS%q.zip"), kFalse);
  EXPECT_TRUE(platform.programs.Calls().empty());
  EXPECT_EQ(window.Logged(L"reported"),
            (Lines{L"reported C:\\dl\\x&notepad.zip 5", L"reported C:\\dl\\p%OS%q.zip 5"}));
  // The blank shows that a name which merely needs quotes is still accepted.
  Extract(L"C:\\dl\\plain name.zip");
  EXPECT_EQ(platform.programs.Calls().size(), 1u) << "a plain name goes as before";
}

INSTANTIATE_TEST_SUITE_P(Programs, BatchDecompressorTest,
                         ::testing::Values(L"C:\\Tools\\unpack.bat", L"C:\\Tools\\UNPACK.CMD",
                                           L"C:\\WINDOWS\\system32\\cmd.exe",
                                           // as the platform starts them, the same programs
                                           L"C:\\WINDOWS\\system32\\cmd.exe.",
                                           L"C:\\WINDOWS\\system32\\CMD.EXE .. ",
                                           L"C:\\Tools\\unpack.bat.", L"C:\\Tools\\LONG-N~1.BAT"));

TEST_F(LZopleationTest, UsesNothingOfAWorkFolderThatAnotherAccountMade) {
  SetDecompressor(kLhasa);
  platform.files.AddFile(kWork + L"sample\\planted.ttf");
  platform.fonts.DefineFont(kWork + L"sample\\planted.ttf", {L"Planted"});
  // The folder is given away after the font is planted in it. The refusal has to come before the
  // start, as no program call may be recorded.
  platform.files.GiveToAnotherAccount(kWork);
  EXPECT_EQ(Extract(L"C:\\dl\\sample.zip"), kFalse);
  EXPECT_TRUE(platform.programs.Calls().empty());
  EXPECT_TRUE(window.Listed().empty());
  EXPECT_EQ(window.Logged(L"reported"), (Lines{L"reported C:\\dl\\sample.zip 5"}));
}

TEST_F(LZopleationTest, ReadsTheSettingsAnewForEveryArchive) {
  SetDecompressor(kLhasa);
  Extract(L"C:\\dl\\a.zip");
  SetDecompressor(L"none");
  Extract(L"C:\\dl\\b.zip");
  EXPECT_EQ(platform.programs.Calls().size(), 1u);
  // The first archive was tried and gave no font, hence 5. The second met the switch stored in
  // between, hence 4 and no second call.
  EXPECT_EQ(window.Logged(L"reported"),
            (Lines{L"reported C:\\dl\\a.zip 5", L"reported C:\\dl\\b.zip 4"}));
}

}  // namespace
}  // namespace mivora
