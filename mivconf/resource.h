/*
 * Gives the icon resource of the settings dialog its number.
 */
#pragma once

#define IDI_MIVCONF 1
