#include "common/win32/file_system_win32.h"

#include <windows.h>
#include <aclapi.h>

#include "common/win32/current_user.h"
#include "common/win32/long_path.h"
#include "common/win32/unique_handle.h"

// Paths of MAX_PATH characters or more go to the platform in their long form.
namespace mivora {

namespace {

// Keeps the system from asking the user to insert a disk while a path is tried.
class QuietErrors {
 public:
  QuietErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  ~QuietErrors() { ::SetThreadErrorMode(previous_, nullptr); }

 private:
  DWORD previous_ = 0;
};

}  // namespace

std::vector<ListedEntry> FileSystemWin32::List(const std::wstring& pattern, std::uint32_t mask) {
  QuietErrors quiet;
  std::vector<ListedEntry> listed;
  WIN32_FIND_DATAW found;
  win32::UniqueFindHandle find(::FindFirstFileExW(win32::ReachablePath(pattern).c_str(),
                                                  FindExInfoBasic, &found, FindExSearchNameMatch,
                                                  nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return listed;
  const DWORD listedOnlyOnRequest =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  do {
    if ((found.dwFileAttributes & listedOnlyOnRequest & ~mask) == 0) {
      listed.push_back({found.cFileName, found.dwFileAttributes,
                        std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow});
    }
  } while (::FindNextFileW(find.get(), &found));
  return listed;
}

std::optional<std::uint32_t> FileSystemWin32::Attributes(const std::wstring& path) {
  QuietErrors quiet;
  const DWORD attributes = ::GetFileAttributesW(win32::ReachablePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

namespace {

// Removal with the semantics of POSIX (the name goes at once, also while
// another program holds the file open), where the file system has them.
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
struct DispositionInfoEx {
  DWORD flags;
};
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;

// The account the program runs as, or the owner it gives what it makes.
bool IsThisUser(PSID owner) {
  std::vector<BYTE> user = win32::CurrentUserSid();
  std::vector<BYTE> ownerOfNew = win32::CurrentOwnerSid();
  if (user.empty() && ownerOfNew.empty()) return true;  // unreadable: taken for the user's own
  for (std::vector<BYTE>* sid : {&user, &ownerOfNew}) {
    if (!sid->empty() && ::EqualSid(sid->data(), owner)) return true;
  }
  return false;
}

class OpenedEntryWin32 final : public OpenedEntry {
 public:
  OpenedEntryWin32(win32::UniqueFileHandle handle, std::uint32_t attributes)
      : handle_(std::move(handle)), attributes_(attributes) {}

  std::uint32_t Attributes() override { return attributes_; }

  std::wstring FinalPath() override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = ::GetFinalPathNameByHandleW(
          handle_.get(), path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
      if (length == 0) return {};
      if (length < path.size()) {
        path.resize(length);
        return path;
      }
      path.resize(length + 1);
    }
  }

  bool OwnedByThisUser() override {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // When the owner cannot be read, the entry is taken for the user's own, as before.
    if (::GetSecurityInfo(handle_.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                          nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
      return true;
    }
    const win32::UniqueLocalMemory<void> owned(descriptor);
    return !owner || IsThisUser(owner);
  }

  std::vector<ListedEntry> List() override {
    std::vector<ListedEntry> listed;
    if (!(attributes_ & FILE_ATTRIBUTE_DIRECTORY)) return listed;
    std::vector<BYTE> buffer(64 * 1024);
    for (auto kind = FileIdBothDirectoryRestartInfo; ::GetFileInformationByHandleEx(
             handle_.get(), kind, buffer.data(), static_cast<DWORD>(buffer.size()));
         kind = FileIdBothDirectoryInfo) {
      for (std::size_t at = 0;;) {
        const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer.data() + at);
        std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
        if (name != L"." && name != L"..") {
          listed.push_back({std::move(name), entry->FileAttributes,
                            static_cast<std::uint64_t>(entry->EndOfFile.QuadPart),
                            static_cast<std::uint64_t>(entry->FileId.QuadPart)});
        }
        if (entry->NextEntryOffset == 0) break;
        at += entry->NextEntryOffset;
      }
    }
    return listed;
  }

  std::unique_ptr<OpenedEntry> OpenChild(const std::wstring& name) override;

  std::uint64_t FileId() override;

  bool Remove() override {
    DispositionInfoEx posix{kDispositionDelete | kDispositionPosixSemantics};
    if (::SetFileInformationByHandle(handle_.get(), kDispositionInfoEx, &posix, sizeof posix)) {
      return true;
    }
    FILE_DISPOSITION_INFO plain{TRUE};
    return ::SetFileInformationByHandle(handle_.get(), FileDispositionInfo, &plain, sizeof plain) !=
           FALSE;
  }

 private:
  win32::UniqueFileHandle handle_;
  std::uint32_t attributes_;
};

// An opened entry with what it is, or nothing when that cannot be told.
std::unique_ptr<OpenedEntry> Examined(win32::UniqueFileHandle handle) {
  if (!handle) return nullptr;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
    return nullptr;
  }
  return std::make_unique<OpenedEntryWin32>(std::move(handle), tag.FileAttributes);
}

// Opens by a name relative to a folder's handle, as the system call takes it:
// what the name reaches is found in the very folder opened, not at its path.
using NtCreateFileCall = LONG(NTAPI*)(HANDLE*, ACCESS_MASK, void*, void*, LARGE_INTEGER*, ULONG,
                                      ULONG, ULONG, ULONG, void*, ULONG);

struct CountedName {
  USHORT length;
  USHORT maximumLength;
  PWSTR buffer;
};
struct ObjectAttributes {
  ULONG length;
  HANDLE rootDirectory;
  CountedName* objectName;
  ULONG attributes;
  void* securityDescriptor;
  void* securityQualityOfService;
};
struct IoStatus {
  union {
    LONG status;
    void* pointer;
  };
  ULONG_PTR information;
};

template <typename Call>
Call SystemCall(const char* name) {
  return reinterpret_cast<Call>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), name)));
}

