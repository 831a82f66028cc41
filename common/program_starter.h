#pragma once

#include <cstdint>
#include <string>

namespace mivora {

enum class WindowState {
  kNormalFocused,     // a normal window with the focus
  kMinimizedFocused,  // minimized and active
};

struct StartResult {
  enum class Outcome { kStarted, kFileNotFound, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::uint32_t taskId = 0;  // 0 unless started
};

// Starts another program without waiting for it.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;

  // commandLine is the whole command line the program receives. An empty
  // program lets the platform find the program at the start of commandLine.
  virtual StartResult Start(const std::wstring& program, const std::wstring& commandLine,
                            WindowState state) = 0;
};

}  // namespace mivora
