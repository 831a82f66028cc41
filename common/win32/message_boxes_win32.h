#pragma once

#include "common/message_boxes.h"

namespace mivora {

class MessageBoxesWin32 final : public MessageBoxes {
 public:
  explicit MessageBoxesWin32(std::wstring programTitle) : programTitle_(std::move(programTitle)) {}

  int Show(const std::wstring& text, int style, const std::optional<std::wstring>& title) override;
  void Beep() override;

 private:
  std::wstring programTitle_;
};

}  // namespace mivora
