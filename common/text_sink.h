#pragma once

#include <string>

namespace mivora {

// Something whose text can be set and is never read back, such as a label
// that shows progress.
class TextSink {
 public:
  virtual void SetText(const std::wstring& text) = 0;

 protected:
  ~TextSink() = default;
};

}  // namespace mivora
