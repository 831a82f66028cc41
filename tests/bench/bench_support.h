#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace mivora::bench {

class Stopwatch {
 public:
  Stopwatch() { ::QueryPerformanceCounter(&start_); }
  double Milliseconds() const {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_;
};

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The files of a folder matching the pattern, sorted by name.
inline std::vector<std::wstring> FilesIn(const std::wstring& folder, const wchar_t* pattern) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      files.push_back(folder + L"\\" + found.cFileName);
    }
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  std::sort(files.begin(), files.end());
  return files;
}

// Tells the script that runs a benchmark that the process may be measured now
// (a file "ready" in the folder), and waits until it has been ("measured").
inline void AwaitMeasurement(const std::wstring& folder) {
  const std::wstring ready = folder + L"\\ready";
  const std::wstring measured = folder + L"\\measured";
  ::DeleteFileW(measured.c_str());
  ::CloseHandle(::CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  for (int tries = 0;
       tries < 6000 && ::GetFileAttributesW(measured.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) {
    ::Sleep(10);
  }
  ::DeleteFileW(ready.c_str());
  ::DeleteFileW(measured.c_str());
}

// Every message waiting, so that one measurement does not pay for the last.
inline void Settle() {
  MSG message;
  for (int round = 0; round < 3; ++round) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(20);
  }
}

}  // namespace mivora::bench
