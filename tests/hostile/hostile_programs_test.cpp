// The real mivtray.exe among hostile neighbours and an impatient user.
#include <gtest/gtest.h>

#include "programs_fixture.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using Rows = std::vector<std::wstring>;

class HostileProgramsTest : public testing::ProgramsTest {
 protected:
  std::wstring CommandLine(int copies) {
    std::wstring line;
    for (const wchar_t* font : {L"one.ttf", L"two.ttf", L"jp.ttf", L"trio.ttc"}) {
      line += (line.empty() ? L"" : L" ") + folder.Copy(font);
    }
    for (int copy = 0; copy < copies; ++copy) {
      line += L" " + folder.Copy(L"one.ttf", L"copy" + std::to_wstring(copy) + L".ttf");
    }
    return line;
  }
};

TEST_F(HostileProgramsTest, AHungWindowOfAnotherProgramDoesNotStopALoad) {
  RunningProgram hung(Install(L"mivora_hung_window.exe"), L"");
  ASSERT_NE(hung.WaitForWindow(L"MivoraHungWindow"), nullptr);
  RunningProgram mivtray(Install(L"mivtray.exe"), CommandLine(20));
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/true, 30000);
  ASSERT_NE(form, nullptr) << "the load ended";
  EXPECT_EQ(testing::ListRows(::GetDlgItem(form, mivtray::Form1::kList4)).size(), 6u);
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// While the names of the next files are read ahead on a worker; a font that
// any of the runs left registered would show in a program started afterwards.
TEST_F(HostileProgramsTest, ClosingAtRandomMomentsOfALoadEndsTheProgramEveryTime) {
  const std::wstring program = Install(L"mivtray.exe");
  const std::wstring line = CommandLine(150);
  unsigned seed = 20261220;
  for (int close = 0; close < 10; ++close) {
    seed = seed * 1103515245 + 12345;
    const DWORD delay = (seed >> 8) % 1200;
    RunningProgram mivtray(program, line);
    HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/false);
    ASSERT_NE(form, nullptr);
    ::Sleep(delay);
    ::PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD code = 1;
    EXPECT_TRUE(mivtray.WaitForEnd(20000, &code)) << "closed after " << delay << " ms";
    EXPECT_EQ(code, 0u) << "closed after " << delay << " ms";
  }
  for (const wchar_t* face : {L"Mivora Fixture One", L"Mivora Fixture Two", L"Mivora Fixture JP",
                              L"Mivora Fixture Trio C"}) {
    EXPECT_FALSE(FaceInTable(face)) << ::testing::PrintToString(std::wstring(face));
  }
}

}  // namespace
}  // namespace mivora
