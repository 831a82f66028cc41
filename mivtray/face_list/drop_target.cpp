#include "mivtray/face_list/drop_target.h"

#include <shellapi.h>

namespace mivora::mivtray {

namespace {

FORMATETC FileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Releases what a data object handed out.
class Medium {
 public:
  Medium() = default;
  Medium(const Medium&) = delete;
  Medium& operator=(const Medium&) = delete;
  ~Medium() {
    if (medium_.tymed != TYMED_NULL) ::ReleaseStgMedium(&medium_);
  }
  STGMEDIUM* get() { return &medium_; }

 private:
  STGMEDIUM medium_{};
};

}  // namespace

HRESULT FileDropTarget::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

bool FileDropTarget::OffersFiles(IDataObject* data) {
  FORMATETC format = FileListFormat();
  return data && data->QueryGetData(&format) == S_OK;
}

std::vector<std::wstring> FileDropTarget::DroppedFiles(IDataObject* data) {
  std::vector<std::wstring> files;
  FORMATETC format = FileListFormat();
  Medium medium;
  if (!data || data->GetData(&format, medium.get()) != S_OK) return files;
  auto* drop = static_cast<HDROP>(::GlobalLock(medium.get()->hGlobal));
  if (!drop) return files;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // No limit of MAX_PATH: each path is asked for its length first.
    std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    files.push_back(std::move(path));
  }
  ::GlobalUnlock(medium.get()->hGlobal);
  return files;
}

DWORD FileDropTarget::Answer(bool files, DWORD allowed) {
  if (!files) return DROPEFFECT_NONE;
  // Never a move: a source may delete its files once they have been moved.
  if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
  if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
  return DROPEFFECT_NONE;
}

HRESULT FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  filesOver_ = OffersFiles(data);
  if (effect) *effect = Answer(filesOver_, *effect);
  return S_OK;
}

HRESULT FileDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  if (effect) *effect = Answer(filesOver_, *effect);
  return S_OK;
}

HRESULT FileDropTarget::DragLeave() {
  filesOver_ = false;
  return S_OK;
}

HRESULT FileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  filesOver_ = false;
  // Other data, or a source that allows neither copy nor link, changes nothing at all.
  const DWORD answer = Answer(OffersFiles(data), effect ? *effect : DROPEFFECT_COPY);
  if (effect) *effect = answer;
  if (answer != DROPEFFECT_NONE) dropped_(DroppedFiles(data));
  return S_OK;
}

}  // namespace mivora::mivtray
