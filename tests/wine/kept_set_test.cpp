// The set kept for the next start, with the real file, registry and font
// table: it loads once the window shows, and changes only by the user's hand.
#include <gtest/gtest.h>

#include <functional>

#include "common/memory/event_queue_memory.h"
#include "main_window_fixture.h"
#include "mivtray/kept_set/kept_set_file.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form4;
using mivtray::KeptSetFile;
using testing::ListRows;
using Rows = std::vector<std::wstring>;

class KeptSetTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    KeptSetFile::Remove();
    Store(L"ReloadLast", L"1");
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    KeptSetFile::Remove();
  }
  static std::string Narrow(const std::wstring& ascii) { return {ascii.begin(), ascii.end()}; }
  static std::string Text() {
    HANDLE file = ::CreateFileW(KeptSetFile::Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(none)";
    std::string text(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    ::CloseHandle(file);
    text.resize(read);
    return text;
  }
  // A start of a main window of its own, until its queue is empty: the kept
  // set has loaded then. What read tells of it before it closes.
  template <typename Read>
  auto Start(Read read, EventQueue& queue) {
    Form1 started(Platform{cachedFonts, files, store, programs, queue, boxes, codePages}, end,
                  folder.path());
    EXPECT_TRUE(started.Create());
    EXPECT_TRUE(started.Form_Load(L""));
    testing::DispatchWaiting();
    auto told = read(started);
    started.Form_Unload();
    return told;
  }
  template <typename Read>
  auto Start(Read read) {
    return Start(read, events);
  }
  static Rows Faces(Form1& form) { return ListRows(form.Control(Form1::kList4)); }
  static Rows Errors(Form1& form) {
    return form.form4().IsLoaded() ? ListRows(form.form4().Control(Form4::kList1)) : Rows{};
  }
};

TEST_F(KeptSetTest, TheWindowComesFirstAndTheSetLoadsOnceItShowsBesideTheCommandLine) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring two = folder.Copy(L"two.ttf");
  ASSERT_TRUE(KeptSetFile::Write(Narrow(one + L"\r\n" + folder.path() + L"\\gone.ttf\r\n")));
  ASSERT_TRUE(form.Form_Load(two));
  EXPECT_EQ(ListRows(form.Control(Form1::kList4)), (Rows{L"Mivora Fixture Two"}))
      << "no line of the set is read inside the start";

  testing::DispatchWaiting();
  EXPECT_EQ(ListRows(form.Control(Form1::kList4)),
            (Rows{L"Mivora Fixture Two", L"Mivora Fixture One"}));
  EXPECT_EQ(Errors(form), (Rows{L"gone.ttf（次回も読み込みます）"}));
}

// A file away at one start (a stick not there) stays in the set in its place,
// and loads at the next start once it is back.
TEST_F(KeptSetTest, AFileAwayAtOneStartStaysInTheSetAndLoadsOnceItIsBack) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring away = folder.path() + L"\\stick";
  const std::wstring two = away + L"\\two.ttf";
  const std::string kept = Narrow(two + L"\r\n" + one + L"\r\n");
  ASSERT_TRUE(KeptSetFile::Write(kept));

  EXPECT_EQ(Start([](Form1& started) { return Faces(started); }), (Rows{L"Mivora Fixture One"}));
  EXPECT_EQ(Text(), kept);

  ::CreateDirectoryW(away.c_str(), nullptr);
  ::CopyFileW(testing::FixturePath(L"two.ttf").c_str(), two.c_str(), FALSE);
  EXPECT_EQ(Start([](Form1& started) { return Faces(started); }),
            (Rows{L"Mivora Fixture Two", L"Mivora Fixture One"}));
  EXPECT_EQ(Text(), kept);
}

