// The Win32 platform services, against the real GDI font table, registry and files.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/font_resources.h"
#include "common/path_routines.h"
#include "common/reg_con_topl.h"
#include "common/win32/background_work_win32.h"
#include "common/win32/long_path.h"
#include "common/win32/platform_win32.h"
#include "support.h"

namespace mivora {
namespace {

using testing::Contains;
using testing::TempFolder;

// The GDI font table outlives a single test, so each test that registers a font also releases it;
// a face left behind would upset the checks of a later one.
class FontTableTest : public ::testing::Test {
 protected:
  FontTableWin32 fonts;
  TempFolder folder;
};

TEST_F(FontTableTest, RegistersListsAndReleasesAFixtureFont) {
  const std::wstring path = folder.Copy(L"one.ttf");
  // If the face were already there, finding it after the registration would prove nothing.
  ASSERT_FALSE(Contains(*fonts.FaceNames(), L"Mivora Fixture One"));

  EXPECT_EQ(Module1::AddFontFile(fonts, path), kTrue);
  EXPECT_TRUE(Contains(*fonts.FaceNames(), L"Mivora Fixture One"));

  EXPECT_EQ(Module1::RemoveFontFile(fonts, path), kTrue);
  // One registration takes one release. The second is refused, which shows that the first left no
  // further registration of this file.
  EXPECT_EQ(Module1::RemoveFontFile(fonts, path), kFalse);
  EXPECT_FALSE(Contains(*fonts.FaceNames(), L"Mivora Fixture One"));
}

TEST_F(FontTableTest, AJapaneseFontAddsItsVerticalFaceToo) {
  const std::wstring path = folder.Copy(L"jp.ttf");
  ASSERT_EQ(Module1::AddFontFile(fonts, path), kTrue);
  const std::vector<std::wstring> names = *fonts.FaceNames();
  EXPECT_TRUE(Contains(names, L"Mivora Fixture JP"));
  // GDI lists a vertical twin of an East Asian face under the same name with a leading @, so one
  // file gives two names here.
  EXPECT_TRUE(Contains(names, L"@Mivora Fixture JP"));
  Module1::RemoveFontFile(fonts, path);
}

TEST_F(FontTableTest, RefusesATextFileNamedLikeAFont) {
  // The file's content decides, not its extension.
  EXPECT_EQ(Module1::AddFontFile(fonts, folder.Copy(L"not-a-font.ttf")), kFalse);
}

TEST_F(FontTableTest, RegistersAFontBelowAFolderNamedOutsideTheJapaneseCodePage) {
  // Hangul and a character beyond the 16-bit range, which takes a surrogate pair. Code page 932
  // has none of them, so a path narrowed to it on the way to GDI would no longer name the file.
  TempFolder korean(L"\uD55C\uAD6D\uC5B4 \U0001F600");
  const std::wstring path = korean.Copy(L"two.ttf");
  const std::wstring asGiven = path;

  EXPECT_EQ(Module1::AddFontFile(fonts, path), kTrue);
  EXPECT_EQ(path, asGiven);
  EXPECT_TRUE(Contains(*fonts.FaceNames(), L"Mivora Fixture Two"));
  EXPECT_EQ(Module1::RemoveFontFile(fonts, path), kTrue);
  EXPECT_FALSE(Contains(*fonts.FaceNames(), L"Mivora Fixture Two"));
}

TEST_F(FontTableTest, RegistersABitmapFontFile) {
  if (::GetFileAttributesW(testing::FixturePath(L"sserife.fon").c_str()) ==
      INVALID_FILE_ATTRIBUTES) {
    // The font is not there on every machine, so its absence skips the test instead of failing it.
    GTEST_SKIP() << "no bitmap font beside the tests";
  }
  const std::wstring path = folder.Copy(L"sserife.fon");
  // The system may have this face installed already. The state after the release is therefore
  // compared with this one, not with false.
  const bool presentBefore = Contains(*fonts.FaceNames(), L"MS Sans Serif");
  EXPECT_EQ(Module1::AddFontFile(fonts, path), kTrue);
  EXPECT_TRUE(Contains(*fonts.FaceNames(), L"MS Sans Serif"));
  EXPECT_EQ(Module1::RemoveFontFile(fonts, path), kTrue);
  EXPECT_EQ(Contains(*fonts.FaceNames(), L"MS Sans Serif"), presentBefore);
}

TEST_F(FontTableTest, KeepsTheNamesAlreadyPresentInTheirOrderWhenAFontIsAdded) {
  const std::vector<std::wstring> before = *fonts.FaceNames();
  const std::wstring path = folder.Copy(L"trio.ttc");
  ASSERT_EQ(Module1::AddFontFile(fonts, path), kTrue);
  const std::vector<std::wstring> after = *fonts.FaceNames();

  // One file can add several names: this collection adds six.
  EXPECT_EQ(after.size(), before.size() + 6);
  // std::includes works only on sorted ranges, which the next check confirms for the list after
  // the registration.
  EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
  // Looks for the first neighbours where the left is not less than the right, so both a repeated
  // name and a wrong order are found: a, b, b stops at the first b. Reaching the end means
  // strictly ascending.
  EXPECT_TRUE(std::adjacent_find(after.begin(), after.end(),
                                 [](const auto& a, const auto& b) { return !(a < b); }) ==
              after.end())
      << "names are unique and in code unit order";
  Module1::RemoveFontFile(fonts, path);
}

TEST_F(FontTableTest, RefusesALongBareFileNameInsteadOfFailingBadly) {
  // Relative to the current folder; AddFontResourceW itself fails badly on such a name.
  const std::wstring bare = std::wstring(1000, L'a') + L".ttf";
  // The name has 1004 characters against a MAX_PATH of 260. Both calls have to come back with
  // false.
  EXPECT_FALSE(fonts.AddResource(bare));
  EXPECT_FALSE(fonts.RemoveResource(bare));
}

TEST_F(FontTableTest, RegistersAndReleasesAFontWhosePathIsLongerThanMaxPath) {
  std::wstring below = folder.path();
  // Each level adds a separator and 90 letters, 91 characters in all. Three make 273, more than
  // MAX_PATH whatever the length of the temporary folder's own path.
  for (int level = 0; level < 3; ++level) {
    below += L"\\" + std::wstring(90, static_cast<wchar_t>(L'k' + level));
    // CreateDirectoryW refuses long paths in their plain form, so the reachable form is passed to
    // the call while below stays plain.
    ASSERT_TRUE(::CreateDirectoryW(win32::ReachablePath(below).c_str(), nullptr));
  }
  const std::wstring path = below + L"\\two.ttf";
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
  ASSERT_TRUE(::CopyFileW(testing::FixturePath(L"two.ttf").c_str(),
                          win32::ReachablePath(path).c_str(), FALSE));

  // Gets the plain path, without a prefix: making it usable for GDI is the font table's part.
  EXPECT_TRUE(fonts.AddResource(path));
  EXPECT_TRUE(Contains(*fonts.FaceNames(), L"Mivora Fixture Two"));
  EXPECT_TRUE(fonts.RemoveResource(path)) << "released under the name it was registered with";
  EXPECT_FALSE(Contains(*fonts.FaceNames(), L"Mivora Fixture Two"));
}

TEST(LongPath, ResolvesRelativePartsAndPrefixesOnlyLongPaths) {
  wchar_t current[MAX_PATH] = {};
  ::GetCurrentDirectoryW(MAX_PATH, current);
  std::wstring here = current;
  // The current folder ends in a backslash only at the root of a drive, as in C:\, so one is added
  // elsewhere.
  if (here.back() != L'\\') here += L'\\';
  const std::wstring longName(300, L'x');
  const std::pair<std::wstring, std::optional<std::wstring>> table[] = {
      {L"C:\\dl\\sub\\..\\a.ttf", L"C:\\dl\\a.ttf"},
      {L"C:\\dl\\\\a.ttf", L"C:\\dl\\a.ttf"},
      {L"a.ttf", here + L"a.ttf"},
      {L"C:\\dl\\" + longName, L"\\\\?\\C:\\dl\\" + longName},
      {L"\\\\host\\share\\" + longName, L"\\\\?\\UNC\\host\\share\\" + longName},
      {L"\\\\?\\C:\\dl\\a.ttf", L"\\\\?\\C:\\dl\\a.ttf"},
      {L"", std::nullopt},
  };
  for (const auto& [path, full] : table) {
    EXPECT_EQ(win32::FullPathForm(path), full) << ::testing::PrintToString(path);
  }
  // The same input as in the table's second row, where FullPathForm removes the doubled separator;
  // ReachablePath leaves a short path untouched.
  EXPECT_EQ(win32::ReachablePath(L"C:\\dl\\\\a.ttf"), L"C:\\dl\\\\a.ttf") << "short ones stay";
}

TEST(FileSystemWin32, ReachesFilesAndFoldersWhosePathsAreLongerThanMaxPath) {
  FileSystemWin32 files;
  TempFolder folder;
  std::wstring below = folder.path();
  for (int level = 0; level < 3; ++level) {
    below += L"\\" + std::wstring(90, static_cast<wchar_t>(L'm' + level));
    ASSERT_TRUE(::CreateDirectoryW(win32::ReachablePath(below).c_str(), nullptr));
  }
  // Joined as the scanner joins, with a doubled separator.
  const std::wstring file = below + L"\\\\one.ttf";
  // Windows does not tidy a path that carries the long-path prefix, so the doubled separator has
  // to be resolved before the prefix goes on.
  ASSERT_TRUE(::CopyFileW(testing::FixturePath(L"one.ttf").c_str(),
                          win32::ReachablePath(file).c_str(), FALSE));

  // A mask of 0 asks for plain files only, so neither . nor .. is counted.
  const std::vector<ListedEntry> listed = files.List(below + L"\\*.*", 0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, L"one.ttf");
  // value_or(0) turns an unreachable folder into a failed check instead of a read from an empty
  // optional.
  EXPECT_TRUE(files.Attributes(below).value_or(0) & attributes::kFolder);
  EXPECT_TRUE(files.CanOpenForReading(file));
  auto opened = files.OpenAsItself(file);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->Remove());
  // A removed file can keep its name until the last handle on it closes, so the entry is let go
  // before the path is asked for.
  opened.reset();
  EXPECT_FALSE(files.Attributes(file).has_value());
  auto emptied = files.OpenAsItself(below);
  ASSERT_TRUE(emptied);
  EXPECT_TRUE(emptied->List().empty());
  EXPECT_TRUE(emptied->Remove());
}

// Store and settings work below the test's own root key. Each member uses the one before it, so
// their order must stay.
class RegistryStoreTest : public ::testing::Test {
 protected:
  // ParaSave and ParaRead take only a value's name; the application and section set here decide
  // the key, MIVORA\data.
  RegistryStoreTest() {
    settings.REG1name(L"MIVORA");
    settings.REG2name(L"data");
  }
  testing::TestRegistryRoot root;
  RegistryStore store{HKEY_CURRENT_USER, root.path()};
  RegCONTopl settings{store};
};

TEST_F(RegistryStoreTest, KeepsJapaneseTextEmptyTextAndMissingKeysApart) {
  settings.ParaSave(L"sampleCombo0", L"お気楽 \u3000漢字");
  settings.ParaSave(L"DecodeSoftParameta", L"");

  // A separate store on the same key, so the texts are read back from the registry itself.
  RegistryStore another(HKEY_CURRENT_USER, root.path());
  EXPECT_EQ(another.Read(L"MIVORA", L"data", L"sampleCombo0"), L"お気楽 \u3000漢字");
  EXPECT_EQ(another.Read(L"MIVORA", L"data", L"DecodeSoftParameta"), L"");
  EXPECT_EQ(another.Read(L"MIVORA", L"data", L"TATEGAKIval"), std::nullopt);
  EXPECT_EQ(another.Read(L"MIVORA", L"other", L"sampleCombo0"), std::nullopt);
  // A stored empty text counts as a value and wins over the default; only a missing one, as in the
  // next line, gives the default.
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftParameta", L"default"), L"");
  EXPECT_EQ(settings.ParaRead(L"TATEGAKIval", L"0"), L"0");
}

TEST_F(RegistryStoreTest, StoresTextValuesUnderTheApplicationAndSection) {
  settings.ParaSave(L"TATEGAKIval", L"1");
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, (root.path() + L"\\MIVORA\\data").c_str(), 0,
                            KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  // Starts as 0, which is REG_NONE, so the query's unchecked result cannot pass for REG_SZ by
  // accident.
  DWORD type = 0;
  ::RegQueryValueExW(key, L"TATEGAKIval", nullptr, &type, nullptr, nullptr);
  ::RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
}

TEST_F(RegistryStoreTest, TakesAValueOfAnotherTypeForMissing) {
  // Written with the registry API directly, because the settings object stores text.
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, (root.path() + L"\\MIVORA\\data").c_str(), 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Differs from the default of 0 used below, so a number converted to text would give 1 and be
  // noticed.
  const DWORD number = 1;
  ::RegSetValueExW(key, L"TATEGAKIval", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
  ::RegCloseKey(key);
  EXPECT_EQ(settings.ParaRead(L"TATEGAKIval", L"0"), L"0");
}

TEST(FileSystemWin32, AnOpenedEntryListsAndRemovesWhatWasOpened) {
  FileSystemWin32 files;
  TempFolder folder;
  const std::wstring kept = folder.Copy(L"one.ttf", L"kept.ttf");
  ::SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY);
  folder.Copy(L"two.ttf");
  auto opened = files.OpenAsItself(folder.path());
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->Attributes() & attributes::kFolder);
  EXPECT_TRUE(opened->OwnedByThisUser());
  // Only the last parts are compared in the next line, as the final path may spell the way there
  // differently from the path that was opened.
  const std::wstring place = opened->FinalPath();
  EXPECT_EQ(place.substr(place.rfind(L'\\')), folder.path().substr(folder.path().rfind(L'\\')));
  std::vector<std::wstring> names;
  for (const ListedEntry& entry : opened->List()) names.push_back(entry.name);
  // Sorted first, so the test does not depend on the order of the listing.
  EXPECT_EQ(testing::Sorted(names), (std::vector<std::wstring>{L"kept.ttf", L"two.ttf"}));

