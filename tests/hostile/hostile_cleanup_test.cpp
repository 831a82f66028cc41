// Another account of the machine at work in the work folder while the start-up
// cleanup runs: a folder it planted there, swapped for a link to a folder of
// the user's own once the cleanup has seen it, must not cost the user a file.
#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"
#include "intake/delete_tree.h"
#include "main_window_fixture.h"

namespace mivora {
namespace {

struct SwapCase {
  const char* what;
  const wchar_t* swapped;  // below the work folder
};

class SwappedCleanupTest : public testing::MainWindowTest,
                           public ::testing::WithParamInterface<SwapCase> {
 protected:
  std::wstring WorkFolder() { return files.WindowsFolder() + L"\\temp\\mivora_worktemp"; }
  std::wstring Victim() { return folder.path() + L"\\victim"; }
  // The victim's files and the planted folder with the same names, then one start.
  void Plant() {
    testing::RemoveTree(WorkFolder());
    for (const std::wstring& below :
         {WorkFolder(), WorkFolder() + L"\\planted", WorkFolder() + L"\\planted\\inner",
          WorkFolder() + L"\\sample", Victim(), Victim() + L"\\inner"}) {
      ::CreateDirectoryW(below.c_str(), nullptr);
    }
    for (const std::wstring& name : kNames) {
      for (const std::wstring& place :
           {WorkFolder() + L"\\planted\\inner\\", Victim() + L"\\", Victim() + L"\\inner\\"}) {
        ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(), (place + name).c_str(), FALSE);
      }
    }
    ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(),
                (WorkFolder() + L"\\sample\\a.ttf").c_str(), FALSE);
  }
  // Cleans the work folder as a start does, with the swap made at the given
  // yield of the cleanup (none for 0); the number of yields.
  int CleanAndSwapAt(int yield) {
    EventQueueMemory swapping;
    const std::wstring swapped = WorkFolder() + L"\\" + GetParam().swapped;
    swapping.At(yield, [&] {
      // Nothing to swap once the cleanup has taken the folder.
      if (::GetFileAttributesW(swapped.c_str()) == INVALID_FILE_ATTRIBUTES) return;
      EXPECT_TRUE(testing::SwapForLink(swapped, Victim())) << "at yield " << yield;
    });
    AllDel::DeleteTree(files, swapping, WorkFolder() + L"\\");
    return swapping.Calls();
  }

  const std::wstring kNames[2] = {L"precious.doc", L"notes.txt"};
};

TEST_P(SwappedCleanupTest, LeavesEveryFileOfTheUsersFolderAtEveryYield) {
  Plant();
  const int yields = CleanAndSwapAt(0);
  ASSERT_GT(yields, 3);
  EXPECT_EQ(::GetFileAttributesW(WorkFolder().c_str()), INVALID_FILE_ATTRIBUTES)
      << "undisturbed, the cleanup takes everything";
  for (int yield = 1; yield <= yields; ++yield) {
    Plant();
    CleanAndSwapAt(yield);
    for (const std::wstring& name : kNames) {
      for (const std::wstring& place : {Victim() + L"\\", Victim() + L"\\inner\\"}) {
        EXPECT_NE(::GetFileAttributesW((place + name).c_str()), INVALID_FILE_ATTRIBUTES)
            << ::testing::PrintToString(place + name) << " lost at yield " << yield;
      }
    }
    EXPECT_EQ(::GetFileAttributesW((WorkFolder() + L"\\sample").c_str()), INVALID_FILE_ATTRIBUTES)
        << "what is ours still goes, at yield " << yield;
  }
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwappedCleanupTest,
                         ::testing::Values(SwapCase{"TheFolderItself", L"planted\\inner"},
                                           SwapCase{"OneLevelUp", L"planted"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mivora
