#pragma once

#include <cstdint>

namespace mivora {

// The programs' truth value: a 16-bit integer, -1 for true and 0 for false.
using Truth = std::int16_t;
inline constexpr Truth kTrue = -1;
inline constexpr Truth kFalse = 0;

constexpr Truth ToTruth(bool value) { return value ? kTrue : kFalse; }

}  // namespace mivora
