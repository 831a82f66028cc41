#include "mivconf/rules/decompressor_settings.h"

#include "common/program_path.h"

namespace mivora {

namespace {

// A write that fails must not look like one that worked, which shows nothing.
void TellCannotWrite(MessageBoxes& messages) {
  messages.Show(
      L"設定を書き込めませんでした。\r"
      L"設定の保存場所（レジストリ）への書き込みが許されていない可能性があります。",
      box::kOkStop, std::nullopt);
}

}  // namespace

const DecompressorPreset* PresetOfRow(int row) {
  if (row < 0 || row >= static_cast<int>(kDecompressorPresets.size())) return nullptr;
  return &kDecompressorPresets[static_cast<std::size_t>(row)];
}

DecompressorSettings ReadDecompressorSettings(const RegCONTopl& settings) {
  return {settings.ParaRead(settings::kDecodeSoftPath),
          settings.ParaRead(settings::kDecodeSoftParameta)};
}

bool WriteDecompressorSettings(Platform& platform, RegCONTopl& settings,
                               const DecompressorSettings& typed, const std::wstring& ownFolder) {
  const std::wstring& p = typed.path;
  if (p != settings::kExtractionOff && !FindProgramFile(platform.files, p, ownFolder)) {
    const std::wstring question =
        L"ファイル " + p + L" が存在しないようです。\r設定を書き込みますか？";
    // Esc and the close box answer too, and they are not a Yes.
    if (platform.messages.Show(question, box::kYesNo, L"確認") != box::kAnswerYes) return false;
  }
  // Both keys together or neither: if the second is refused, the first goes
  // back to what it was (a missing one reads as its default, which it gets).
  const std::wstring earlierPath = settings.ParaRead(settings::kDecodeSoftPath);
  if (!settings.ParaSave(settings::kDecodeSoftPath, typed.path)) {
    TellCannotWrite(platform.messages);
    return false;
  }
  if (!settings.ParaSave(settings::kDecodeSoftParameta, typed.parameters)) {
    settings.ParaSave(settings::kDecodeSoftPath, earlierPath);
    TellCannotWrite(platform.messages);
    return false;
  }
  return true;
}

}  // namespace mivora
