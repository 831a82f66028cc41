#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/program_starter.h"

namespace mivora {

// Records every start and answers with a chosen outcome. A started program
// does its work (a planned action, such as writing files) while the caller
// waits for it, and never when nobody waits.
class ProgramStarterMemory final : public ProgramStarter {
 public:
  struct Call {
    std::wstring program;
    std::wstring commandLine;
    WindowState state;
    std::vector<std::uint32_t> waits;  // the bound of every wait for it, in milliseconds
  };

  // A program started with the task identifier 0 is refused by some callers.
  void SetOutcome(StartResult::Outcome outcome, std::optional<std::uint32_t> taskId = {}) {
    outcome_ = outcome;
    taskId_ = taskId;
  }
  void OnRun(std::function<void(const Call&)> run) { run_ = std::move(run); }
  // How a started program ends once waited for: its exit code, or nothing when
  // it still runs when the wait is over.
  void EndsWith(std::optional<std::uint32_t> exitCode) { exitCode_ = exitCode; }
  // A program that works through many waits: the step runs in each wait for it
  // (counted from 1) and gives its exit code, or nothing while it still runs.
  void WorksInSteps(std::function<std::optional<std::uint32_t>(int wait)> step) {
    step_ = std::move(step);
  }

  StartResult Start(const std::wstring& program, const std::wstring& commandLine,
                    WindowState state) override {
    calls_.push_back({program, commandLine, state, {}});
    if (outcome_ != StartResult::Outcome::kStarted) return {outcome_, 0, nullptr};
    return {outcome_, taskId_.value_or(static_cast<std::uint32_t>(calls_.size())),
            std::make_unique<Started>(*this, calls_.back())};
  }
  const std::deque<Call>& Calls() const { return calls_; }

 private:
  class Started final : public StartedProgram {
   public:
    Started(ProgramStarterMemory& starter, Call& call) : starter_(starter), call_(call) {}
    std::optional<std::uint32_t> WaitForEnd(std::uint32_t milliseconds) override {
      call_.waits.push_back(milliseconds);
      if (starter_.step_) return starter_.step_(static_cast<int>(call_.waits.size()));
      if (!ran_ && starter_.run_) starter_.run_(call_);
      ran_ = true;
      return starter_.exitCode_;
    }

   private:
    ProgramStarterMemory& starter_;
    Call& call_;
    bool ran_ = false;
  };

  StartResult::Outcome outcome_ = StartResult::Outcome::kStarted;
  std::optional<std::uint32_t> taskId_;
  std::function<void(const Call&)> run_;
  std::function<std::optional<std::uint32_t>(int)> step_;
  std::optional<std::uint32_t> exitCode_ = 0;
  std::deque<Call> calls_;  // stable places: a started program keeps its own
};

}  // namespace mivora