  auto readOnly = files.OpenAsItself(kept);
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(readOnly->FinalPath(), place + L"\\kept.ttf");
  EXPECT_FALSE(readOnly->Remove()) << "a read-only file stays";
  // Closed before the check, so that a removal still waiting for the last handle would show.
  readOnly.reset();
  EXPECT_TRUE(files.Attributes(kept).has_value());
  EXPECT_FALSE(opened->Remove()) << "a folder that holds something stays";
  ::SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What the cleanup leans on when another account renames folders under it:
// a child is found in the very folder opened, and keeps the ID it was listed with.
TEST(FileSystemWin32, AnOpenedFolderOpensItsOwnEntriesWhereverItHasGone) {
  FileSystemWin32 files;
  TempFolder folder;
  const std::wstring first = folder.path() + L"\\first";
  ASSERT_TRUE(::CreateDirectoryW(first.c_str(), nullptr));
  ASSERT_TRUE(
      ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(), (first + L"\\one.ttf").c_str(), FALSE));
  auto opened = files.OpenAsItself(first);
  ASSERT_TRUE(opened);
  const std::vector<ListedEntry> listed = opened->List();
  ASSERT_EQ(listed.size(), 1u);
  // An ID of 0 would make the comparisons below meaningless.
  EXPECT_NE(listed[0].fileId, 0u);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(::GetFileAttributesExW((first + L"\\one.ttf").c_str(), GetFileExInfoStandard, &data));
  // The low half of the size is enough for a file below 4 GB.
  EXPECT_EQ(listed[0].size, data.nFileSizeLow);

