#pragma once

#include <string>

#include "common/font_table.h"
#include "common/truth.h"

// Registering font files for the session and taking them away again.
namespace mivora::Module1 {

// Registers the file and, when that worked, tells every window.
Truth AddFontFile(FontTable& fonts, const std::wstring& Fname);

// Takes one registration of the file away and, when there was one, tells every window.
Truth RemoveFontFile(FontTable& fonts, const std::wstring& Fname);

}  // namespace mivora::Module1
