#pragma once

#include <array>
#include <string_view>

// Every key of the settings section the two programs share, with the default
// each reader uses when the key is missing.
namespace mivora::settings {

inline constexpr std::wstring_view kApplication = L"MIVORA";
inline constexpr std::wstring_view kSection = L"data";

struct Key {
  std::wstring_view name;
  std::wstring_view defaultText;
};

// Tells that the section belongs to this system. Never change it: versions
// that share settings must agree on it.
inline constexpr std::wstring_view kMarkerText = L"Mivora session fonts";
inline constexpr Key kNinsiki{L"ninsiki", kMarkerText};

// "left_per" is read twice at start: first only to see whether the section
// holds any data, then for the value.
inline constexpr Key kLeftPerProbe{L"left_per", L""};
inline constexpr Key kLeftPer{L"left_per", L"0"};
inline constexpr Key kTopPer{L"top_per", L"0"};
inline constexpr Key kForm1Width{L"Form1_Width", L"2190"};
inline constexpr Key kForm1Height{L"Form1_Height", L"1650"};

inline constexpr Key kSampleCap{L"sampleCap", L"Happy-go-lucky"};
inline constexpr std::array<Key, 7> kSampleCombo{{
    {L"sampleCombo0", L"お気楽"},
    {L"sampleCombo1", L"Hello"},
    {L"sampleCombo2", L"6goh"},
    {L"sampleCombo3", L" "},
    {L"sampleCombo4", L" "},
    {L"sampleCombo5", L" "},
    {L"sampleCombo6", L" "},
}};

// "1" while vertical faces are listed, "0" while they are hidden.
inline constexpr Key kTategaki{L"TATEGAKIval", L"0"};

// "1" while the rows' files are to be loaded again at the next start.
inline constexpr Key kReloadLast{L"ReloadLast", L"0"};
// "1" after an end that could not write the set for the next start, until a
// start has told the user.
inline constexpr Key kReloadLastUnwritten{L"ReloadLastUnwritten", L"0"};

// "1" while the face list draws each row's name in its own face.
inline constexpr Key kOwnFaces{L"FaceListOwnFaces", L"0"};

// "1" while the face list orders its rows by name; "0", load order, at first.
inline constexpr Key kByName{L"FaceListByName", L"0"};

// The decompressor; the exact text "none" switches extraction off.
inline constexpr Key kDecodeSoftPath{L"DecodeSoftPATH", L"none"};
inline constexpr Key kDecodeSoftParameta{L"DecodeSoftParameta", L""};
inline constexpr std::wstring_view kExtractionOff = L"none";

}  // namespace mivora::settings
