#pragma once

// The version of both programs, for their version resources.
#define MIVORA_VERSION_MAJOR 1
#define MIVORA_VERSION_MINOR 4
// As the version line names it: the minor number in two digits.
#define MIVORA_VERSION_TEXT "1.04"
#define MIVORA_COPYRIGHT "(C) Mivora"
