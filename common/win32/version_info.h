#pragma once

#include <string>

namespace mivora::win32 {

// The version resource of the running program.
struct ProgramVersion {
  int major = 0;
  int minor = 0;
  std::wstring legalCopyright;
};

ProgramVersion ReadProgramVersion();

}  // namespace mivora::win32
