// Keeps a test's Wine session whole until the session ends: it connects to
// the session's desktop, waits until the desktop's task bar is there, says
// "ready" on its output, and then lives until the session's server ends it.
// Wine closes a desktop a moment after the last program on it ends; a test
// whose first window came just then would get a dead desktop.
#include <windows.h>

#include <cstdio>

int wmain() {
  // Any call to the desktop connects the process to it and starts it when it
  // is not there yet.
  ::GetDesktopWindow();
  // The virtual desktop's task bar, with the tray, is the last part to come.
  for (int waited = 0; !::FindWindowW(L"Shell_TrayWnd", nullptr); waited += 10) {
    if (waited > 60000) {
      std::fputs("no desktop\n", stdout);
      return 1;
    }
    ::Sleep(10);
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  ::Sleep(INFINITE);
  return 0;
}
