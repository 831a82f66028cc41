/*
 * Passes reads and writes to the store under the two names the object holds at that moment, so set
 * both first.
 */
#include "common/reg_con_topl.h"

namespace mivora {

std::wstring RegCONTopl::ParaRead(const std::wstring& RKey, const std::wstring& DefData) const {
  return store_.Read(reg1name_, reg2name_, RKey).value_or(DefData);
}

bool RegCONTopl::ParaSave(const std::wstring& WriteKey, const std::wstring& Wdata) {
  return store_.Write(reg1name_, reg2name_, WriteKey, Wdata);
}

}  // namespace mivora
