/*
 * Decides which files are remembered for the next start and converts that list to and from UTF-8
 * text. SavedSet reduces the listed rows to distinct sources, LastFontsText encodes them, and
 * LastFontsPaths decodes the text again. The converters are written by hand so that a lone
 * surrogate survives the round trip, where a strict UTF-8 converter would replace or refuse it.
 */
#include "mivtray/rules/last_fonts.h"

#include <cstdint>
#include <unordered_set>

#include "common/text_case.h"

namespace mivora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates are not refused here: a lone 0xD800 falls in the three-byte branch and becomes ED A0
// 80.
void AppendUtf8(std::string& text, char32_t c) {
  const auto byte = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// In two units where wchar_t holds 16 bits, as on Windows.
void AppendWide(std::wstring& text, char32_t c) {
  if (sizeof(wchar_t) == 4 || c < 0x10000) {
    text.push_back(static_cast<wchar_t>(c));
    return;
  }
  // U+1F600 leaves 0xF600 here, whose upper bits 0x3D give 0xD83D and lower ten bits 0x200 give
  // 0xDE00.
  c -= 0x10000;
  text.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
  text.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
}

// One character decoded from text at at, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  // Reads without a check, so the caller must make sure that at lies inside the text.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes. An overlong form such as C0 AF, which would
  // decode to a slash, falls below it and reads as U+FFFD.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  for (; more > 0; --more) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so a line end after a cut character
      // still ends its line.
      return kReplacement;
    }
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  // Surrogate values pass on purpose, as AppendUtf8 writes them for lone ones.
  return c < least || c > 0x10FFFF ? kReplacement : c;
}

}  // namespace

std::vector<std::wstring> SavedSet(
    const std::vector<std::wstring>& rowPaths,
    const std::function<std::optional<std::wstring>(const std::wstring& path)>& archiveOf) {
  std::vector<std::wstring> saved;
  std::unordered_set<std::wstring> seen;
  for (const std::wstring& path : rowPaths) {
    std::wstring source = archiveOf(path).value_or(path);
    // Sources are compared by folded name but saved as the first row spells them. The insert has
    // to come before the move, which empties source.
    if (seen.insert(FoldedName(source)).second) saved.push_back(std::move(source));
  }
  return saved;
}

std::string LastFontsText(const std::vector<std::wstring>& paths) {
  std::string text;
  for (const std::wstring& path : paths) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      char32_t c = path[i];
      const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() &&
                        path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF;
      // Joins the pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (path[++i] - 0xDC00);
      AppendUtf8(text, c);
    }
    text += "\r\n";
  }
  return text;
}

std::vector<std::wstring> LastFontsPaths(std::string_view text) {
  // Left in, the mark would become the first character of the first path.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::wstring> paths;
  std::wstring line;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCharacter(text, at);
    // CR and LF each end a line, so CR LF leaves an empty line between them, which is dropped.
    // Text with bare LF ends reads the same.
    if (c == U'\r' || c == U'\n') {
      if (!line.empty()) paths.push_back(std::move(line));
      line.clear();
      continue;
    }
    AppendWide(line, c);
  }
  // The last line counts even without a line end.
  if (!line.empty()) paths.push_back(std::move(line));
  return paths;
}

}  // namespace mivora
