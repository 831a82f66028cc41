#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mivora {

enum class WindowState {
  kNormalFocused,     // a normal window with the focus
  kMinimizedFocused,  // minimized and active
};

// A program that this one started.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // Waits until the program has ended or the time is over. This program's
  // events are handled meanwhile: any handler may run inside the call. The
  // program's exit code when it ended; nothing while it still runs.
  virtual std::optional<std::uint32_t> WaitForEnd(std::uint32_t milliseconds) = 0;
};

struct StartResult {
  enum class Outcome { kStarted, kFileNotFound, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::uint32_t taskId = 0;                 // 0 unless started
  std::unique_ptr<StartedProgram> program;  // set when started
};

// Starts another program; nothing waits for it unless asked.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;

  // program is the program file; commandLine the whole command line it receives.
  virtual StartResult Start(const std::wstring& program, const std::wstring& commandLine,
                            WindowState state) = 0;
};

}  // namespace mivora
