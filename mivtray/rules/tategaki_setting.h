#pragma once

#include "common/reg_con_topl.h"

namespace mivora {

// The vertical-face menu item is ticked unless the stored text is exactly "0".
inline bool ReadTategakiTick(const RegCONTopl& settings) {
  return settings.ParaRead(settings::kTategaki) != L"0";
}

inline void SaveTategakiTick(RegCONTopl& settings, bool ticked) {
  settings.ParaSave(settings::kTategaki, ticked ? L"1" : L"0");
}

}  // namespace mivora
