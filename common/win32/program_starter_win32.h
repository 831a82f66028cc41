/*
 * Starts other programs on Windows and reports the outcome as a StartResult.
 */
#pragma once

#include "common/program_starter.h"

namespace mivora {

class ProgramStarterWin32 final : public ProgramStarter {
 public:
  StartResult Start(const std::wstring& program, const std::wstring& commandLine,
                    WindowState state) override;
};

}  // namespace mivora
