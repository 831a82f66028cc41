// Loads a folder's fonts into mivtray's main window and writes down what the
// window then shows, for the tests that hold two ways of loading against each
// other. Each way runs in a process of its own: the font table of a process
// under Wine keeps traces of what it released.
//
//   rows_dump BATCH drop|command-line FOLDER OUTPUT
//
// BATCH is the largest batch (1: one file at a time). OUTPUT gets, in UTF-8, a
// line for every row ("row", face, path), every report ("report", file name,
// the reason's caption), the current row and how the files were registered.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win32/ole_session.h"
#include "common/win32/platform_win32.h"
#include "mivtray/form1.h"
#include "mivtray/form4.h"
#include "support.h"

namespace {

using namespace mivora;

std::string Utf8(const std::wstring& text) {
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  bytes.resize(bytes.size() - 1);
  return bytes;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(folder + L"\\" + found.cFileName);
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) return 2;
  const std::size_t batch = static_cast<std::size_t>(_wtoi(argv[1]));
  const std::wstring how = argv[2], folder = argv[3], output = argv[4];
  win32::OleSession ole;
  const std::wstring settings =
      L"Software\\MivoraRowsDump" + std::to_wstring(::GetCurrentProcessId());
  PlatformWin32 platform(L"Mivora", HKEY_CURRENT_USER, settings);
  testing::RecordingEnd end;
  std::string text;
  {
    mivtray::Form1 form(platform.View(), end, L"");
    if (!form.Create()) return 1;
    form.intake().SetLargestBatch(batch);
    if (how == L"drop") {
      form.Form_Load(L"");
      form.List4_OLEDragDrop({folder});
    } else {
      std::wstring commandLine;
      for (const std::wstring& file : FilesIn(folder)) {
        commandLine += (commandLine.empty() ? L"" : L" ") + file;
      }
      form.Form_Load(commandLine);
    }
    const std::vector<std::wstring> faces = testing::ListRows(form.Control(mivtray::Form1::kList4));
    const std::vector<std::wstring> paths = testing::ListRows(form.Control(mivtray::Form1::kList2));
    for (std::size_t row = 0; row < faces.size(); ++row) {
      text += "row\t" + Utf8(faces[row]) + "\t" + Utf8(paths[row]) + "\n";
    }
    mivtray::Form4& errors = form.form4();
    HWND list = errors.Control(mivtray::Form4::kList1);
    const std::vector<std::wstring> reported = testing::ListRows(list);
    for (std::size_t row = 0; row < reported.size(); ++row) {
      ::SendMessageW(list, LB_SETCURSEL, row, 0);
      errors.List1_Click();
      text += "report\t" + Utf8(reported[row]) + "\t" +
              Utf8(testing::WindowText(errors.Control(mivtray::Form4::kCommand1))) + "\n";
    }
    text += "current\t" + std::to_string(form.Faces().ListIndex()) + "\n";
    const RegistrationRun::Counts& counts = form.intake().counts();
    text += "counts\t" + std::to_string(counts.batches) + " batches, " +
            std::to_string(counts.alone) + " alone, " + std::to_string(counts.fallbacks) +
            " fallbacks\n";
    form.Form_Unload();
  }
  ::RegDeleteTreeW(HKEY_CURRENT_USER, settings.c_str());
  HANDLE file = ::CreateFileW(output.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  return 0;
}
