#include "intake/delete_tree.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"
#include "intake/work_folder.h"

namespace mivora {
namespace {

const std::wstring kTemp = L"C:\\WINDOWS\\temp";
const std::wstring kWorkFolder = L"C:\\WINDOWS\\temp\\mivora_worktemp";

struct TreeCase {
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
  platform.files.AddFolder(kTemp);
  for (const auto& [path, attributes] : GetParam().files) {
    platform.files.AddFile(kWorkFolder + L"\\" + path, attributes);
  }
  DeleteWorkFolder();
  EXPECT_TRUE(platform.files.Exists(kTemp));
  EXPECT_EQ(platform.files.Exists(kWorkFolder), GetParam().workFolderStays);
  for (const std::wstring& path : GetParam().remaining) {
    EXPECT_TRUE(platform.files.Exists(kWorkFolder + L"\\" + path))
        << ::testing::PrintToString(path);
  }
}

constexpr std::uint32_t kPlain = attributes::kArchive;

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

TEST(DeleteTree, ALinkPutInThePlaceOfTheWorkFolderGoesByItself) {
  PlatformMemory platform;
  platform.files.AddFile(L"C:\\Users\\other\\precious.doc");
  platform.files.AddLink(kWorkFolder, L"C:\\Users\\other");

  Platform view = platform.View();
  AllDel::DeleteTree(view, WorkFolder(platform.files));
  EXPECT_TRUE(platform.files.Exists(L"C:\\Users\\other\\precious.doc"));
  EXPECT_FALSE(platform.files.Exists(kWorkFolder));
}

}  // namespace
}  // namespace mivora
