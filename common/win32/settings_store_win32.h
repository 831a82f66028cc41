/*
 * Declares the settings store kept in the registry, whose root key and parent path are fixed at
 * construction and shared by reads and writes.
 */
#pragma once

#include <windows.h>

#include "common/settings_store.h"

namespace mivora {

// Texts as REG_SZ values under root\parentPath\application\section.
class RegistryStore final : public SettingsStore {
 public:
  explicit RegistryStore(HKEY root = HKEY_CURRENT_USER, std::wstring parentPath = L"Software")
      : root_(root), parentPath_(std::move(parentPath)) {}

  std::optional<std::wstring> Read(const std::wstring& application, const std::wstring& section,
                                   const std::wstring& key) override;
  bool Write(const std::wstring& application, const std::wstring& section, const std::wstring& key,
             const std::wstring& text) override;

 private:
  std::wstring SectionPath(const std::wstring& application, const std::wstring& section) const;

  // Never closed here: a key opened by the caller must stay open while the store is in use.
  HKEY root_;
  std::wstring parentPath_;
};

}  // namespace mivora
