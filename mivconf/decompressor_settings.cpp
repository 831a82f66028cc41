/*
 * Looks up presets and moves the decompressor's path and parameters between the typed texts and
 * the settings store.
 */
#include "mivconf/decompressor_settings.h"

#include "common/path_routines.h"

namespace mivora {

const DecompressorPreset* PresetOfRow(int row) {
  // An index below zero, such as a combo box's -1 for no selection, gives null, so callers must
  // test the result.
  if (row < 0 || row >= static_cast<int>(kDecompressorPresets.size())) return nullptr;
  return &kDecompressorPresets[static_cast<std::size_t>(row)];
}

DecompressorSettings ReadDecompressorSettings(const RegCONTopl& settings) {
  return {settings.ParaRead(settings::kDecodeSoftPath),
          settings.ParaRead(settings::kDecodeSoftParameta)};
}

bool WriteDecompressorSettings(Platform& platform, RegCONTopl& settings,
                               const DecompressorSettings& typed) {
  const std::wstring& p = typed.path;
  // The value that turns extraction off names no file, so it is never asked about. A No returns
  // before either key is saved.
  if (p != settings::kExtractionOff && !よく使う物::FileExists(platform.files, p)) {
    const std::wstring question =
        L"ファイル " + p + L" が存在しないようです。\r設定を書き込みますか？";
    if (platform.messages.Show(question, box::kYesNo, L"確認") == box::kAnswerNo) return false;
  }
  settings.ParaSave(settings::kDecodeSoftPath, typed.path);
  settings.ParaSave(settings::kDecodeSoftParameta, typed.parameters);
  return true;
}

}  // namespace mivora
