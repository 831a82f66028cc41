/*
 * Turns the kept set from bytes into paths and back, and decides at the end which lines stay.
 * ReadKeptLines cuts the bytes into lines, SetLines indexes them by folded path, and Listed marks
 * those that a listed source belongs to. TextAtEnd weighs the marks against what is listed now,
 * drops the released lines, writes the others back in their own bytes and appends new sources.
 * Listings that come before SetLines are held and applied by it.
 */
#include "mivtray/kept_set/kept_set.h"

#include <cstdint>
#include <set>
#include <unordered_set>

#include "common/text_case.h"

namespace mivora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends one to four bytes: U+20AC becomes E2 82 AC. A lone surrogate is not refused but takes
// three bytes, and NextCharacter gives it back unchanged.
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
  // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
  c -= 0x10000;
  text.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
  text.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
}

// One character decoded from text at at, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  // The smallest value that needs this many bytes. C1 81 decodes to 0x41, below 0x80, so this
  // overlong spelling becomes U+FFFD.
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
      // at stays on the byte that does not continue the character, so it is decoded next as a lead
      // byte of its own and a broken sequence swallows nothing after it.
      return kReplacement;
    }
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c < least || c > 0x10FFFF ? kReplacement : c;
}

std::wstring DecodedLine(std::string_view text) {
  std::wstring line;
  for (std::size_t at = 0; at < text.size();) AppendWide(line, NextCharacter(text, at));
  return line;
}

}  // namespace

std::vector<std::wstring> SavedSet(const std::vector<std::wstring>& rowPaths,
                                   const SourceOf& sourceOf) {
  std::vector<std::wstring> saved;
  std::unordered_set<std::wstring> seen;
  for (const std::wstring& path : rowPaths) {
    std::wstring source = sourceOf(path);
    if (seen.insert(FoldedName(source)).second) saved.push_back(std::move(source));
  }
  return saved;
}

std::string KeptSetText(const std::vector<std::wstring>& paths) {
  std::string text;
  for (const std::wstring& path : paths) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      char32_t c = path[i];
      const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < path.size() &&
                        path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF;
      if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (path[++i] - 0xDC00);
      AppendUtf8(text, c);
    }
    text += "\r\n";
  }
  return text;
}

std::vector<std::wstring> KeptSetPaths(std::string_view text) {
  std::size_t used = 0;
  std::vector<std::wstring> paths;
  // Each line returned takes at least one byte, so a limit of text.size() cuts none off.
  for (KeptLine& line : ReadKeptLines(text, true, text.size(), used)) {
    paths.push_back(std::move(line.path));
  }
  return paths;
}

bool IsLoadablePath(std::wstring_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const wchar_t c = path[i];
    if (c < 0xD800 || c > 0xDFFF) continue;
    const bool pair =
        c <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF;
    if (!pair) return false;
    ++i;
  }
  const auto drive = [](std::wstring_view rest) {
    return rest.size() > 3 &&
           ((rest[0] >= L'A' && rest[0] <= L'Z') || (rest[0] >= L'a' && rest[0] <= L'z')) &&
           rest[1] == L':' && rest[2] == L'\\';
  };
  // A server and a share, each a name of its own, then the file.
  const auto share = [](std::wstring_view rest) {
    const std::size_t server = rest.find(L'\\');
    if (server == 0 || server == std::wstring_view::npos) return false;
    const std::wstring_view name = rest.substr(0, server);
    if (name == L"." || name == L"?") return false;
    const std::size_t share = rest.find(L'\\', server + 1);
    return share != std::wstring_view::npos && share > server + 1 && share + 1 < rest.size();
  };
  // An empty name between two separators names nothing a user meant: a
  // line of a thousand of them would name the root of a drive.
  if (path.find(L"\\\\", path.starts_with(L"\\\\") ? 2 : 0) != std::wstring_view::npos) {
    return false;
  }
  if (path.starts_with(L"\\\\?\\")) {
    const std::wstring_view rest = path.substr(4);
    if (rest.starts_with(L"UNC\\")) return share(rest.substr(4));
    return drive(rest);
  }
  if (path.starts_with(L"\\\\")) return share(path.substr(2));
  return drive(path);
}

// used counts the bytes dealt with, from which a caller can go on. With endOfFile false, the bytes
// a CR LF CR LF b give one line and used 5: the blank line is passed over, and b waits for its
// line end.
std::vector<KeptLine> ReadKeptLines(std::string_view text, bool endOfFile, std::size_t most,
                                    std::size_t& used) {
  std::vector<KeptLine> lines;
  std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  used = at;
  while (at < text.size() && lines.size() < most) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      if (!endOfFile) break;  // the rest of the line is still to come
      end = text.size();
    }
    if (end > at) {
      // The raw bytes stay beside the decoded path, since decoding can lose some and TextAtEnd
      // writes the line back as it was.
      KeptLine line{std::string(text.substr(at, end - at)), DecodedLine(text.substr(at, end - at))};
      line.loadable = IsLoadablePath(line.path);
      lines.push_back(std::move(line));
    }
    // One line end: CR LF, CR or LF.
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n' && (at == end || text[at - 1] == '\r')) ++at;
    used = at;
  }
  return lines;
}

