#pragma once

#include <map>
#include <string>
#include <tuple>

#include "common/settings_store.h"

namespace mivora {

class SettingsStoreMemory final : public SettingsStore {
 public:
  std::optional<std::wstring> Read(const std::wstring& application, const std::wstring& section,
                                   const std::wstring& key) override;
  bool Write(const std::wstring& application, const std::wstring& section, const std::wstring& key,
             const std::wstring& text) override;
  // Every write from now on is refused, as by a key without the right to write.
  void RefuseWrites() { refusing_ = true; }

  int Writes() const { return writes_; }

 private:
  std::map<std::tuple<std::wstring, std::wstring, std::wstring>, std::wstring> values_;
  int writes_ = 0;
  bool refusing_ = false;
};

}  // namespace mivora
