#pragma once

#include <optional>
#include <string>

namespace mivora {

// Message box styles and answers as the programs use them.
namespace box {
inline constexpr int kOk = 0;       // OK, no icon
inline constexpr int kYesNo = 4;    // Yes and No, no icon
inline constexpr int kOkStop = 16;  // OK with the stop icon
// Yes and No with the question icon, No the default: for an action on many things.
inline constexpr int kYesNoNoFirst = 4 | 32 | 256;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;  // Esc, or the close box
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace box

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows a modal box and returns the answer. A box without a title of its own
  // carries the program's title; an empty title stays empty.
  virtual int Show(const std::wstring& text, int style,
                   const std::optional<std::wstring>& title) = 0;
  // The platform's default beep.
  virtual void Beep() = 0;
};

}  // namespace mivora
