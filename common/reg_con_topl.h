#pragma once

#include <string>

#include "common/settings_keys.h"
#include "common/settings_store.h"

namespace mivora {

// Reads and writes texts of one application / section of the settings store.
// Every call goes straight to the store: nothing is cached.
class RegCONTopl {
 public:
  explicit RegCONTopl(SettingsStore& store) : store_(store) {}

  const std::wstring& REG1name() const { return reg1name_; }
  void REG1name(std::wstring application) { reg1name_ = std::move(application); }
  const std::wstring& REG2name() const { return reg2name_; }
  void REG2name(std::wstring section) { reg2name_ = std::move(section); }

  // The stored text, also when it is empty; DefData when the key is missing.
  std::wstring ParaRead(const std::wstring& RKey, const std::wstring& DefData) const;
  // False when the store refused the text.
  bool ParaSave(const std::wstring& WriteKey, const std::wstring& Wdata);

  // The same for a key of the table, with the table's default.
  std::wstring ParaRead(const settings::Key& key) const {
    return ParaRead(std::wstring(key.name), std::wstring(key.defaultText));
  }
  bool ParaSave(const settings::Key& key, const std::wstring& Wdata) {
    return ParaSave(std::wstring(key.name), Wdata);
  }

 private:
  SettingsStore& store_;
  std::wstring reg1name_;
  std::wstring reg2name_;
};

// Points the object at the section both programs share, as each main window
// does with its own object when it loads.
inline void BindToSharedSection(RegCONTopl& settings) {
  settings.REG1name(std::wstring(settings::kApplication));
  settings.REG2name(std::wstring(settings::kSection));
}

}  // namespace mivora
