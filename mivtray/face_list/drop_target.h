#pragma once

#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace mivora::mivtray {

// Takes drops of a file list (CF_HDROP) onto a window: the copy cursor while
// files are dragged over it, or the link cursor from a source that allows no
// copy, never a move; "no drop" for any other data. The object is owned by its
// window, which revokes it before it goes; COM's counts never free it.
class FileDropTarget final : public IDropTarget {
 public:
  using Handler = std::function<void(std::vector<std::wstring> files)>;

  explicit FileDropTarget(Handler dropped) : dropped_(std::move(dropped)) {}
  FileDropTarget(const FileDropTarget&) = delete;
  FileDropTarget& operator=(const FileDropTarget&) = delete;
  virtual ~FileDropTarget() = default;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  // IDropTarget
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                 DWORD* effect) override;

 private:
  // Whether the data holds a file list; the paths of that list, in its order.
  static bool OffersFiles(IDataObject* data);
  static std::vector<std::wstring> DroppedFiles(IDataObject* data);
  // The effect answered for data with or without files, and the effects the source allows.
  static DWORD Answer(bool files, DWORD allowed);

  Handler dropped_;
  ULONG references_ = 0;
  bool filesOver_ = false;
};

}  // namespace mivora::mivtray
