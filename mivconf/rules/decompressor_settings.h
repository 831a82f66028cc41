#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "common/reg_con_topl.h"

namespace mivora {

struct DecompressorPreset {
  std::wstring_view row;         // the text of the combo box row
  std::wstring_view path;        // set into the path field
  std::wstring_view parameters;  // set into the parameter field
};

// The rows of the preset combo box, in order. The parameter texts begin with a
// blank: the work folder follows them directly on the decompressor's command line.
inline constexpr std::array<DecompressorPreset, 3> kDecompressorPresets{{
    {L"Lhasa", L"C:\\Program Files\\Lhasa\\lhasa.exe", L" -a -e- -d"},
    {L"解凍レンジ", L"C:\\Program Files\\EasyRange\\Erange.exe", L" -o +m -w -d="},
    {L"使わない", L"none", L""},
}};

// The preset of a combo box row; nothing for any other index.
const DecompressorPreset* PresetOfRow(int row);

struct DecompressorSettings {
  std::wstring path;
  std::wstring parameters;
};

DecompressorSettings ReadDecompressorSettings(const RegCONTopl& settings);

// Writes both texts exactly as typed. A path other than "none" that names no
// program file, as mivtray finds a decompressor (ownFolder is where both
// programs lie), is written only when the user answers Yes. True when written;
// when the store refuses, the user is told and both stored texts stay as they were.
bool WriteDecompressorSettings(Platform& platform, RegCONTopl& settings,
                               const DecompressorSettings& typed, const std::wstring& ownFolder);

}  // namespace mivora
