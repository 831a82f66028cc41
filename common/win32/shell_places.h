#pragma once

#include <windows.h>

#include <string>

namespace mivora::win32 {

// The shell shows the file's folder with the file selected, as Explorer's
// "open file location" does. False when it could not.
bool ShowInItsFolder(const std::wstring& file);

// The text goes to the clipboard as Unicode text, in place of what it held.
// False when the clipboard could not be had.
bool PutOnClipboard(HWND owner, const std::wstring& text);

}  // namespace mivora::win32
