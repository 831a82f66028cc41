/*
 * Runs AllDel::DeleteTree on the work folder of an in-memory disk and checks what is left. The
 * simple cases cover read-only and hidden files, which stay and keep their parent folders. The
 * others put links in the tree, or change it while the deletion is running, by hooking the yields
 * that DeleteTree makes to the event queue. Throughout, files outside the work folder have to
 * survive, and an entry that is not the one listed stays where it is.
 */
#include "intake/delete_tree.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"
#include "intake/work_folder.h"

namespace mivora {
namespace {

const std::wstring kTemp = L"C:\\WINDOWS\\temp";
const std::wstring kWorkFolder = L"C:\\WINDOWS\\temp\\mivora_worktemp";

// One tree with its expected outcome; an empty list of files means that the work folder is never
// created.
struct TreeCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and must
  // differ from case to case.
  const char* what;
  std::vector<std::pair<std::wstring, std::uint32_t>> files;  // below the work folder
  std::vector<std::wstring> remaining;                        // below the work folder
  bool workFolderStays;
};

class DeleteTreeTest : public ::testing::TestWithParam<TreeCase> {
 protected:
  void DeleteWorkFolder() {
    Platform view = platform.View();
    AllDel::DeleteTree(view, WorkFolder(platform.files));
  }
  PlatformMemory platform;
};

TEST_P(DeleteTreeTest, DeletesWhatItCanAndLeavesTheRest) {
  // Added explicitly so that the parent exists even in the case without files; the test then
  // checks that deletion stops below it.
  platform.files.AddFolder(kTemp);
  for (const auto& [path, attributes] : GetParam().files) {
    platform.files.AddFile(kWorkFolder + L"\\" + path, attributes);
  }
  DeleteWorkFolder();
  EXPECT_TRUE(platform.files.Exists(kTemp));
  EXPECT_EQ(platform.files.Exists(kWorkFolder), GetParam().workFolderStays);
  // Only what must stay is listed. That the other files are gone shows in workFolderStays being
  // false, since the work folder cannot go while something is still in it.
  for (const std::wstring& path : GetParam().remaining) {
    EXPECT_TRUE(platform.files.Exists(kWorkFolder + L"\\" + path))
        << ::testing::PrintToString(path);
  }
}

constexpr std::uint32_t kPlain = attributes::kArchive;

// In the two cases with a protected file, a single file that stays keeps the whole chain of
// folders above it: sample\deep\.hidden holds deep, sample and the work folder.
INSTANTIATE_TEST_SUITE_P(
    Trees, DeleteTreeTest,
    ::testing::Values(
        TreeCase{"NoWorkFolder", {}, {}, false},
        TreeCase{"AWholeTree",
                 {{L"sample\\a.ttf", kPlain}, {L"sample\\sub\\b.ttf", kPlain}, {L"x.txt", kPlain}},
                 {},
                 false},
        TreeCase{"AReadOnlyFileKeepsItsFolders",
                 {{L"sample\\a.ttf", kPlain},
                  {L"sample\\locked.ttf", attributes::kReadOnly},
                  {L"other\\c.ttf", kPlain}},
                 {L"sample\\locked.ttf"},
                 true},
        TreeCase{"AHiddenFileKeepsItsFolders",
                 {{L"sample\\deep\\.hidden", attributes::kHidden}, {L"other\\c.ttf", kPlain}},
                 {L"sample\\deep\\.hidden"},
                 true}),
    [](const auto& info) { return std::string(info.param.what); });

// The link has to go, or the work folder could not be removed, but the deletion must not walk
// through it: precious.doc lies behind it.
TEST(DeleteTree, RemovesALinkInsideTheFolderAsALinkAndLeavesItsTarget) {
  PlatformMemory platform;
  platform.files.AddFile(L"C:\\Users\\other\\precious.doc");
  platform.files.AddFile(kWorkFolder + L"\\sample\\a.ttf");
  platform.files.AddLink(kWorkFolder + L"\\sample\\planted", L"C:\\Users\\other");

  Platform view = platform.View();
  AllDel::DeleteTree(view, WorkFolder(platform.files));
  EXPECT_TRUE(platform.files.Exists(L"C:\\Users\\other\\precious.doc"));
  EXPECT_FALSE(platform.files.Exists(kWorkFolder));
}

// Here the path handed to DeleteTree is itself the link, so the check is needed at the top as well
// as for entries found inside.
TEST(DeleteTree, ALinkPutInThePlaceOfTheWorkFolderGoesByItself) {
  PlatformMemory platform;
  platform.files.AddFile(L"C:\\Users\\other\\precious.doc");
  platform.files.AddLink(kWorkFolder, L"C:\\Users\\other");

  Platform view = platform.View();
  AllDel::DeleteTree(view, WorkFolder(platform.files));
  EXPECT_TRUE(platform.files.Exists(L"C:\\Users\\other\\precious.doc"));
  EXPECT_FALSE(platform.files.Exists(kWorkFolder));
}

// Another account swaps a folder of the tree for a link to a folder of the
// user's own, at one moment or another of the cleanup: the user's files stay.
struct SwapCase {
  const char* what;
  std::wstring swapped;  // below the work folder
  std::wstring victim;   // where the link points, with "precious.doc" and "notes.txt" below
};

class SwappedFolderTest : public ::testing::TestWithParam<SwapCase> {};

// A first run without interference counts the yields, then the same tree is deleted once for each
// of them with the swap made at that very yield. Every point at which DeleteTree lets others run
// is thus tried, without the test having to know what happens there.
TEST_P(SwappedFolderTest, LeavesWhatTheLinkLeadsToAtEveryYield) {
  // The planted names match the user's, so a path listed before the swap leads to a real file
  // after it. With planted\inner swapped, planted\inner\notes.txt means C:\Users\me\notes.txt;
  // with planted swapped, it means C:\Users\me\inner\notes.txt, which is why the user's files
  // exist at both levels.
  const auto prepare = [](PlatformMemory& platform) {
    // Planted with the names of the user's files.
    for (const wchar_t* name : {L"precious.doc", L"notes.txt", L"extra.ttf"}) {
      platform.files.AddFile(kWorkFolder + L"\\planted\\inner\\" + name);
    }
    platform.files.AddFile(kWorkFolder + L"\\sample\\a.ttf");
    platform.files.AddFile(L"C:\\Users\\me\\precious.doc");
    platform.files.AddFile(L"C:\\Users\\me\\notes.txt");
    platform.files.AddFile(L"C:\\Users\\me\\inner\\precious.doc");
    platform.files.AddFile(L"C:\\Users\\me\\inner\\notes.txt");
  };
  int yields = 0;
  {
    PlatformMemory calm;
    prepare(calm);
    Platform view = calm.View();
    AllDel::DeleteTree(view, WorkFolder(calm.files));
    yields = calm.events.Calls();
    EXPECT_FALSE(calm.files.Exists(kWorkFolder));
  }
  // Guards the loop below, which would pass without testing much if DeleteTree hardly yielded.
  ASSERT_GT(yields, 5);
  for (int yield = 1; yield <= yields; ++yield) {
    PlatformMemory platform;
    prepare(platform);
    const std::wstring swapped = kWorkFolder + L"\\" + GetParam().swapped;
    platform.events.At(yield, [&] {
      // The folder is taken away first so that the link can stand at the same path.
      platform.files.RemoveTree(swapped);
      platform.files.AddLink(swapped, GetParam().victim);
    });
    Platform view = platform.View();
    AllDel::DeleteTree(view, WorkFolder(platform.files));
    for (const wchar_t* kept :
         {L"C:\\Users\\me\\precious.doc", L"C:\\Users\\me\\notes.txt",
          L"C:\\Users\\me\\inner\\precious.doc", L"C:\\Users\\me\\inner\\notes.txt"}) {
      EXPECT_TRUE(platform.files.Exists(kept))
          << ::testing::PrintToString(std::wstring(kept)) << " lost at yield " << yield;
    }
    // The sample folder is never swapped, so it must go whatever the moment. A deletion that gave
    // up as soon as it met the link would fail here for some yields.
    EXPECT_FALSE(platform.files.Exists(kWorkFolder + L"\\sample")) << "ours went, at " << yield;
  }
}

// The swap is made at the folder that holds the files and at its parent; in the second case the
// last folder on the path is a real one and the link sits above it.
INSTANTIATE_TEST_SUITE_P(Swaps, SwappedFolderTest,
                         ::testing::Values(SwapCase{"TheFolderItself", L"planted\\inner",
                                                    L"C:\\Users\\me"},
                                           SwapCase{"OneLevelUp", L"planted", L"C:\\Users\\me"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Between the listing and the opening another account puts another file at a
// listed name: the entry opened is not the one listed, and stays.
TEST(DeleteTree, AnEntryThatIsNoLongerTheOneListedStays) {
  PlatformMemory platform;
  platform.files.AddFile(kWorkFolder + L"\\sample\\a.ttf");
  platform.files.AddFile(kWorkFolder + L"\\sample\\b.ttf");
  const std::wstring swapped = kWorkFolder + L"\\sample\\a.ttf";
  // Yield 1 is the folder "sample", 2 its first entry.
  platform.events.At(2, [&] {
    platform.files.RemoveTree(swapped);
    // Same path, different file: a comparison by name alone would not notice the change and would
    // delete it.
    platform.files.AddFile(swapped);
  });
  Platform view = platform.View();
  AllDel::DeleteTree(view, WorkFolder(platform.files));
  EXPECT_TRUE(platform.files.Exists(swapped));
  // The mismatch costs only the one entry; its neighbour b.ttf is still deleted.
  EXPECT_FALSE(platform.files.Exists(kWorkFolder + L"\\sample\\b.ttf"));
}

TEST(DeleteTree, LeavesAWorkFolderThatAnotherAccountMadeAsItIs) {
  PlatformMemory platform;
  platform.files.AddFile(kWorkFolder + L"\\planted\\a.ttf");
  // Comes after AddFile, which has brought the folder into being. Ownership of the top folder
  // decides for the whole tree: nothing below it is deleted, although a.ttf has no protecting
  // attribute.
  platform.files.GiveToAnotherAccount(kWorkFolder);
  Platform view = platform.View();
  AllDel::DeleteTree(view, WorkFolder(platform.files));
  EXPECT_TRUE(platform.files.Exists(kWorkFolder + L"\\planted\\a.ttf"));
}

}  // namespace
}  // namespace mivora