std::unique_ptr<OpenedEntry> OpenedEntryWin32::OpenChild(const std::wstring& name) {
  static const auto create = SystemCall<NtCreateFileCall>("NtCreateFile");
  if (!create || name.empty() || name == L"." || name == L".." || name.size() > 32767 ||
      name.find_first_of(L"\\/") != std::wstring::npos) {
    return nullptr;
  }
  constexpr ULONG kCaseInsensitive = 0x40;
  constexpr ULONG kOpen = 1;
  constexpr ULONG kSynchronousIo = 0x20, kForBackup = 0x4000, kReparsePointItself = 0x200000;
  CountedName counted{static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                      static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                      const_cast<PWSTR>(name.c_str())};
  ObjectAttributes attributes{sizeof attributes, handle_.get(), &counted,
                              kCaseInsensitive,  nullptr,       nullptr};
  IoStatus status{};
  HANDLE opened = nullptr;
  const LONG result = create(
      &opened, DELETE | FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY | READ_CONTROL | SYNCHRONIZE,
      &attributes, &status, nullptr, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      kOpen, kSynchronousIo | kForBackup | kReparsePointItself, nullptr, 0);
  if (result < 0) return nullptr;
  return Examined(win32::UniqueFileHandle(opened));
}

// The file's number alone, as the directory listing gives it: the fuller
// queries of the file's information cost many times as much under Wine.
using NtQueryInformationFileCall = LONG(NTAPI*)(HANDLE, IoStatus*, void*, ULONG, ULONG);

std::uint64_t OpenedEntryWin32::FileId() {
  static const auto query = SystemCall<NtQueryInformationFileCall>("NtQueryInformationFile");
  constexpr ULONG kInternalInformation = 6;
  IoStatus status{};
  LARGE_INTEGER number{};
  if (!query || query(handle_.get(), &status, &number, sizeof number, kInternalInformation) < 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(number.QuadPart);
}

}  // namespace

std::unique_ptr<OpenedEntry> FileSystemWin32::OpenAsItself(const std::wstring& path) {
  QuietErrors quiet;
  // Backup semantics open folders too; a link is opened as itself, not followed.
  win32::UniqueFileHandle handle(::CreateFileW(
      win32::ReachablePath(path).c_str(),
      DELETE | FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY | READ_CONTROL | SYNCHRONIZE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  return Examined(std::move(handle));
}

bool FileSystemWin32::CanOpenForReading(const std::wstring& path) {
  QuietErrors quiet;
  // Without backup semantics a folder cannot be opened, so it is never taken for a file.
  win32::UniqueFileHandle file(::CreateFileW(win32::ReachablePath(path).c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                             nullptr));
  return static_cast<bool>(file);
}

namespace {

class ReadableFileWin32 final : public ReadableFile {
 public:
  explicit ReadableFileWin32(win32::UniqueFileHandle file) : file_(std::move(file)) {}
  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file_.get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
  }
  std::string ReadAt(std::uint64_t offset, std::size_t count) override {
    std::string bytes(count, '\0');
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    if (!::ReadFile(file_.get(), bytes.data(), static_cast<DWORD>(count), &read, &at)) read = 0;
    bytes.resize(read);
    return bytes;
  }

 private:
  win32::UniqueFileHandle file_;
};

}  // namespace

std::unique_ptr<ReadableFile> FileSystemWin32::OpenForReading(const std::wstring& path) {
  QuietErrors quiet;
  // A device is never opened: reading from one may wait for ever. Its name in
  // a folder comes back as a device path; a path of another form is asked.
  const std::optional<std::wstring> full = win32::FullPathForm(path);
  if (!full || full->compare(0, 4, L"\\\\.\\") == 0) return nullptr;
  win32::UniqueFileHandle file(::CreateFileW(
      full->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr));
  if (!file) return nullptr;
  // Asking costs a round trip to the server under Wine: only where a device may hide.
  if (full->compare(0, 2, L"\\\\") == 0 && ::GetFileType(file.get()) != FILE_TYPE_DISK) {
    return nullptr;
  }
  return std::make_unique<ReadableFileWin32>(std::move(file));
}

std::wstring FileSystemWin32::LongPathName(const std::wstring& path) {
  QuietErrors quiet;
  const std::wstring reachable = win32::ReachablePath(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetLongPathNameW(reachable.c_str(), full.data(), static_cast<DWORD>(full.size()));
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

std::wstring FileSystemWin32::WindowsFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  UINT length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length >= folder.size()) {
    folder.resize(length);
    length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) length = 0;
  }
  folder.resize(length);
  return folder;
}

}  // namespace mivora
