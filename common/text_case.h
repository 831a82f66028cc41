#pragma once

#include <string>

namespace mivora {

// A to Z made a to z, every other character kept: for texts that are plain
// ASCII where they matter, such as the kind of a path (".TTF") or the name
// of a program (".BAT", "cmd.exe").
std::wstring AsciiLowered(std::wstring text);

// A file or folder name as the file system tells names apart, without regard
// to letter case: the letters of ASCII, Latin-1, Greek, Cyrillic and the
// full-width Latin ones are folded. Windows also folds the case of rarer
// letters (Latin Extended, Armenian, Georgian …); names that differ only in
// such a letter count as two names here.
std::wstring FoldedName(std::wstring name);

}  // namespace mivora
