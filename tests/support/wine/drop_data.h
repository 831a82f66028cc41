/*
 * Stands in for a drag source with a single format, whose bytes are fixed when the object is made.
 * Files and Text are the ways to make one, as the constructor is private; a target then asks
 * through QueryGetData and GetData. The remaining data calls answer that they are not implemented
 * or not supported.
 */
#pragma once

#include <ole2.h>

#include <string>
#include <vector>

namespace mivora::testing {

// What a drag source hands a drop target: one format in global memory, either
// a file list (CF_HDROP, a DROPFILES block of wide paths) or plain text.
class DropData final : public IDataObject {
 public:
  static DropData Files(const std::vector<std::wstring>& paths);
  static DropData Text(const std::wstring& text);

  // Moving hands over the bytes and leaves the source without any; copying is ruled out.
  DropData(DropData&& other) noexcept;
  DropData(const DropData&) = delete;
  DropData& operator=(const DropData&) = delete;
  virtual ~DropData();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  // The counts are constants: the object lives as long as its C++ scope, and Release never deletes
  // it. It must therefore outlive any pointer a target keeps.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    // COM wants this pointer cleared even when the call fails.
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  DropData(CLIPFORMAT format, std::vector<BYTE> bytes)
      : format_(format), bytes_(std::move(bytes)) {}

  CLIPFORMAT format_;
  std::vector<BYTE> bytes_;
};

}  // namespace mivora::testing
