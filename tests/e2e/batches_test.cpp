// Registration in batches against one file at a time, on a corpus of fonts of
// every kind (tools/make_corpus.py), loaded from the command line and dropped
// as a folder: every row, its order, every report and the current row alike.
#include <gtest/gtest.h>

#include "common/win32/program_folder.h"
#include "running_program.h"
#include "support.h"

namespace mivora {
namespace {

using testing::RunningProgram;

std::string ReadAll(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  ::CloseHandle(file);
  text.resize(read);
  return text;
}

// What the window showed, and how its files were registered, apart.
std::pair<std::string, std::string> Shown(const std::string& text) {
  const std::size_t counts = text.rfind("counts\t");
  if (counts == std::string::npos) return {text, ""};
  return {text.substr(0, counts), text.substr(counts)};
}

class BatchesTest : public ::testing::Test {
 protected:
  std::pair<std::string, std::string> Load(int largestBatch, const std::wstring& how) {
    const std::wstring output =
        folder.path() + L"\\" + how + std::to_wstring(largestBatch) + L".txt";
    RunningProgram dump(win32::ProgramFolder() + L"\\mivora_rows_dump.exe",
                        std::to_wstring(largestBatch) + L" " + how + L" " + corpus + L" " + output);
    EXPECT_TRUE(dump.WaitForEnd(300000));
    return Shown(ReadAll(output));
  }

  const std::wstring corpus = win32::ProgramFolder() + L"\\corpus";
  testing::TempFolder folder;
};

TEST_F(BatchesTest, ListAndReportExactlyAsOneFileAtATimeOnTheCorpus) {
  if (::GetFileAttributesW(corpus.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no corpus beside the tests";
  }
  for (const wchar_t* how : {L"command-line", L"drop"}) {
    const auto [oneAtATime, alone] = Load(1, how);
    const auto [inBatches, batched] = Load(1024, how);
    ASSERT_GT(oneAtATime.size(), 1000u) << "the corpus was loaded";
    EXPECT_EQ(inBatches, oneAtATime) << ::testing::PrintToString(std::wstring(how));
    // Nothing changes the font table meanwhile: every face was given by the
    // names, but where the table reads a name otherwise than its bytes say
    // (the lenient pair: the collection, and the file named as it shows).
    const std::size_t fallbacks = batched.rfind(" fallbacks");
    ASSERT_NE(fallbacks, std::string::npos) << batched;
    EXPECT_LE(std::stoi(batched.substr(batched.rfind(' ', fallbacks - 1) + 1)), 2) << batched;
    std::printf("%ls, one at a time: %s%ls, in batches: %s", how, alone.c_str(), how,
                batched.c_str());
  }
}

}  // namespace
}  // namespace mivora
