/*
 * Keeps the texts in a map under application, section and key together, compared exactly, letter
 * case included.
 */
#include "common/memory/settings_store_memory.h"

namespace mivora {

std::optional<std::wstring> SettingsStoreMemory::Read(const std::wstring& application,
                                                      const std::wstring& section,
                                                      const std::wstring& key) {
  auto found = values_.find({application, section, key});
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool SettingsStoreMemory::Write(const std::wstring& application, const std::wstring& section,
                                const std::wstring& key, const std::wstring& text) {
  // Tested before anything changes, so a refused write keeps the earlier text and is not counted.
  if (refusing_) return false;
  values_[{application, section, key}] = text;
  ++writes_;
  return true;
}

}  // namespace mivora
