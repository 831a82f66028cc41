#pragma once

#define IDI_MIVTRAY 1
#define IDI_TRAY 2
// The find box, as the system's with one button more.
#define IDD_FIND 100
#define IDC_FIND_CHOOSE_ALL 101
