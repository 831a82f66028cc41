// The real mivtray.exe with decompressors that misbehave or run through the
// command interpreter, and archives whose names are commands.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "archives_fixture.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using Rows = std::vector<std::wstring>;

// CREATE_ALWAYS replaces a file left under the same name. The bytes go out as given, so a caller
// that needs \r\n has to write it itself.
void WriteText(const std::wstring& path, const std::string& text) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
}

// Reads at most the first 64 KiB (1 << 16) in one call. A file that cannot be opened reads like an
// empty one, so a test that looks for words that must be absent should first find one that must be
// present.
std::string ReadText(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text(1 << 16, '\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  ::CloseHandle(file);
  // Cuts the zero padding back to the bytes really read; without this, the text would always be
  // 65,536 characters long.
  text.resize(read);
  return text;
}

// Looks through a snapshot of the machine's processes and compares names without regard to case. A
// program of that name counts whoever started it, so one already open before the test makes it
// fail.
bool IsRunning(const std::wstring& fileName) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found;
       more = ::Process32NextW(snapshot, &entry)) {
    found = ::lstrcmpiW(entry.szExeFile, fileName.c_str()) == 0;
  }
  ::CloseHandle(snapshot);
  return found;
}

class HostileArchivesTest : public testing::ArchivesTest {
 protected:
  // The error list's rows, each with the short reason its button shows.
  std::vector<std::pair<std::wstring, std::wstring>> Reports(RunningProgram& mivtray) {
    std::vector<std::pair<std::wstring, std::wstring>> reports;
    HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
    // An error list that does not turn up reads as no reports, not as a failure. Tests that expect
    // reports notice it by the comparison.
    if (!errors) return reports;
    HWND list = ::GetDlgItem(errors, mivtray::Form4::kList1);
    const Rows rows = testing::ListRows(list);
    // The button shows the reason of the selected row only, so each row is selected in turn.
    // LB_SETCURSEL sends the parent no notification, hence the LBN_SELCHANGE sent by hand;
    // SendMessageW returns after it is handled, and the caption can be read at once.
    for (std::size_t row = 0; row < rows.size(); ++row) {
      ::SendMessageW(list, LB_SETCURSEL, row, 0);
      ::SendMessageW(errors, WM_COMMAND, MAKEWPARAM(mivtray::Form4::kList1, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
      reports.push_back(
          {rows[row], testing::WindowText(::GetDlgItem(errors, mivtray::Form4::kCommand1))});
    }
    return reports;
  }
  Rows Faces(HWND form) { return testing::ListRows(::GetDlgItem(form, mivtray::Form1::kList4)); }
  const std::wstring kNotExtracted = ErrorButtonCaption(er_type::kNotExtracted);
};

TEST_F(HostileArchivesTest, ABatchFileDecompressorNeverGetsAnArchiveNameThatWouldBeACommand) {
  const std::wstring batch = folder.path() + L"\\unpack.bat";
  // The batch file logs its arguments before it hands them on, so even a call whose decompressor
  // fails leaves a trace. %~dp0 is the batch file's own folder, which is where the log is read
  // from below.
  WriteText(batch,
            "@echo off\r\n"
            "echo %*>>\"%~dp0batch-calls.txt\"\r\n"
            "\"%~dp0mivora_test_decompressor.exe\" %*\r\n");
  Store(L"DecodeSoftPATH", batch);
  // Put into a command line unquoted, the first name would end at the & and start notepad; in the
  // second the interpreter would replace %OS% by the variable's value.
  const std::wstring hostile[] = {folder.Copy(L"sample.zip", L"x&notepad.zip"),
                                  folder.Copy(L"sample.zip", L"p%OS%q.zip")};
  const std::wstring plain = folder.Copy(L"sample.zip");
  RunningProgram mivtray(Install(L"mivtray.exe"), hostile[0] + L" " + hostile[1] + L" " + plain);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);

  EXPECT_EQ(Reports(mivtray),
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"x&notepad.zip", kNotExtracted},
                                                                {L"p%OS%q.zip", kNotExtracted}}));
  EXPECT_EQ(Faces(form), (Rows{L"Mivora Fixture Zipped Deep", L"Mivora Fixture Zipped"}))
      << "a plain name goes through the batch file as before";
  const std::string calls = ReadText(folder.path() + L"\\batch-calls.txt");
  // Finding the plain name proves that the log exists and was read. Without it the three searches
  // below would also succeed on an empty text.
  EXPECT_NE(calls.find("sample.zip"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("notepad"), std::string::npos) << calls;
  // The name is looked for both as written and as the interpreter would have expanded it, since
  // either would mean that the batch file was called with it.
  EXPECT_EQ(calls.find("%OS%"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("Windows_NT"), std::string::npos) << calls;
  EXPECT_FALSE(IsRunning(L"notepad.exe"));
  // A notepad that did start must not outlive the test, or the next IsRunning check would find it.
  testing::EndProgramsNamed(L"notepad.exe");
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// Windows drops the dots and blanks at the end of a program's name when it
// starts it: the command interpreter so named is still the interpreter.
TEST_F(HostileArchivesTest, TheCommandInterpreterNamedWithATrailingDotOrBlankIsKnown) {
  for (const wchar_t* named :
       {L"C:\\windows\\system32\\cmd.exe.", L"C:\\windows\\system32\\cmd.exe "}) {
    Store(L"DecodeSoftPATH", named);
    // After /c the interpreter runs the rest of its line as commands, so the two & in the
    // archive's name would set notepad apart as one of its own.
    Store(L"DecodeSoftParameta", L" /c ");
    const std::wstring archive = folder.Copy(L"sample.zip", L"a&notepad&.zip");
    RunningProgram mivtray(Install(L"mivtray.exe"), archive);
    HWND form = StartAndWait(mivtray);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(
        Reports(mivtray),
        (std::vector<std::pair<std::wstring, std::wstring>>{{L"a&notepad&.zip", kNotExtracted}}))
        << ::testing::PrintToString(std::wstring(named));
    EXPECT_FALSE(IsRunning(L"notepad.exe")) << ::testing::PrintToString(std::wstring(named));
    testing::EndProgramsNamed(L"notepad.exe");
    EXPECT_TRUE(CloseAndWait(mivtray, form));
  }
}

TEST_F(HostileArchivesTest, ADecompressorThatEndsWithAnErrorLeavesItsArchiveReported) {
  // The work folder is joined straight onto the parameters, so -d has to stay the last of them.
  Store(L"DecodeSoftParameta", L" -fail -d");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"sample.zip"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Reports(mivtray),
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"sample.zip", kNotExtracted}}));
  EXPECT_TRUE(Faces(form).empty()) << "what it wrote is not registered";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(HostileArchivesTest, ADecompressorThatKeepsWritingForNinetySecondsIsWaitedFor) {
  Store(L"DecodeSoftParameta", L" -slow -d");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"sample.zip"));
  // The form is awaited until it is visible, which happens when the load is over. The 140 seconds
  // have to cover all the writing and the registration after it.
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/true, 140000);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Reports(mivtray).empty());
  EXPECT_EQ(Faces(form), (Rows{L"Mivora Fixture Zipped Deep", L"Mivora Fixture Zipped"}));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(HostileArchivesTest, ADecompressorThatNeverEndsIsGivenUpAfterSixtySeconds) {
  Store(L"DecodeSoftParameta", L" -wait -d");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"sample.zip"));
  const ULONGLONG started = ::GetTickCount64();
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora", /*visible=*/true, 90000);
  ASSERT_NE(form, nullptr);
  // The clock starts only after the program does, so the measured time can fall a little short of
  // the full minute; one second is allowed for that. The upper limit is the 90 seconds of the wait
  // above.
  EXPECT_GE(::GetTickCount64() - started, 59000u);
  EXPECT_EQ(Reports(mivtray),
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"sample.zip", kNotExtracted}}));
  EXPECT_TRUE(Faces(form).empty());
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

}  // namespace
}  // namespace mivora
