// The real mivtray.exe and mivconf.exe, driven from this separate process.
// They keep their settings at the real place, so these tests never run at once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "programs_fixture.h"

namespace mivora {
namespace {

using testing::ProgramsTest;
using testing::RunningProgram;
using Mivtray = mivtray::Form1;
using Mivconf = mivconf::Form1;
using Rows = std::vector<std::wstring>;

// The first file gives one row and the collection three, so the list must hold four rows in
// command-line order.
TEST_F(ProgramsTest, MivtrayListsItsCommandLineFontsAndWritesItsSettingAtExit) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring trio = folder.Copy(L"trio.ttc");
  RunningProgram mivtray(Install(L"mivtray.exe"), one + L" " + trio);
  ASSERT_TRUE(mivtray.Started());
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);

  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  EXPECT_EQ(testing::ListRows(list), (Rows{L"Mivora Fixture One", L"Mivora Fixture Trio A",
                                           L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}));
  // Indexes count from zero, so 3 is the fourth and last row, Trio C.
  EXPECT_EQ(::SendMessageW(list, LB_GETCARETINDEX, 0, 0), 3);

  ASSERT_TRUE(CloseAndWait(mivtray, form));
  EXPECT_EQ(Stored(L"TATEGAKIval"), L"0");
}

// A message from another program too large to be taken makes Wine's message
// read fail: the program goes on, and ends as ever when closed.
TEST_F(ProgramsTest, MivtrayGoesOnAfterAMessageTooLargeToTake) {
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"one.ttf"));
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  // 2 << 20 is 2 × 1,048,576 = 2,097,152 bytes, sent as the data of a single message.
  std::vector<char> bytes(2 << 20, 'x');
  COPYDATASTRUCT data{0x4D495654, static_cast<DWORD>(bytes.size()), bytes.data()};
  // The send gives up after 2000 ms, and its result is not checked: what counts is how the program
  // behaves afterwards.
  DWORD_PTR answer = 0;
  ::SendMessageTimeoutW(form, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                        2000, &answer);
  // False means the process had not ended within that second. The next two checks then show that
  // its window still answers and its list is unchanged.
  EXPECT_FALSE(mivtray.WaitForEnd(1000)) << "still running";
  EXPECT_TRUE(Responds(form));
  EXPECT_EQ(testing::ListRows(::GetDlgItem(form, Mivtray::kList4)), (Rows{L"Mivora Fixture One"}));
  ASSERT_TRUE(CloseAndWait(mivtray, form));
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture One"));
}

// Another program may tell the program to quit: it ends as a close ends it.
TEST_F(ProgramsTest, MivtrayToldToQuitReleasesItsFontsAndSavesItsState) {
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"one.ttf"));
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  // The quit message goes to the thread that owns the form, not to the form itself, so no WM_CLOSE
  // comes before it.
  ASSERT_TRUE(::PostThreadMessageW(::GetWindowThreadProcessId(form, nullptr), WM_QUIT, 0, 0));
  // Starts at 1 so that an exit code that was never filled in cannot pass for the expected 0.
  DWORD code = 1;
  ASSERT_TRUE(mivtray.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Stored(L"TATEGAKIval"), L"0") << "the state was saved";
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture One"));
}

TEST_F(ProgramsTest, MivtrayClosedWhileItLoadsEndsAtOnce) {
  // With the 300 copies, copy0.ttf to copy299.ttf, the program gets 301 files. That keeps it
  // loading long enough for the close to arrive before the form is shown.
  std::wstring commandLine = folder.Copy(L"one.ttf");
  for (int copy = 0; copy < 300; ++copy) {
    commandLine += L" " + folder.Copy(L"one.ttf", L"copy" + std::to_wstring(copy) + L".ttf");
  }
  RunningProgram mivtray(Install(L"mivtray.exe"), commandLine);
  ASSERT_TRUE(mivtray.Started());
  // The form is looked for while still hidden. Waiting for a visible one would let the loading
  // finish first.
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/false);
  ASSERT_NE(form, nullptr);
  ::PostMessageW(form, WM_CLOSE, 0, 0);

  bool shown = false;
  DWORD code = 1;
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        // Once true, this stays true. The window is gone when the process ends, so a single look
        // at the end could not tell whether it had ever been visible.
        shown = shown || ::IsWindowVisible(form);
        // A wait of 0 ms only asks whether the process has ended, so the visibility is sampled
        // again on every round.
        return mivtray.WaitForEnd(0, &code);
      },
      20000));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(shown) << "the loading went on to its end";
}