  // The opened folder moves away, and a new one with a different file under the same name takes
  // its old path. A lookup by path would now find the wrong file, and the ID tells the two apart.
  ASSERT_TRUE(::MoveFileW(first.c_str(), (folder.path() + L"\\moved").c_str()));
  ASSERT_TRUE(::CreateDirectoryW(first.c_str(), nullptr));
  ASSERT_TRUE(
      ::CopyFileW(testing::FixturePath(L"two.ttf").c_str(), (first + L"\\one.ttf").c_str(), FALSE));
  // Asked for in capitals, although the listing holds small letters: the case of a name does not
  // matter.
  auto child = opened->OpenChild(L"ONE.TTF");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->FileId(), listed[0].fileId) << "the moved folder's, not the new one's";
  auto newer = files.OpenAsItself(first + L"\\one.ttf");
  ASSERT_TRUE(newer);
  // The counterpart to the check above: the file at the old path really has another ID, so equal
  // IDs mean the same file.
  EXPECT_NE(newer->FileId(), listed[0].fileId);
  newer.reset();
  // Removing goes through the handle, never by a path: Windows removes the
  // moved file; Wine, whose handle still names the folder as it was opened,
  // removes nothing there, since the file at that path is not the one opened.
  EXPECT_TRUE(child->Remove());
  child.reset();
  // The new file at the old path must survive the removal of the moved one.
  EXPECT_TRUE(files.Attributes(first + L"\\one.ttf").has_value());
  // A child is a single name inside the folder. The third one leads to a folder that exists, the
  // opened one under its new name, so it is refused for its form and not for being absent.
  for (const wchar_t* name : {L"missing.ttf", L"..", L"..\\moved", L""}) {
    EXPECT_FALSE(opened->OpenChild(name)) << ::testing::PrintToString(std::wstring(name));
  }
}

