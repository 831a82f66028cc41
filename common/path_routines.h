#pragma once

#include <string>

#include "common/file_system.h"
#include "common/truth.h"

// Taking paths apart and asking the file system about them.
namespace mivora::よく使う物 {

// The file name part of a path: the text after its last backslash, the whole
// path when it has none. An empty path gives one blank.
std::wstring GetFname(const std::wstring& path);

// The file name part up to its first dot. An empty path gives one blank.
std::wstring GetBaseName(const std::wstring& path);

// The Windows folder without a trailing backslash; empty when it is unknown.
std::wstring GetWinDir(FileSystem& files);

// True when the path names a file that can be opened for reading.
Truth FileExists(FileSystem& files, const std::wstring& strPathName);

}  // namespace mivora::よく使う物
