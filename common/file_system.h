#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivora {

// File attribute bits as the platform reports them.
namespace attributes {
inline constexpr std::uint32_t kReadOnly = 0x01;
inline constexpr std::uint32_t kHidden = 0x02;
inline constexpr std::uint32_t kSystem = 0x04;
inline constexpr std::uint32_t kFolder = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kReparsePoint = 0x400;
}  // namespace attributes

// One entry of a folder listing, with the attributes the listing reported.
struct ListedEntry {
  std::wstring name;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;    // of a file, in bytes
  std::uint64_t fileId = 0;  // what tells the entry from any other on its volume; 0 untold
  bool operator==(const ListedEntry&) const = default;
};

// A file or folder opened as itself, to be examined and removed through the
// same opening: what is listed or removed is what was opened and examined,
// whatever another program puts in its path meanwhile.
class OpenedEntry {
 public:
  virtual ~OpenedEntry() = default;
  virtual std::uint32_t Attributes() = 0;
  // The full path of what was opened, as the platform resolves it now, with
  // every link on the way followed; empty when it cannot tell.
  virtual std::wstring FinalPath() = 0;
  // False when the entry belongs to another account of the machine.
  virtual bool OwnedByThisUser() = 0;
  // The entries of a folder, hidden and system ones included, "." and ".." left out.
  virtual std::vector<ListedEntry> List() = 0;
  // An entry of this folder opened as itself, by its name in this very folder
  // (whatever is at the folder's path by now); nothing when there is none.
  virtual std::unique_ptr<OpenedEntry> OpenChild(const std::wstring& name) = 0;
  // What tells the entry from any other on its volume; 0 when untold.
  virtual std::uint64_t FileId() = 0;
  // Removes a file, an empty folder, or a link as itself; a read-only file stays.
  virtual bool Remove() = 0;
};

// A file opened to read its bytes.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  virtual std::uint64_t Size() = 0;
  // The bytes from the offset on; fewer at the file's end, none when they cannot be read.
  virtual std::string ReadAt(std::uint64_t offset, std::size_t count) = 0;
};

// Every call may run on a worker (the reads ahead, the work folder's cleanup)
// beside the program's thread: an implementation keeps no state between calls.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The entries matching a pattern such as folder + L"\\*.*", in the
  // platform's order, "." and ".." included. Ordinary files are always listed;
  // entries carrying the hidden, system or folder attribute only when that bit
  // is in the mask. A link is listed as itself, with the reparse-point bit.
  virtual std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t mask) = 0;
  // The attributes of a path (of a link itself, not of what it points to), or
  // nothing when they cannot be read.
  virtual std::optional<std::uint32_t> Attributes(const std::wstring& path) = 0;
  // Opens the entry a path names, a link at its end as itself where the
  // platform can; nothing when there is none.
  virtual std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring& path) = 0;
  // True when the path names a file that can be opened for reading; the file is
  // closed again at once.
  virtual bool CanOpenForReading(const std::wstring& path) = 0;
  // The file a path names, opened for reading; nothing for anything but a file
  // on a disk (a folder, a device, a pipe).
  virtual std::unique_ptr<ReadableFile> OpenForReading(const std::wstring& path) = 0;
  // The Windows folder, without a trailing backslash; empty when unknown.
  virtual std::wstring WindowsFolder() = 0;
  // The path with every short (8.3) name in it replaced by its long name; the
  // path as it is when the platform cannot tell.
  virtual std::wstring LongPathName(const std::wstring& path) = 0;
};

}  // namespace mivora