// Windows opens a link as itself; Wine follows it, and says so by its final path.
TEST(FileSystemWin32, AnOpenedLinkIsItselfOrTellsWhereItLeads) {
  FileSystemWin32 files;
  TempFolder folder;
  TempFolder elsewhere(L"elsewhere");
  elsewhere.Copy(L"one.ttf");
  ASSERT_TRUE(testing::MakeFolderLink(folder.path() + L"\\link", elsewhere.path()));
  auto opened = files.OpenAsItself(folder.path() + L"\\link");
  ASSERT_TRUE(opened);
  // Opened in the same way as the link, so both final paths are spelled alike and can be compared
  // as text.
  auto target = files.OpenAsItself(elsewhere.path());
  ASSERT_TRUE(target);
  // Either outcome will do, since both let a caller notice the link: the reparse attribute on the
  // entry, or a final path that lies elsewhere.
  EXPECT_TRUE((opened->Attributes() & attributes::kReparsePoint) ||
              opened->FinalPath() == target->FinalPath())
      << ::testing::PrintToString(opened->FinalPath());
}

TEST(FileSystemWin32, FileExistsOnlyForAReadableFileAndClosesItAgain) {
  FileSystemWin32 files;
  TempFolder folder;
  const std::wstring file = folder.Copy(L"one.ttf");

  EXPECT_EQ(よく使う物::FileExists(files, file), kTrue);
  // A handle left open without delete sharing would make this deletion fail.
  EXPECT_TRUE(::DeleteFileW(file.c_str())) << "the file was left open";
  EXPECT_EQ(よく使う物::FileExists(files, file), kFalse);
  EXPECT_EQ(よく使う物::FileExists(files, folder.path()), kFalse);
  EXPECT_EQ(よく使う物::FileExists(files, L""), kFalse);
}

