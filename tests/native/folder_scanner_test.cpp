/*
 * Runs the folder scan over trees held in memory and checks the files and folders it collects, the
 * texts it shows and how often it yields. Each folder is finished before the one that holds it, so
 * going through the folder list in order meets the inner folders first. Both lists belong to the
 * scanner and are read by count and index after ScanGo. The last part replaces the file system
 * with a generated chain of folders to test the scan's depth.
 */
#include "intake/folder_scanner.h"

#include <pthread.h>
#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"
#include "common/memory/file_system_memory.h"

namespace mivora {
namespace {

using Paths = std::vector<std::wstring>;

class Progress final : public TextSink {
 public:
  // Every text is kept, not only the last, so the tests can check the order of the folders
  // visited.
  void SetText(const std::wstring& text) override { texts.push_back(text); }
  Paths texts;
};

class FsaikiTest : public ::testing::Test {
 protected:
  Paths Files() const {
    Paths files;
    for (int n = 0; n < scanner.Cs(); ++n) files.push_back(scanner.Lget(n));
    return files;
  }
  Paths Folders() const {
    Paths folders;
    for (int n = 0; n < scanner.DCs(); ++n) folders.push_back(scanner.DLget(n));
    return folders;
  }
  // The worked example: R holds A, B and r.ttf; A holds A1 and a.ttf; A1 holds f.ttf.
  void MakeExampleTree() {
    files.AddFolder(L"C:\\R\\A");
    files.AddFolder(L"C:\\R\\B");
    files.AddFile(L"C:\\R\\r.ttf");
    files.AddFolder(L"C:\\R\\A\\A1");
    files.AddFile(L"C:\\R\\A\\a.ttf");
    files.AddFile(L"C:\\R\\A\\A1\\f.ttf");
  }