TEST_F(ProgramsTest, MivtrayReportsALongBareFileNameAndGoesOn) {
  // The name is 1000 + 4 = 1004 characters long and has no folder, well over the 260 of MAX_PATH.
  RunningProgram mivtray(Install(L"mivtray.exe"), std::wstring(1000, L'a') + L".ttf");
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  // The error list must show the whole name, not one cut to a buffer's length.
  EXPECT_EQ(testing::ListRows(::GetDlgItem(errors, mivtray::Form4::kList1)),
            (Rows{std::wstring(1000, L'a') + L".ttf"}));
  EXPECT_TRUE(Responds(form));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ProgramsTest, MivtrayEndsWithItsBoxOnASectionOfAnotherProgram) {
  // Stored before the start, so the program meets a foreign value under this key while it starts
  // up.
  Store(L"ninsiki", L"another program");
  Store(L"left_per", L"33");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"one.ttf"));
  // #32770 is the window class Windows gives to its dialogs, message boxes included.
  HWND box = mivtray.WaitForWindow(L"#32770", L"Mivora");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), L"他のアプリケーションで同じ名前同じデータ構造を使っています");
  HWND form = mivtray.FindWindow(L"MivoraForm1");
  // The form may be absent or exist hidden. Only a visible one fails the test.
  EXPECT_FALSE(form && ::IsWindowVisible(form));
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);

  DWORD code = 1;
  ASSERT_TRUE(mivtray.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Stored(L"ninsiki"), L"another program");
  // nullopt means that the value is absent, which an empty string would not show.
  EXPECT_EQ(Stored(L"TATEGAKIval"), std::nullopt) << "nothing written";
  EXPECT_EQ(Stored(L"Form1_Width"), std::nullopt);
}