TEST(FileSystemWin32, TheWindowsFolderHasNoTrailingBackslash) {
  FileSystemWin32 files;
  const std::wstring folder = よく使う物::GetWinDir(files);
  // back() on an empty string is undefined, so the test must stop here if there is no folder.
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'\\');
  const auto attributes = files.Attributes(folder);
  ASSERT_TRUE(attributes.has_value());
  EXPECT_TRUE(*attributes & attributes::kFolder);
}

TEST(FileSystemWin32, ListsFilesAndFoldersButNotHiddenOnes) {
  FileSystemWin32 files;
  TempFolder folder;
  folder.Copy(L"one.ttf");
  const std::wstring hidden = folder.Copy(L"two.ttf");
  ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  ::CreateDirectoryW((folder.path() + L"\\sub").c_str(), nullptr);

  // Returns the names listed under a mask, sorted for comparison, and on the way checks each
  // entry's attributes against a separate query by path.
  const auto names = [&](std::uint32_t mask) {
    std::vector<std::wstring> listed;
    for (const ListedEntry& entry : files.List(folder.path() + L"\\*.*", mask)) {
      listed.push_back(entry.name);
      EXPECT_EQ(entry.attributes, files.Attributes(folder.path() + L"\\" + entry.name).value_or(0))
          << "the listing reports the attributes of " << ::testing::PrintToString(entry.name);
    }
    std::sort(listed.begin(), listed.end());
    return listed;
  };
  // The mask adds folders to the plain files, . and .. among them. The hidden two.ttf appears in
  // neither list, because neither mask asks for hidden entries.
  EXPECT_EQ(names(attributes::kFolder),
            (std::vector<std::wstring>{L".", L"..", L"one.ttf", L"sub"}));
  EXPECT_EQ(names(0), (std::vector<std::wstring>{L"one.ttf"}));
}