// Lines that name no file by a full path are reported and kept as they were;
// none of them reaches the font table.
TEST_F(KeptSetTest, OddLinesAreReportedAndKeptAsTheyWere) {
  const std::string odd =
      "\xEF\xBB\xBF\xEF\xBB\xBFone.ttf\r\n"  // a second byte-order mark: a relative name
      "\xFFone.ttf\r\n"
      "one.ttf\r\n"
      "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\one.ttf\r\n"
      "\\\\.\\C:\\one.ttf\r\n" +
      Narrow(folder.path()) + "\\CON\r\n" + Narrow(folder.path()) + "\\odd\xED\xA0\x80.ttf\r\n" +
      "\\\\no-such-host\\share\\one.ttf\r\n";
  folder.Copy(L"one.ttf");
  ASSERT_TRUE(KeptSetFile::Write(odd));
  const auto [rows, errors] =
      Start([](Form1& started) { return std::make_pair(Faces(started), Errors(started).size()); });
  EXPECT_EQ(rows, Rows{});
  EXPECT_EQ(errors, 8u);
  EXPECT_EQ(Text(), odd.substr(3)) << "every line as it was";
}

TEST_F(KeptSetTest, AReleasedFileLeavesTheSetAndADroppedOneJoinsIt) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring two = folder.Copy(L"two.ttf");
  const std::wstring trio = folder.Copy(L"trio.ttc");
  ASSERT_TRUE(KeptSetFile::Write(Narrow(one + L"\r\n" + two + L"\r\n")));
  Start([&](Form1& started) {
    HWND list = started.Control(Form1::kList4);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, 0);  // one
    ::SendMessageW(started.Control(Form1::kCommand2), BM_CLICK, 0, 0);
    started.List4_OLEDragDrop({trio});
    return 0;
  });
  EXPECT_EQ(Text(), Narrow(two + L"\r\n" + trio + L"\r\n"));
}

// Closed while the set loads, the program keeps the set whole.
TEST_F(KeptSetTest, ClosingWhileTheSetLoadsKeepsItWhole) {
  const std::string kept = Narrow(folder.Copy(L"one.ttf") + L"\r\n" + folder.Copy(L"trio.ttc") +
                                  L"\r\n" + folder.Copy(L"jp.ttf") + L"\r\n");
  ASSERT_TRUE(KeptSetFile::Write(kept));
  EventQueueMemory closing;
  Form1* closed = nullptr;
  closing.At(3, [&] { ::SendMessageW(closed->hwnd(), WM_CLOSE, 0, 0); });
  Form1 loading(Platform{cachedFonts, files, store, programs, closing, boxes, codePages}, end,
                folder.path());
  closed = &loading;
  ASSERT_TRUE(loading.Create());
  ASSERT_TRUE(loading.Form_Load(L""));
  testing::DispatchWaiting();
  EXPECT_EQ(end.ends, 1);
  EXPECT_EQ(Text(), kept);
}