  FileSystemMemory files;
  EventQueueMemory events;
  Fsaiki scanner{files, events};
  Progress progress;
};

TEST_F(FsaikiTest, CollectsEveryFolderAfterTheFoldersInsideIt) {
  MakeExampleTree();
  // Subfolders come before a folder's own files, which is why r.ttf is last. The listings hold 5
  // names for R, 4 for A, 3 for A1 and 2 for B.
  scanner.ScanGo(L"C:\\R", &progress);

  EXPECT_EQ(Files(), (Paths{L"C:\\R\\A\\A1\\f.ttf", L"C:\\R\\A\\a.ttf", L"C:\\R\\r.ttf"}));
  EXPECT_EQ(Folders(), (Paths{L"C:\\R\\A\\A1", L"C:\\R\\A", L"C:\\R\\B"}));
  EXPECT_EQ(progress.texts, (Paths{L"C:\\R", L"C:\\R\\A", L"C:\\R\\A\\A1", L"C:\\R\\B", L"...OK"}));
  // Once per listed name, "." and ".." included (14), and once per collected entry (6).
  EXPECT_EQ(events.Calls(), 20);
  // An index equal to the count gives empty text instead of failing.
  EXPECT_EQ(scanner.Lget(scanner.Cs()), L"");
  EXPECT_EQ(scanner.DLget(scanner.DCs()), L"");
}

TEST_F(FsaikiTest, NeitherCollectsNorEntersHiddenOrSystemEntries) {
  files.AddFile(L"C:\\R\\seen.ttf");
  files.AddFile(L"C:\\R\\hidden.ttf", attributes::kHidden);
  files.AddFile(L"C:\\R\\system.ttf", attributes::kSystem);
  files.AddFolder(L"C:\\R\\Secret", attributes::kFolder | attributes::kHidden);
  // This file is not hidden itself, so it stays out of the list only if the scan does not enter
  // the hidden folder above it.
  files.AddFile(L"C:\\R\\Secret\\below.ttf");
  // The read-only bit does not keep a folder out; only the hidden and system bits do.
  files.AddFolder(L"C:\\R\\Kept", attributes::kFolder | attributes::kReadOnly);
  files.AddFile(L"C:\\R\\Kept\\kept.ttf");

  scanner.ScanGo(L"C:\\R", nullptr);
  EXPECT_EQ(Files(), (Paths{L"C:\\R\\Kept\\kept.ttf", L"C:\\R\\seen.ttf"}));
  EXPECT_EQ(Folders(), (Paths{L"C:\\R\\Kept"}));
}

TEST_F(FsaikiTest, AlwaysAddsTheSeparatorSoATrailingBackslashGivesTwo) {
  files.AddFile(L"C:\\W\\x.ttf");
  files.AddFile(L"C:\\W\\S\\y.ttf");
  scanner.ScanGo(L"C:\\W\\", &progress);

  // The doubled backslash stays in every collected path, including those further down.
  EXPECT_EQ(Files(), (Paths{L"C:\\W\\\\S\\y.ttf", L"C:\\W\\\\x.ttf"}));
  EXPECT_EQ(Folders(), (Paths{L"C:\\W\\\\S"}));
  EXPECT_EQ(progress.texts, (Paths{L"C:\\W\\", L"C:\\W\\\\S", L"...OK"}));
}

TEST_F(FsaikiTest, AMissingOrEmptyFolderGivesNothingButItsPathAndTheEnd) {
  files.AddFolder(L"C:\\Empty");
  for (const wchar_t* folder : {L"C:\\Missing", L"C:\\Empty"}) {
    Progress shown;
    scanner.ScanGo(folder, &shown);
    EXPECT_EQ(scanner.Cs(), 0);
    EXPECT_EQ(scanner.DCs(), 0);
    // A caller cannot tell a missing folder from an empty one: both end with the same texts and no
    // entries.
    EXPECT_EQ(shown.texts, (Paths{folder, L"...OK"}));
  }
}

TEST_F(FsaikiTest, ASecondScanForgetsTheFirstAndNeedsNoProgressObject) {
  MakeExampleTree();
  files.AddFile(L"C:\\Other\\o.ttf");
  scanner.ScanGo(L"C:\\R", nullptr);
  scanner.ScanGo(L"C:\\Other", nullptr);
  EXPECT_EQ(Files(), (Paths{L"C:\\Other\\o.ttf"}));
  EXPECT_TRUE(Folders().empty());
  // The first scan had three files, so index 1 would still return one of them if the old list were
  // left behind.
  EXPECT_EQ(scanner.Lget(1), L"");
}

TEST_F(FsaikiTest, CollectsALinkBackUpTheTreeWithoutEnteringIt) {
  files.AddFile(L"C:\\R\\r.ttf");
  files.AddFile(L"C:\\R\\Sub\\s.ttf");
  // Entering this link would lead back to R and from there to the link again, without end.
  files.AddLink(L"C:\\R\\Sub\\Up", L"C:\\R");
  files.AddLink(L"C:\\R\\Elsewhere", L"C:\\Users\\other");
  files.AddFile(L"C:\\Users\\other\\private.ttf");

  scanner.ScanGo(L"C:\\R", nullptr);
  EXPECT_EQ(Files(), (Paths{L"C:\\R\\Sub\\s.ttf", L"C:\\R\\r.ttf"}));
  // A link counts as a folder in the list, but private.ttf behind the second one is missing from
  // the files.
  EXPECT_EQ(Folders(), (Paths{L"C:\\R\\Sub\\Up", L"C:\\R\\Sub", L"C:\\R\\Elsewhere"}));
}

TEST_F(FsaikiTest, CollectsEveryEntryOfATreeBeyondSixteenBitCounts) {
  // 40,000 files, a font among every thousand, in forty folders.
  for (int folder = 0; folder < 40; ++folder) {
    const std::wstring below = L"C:\\Big\\" + std::to_wstring(folder) + L"\\";
    // With the font below, each folder holds 1,000 files, 40,000 in all; a signed 16-bit count
    // ends at 32,767.
    for (int n = 0; n < 999; ++n) files.AddFile(below + std::to_wstring(n) + L".txt");
    files.AddFile(below + L"font.ttf");
  }
  scanner.ScanGo(L"C:\\Big", &progress);
  ASSERT_EQ(scanner.Cs(), 40000);
  EXPECT_EQ(scanner.DCs(), 40);
  int fonts = 0;
  // The comparison gives a bool, which adds 1 for a font and 0 for any other file.
  for (int n = 0; n < scanner.Cs(); ++n) fonts += scanner.Lget(n).ends_with(L"\\font.ttf");
  EXPECT_EQ(fonts, 40);
  EXPECT_EQ(scanner.Lget(40000), L"");
  EXPECT_EQ(progress.texts.back(), L"...OK");
}

// A chain of folders, each holding the next one and a file, as deep as asked:
// C:\R\d\d\...; the depth of a folder is told by the length of its path.
class ChainOfFolders final : public FileSystem {
 public:
  explicit ChainOfFolders(std::size_t depth) : depth_(depth) {}
  std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t) override {
    // Each level adds the two characters "\d", so "C:\R\d\*.*" gives level 1. This holds only for
    // scans that start at C:\R without a trailing backslash; a shorter pattern would make the
    // unsigned difference wrap.
    const std::size_t level = (pattern.size() - std::wstring(L"C:\\R\\*.*").size()) / 2;
    std::vector<ListedEntry> listed{{L".", attributes::kFolder}, {L"..", attributes::kFolder}};
    // The folder at the full depth holds only a file, so a depth of n gives n folders and n + 1
    // files.
    if (level < depth_) listed.push_back({L"d", attributes::kFolder});
    listed.push_back({L"f.ttf", attributes::kArchive});
    return listed;
  }
  std::optional<std::uint32_t> Attributes(const std::wstring&) override { return {}; }
  std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring&) override { return nullptr; }
  std::unique_ptr<ReadableFile> OpenForReading(const std::wstring&) override { return nullptr; }
  bool CanOpenForReading(const std::wstring&) override { return false; }
  std::wstring WindowsFolder() override { return L"C:\\WINDOWS"; }
  std::wstring LongPathName(const std::wstring& path) override { return path; }