TEST(ProgramStarterWin32, TellsAMissingProgramFromAStartedOne) {
  ProgramStarterWin32 programs;
  const StartResult missing =
      programs.Start(L"C:\\nowhere\\missing.exe", L"missing.exe", WindowState::kNormalFocused);
  EXPECT_EQ(missing.outcome, StartResult::Outcome::kFileNotFound);
  EXPECT_EQ(missing.taskId, 0u);

  FileSystemWin32 files;
  // Joining with a backslash relies on the Windows folder coming without one at its end.
  const std::wstring cmd = よく使う物::GetWinDir(files) + L"\\system32\\cmd.exe";
  // The command ends by itself at once, so nothing is left to close. The program's path is quoted
  // in the command line, so a space in it would not split it.
  const StartResult started =
      programs.Start(cmd, L"\"" + cmd + L"\" /c exit 0", WindowState::kMinimizedFocused);
  EXPECT_EQ(started.outcome, StartResult::Outcome::kStarted);
  EXPECT_NE(started.taskId, 0u);
}

TEST(EventQueueWin32, DispatchesWhatIsWaiting) {
  // Static because the timer's callback is a plain function pointer, and a lambda that captures
  // cannot become one.
  static int timerCalls = 0;
  // A timer without a window puts WM_TIMER into the thread's queue, and the callback runs only
  // when that message is dispatched. The count therefore stays 0 until DoEvents.
  const UINT_PTR timer =
      ::SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++timerCalls; });
  ::Sleep(30);
  EventQueueWin32 events;
  events.DoEvents();
  ::KillTimer(nullptr, timer);
  // At least one, since the timer repeats and may come due again during the dispatch.
  EXPECT_GE(timerCalls, 1);
}

// The worker runs the work in order, ends once idle, and a later start makes
// a new one; the object's end waits for what was started.
TEST(BackgroundWorkWin32, RunsTheWorkInOrderEndsWhenIdleAndStartsAgain) {
  // Declared outside the block so that it outlives the worker, which may still add to it while the
  // object is being destroyed. It has no lock: it is read only after WaitUntilDone or after the
  // object's end.
  std::vector<int> done;
  {
    BackgroundWorkWin32 work;
    for (int n = 0; n < 3; ++n) {
      // n is captured by value, as the loop has moved on by the time the work runs. The sleep
      // keeps the first item busy while the others are queued.
      work.Start([&done, n] {
        ::Sleep(20);
        done.push_back(n);
      });
    }
    work.WaitUntilDone();
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    // The thread may outlast its work for a while, so its end is polled, 1500 times 20 ms. A
    // worker that never ends fails the next check instead of hanging the test.
    for (int tries = 0; tries < 1500 && work.HasThread(); ++tries) ::Sleep(20);  // 30 s at most
    EXPECT_FALSE(work.HasThread()) << "an idle worker ends";
    // Slow enough to be still running when the block closes; the 3 in the final check then shows
    // that the destructor waited for it.
    work.Start([&done] {
      ::Sleep(200);
      done.push_back(3);
    });
    EXPECT_TRUE(work.HasThread());
  }
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace mivora