// Another program learns of the last change of a load and of the releases at exit.
TEST_F(ProgramsTest, AnotherProgramIsToldAfterTheLastChangeOfEveryRun) {
  const std::wstring count = folder.path() + L"\\notices.txt";
  RunningProgram listener(Install(L"mivora_notice_listener.exe"), L"\"" + count + L"\"");
  HWND listening = listener.WaitForWindow(L"MivoraNoticeListener", L"", /*visible=*/false);
  ASSERT_NE(listening, nullptr);
  const auto notices = [&] {
    char text[16] = {};
    HANDLE file = ::CreateFileW(count.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD read = 0;
    ::ReadFile(file, text, sizeof text - 1, &read, nullptr);
    ::CloseHandle(file);
    return std::atoi(text);
  };

  std::wstring commandLine;
  for (const wchar_t* font : {L"one.ttf", L"two.ttf", L"jp.ttf", L"trio.ttc"}) {
    commandLine += (commandLine.empty() ? L"" : L" ") + folder.Copy(font);
  }
  // A bitmap font's names are not read before its registration: it comes
  // alone, a change after the batch of the others.
  commandLine += L" " + folder.Copy(L"sserife.fon");
  RunningProgram mivtray(Install(L"mivtray.exe"), commandLine);
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  // The first change is told at once, the others together once their time is up.
  EXPECT_TRUE(testing::WaitUntil([&] { return notices() >= 2; }, 5000)) << notices();
  const int afterLoading = notices();
  EXPECT_TRUE(CloseAndWait(mivtray, form));
  EXPECT_TRUE(testing::WaitUntil([&] { return notices() > afterLoading; }, 5000))
      << "the releases at exit are told before the program ends";
  ::PostMessageW(listening, WM_CLOSE, 0, 0);
}

TEST_F(ProgramsTest, MivtraysSettingsItemStartsMivconf) {
  RunningProgram mivtray(Install(L"mivtray.exe"), L"");
  // Must be in place before the menu command is posted, because mivtray expects mivconf.exe in its
  // own folder.
  Install(L"mivconf.exe");
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);

  ::PostMessageW(form, WM_COMMAND, Mivtray::kConfig, 0);
  HWND dialog = nullptr;
  // mivtray starts this process, not the test, so no RunningProgram stands for it and its dialog
  // is searched for among all windows.
  ASSERT_TRUE(testing::WaitUntil(
      [&] { return (dialog = testing::FindAnyWindow(L"MivconfForm1", L"Mivora 設定")) != nullptr; },
      20000));
  DWORD mivconfId = 0;
  ::GetWindowThreadProcessId(dialog, &mivconfId);
  // Opened before the close is posted: once the process has ended, its id may no longer lead to
  // it. SYNCHRONIZE is the right that waiting needs.
  HANDLE mivconf = ::OpenProcess(SYNCHRONIZE, FALSE, mivconfId);
  ::PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(mivconf, 10000), WAIT_OBJECT_0) << "mivconf ends with its dialog";
  ::CloseHandle(mivconf);

  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ProgramsTest, MivtrayTellsWhenMivconfIsMissingAndGoesOn) {
  // Only mivtray.exe is installed here, so the settings command finds no program to start.
  RunningProgram mivtray(Install(L"mivtray.exe"), L"");
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);

  ::PostMessageW(form, WM_COMMAND, Mivtray::kConfig, 0);
  HWND box = mivtray.WaitForWindow(L"#32770", L"エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(
      BoxText(box),
      L"設定ソフト mivconf.exe が呼び出せません\rMivora と同じ場所に mivconf.exe を置いて下さい");
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  // The answer was only posted, so the box stays for a moment. The checks that follow need it
  // gone.
  EXPECT_TRUE(testing::WaitUntil([&] { return !::IsWindow(box); }, 10000));

  EXPECT_FALSE(mivtray.WaitForEnd(300));
  EXPECT_TRUE(Responds(form));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ProgramsTest, MivconfWritesWhatWasTypedOnceTheUserConfirms) {
  RunningProgram mivconf(Install(L"mivconf.exe"), L"");
  HWND dialog = mivconf.WaitForWindow(L"MivconfForm1", L"Mivora 設定");
  ASSERT_NE(dialog, nullptr);
  // The leading space, the inner space and the Japanese letters must all come through unchanged,
  // both in the question and in the stored value.
  const std::wstring path = L" C:\\解凍 ソフト\\なし.exe";
  ::SendMessageW(::GetDlgItem(dialog, Mivconf::kText1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(path.c_str()));
  ::SendMessageW(::GetDlgItem(dialog, Mivconf::kText2), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L" -x -d"));
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(Mivconf::kCommand2, BN_CLICKED), 0);

  // The click was posted, not sent: a sent one would not return while the box it opens waits for
  // an answer. The texts were sent, so they are in place before the click is handled.
  HWND box = mivconf.WaitForWindow(L"#32770", L"確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), L"ファイル " + path + L" が存在しないようです。\r設定を書き込みますか？");
  EXPECT_EQ(Stored(L"DecodeSoftPATH"), std::nullopt) << "nothing before the answer";
  ::PostMessageW(box, WM_COMMAND, IDYES, 0);

  // The path is read as soon as the parameters appear, so this relies on the path being written no
  // later than they are.
  EXPECT_TRUE(testing::WaitUntil([&] { return Stored(L"DecodeSoftParameta").has_value(); }, 10000));
  EXPECT_EQ(Stored(L"DecodeSoftPATH"), path);
  EXPECT_EQ(Stored(L"DecodeSoftParameta"), L" -x -d");
  EXPECT_TRUE(CloseAndWait(mivconf, dialog));
}

}  // namespace
}  // namespace mivora
