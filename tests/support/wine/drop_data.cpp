/*
 * Packs paths or text into the byte block a drop target expects, and hands out a fresh global copy
 * at each GetData. QueryGetData decides what is offered, and GetData asks it first, so both refuse
 * the same requests.
 */
#include "drop_data.h"

#include <shlobj.h>

#include <cstring>

namespace mivora::testing {

DropData DropData::Files(const std::vector<std::wstring>& paths) {
  std::wstring list;
  // Each path ends with a null and one more null ends the list: the single path C:\a takes 6
  // characters, 12 bytes behind the header.
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  std::vector<BYTE> bytes(sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  DROPFILES header{};
  // The offset from the start of the block to the first path.
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, list.data(), list.size() * sizeof(wchar_t));
  return DropData(CF_HDROP, std::move(bytes));
}

DropData DropData::Text(const std::wstring& text) {
  const auto* begin = reinterpret_cast<const BYTE*>(text.c_str());
  // The + 1 takes in the terminating null, by which a receiver finds the end of the text.
  return DropData(CF_UNICODETEXT,
                  std::vector<BYTE>(begin, begin + (text.size() + 1) * sizeof(wchar_t)));
}

DropData::DropData(DropData&& other) noexcept
    : format_(other.format_), bytes_(std::move(other.bytes_)) {}

DropData::~DropData() = default;

HRESULT DropData::QueryInterface(REFIID iid, void** object) {
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
    *object = static_cast<IDataObject*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT DropData::QueryGetData(FORMATETC* format) {
  if (!format || format->cfFormat != format_) return DV_E_FORMATETC;
  // tymed is a set of flags, so a request that allows other media besides global memory is
  // accepted too.
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  return S_OK;
}

HRESULT DropData::GetData(FORMATETC* format, STGMEDIUM* medium) {
  const HRESULT offered = QueryGetData(format);
  if (offered != S_OK) return offered;
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
  if (!memory) return E_OUTOFMEMORY;
  std::memcpy(::GlobalLock(memory), bytes_.data(), bytes_.size());
  ::GlobalUnlock(memory);
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = memory;
  medium->pUnkForRelease = nullptr;  // the receiver frees it
  return S_OK;
}

}  // namespace mivora::testing
