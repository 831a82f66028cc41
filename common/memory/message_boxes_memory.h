#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/message_boxes.h"

namespace mivora {

// Records every box and answers from a queue of planned answers; a box with no
// answer planned gets OK, or Yes for a Yes/No box.
class MessageBoxesMemory final : public MessageBoxes {
 public:
  struct Shown {
    std::wstring text;
    int style;
    std::wstring title;  // as the user sees it
  };

  explicit MessageBoxesMemory(std::wstring programTitle) : programTitle_(std::move(programTitle)) {}

  int Show(const std::wstring& text, int style, const std::optional<std::wstring>& title) override {
    shown_.push_back({text, style, title.value_or(programTitle_)});
    // What arrives while the box is up, inside its modal loop.
    if (whileShown_) whileShown_();
    if (!answers_.empty()) {
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return (style & 0xF) == box::kYesNo ? box::kAnswerYes : box::kAnswerOk;
  }
  void Beep() override { ++beeps_; }

  void Answer(int answer) { answers_.push_back(answer); }
  void WhileShown(std::function<void()> handler) { whileShown_ = std::move(handler); }
  const std::vector<Shown>& ShownBoxes() const { return shown_; }
  int Beeps() const { return beeps_; }

 private:
  std::wstring programTitle_;
  std::deque<int> answers_;
  std::function<void()> whileShown_;
  std::vector<Shown> shown_;
  int beeps_ = 0;
};

}  // namespace mivora
