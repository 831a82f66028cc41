#pragma once

#include <string>

namespace mivora {

// A path's kind is told by its last four characters, lower-cased (the whole
// text when it is shorter).
bool IsArchivePath(const std::wstring& path);  // ".lzh", ".zip"
// ".ttf", ".ttc", ".fon", and OpenType's ".otf" and ".otc"
bool IsFontFilePath(const std::wstring& path);

}  // namespace mivora
