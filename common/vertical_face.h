#pragma once

#include <cstddef>
#include <string>

namespace mivora {

// The longest face name the font table keeps, in UTF-16 units.
inline constexpr std::size_t kFaceNameLength = 31;

// A face whose name begins with "@": the vertical form of a font's face,
// which the table lists beside the face itself for a font of vertical
// writing (a Japanese one, say).
inline bool IsVertical(const std::wstring& face) { return !face.empty() && face.front() == L'@'; }

// The vertical face of a family name: "@" and as much of the name as a face
// name still holds.
inline std::wstring VerticalFaceOf(const std::wstring& name) {
  return L"@" + name.substr(0, kFaceNameLength - 1);
}

// The face a vertical face is the form of; any other face itself.
inline std::wstring HorizontalFaceOf(const std::wstring& face) {
  return IsVertical(face) ? face.substr(1) : face;
}

}  // namespace mivora
