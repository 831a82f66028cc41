#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivora {

// Text in one of the platform's code pages: 932 (Japanese), 936 (simplified
// Chinese), 950 (traditional Chinese), 949 (Korean), 1361 (Johab), and the
// Macintosh ones of the same scripts (10001, 10002, 10003, 10008).
// Decode may run on a worker (the reads ahead) beside the program's thread.
class CodePages {
 public:
  virtual ~CodePages() = default;
  // Nothing when the bytes are not text of that code page, or it is unknown.
  virtual std::optional<std::wstring> Decode(unsigned codePage, std::string_view bytes) const = 0;
};

}  // namespace mivora
