// A family's style files on the real mivtray.exe: from its command line, by a
// later start's hand-over, and from the set kept for the next start.
#include <windows.h>

#include <gtest/gtest.h>

#include "archives_fixture.h"
#include "mivtray/kept_set/kept_set_file.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using testing::WaitUntil;
using Mivtray = mivtray::Form1;
using Rows = std::vector<std::wstring>;

// Also the row text of whichever style is listed first. With bold first, its row is this bare
// name, and regular, coming second, gets the name with "Regular" added.
constexpr wchar_t kFamily[] = L"Mivora Fixture Styles";

class StylesEndToEndTest : public testing::ArchivesTest {
 protected:
  void SetUp() override {
    ArchivesTest::SetUp();
    mivtray::KeptSetFile::Remove();
  }
  void TearDown() override {
    mivtray::KeptSetFile::Remove();
    ArchivesTest::TearDown();
  }
  std::wstring Style(const wchar_t* style) {
    return folder.Copy(std::wstring(L"styles-") + style + L".ttf");
  }
  // Hands the paths to the running mivtray as a later start does, and waits
  // until its list has the rows.
  bool HandOver(const std::wstring& paths, HWND list, int rows) {
    RunningProgram later(folder.path() + L"\\mivtray.exe", paths);
    DWORD code = 1;
    return later.WaitForEnd(15000, &code) && code == 0 &&
           WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == rows; }, 10000);
  }
  static Rows Errors(RunningProgram& mivtray) {
    HWND errors = mivtray.FindWindow(L"MivoraForm4");
    return errors ? testing::ListRows(::GetDlgItem(errors, mivtray::Form4::kList1)) : Rows{};
  }
};

TEST_F(StylesEndToEndTest, ALaterStartsStyleOfAListedFamilyIsListedEitherWayRound) {
  for (const auto& [first, second, rows] :
       {std::tuple{L"bold", L"regular", Rows{L"Mivora Fixture Styles Bold", kFamily}},
        std::tuple{L"italic", L"bolditalic",
                   Rows{L"Mivora Fixture Styles Italic", L"Mivora Fixture Styles Bold Italic"}}}) {
    RunningProgram mivtray(Install(L"mivtray.exe"), Style(first));
    HWND form = StartAndWait(mivtray);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    ASSERT_TRUE(HandOver(Style(second), list, 2));
    EXPECT_EQ(testing::ListRows(list), rows);
    EXPECT_EQ(Errors(mivtray), Rows{});
    EXPECT_TRUE(CloseAndWait(mivtray, form));
  }
}

TEST_F(StylesEndToEndTest, TheKeptSetHoldsEveryStyleFileAndLoadsThemAgain) {
  const Rows files{Style(L"regular"), Style(L"bold"), Style(L"italic"), Style(L"bolditalic")};
  Store(L"ReloadLast", L"1");
  {
    RunningProgram first(Install(L"mivtray.exe"), files[0] + L" " + files[1]);
    HWND form = StartAndWait(first);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    ASSERT_TRUE(HandOver(files[2] + L" " + files[3], list, 4));
    EXPECT_TRUE(CloseAndWait(first, form));
  }
  std::wstring kept;
  for (const std::wstring& file : files) kept += file + L"\r\n";
  HANDLE saved = ::CreateFileW(mivtray::KeptSetFile::Path().c_str(), GENERIC_READ, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(saved, INVALID_HANDLE_VALUE);
  char text[4096] = {};
  DWORD read = 0;
  ::ReadFile(saved, text, sizeof text, &read, nullptr);
  ::CloseHandle(saved);
  EXPECT_EQ(std::string(text, read), std::string(kept.begin(), kept.end()));

  RunningProgram second(folder.path() + L"\\mivtray.exe", L"");
  HWND form = StartAndWait(second);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == 4; }, 10000));
  EXPECT_EQ(testing::ListRows(list),
            (Rows{kFamily, L"Mivora Fixture Styles Bold", L"Mivora Fixture Styles Italic",
                  L"Mivora Fixture Styles Bold Italic"}));
  EXPECT_EQ(Errors(second), Rows{});
  EXPECT_TRUE(CloseAndWait(second, form));
}

}  // namespace
}  // namespace mivora
