/*
 * Offers the decoding of code page bytes through the Windows API.
 */
#pragma once

#include "common/code_pages.h"

namespace mivora {

class CodePagesWin32 final : public CodePages {
 public:
  std::optional<std::wstring> Decode(unsigned codePage, std::string_view bytes) const override;
};

}  // namespace mivora
