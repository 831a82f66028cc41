#pragma once

#include <optional>
#include <string>

namespace mivora::win32 {

// The full form of a path (relative parts resolved against the current folder),
// with the long-path prefix when it is MAX_PATH characters or longer; nothing
// when the path cannot be resolved.
std::optional<std::wstring> FullPathForm(const std::wstring& path);

// The path as given while it is shorter than MAX_PATH, else its full form with
// the prefix: a short path keeps every meaning the platform gives it, a long
// one still reaches its file.
std::wstring ReachablePath(const std::wstring& path);

}  // namespace mivora::win32