namespace {

std::wstring WithoutLastBackslash(std::wstring path) {
  if (path.ends_with(L'\\')) path.pop_back();
  return path;
}

}  // namespace

void KeptSet::SetLines(KeptLines lines) {
  lines_ = std::move(lines);
  linesKnown_ = true;
  lineOf_.clear();
  everListed_.assign(lines_->size(), false);
  for (std::size_t line = 0; line < lines_->size(); ++line) {
    // Several lines may share a key, such as a folder written with and without its last backslash;
    // they are marked together.
    lineOf_[WithoutLastBackslash(FoldedName((*lines_)[line].path))].push_back(line);
  }
  // Needs lineOf_ and everListed_ ready, for MarkLinesOf looks up the one and writes the other.
  for (const std::wstring& folded : listedBefore_) MarkLinesOf(folded);
  std::unordered_set<std::wstring>().swap(listedBefore_);
}

void KeptSet::MarkLinesOf(const std::wstring& folded) {
  const auto mark = [&](const std::wstring& path) {
    const auto found = lineOf_.find(path);
    if (found == lineOf_.end()) return;
    for (const std::size_t line : found->second) everListed_[line] = true;
  };
  mark(WithoutLastBackslash(folded));
  for (std::size_t at = folded.rfind(L'\\'); at != std::wstring::npos && at > 0;
       at = folded.rfind(L'\\', at - 1)) {
    mark(folded.substr(0, at));
  }
}

void KeptSet::Listed(const std::wstring& source) {
  if (linesKnown_) {
    MarkLinesOf(FoldedName(source));
  } else {
    listedBefore_.insert(FoldedName(source));
  }
}

namespace {

// Whether the set of folded sources holds the line's own, or one inside the
// folder the line names.
bool HoldsLineOrInside(const std::set<std::wstring>& sources, const std::wstring& line) {
  if (sources.count(line) != 0) return true;
  const std::wstring folder = line.ends_with(L'\\') ? line : line + L'\\';
  // In the sorted set the names that begin with folder stand together from lower_bound on, so the
  // first one answers. The closing backslash keeps D:\Fonts2\a.ttf from counting as inside
  // D:\Fonts.
  const auto inside = sources.lower_bound(folder);
  return inside != sources.end() && inside->starts_with(folder);
}

// The line a folded source is listed under: its own, or the folder line it lies in.
bool UnderAnyLine(const std::set<std::wstring>& lines, const std::wstring& source) {
  if (lines.count(source) != 0) return true;
  for (std::size_t at = source.rfind(L'\\'); at != std::wstring::npos && at > 0;
       at = source.rfind(L'\\', at - 1)) {
    // The keys in placed keep a line's last backslash, unlike those of lineOf_, so both spellings
    // of the folder are tried.
    if (lines.count(source.substr(0, at)) != 0 || lines.count(source.substr(0, at + 1)) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string KeptSet::TextAtEnd(const std::vector<std::wstring>& listedNow) const {
  std::set<std::wstring> now;
  for (const std::wstring& source : listedNow) now.insert(FoldedName(source));
  std::string text;
  std::set<std::wstring> placed;
  for (std::size_t at = 0; at < lines_->size(); ++at) {
    const KeptLine& line = (*lines_)[at];
    const std::wstring key = FoldedName(line.path);
    // A folder's line stands for the files found in it: it goes once the
    // user released every one of them.
    const bool ever = linesKnown_ && everListed_[at];
    // A line goes only if something was listed under it and nothing is now. One that brought
    // nothing in, say from a drive that was absent, stays, as does one that is not loadable.
    const bool released = line.loadable && ever && !HoldsLineOrInside(now, key);
    if (released) continue;
    text += line.text;
    text += "\r\n";
    // A line that stays covers its sources: with D:\Fonts written here, D:\Fonts\b.ttf is not
    // added below.
    placed.insert(key);
  }
  std::vector<std::wstring> added;
  std::set<std::wstring> addedKeys;
  for (const std::wstring& source : listedNow) {
    const std::wstring key = FoldedName(source);
    if (!UnderAnyLine(placed, key) && addedKeys.insert(key).second) added.push_back(source);
  }
  return text + KeptSetText(added);
}

}  // namespace mivora
