#include "mivtray/face_list/face_row_painter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/vertical_face.h"
#include "mivtray/face_list/script_samples.h"

namespace mivora::mivtray {

namespace {

constexpr int kSampleGap = 12;

// What the face covers, as the font table tells it.
std::vector<CodeRange> CoverageOf(HDC dc) {
  const DWORD size = ::GetFontUnicodeRanges(dc, nullptr);
  if (size < sizeof(GLYPHSET)) return {};
  std::vector<std::byte> bytes(size);
  auto* set = reinterpret_cast<GLYPHSET*>(bytes.data());
  if (::GetFontUnicodeRanges(dc, set) != size) return {};
  std::vector<CodeRange> covered;
  for (DWORD range = 0; range < set->cRanges; ++range) {
    const WCRANGE& at = set->ranges[range];
    if (at.cGlyphs == 0) continue;
    covered.push_back({at.wcLow, static_cast<char32_t>(at.wcLow + at.cGlyphs - 1)});
  }
  std::sort(covered.begin(), covered.end(),
            [](const CodeRange& a, const CodeRange& b) { return a.first < b.first; });
  return covered;
}

bool HasEveryGlyph(HDC dc, std::wstring_view text) {
  if (text.empty()) return false;
  std::vector<WORD> glyphs(text.size());
  if (::GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    return false;
  }
  for (const WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

// The rows of pixels that the text drawn in the DC's font, as a row draws
// it, inks in a row of that height: none for a face that draws nothing it
// can be seen by (no outlines, broken glyphs, an ascent of zero, of the most
// it can be, or below zero).
int InkedRows(HDC dc, std::wstring_view text, int height) {
  TEXTMETRICW metrics{};
  if (text.empty() || !::GetTextMetricsW(dc, &metrics) || metrics.tmAscent <= 0 ||
      metrics.tmHeight <= 0) {
    return 0;
  }
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  const int width = std::clamp(static_cast<int>(extent.cx) + 2, 1, 512);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const win32::UniqueHbitmap bitmap(
      ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return 0;
  int inked = 0;
  {
    const win32::SelectedObject drawnOn(dc, bitmap.get());
    const RECT place{0, 0, width, height};
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::ExtTextOutW(dc, 1, 0, ETO_OPAQUE | ETO_CLIPPED, &place, text.data(),
                  static_cast<UINT>(text.size()), nullptr);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
      const DWORD* row = pixels + static_cast<std::size_t>(y) * width;
      if (std::any_of(row, row + width,
                      [](DWORD pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; })) {
        ++inked;
      }
    }
  }
  return inked;
}

}  // namespace

void FaceRowPainter::SetRowHeight(int pixels) {
  if (pixels == rowHeight_) return;
  rowHeight_ = pixels;
  looks_.clear();
  byKey_.clear();
}

void FaceRowPainter::SetRowsInSight(int rows) {
  mostFonts_ = std::max(kMostFonts, 2 * static_cast<std::size_t>(std::max(rows, 0)));
}

void FaceRowPainter::Forget(const std::wstring& face) {
  const std::wstring drawn = HorizontalFaceOf(face);
  ++letGo_;
  for (auto look = looks_.begin(); look != looks_.end();) {
    if (look->drawnFace != drawn) {
      ++look;
      continue;
    }
    byKey_.erase(look->key);
    look = looks_.erase(look);
  }
}

const FaceRowPainter::Look& FaceRowPainter::LookOf(HDC dc, const std::wstring& text,
                                                   const ListedFace& face) {
  std::wstring key = face.face;
  if (face.style) {
    key += L'\n' + std::to_wstring(face.style->weight) + (face.style->italic ? L"i" : L"");
  }
  if (const auto found = byKey_.find(key); found != byKey_.end()) {
    looks_.splice(looks_.begin(), looks_, found->second);
    return *found->second;
  }
  while (looks_.size() >= mostFonts_) {
    byKey_.erase(looks_.back().key);
    looks_.pop_back();
    ++letGo_;
  }
  looks_.push_front(MakeLook(dc, key, text, face));
  byKey_.emplace(std::move(key), looks_.begin());
  return looks_.front();
}

FaceRowPainter::Look FaceRowPainter::MakeLook(HDC like, std::wstring key, const std::wstring& text,
                                              const ListedFace& face) const {
  LOGFONTW wanted{};
  wanted.lfHeight = rowHeight_;  // the cell, descenders included, fills the row
  wanted.lfWeight = face.style ? face.style->weight : FW_NORMAL;
  wanted.lfItalic = face.style && face.style->italic;
  wanted.lfCharSet = DEFAULT_CHARSET;
  // A vertical face's row is drawn in its horizontal face: its glyphs upright.
  const std::wstring drawn = HorizontalFaceOf(face.face);
  ::lstrcpynW(wanted.lfFaceName, drawn.c_str(), LF_FACESIZE);
  // The font table may keep the last fonts let go, by what they were asked
  // for, and give such a font again for the same request, drawn from the
  // file it was made from even once that file was released (Wine keeps ten).
  // So a font is asked for with the count of those let go before it, in the
  // bits of clipping, which change nothing of how a row draws (escapement
  // being 0): one let go is out of that keeping before the count comes round.
  const unsigned asked = letGo_ % 32;
  wanted.lfClipPrecision = static_cast<BYTE>((asked & 0xF) | (asked & 0x10 ? CLIP_LH_ANGLES : 0));
  Look look;
  look.key = std::move(key);
  look.drawnFace = drawn;
  look.font.reset(::CreateFontIndirectW(&wanted));
  look.dc.reset(::CreateCompatibleDC(like));
  if (!look.font || !look.dc) return look;
  HDC dc = look.dc.get();
  // Kept selected for good: the font is made ready for drawing once.
  ::SelectObject(dc, look.font.get());
  wchar_t got[LF_FACESIZE] = {};
  ::GetTextFaceW(dc, LF_FACESIZE, got);
  // The font table gave another face for the name: it has none of its own to show.
  const bool itself = ::lstrcmpiW(got, drawn.c_str()) == 0;
  const bool symbols = ::GetTextCharset(dc) == SYMBOL_CHARSET;
  // Drawn in the face, a text must be seen: glyphs of a quarter of the row
  // high at least. A face that draws nothing so shows its name in the list's
  // font, and nothing of its own.
  const int seen = std::max(2, rowHeight_ / 4);
  const auto shows = [&](std::wstring_view what) {
    return InkedRows(dc, what, rowHeight_) >= seen;
  };
  look.drawsName = itself && !symbols && HasEveryGlyph(dc, text) && shows(text);
  if (itself && !look.drawsName) {
    // A sample in the script the face covers most of, or a few of its own characters.
    std::vector<CodeRange> covered = CoverageOf(dc);
    // A symbol font draws its characters at the bytes' codes, which the
    // font table may not tell as its own.
    if (symbols && covered.empty()) covered = {{0x21, 0xFF}};
    for (const std::wstring& sample : SamplesFor(covered)) {
      // A symbol font draws its own characters at the bytes' codes too.
      if ((symbols || HasEveryGlyph(dc, sample)) && shows(sample)) {
        look.sample = sample;
        break;
      }
    }
  }
  return look;
}

void FaceRowPainter::Draw(const DRAWITEMSTRUCT& item, const std::wstring& text,
                          const ListedFace& face) {
  const RECT& place = item.rcItem;
  if (item.itemAction == ODA_FOCUS) {
    ::DrawFocusRect(item.hDC, &place);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  const Look* look =
      ownFaces_ && item.itemID != static_cast<UINT>(-1) ? &LookOf(item.hDC, text, face) : nullptr;
  // Rows in many faces are drawn on a bitmap of the program's own, then
  // shown at once: drawn straight onto the window, each face's glyphs would
  // go to the window server anew.
  HDC buffer = look && look->font ? Buffer(item.hDC, width, height) : nullptr;
  HDC dc = buffer ? buffer : item.hDC;
  const RECT drawn = buffer ? RECT{0, 0, width, height} : place;
  const COLORREF oldText =
      ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack =
      ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const auto textOut = [&](int left, UINT options, const std::wstring& what) {
    ::ExtTextOutW(dc, left, drawn.top, options, &drawn, what.c_str(),
                  static_cast<UINT>(what.size()), nullptr);
  };
  // On the buffer, the list's font while the row is drawn: the one the list
  // box selected into its DC, which the list may let go after.
  std::optional<win32::SelectedObject> listFont;
  if (buffer) listFont.emplace(buffer, ::GetCurrentObject(item.hDC, OBJ_FONT));
  {
    std::optional<win32::SelectedObject> ownFace;
    if (buffer && look->drawsName) ownFace.emplace(dc, look->font.get());
    textOut(drawn.left + 1, ETO_OPAQUE | ETO_CLIPPED, text);
  }
  if (buffer && !look->sample.empty()) {
    SIZE name{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &name);
    const win32::SelectedObject ownFace(dc, look->font.get());
    textOut(drawn.left + 1 + name.cx + kSampleGap, ETO_CLIPPED, look->sample);
  }
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
  if (buffer) ::BitBlt(item.hDC, place.left, place.top, width, height, dc, 0, 0, SRCCOPY);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &place);
}

void FaceRowPainter::DrawComparison(const DRAWITEMSTRUCT& item, const std::wstring& name,
                                    const ListedFace& face, const std::wstring& sample,
                                    int nameWidth) {
  const RECT& place = item.rcItem;
  if (item.itemAction == ODA_FOCUS) {
    ::DrawFocusRect(item.hDC, &place);
    return;
  }
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const Look* look =
      item.itemID != static_cast<UINT>(-1) ? &LookOf(item.hDC, sample, face) : nullptr;
  HDC buffer = Buffer(item.hDC, width, height);
  HDC dc = buffer ? buffer : item.hDC;
  const int left = buffer ? 0 : place.left;
  const int top = buffer ? 0 : place.top;
  const win32::SelectedObject listFont(dc, ::GetCurrentObject(item.hDC, OBJ_FONT));
  const COLORREF oldText =
      ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack =
      ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const RECT whole{left, top, left + width, top + height};
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr);
  RECT nameColumn{left + 2, top, left + std::max(0, nameWidth - kSampleGap / 2), top + height};
  ::DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &nameColumn,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (look && look->font) {
    const win32::SelectedObject ownFace(dc, look->font.get());
    const RECT sampleColumn{left + nameWidth, top, left + width, top + height};
    ::ExtTextOutW(dc, sampleColumn.left, top, ETO_CLIPPED, &sampleColumn, sample.c_str(),
                  static_cast<UINT>(sample.size()), nullptr);
  }
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
  if (buffer) ::BitBlt(item.hDC, place.left, place.top, width, height, dc, 0, 0, SRCCOPY);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &place);
}

HDC FaceRowPainter::Buffer(HDC like, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (!buffer_) buffer_.reset(::CreateCompatibleDC(like));
  if (!buffer_) return nullptr;
  if (width > bitmapSize_.cx || height > bitmapSize_.cy) {
    win32::UniqueHbitmap bigger(::CreateCompatibleBitmap(like, width, height));
    if (!bigger) return nullptr;
    ::SelectObject(buffer_.get(), bigger.get());  // the smaller one is let go
    bitmap_ = std::move(bigger);
    bitmapSize_ = {width, height};
  }
  return buffer_.get();
}

}  // namespace mivora::mivtray
