// The face list's own keys on the real list box: finding a face by typing, at
// a cost that characters, however many, cannot make unbounded.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace mivora {
namespace {

using mivtray::Form1;
using testing::ListRows;

class FaceListTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form.Form_Load(L"");
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  }
  // Rows of faces of no file, as many as a large load leaves.
  void AppendRows(int count) {
    for (int row = 0; row < count; ++row) {
      form.Faces().Append({L"Listed Face " + std::to_wstring(row), std::nullopt},
                          L"C:\\listed\\" + std::to_wstring(row) + L".ttf");
    }
  }
  HWND List() { return form.Control(Form1::kList4); }
  int Caret() { return static_cast<int>(::SendMessageW(List(), LB_GETCARETINDEX, 0, 0)); }
};

// Another program posts characters to the list, many more than anyone types,
// while a drop loads: the load goes on, and every character is taken.
TEST_F(FaceListTest, ALoadGoesOnUnderAFloodOfPostedCharacters) {
  // At the load's first yield, 20,000 characters that no name begins with.
  class Flooding final : public EventQueue {
   public:
    void DoEvents() override {
      if (calls_++ == 0) {
        for (int n = 0; n < 10000; ++n) ::PostMessageW(list, WM_CHAR, L'q', 1);
        for (int n = 0; n < 10000; ++n) ::PostMessageW(list, WM_IME_CHAR, L'ｑ', 1);
      }
      everyYield_.DoEvents();
    }
    HWND list = nullptr;

   private:
    testing::EveryYieldEvents everyYield_;
    int calls_ = 0;
  } flooding;
  Form1 loading(Platform{cachedFonts, files, store, programs, flooding, boxes, codePages}, end,
                folder.path());
  ASSERT_TRUE(loading.Create());
  ASSERT_TRUE(loading.Form_Load(L""));
  flooding.list = loading.Control(Form1::kList4);
  for (int row = 0; row < 3000; ++row) {
    loading.Faces().Append({L"Listed Face " + std::to_wstring(row), std::nullopt},
                           L"C:\\listed\\" + std::to_wstring(row) + L".ttf");
  }
  loading.List4_OLEDragDrop({folder.Copy(L"one.ttf"), folder.Copy(L"two.ttf")});
  testing::DispatchWaiting();

  const std::vector<std::wstring> rows = ListRows(flooding.list);
  ASSERT_EQ(rows.size(), 3002u);
  EXPECT_EQ(rows[3000], L"Mivora Fixture One");
  EXPECT_EQ(rows[3001], L"Mivora Fixture Two");
  MSG left;
  EXPECT_FALSE(::PeekMessageW(&left, flooding.list, WM_CHAR, WM_IME_CHAR, PM_NOREMOVE))
      << "every character was taken";
  loading.Form_Unload();
}

// A held key repeats faster than a large list is looked through: the repeats
// that waited are taken together, and the row is the one they name.
TEST_F(FaceListTest, AKeysRepeatsThatWaitedFindTheirRowTogether) {
  AppendRows(10000);
  form.Faces().Append({L"Listed Facets", std::nullopt}, L"C:\\listed\\facets.ttf");
  ::SendMessageW(List(), LB_SETCARETINDEX, 0, FALSE);
  for (const wchar_t c : std::wstring(L"listed facet")) ::PostMessageW(List(), WM_CHAR, c, 1);
  for (int repeat = 0; repeat < 200; ++repeat) ::PostMessageW(List(), WM_CHAR, L's', 1);
  testing::DispatchWaiting();
  EXPECT_EQ(Caret(), 10000) << "the only row beginning so far";
  EXPECT_EQ(::SendMessageW(List(), LB_GETSELCOUNT, 0, 0), 1);
}

}  // namespace
}  // namespace mivora
