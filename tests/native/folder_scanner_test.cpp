#include "intake/folder_scanner.h"

#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"
#include "common/memory/file_system_memory.h"

namespace mivora {
namespace {

using Paths = std::vector<std::wstring>;

class Progress final : public TextSink {
 public:
  void SetText(const std::wstring& text) override { texts.push_back(text); }
  Paths texts;
};

class FsaikiTest : public ::testing::Test {
 protected:
  Paths Files() const {
    Paths files;
    for (std::int16_t n = 0; n < scanner.Cs(); ++n) files.push_back(scanner.Lget(n));
    return files;
  }
  Paths Folders() const {
    Paths folders;
    for (std::int16_t n = 0; n < scanner.DCs(); ++n) folders.push_back(scanner.DLget(n));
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
  scanner.ScanGo(L"C:\\R", &progress);

  EXPECT_EQ(Files(), (Paths{L"C:\\R\\A\\A1\\f.ttf", L"C:\\R\\A\\a.ttf", L"C:\\R\\r.ttf"}));
  EXPECT_EQ(Folders(), (Paths{L"C:\\R\\A\\A1", L"C:\\R\\A", L"C:\\R\\B"}));
  EXPECT_EQ(progress.texts, (Paths{L"C:\\R", L"C:\\R\\A", L"C:\\R\\A\\A1", L"C:\\R\\B", L"...OK"}));
  // Once per listed name, "." and ".." included (14), and once per collected entry (6).
  EXPECT_EQ(events.Calls(), 20);
  EXPECT_EQ(scanner.Lget(scanner.Cs()), L"");
  EXPECT_EQ(scanner.DLget(scanner.DCs()), L"");
}

TEST_F(FsaikiTest, NeitherCollectsNorEntersHiddenOrSystemEntries) {
  files.AddFile(L"C:\\R\\seen.ttf");
  files.AddFile(L"C:\\R\\hidden.ttf", attributes::kHidden);
  files.AddFile(L"C:\\R\\system.ttf", attributes::kSystem);
  files.AddFolder(L"C:\\R\\Secret", attributes::kFolder | attributes::kHidden);
  files.AddFile(L"C:\\R\\Secret\\below.ttf");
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
  EXPECT_EQ(scanner.Lget(1), L"");
}

TEST_F(FsaikiTest, CollectsALinkBackUpTheTreeWithoutEnteringIt) {
  files.AddFile(L"C:\\R\\r.ttf");
  files.AddFile(L"C:\\R\\Sub\\s.ttf");
  files.AddLink(L"C:\\R\\Sub\\Up", L"C:\\R");
  files.AddLink(L"C:\\R\\Elsewhere", L"C:\\Users\\other");
  files.AddFile(L"C:\\Users\\other\\private.ttf");

  scanner.ScanGo(L"C:\\R", nullptr);
  EXPECT_EQ(Files(), (Paths{L"C:\\R\\Sub\\s.ttf", L"C:\\R\\r.ttf"}));
  EXPECT_EQ(Folders(), (Paths{L"C:\\R\\Sub\\Up", L"C:\\R\\Sub", L"C:\\R\\Elsewhere"}));
}

TEST_F(FsaikiTest, StopsAtTheCountsLimitKeepingWhatWasCollected) {
  // More entries in one folder than any fixed listing would hold.
  const int made = Fsaiki::kMostEntries + 3;
  for (int n = 0; n < made; ++n) files.AddFile(L"C:\\Big\\" + std::to_wstring(n) + L".ttf");
  files.AddFile(L"C:\\Big\\Sub\\first.ttf");

  scanner.ScanGo(L"C:\\Big", &progress);
  ASSERT_EQ(scanner.Cs(), Fsaiki::kMostEntries);
  EXPECT_EQ(scanner.Lget(0), L"C:\\Big\\Sub\\first.ttf");
  EXPECT_EQ(scanner.Lget(Fsaiki::kMostEntries - 1),
            L"C:\\Big\\" + std::to_wstring(Fsaiki::kMostEntries - 2) + L".ttf");
  EXPECT_EQ(scanner.Lget(Fsaiki::kMostEntries), L"");
  EXPECT_EQ(progress.texts.back(), L"...OK");
}

}  // namespace
}  // namespace mivora
