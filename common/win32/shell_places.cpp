#include "common/win32/shell_places.h"

#include <shlobj.h>

#include <cstring>
#include <memory>

namespace mivora::win32 {

namespace {

struct IdListDeleter {
  void operator()(ITEMIDLIST* list) const { ::ILFree(list); }
};

struct GlobalDeleter {
  void operator()(void* memory) const { ::GlobalFree(memory); }
};

class ClipboardOpen {
 public:
  explicit ClipboardOpen(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  ~ClipboardOpen() {
    if (open_) ::CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace

bool ShowInItsFolder(const std::wstring& file) {
  const std::unique_ptr<ITEMIDLIST, IdListDeleter> item(::ILCreateFromPathW(file.c_str()));
  return item && SUCCEEDED(::SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0));
}

bool PutOnClipboard(HWND owner, const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  std::unique_ptr<void, GlobalDeleter> memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!memory) return false;
  void* at = ::GlobalLock(memory.get());
  if (!at) return false;
  std::memcpy(at, text.c_str(), bytes);
  ::GlobalUnlock(memory.get());
  const ClipboardOpen clipboard(owner);
  if (!clipboard || !::EmptyClipboard()) return false;
  // The clipboard owns the memory once it took it.
  if (!::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
  memory.release();
  return true;
}

}  // namespace mivora::win32
