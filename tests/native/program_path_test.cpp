/*
 * Checks how a typed program path, quoted, without its extension or as a bare name, is resolved to
 * an existing file, or to nullopt when there is none.
 */
#include "common/program_path.h"

#include <gtest/gtest.h>

#include "common/memory/file_system_memory.h"

namespace mivora {
namespace {

TEST(FindProgramFile, FindsTheFileAPastedOrShortenedPathNames) {
  FileSystemMemory files;
  files.AddFile(L"C:\\Tools\\unpack.exe");
  files.AddFile(L"C:\\Tools\\v1.2\\unz.exe");
  files.AddFile(L"C:\\Tools\\readme.txt");
  files.AddFile(L"C:\\Mivora\\beside.exe");
  files.AddFile(L"C:\\Mivora\\bare");
  files.AddFile(L"C:\\current\\elsewhere.exe");
  // Only .exe is tried as a missing extension, so readme does not find readme.txt. The dot in v1.2
  // belongs to a folder and does not count as one. Bare names are looked up in the folder passed
  // in, and a quote that is never closed finds nothing.
  const std::pair<std::wstring, std::optional<std::wstring>> table[] = {
      {L"C:\\Tools\\unpack.exe", L"C:\\Tools\\unpack.exe"},
      {L"\"C:\\Tools\\unpack.exe\"", L"C:\\Tools\\unpack.exe"},
      {L"C:\\Tools\\unpack", L"C:\\Tools\\unpack.exe"},
      {L"\"C:\\Tools\\unpack\"", L"C:\\Tools\\unpack.exe"},
      {L"C:\\Tools\\v1.2\\unz", L"C:\\Tools\\v1.2\\unz.exe"},
      {L"beside.exe", L"C:\\Mivora\\beside.exe"},
      {L"beside", L"C:\\Mivora\\beside.exe"},
      {L"bare", L"C:\\Mivora\\bare"},
      {L"elsewhere.exe", std::nullopt},
      {L"C:\\Tools\\readme", std::nullopt},
      {L"C:\\Tools\\readme.exe", std::nullopt},
      {L"C:\\Tools", std::nullopt},
      {L"\"C:\\Tools\\unpack.exe", std::nullopt},
      {L"\"\"", std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& [typed, found] : table) {
    EXPECT_EQ(FindProgramFile(files, typed, L"C:\\Mivora"), found)
        << ::testing::PrintToString(typed);
  }
}

}  // namespace
}  // namespace mivora
