#pragma once

#include <map>
#include <utility>

#include "common/code_pages.h"

namespace mivora {

// Knows the texts it is told of, and plain ASCII in any code page.
class CodePagesMemory final : public CodePages {
 public:
  void Define(unsigned codePage, std::string bytes, std::wstring text) {
    texts_[{codePage, std::move(bytes)}] = std::move(text);
  }
  std::optional<std::wstring> Decode(unsigned codePage, std::string_view bytes) const override {
    auto found = texts_.find({codePage, std::string(bytes)});
    if (found != texts_.end()) return found->second;
    std::wstring ascii;
    for (char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
      ascii.push_back(static_cast<wchar_t>(c));
    }
    return ascii;
  }

 private:
  std::map<std::pair<unsigned, std::string>, std::wstring> texts_;
};

}  // namespace mivora
