/*
 * Gives the program's two icon resources their numeric ids.
 */
#pragma once

#define IDI_MIVTRAY 1
#define IDI_TRAY 2