// Another program holds the set open: the end cannot write it, the old set
// stays, and the next start says so once.
TEST_F(KeptSetTest, AnEndThatCannotWriteTheSetLeavesItAndTheNextStartTellsOnce) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::string kept = Narrow(one + L"\r\n");
  ASSERT_TRUE(KeptSetFile::Write(kept));
  {
    win32::UniqueFileHandle held(::CreateFileW(KeptSetFile::Path().c_str(), GENERIC_READ, 0,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    Start([&](Form1& started) {
      started.List4_OLEDragDrop({folder.Copy(L"two.ttf")});
      return 0;
    });
  }
  EXPECT_EQ(Text(), kept);
  EXPECT_EQ(Stored(L"ReloadLastUnwritten"), L"1");

  const auto told = [](Form1& started) {
    Rows errors = Errors(started);
    if (!errors.empty()) {
      Form4& list = started.form4();
      ::SendMessageW(list.Control(Form4::kList1), LB_SETCURSEL, 0, 0);
      list.List1_Click();
      errors.push_back(testing::WindowText(list.Control(Form4::kCommand1)));
    }
    return errors;
  };
  EXPECT_EQ(Start(told), (Rows{L"last-fonts.txt", ErrorButtonCaption(er_type::kSetNotWritten)}));
  EXPECT_EQ(Start(told), Rows{}) << "told once";
}

// The set's file deleted, edited in place, or replaced by another while the
// program runs: the end writes its own set whole, and of another file keeps
// the whole lines it does not name, never a piece of one.
TEST_F(KeptSetTest, TheEndWritesTheSetWholeWhateverBecameOfItsFileMeanwhile) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::string kept = Narrow(one + L"\r\n");
  const std::string longer = "C:\\elsewhere\\a-file-of-a-longer-name.ttf\r\n" + Narrow(one) +
                             "\r\nC:\\elsewhere\\second.ttf\r\n";
  const auto replace = [&](const std::string& text, DWORD how) {
    const std::wstring other = KeptSetFile::Path() + L".other";
    const std::wstring target = how == CREATE_ALWAYS ? KeptSetFile::Path() : other;
    win32::UniqueFileHandle file(
        ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    file.reset();
    if (how != CREATE_ALWAYS) {
      ::MoveFileExW(other.c_str(), KeptSetFile::Path().c_str(), MOVEFILE_REPLACE_EXISTING);
    }
  };
  const struct {
    const char* what;
    std::function<void()> meanwhile;
    std::string after;
  } cases[] = {
      {"deleted", [] { ::DeleteFileW(KeptSetFile::Path().c_str()); }, kept},
      {"edited in place", [&] { replace(longer, CREATE_ALWAYS); },
       kept + "C:\\elsewhere\\a-file-of-a-longer-name.ttf\r\nC:\\elsewhere\\second.ttf\r\n"},
      {"replaced", [&] { replace(longer, MOVEFILE_REPLACE_EXISTING); },
       kept + "C:\\elsewhere\\a-file-of-a-longer-name.ttf\r\nC:\\elsewhere\\second.ttf\r\n"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(KeptSetFile::Write(kept));
    Start([&](Form1& started) {
      EXPECT_EQ(Faces(started), (Rows{L"Mivora Fixture One"})) << c.what;
      c.meanwhile();
      return 0;
    });
    EXPECT_EQ(Text(), c.after) << c.what;
  }
}

// A line of a folder loads what the folder holds, and stays one line.
TEST_F(KeptSetTest, AFoldersLineLoadsItsFilesAndStaysOneLine) {
  const std::wstring fonts = folder.path() + L"\\fonts";
  ::CreateDirectoryW(fonts.c_str(), nullptr);
  for (const wchar_t* fixture : {L"one.ttf", L"two.ttf"}) {
    ::CopyFileW(testing::FixturePath(fixture).c_str(), (fonts + L"\\" + fixture).c_str(), FALSE);
  }
  const std::string kept = Narrow(fonts + L"\r\n");
  ASSERT_TRUE(KeptSetFile::Write(kept));
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(Start([](Form1& started) { return Faces(started); }),
              (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
    EXPECT_EQ(Text(), kept) << "start " << start;
  }
}

// An end stopped while it wrote left its file of the set under a name of its
// own: the next start removes it, and nothing else of the folder.
TEST_F(KeptSetTest, AStartRemovesWhatAnEndStoppedInItsWriteLeft) {
  const std::wstring one = folder.Copy(L"one.ttf");
  ASSERT_TRUE(KeptSetFile::Write(Narrow(one + L"\r\n")));
  const std::wstring set = KeptSetFile::Path();
  const std::wstring mivora = set.substr(0, set.rfind(L'\\'));
  const std::wstring left = mivora + L"\\last-fonts.00000000deadbeef.writing";
  const std::wstring other = mivora + L"\\notes.txt";
  for (const std::wstring& file : {left, other}) {
    win32::UniqueFileHandle made(
        ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(made);
  }
  Start([](Form1& started) { return Faces(started); });
  EXPECT_EQ(::GetFileAttributesW(left.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(::GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES);
  ::DeleteFileW(other.c_str());
}

TEST_F(KeptSetTest, LinesBeyondWhatAStartLoadsStayAsTheyWere) {
  std::string text;
  for (int line = 0; line < 12; ++line) text += "C:\\fonts\\" + std::to_string(line) + ".ttf\r\n";
  ASSERT_TRUE(KeptSetFile::Write(text));
  const auto contents = KeptSetFile::Read(5);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->lines.size(), 5u);
  EXPECT_EQ(contents->restLines, 7u);
  ASSERT_TRUE(KeptSetFile::Write("C:\\fonts\\new.ttf\r\n",
                                 KeptSetFile::Rest{contents->restAt, contents->stamp}));
  EXPECT_EQ(Text(), "C:\\fonts\\new.ttf\r\n" + text.substr(contents->restAt));
}

}  // namespace
}  // namespace mivora
