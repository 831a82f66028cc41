#pragma once

namespace mivora {

// Ends the program when its main window closes. For mivtray that is at once,
// wherever it is: a loop interrupted by closing the main window does not resume.
class ProgramEnd {
 public:
  virtual void End() = 0;

 protected:
  ~ProgramEnd() = default;
};

}  // namespace mivora
