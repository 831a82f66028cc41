#pragma once

// The version of both programs, for their version resources.
#define MIVORA_VERSION_MAJOR 1
#define MIVORA_VERSION_MINOR 4
#define MIVORA_VERSION_TEXT "1.4"
#define MIVORA_COPYRIGHT "(C) Mivora"
