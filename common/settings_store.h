#pragma once

#include <optional>
#include <string>

namespace mivora {

// The per-user settings store: texts under application / section / key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or nothing when the application, section or key is missing.
  virtual std::optional<std::wstring> Read(const std::wstring& application,
                                           const std::wstring& section,
                                           const std::wstring& key) = 0;
  // Stores the text, creating what is missing and replacing an earlier value.
  // False when the store refused it (a key made read-only, for one).
  virtual bool Write(const std::wstring& application, const std::wstring& section,
                     const std::wstring& key, const std::wstring& text) = 0;
};

}  // namespace mivora
