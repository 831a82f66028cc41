/*
 * Checks the helpers that split a path, test for a file and tell the Windows folder. The splitting
 * runs over a table of paths, the other two against a file system held in memory.
 */
#include "common/path_routines.h"

#include <gtest/gtest.h>

#include "common/memory/file_system_memory.h"

namespace mivora {
namespace {

using namespace よく使う物;

struct PathCase {
  std::wstring path;
  std::wstring fname;
  std::wstring baseName;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, GiveTheFileNameAndTheTextBeforeItsFirstDot) {
  const PathCase& c = GetParam();
  EXPECT_EQ(GetFname(c.path), c.fname);
  EXPECT_EQ(GetBaseName(c.path), c.baseName);
}

// An empty path gives a single space, but a path ending in a backslash gives empty strings. The
// base name ends at the first dot of the file name, so my.fonts.zip gives my and .fonts.zip gives
// nothing, while the dot in the folder a.b does not count.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathParts,
    ::testing::Values(PathCase{L"", L" ", L" "}, PathCase{L"C:\\FONTS\\A.TTF", L"A.TTF", L"A"},
                      PathCase{L"A.TTF", L"A.TTF", L"A"}, PathCase{L"C:\\X\\", L"", L""},
                      PathCase{L"D:\\ARC\\fonts.zip", L"fonts.zip", L"fonts"},
                      PathCase{L"D:\\ARC\\my.fonts.zip", L"my.fonts.zip", L"my"},
                      PathCase{L"D:\\ARC\\.fonts.zip", L".fonts.zip", L""},
                      PathCase{L"D:\\a.b\\c.lzh", L"c.lzh", L"c"},
                      PathCase{L"C:\\\\x.ttf", L"x.ttf", L"x"},
                      PathCase{L"C:\\フォント\\明朝.ttf", L"明朝.ttf", L"明朝"}));

TEST(FileExists, IsTrueOnlyForAFileThatCanBeRead) {
  FileSystemMemory files;
  files.AddFolder(L"C:\\fonts");
  files.AddFile(L"C:\\fonts\\a.ttf");
  // This file is there but cannot be opened for reading, which counts as not existing.
  files.AddFile(L"C:\\fonts\\locked.ttf", attributes::kArchive, /*readable=*/false);

  EXPECT_EQ(FileExists(files, L"C:\\fonts\\a.ttf"), kTrue);
  EXPECT_EQ(FileExists(files, L"C:\\fonts"), kFalse);
  EXPECT_EQ(FileExists(files, L"C:\\fonts\\locked.ttf"), kFalse);
  EXPECT_EQ(FileExists(files, L"C:\\fonts\\missing.ttf"), kFalse);
  EXPECT_EQ(FileExists(files, L""), kFalse);
}

TEST(GetWinDir, IsTheWindowsFolderAsThePlatformTellsIt) {
  FileSystemMemory files(L"C:\\WINDOWS");
  EXPECT_EQ(GetWinDir(files), L"C:\\WINDOWS");
  // An empty answer from the platform is passed on, with no default folder in its place.
  files.SetWindowsFolder(L"");
  EXPECT_EQ(GetWinDir(files), L"");
}

}  // namespace
}  // namespace mivora