 private:
  std::size_t depth_;
};

// Runs the work on a thread of its own with a small stack, and waits for it.
void OnASmallStack(void (*work)(void*), void* argument) {
  struct Call {
    void (*work)(void*);
    void* argument;
  } call{work, argument};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 256 KiB shared among 20,000 levels leaves about 13 bytes for each, so a scan that called
  // itself for each folder could not finish.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* called) -> void* {
                  auto* c = static_cast<Call*>(called);
                  c->work(c->argument);
                  return nullptr;
                },
                &call),
            0);
  // The thread reads call from this function's stack, so the function must not return before the
  // thread has ended.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(FsaikiDepth, TwentyThousandLevelsOnASmallStackGiveEveryEntryInOrder) {
  struct Scan {
    ChainOfFolders files{20000};
    EventQueueMemory events;
    Fsaiki scanner{files, events};
  } scan;
  // The lambda must capture nothing to convert to a plain function pointer, so the scan reaches it
  // through the argument.
  OnASmallStack([](void* s) { static_cast<Scan*>(s)->scanner.ScanGo(L"C:\\R", nullptr); }, &scan);

  ASSERT_EQ(scan.scanner.Cs(), 20001);
  ASSERT_EQ(scan.scanner.DCs(), 20000);
  std::wstring deepest = L"C:\\R";
  // The path grows to 4 + 2 * 20,000 = 40,004 characters.
  for (int level = 0; level < 20000; ++level) deepest += L"\\d";
  EXPECT_EQ(scan.scanner.Lget(0), deepest + L"\\f.ttf") << "the deepest file first";
  EXPECT_EQ(scan.scanner.Lget(20000), L"C:\\R\\f.ttf");
  EXPECT_EQ(scan.scanner.DLget(0), deepest);
  EXPECT_EQ(scan.scanner.DLget(19999), L"C:\\R\\d");
}

}  // namespace
}  // namespace mivora
