#pragma once

#include <windows.h>

namespace mivora::win32 {

// Marks a top-level window whose keys are handled as in a dialog box.
void HandleKeysAsDialog(HWND window);

// Puts a top-level window at its place in the program's round of windows
// that F6 (Shift+F6 backwards) moves the activation along: the next shown
// and enabled window of the round, after the last one the first.
void JoinWindowRound(HWND window, int place);

// Keys that work wherever the focus is in a top-level window, as its
// accelerator table says: each sends the window WM_COMMAND with its id. The
// table stays the caller's and must live as long as the window.
void SetWindowAccelerators(HWND window, HACCEL table);

// For a key meant for a marked window: Tab and Shift+Tab move the focus from
// control to control, Enter on a push button presses it and elsewhere sends
// the window IDOK, Esc sends it IDCANCEL; while a combo box's list is open,
// Enter and Esc are the list's. F6 moves along the round of windows. A
// window's accelerators come first; a modeless common dialog (a find box)
// gets its own keys.
// True when the message was handled so.
bool TranslateDialogKeys(MSG& message);

}  // namespace mivora::win32
