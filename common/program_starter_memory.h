/*
 * Runs no program: a start only adds its arguments to a list that tests read back in order.
 */
#pragma once

#include <string>
#include <vector>

#include "common/program_starter.h"

namespace mivora {

// Records every start and answers with a chosen result.
class ProgramStarterMemory final : public ProgramStarter {
 public:
  struct Call {
    std::wstring program;
    std::wstring commandLine;
    WindowState state;
  };

  explicit ProgramStarterMemory(StartResult result = {StartResult::Outcome::kStarted, 1})
      : result_(result) {}

  void SetResult(StartResult result) { result_ = result; }
  StartResult Start(const std::wstring& program, const std::wstring& commandLine,
                    WindowState state) override {
    calls_.push_back({program, commandLine, state});
    return result_;
  }
  // This is the live list: a later start can move its elements, so keep no reference to one across
  // starts.
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  StartResult result_;
  std::vector<Call> calls_;
};

}  // namespace mivora
