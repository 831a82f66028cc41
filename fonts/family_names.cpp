#include "fonts/family_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <set>

namespace mivora {

namespace {

// What any font of this program could hold; more is taken for a lie.
constexpr std::uint32_t kMostFaces = 10000;
constexpr std::uint32_t kMostTables = 1024;
constexpr std::uint32_t kLongestNameTable = 4 << 20;
constexpr std::uint64_t kReadAhead = 64 << 10;

constexpr std::uint32_t Tag(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

std::uint32_t Big16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
         static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  return Big16(bytes, at) << 16 | Big16(bytes, at + 2);
}

// Mac Roman's characters from 0x80 on.
constexpr std::array<char16_t, 128> kMacRoman{
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

std::wstring Utf16BigEndian(std::string_view bytes) {
  std::wstring text;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    text.push_back(static_cast<wchar_t>(Big16(bytes, at)));
  }
  return text;
}

std::wstring MacRoman(std::string_view bytes) {
  std::wstring text;
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    text.push_back(static_cast<wchar_t>(c < 0x80 ? c : kMacRoman[c - 0x80]));
  }
  return text;
}

// The code page of a record of an older font, or 0.
unsigned CodePageOf(std::uint32_t platform, std::uint32_t encoding) {
  if (platform == 3) {
    constexpr unsigned kWindows[] = {0, 0, 932, 936, 950, 949, 1361};
    return encoding < std::size(kWindows) ? kWindows[encoding] : 0;
  }
  if (platform == 1) {
    switch (encoding) {
      case 1:
        return 10001;
      case 2:
        return 10002;
      case 3:
        return 10003;
      case 25:
        return 10008;
    }
  }
  return 0;
}

// What of a name record's bytes can matter: a face name holds 31 UTF-16
// units, so no longer prefix of a name can. Text of a code page takes one or
// two bytes a character, in 16-bit units two; a few bytes more leave room for a
// character cut at the end.
constexpr std::size_t UsefulBytes(std::size_t characters) { return 2 * characters + 2; }

// How a record's bytes become text.
enum class Decoding : std::uint8_t { kUtf16, kMacRoman, kCodePage, kCodePageUnits };

class Reader {
 public:
  // Each name is kept to its first kept characters.
  Reader(ReadableFile& file, const CodePages& codePages, std::size_t kept = kFaceNameLength)
      : file_(file),
        codePages_(codePages),
        kept_(kept),
        size_(file.Size()),
        // The work a file may cost is bound by its size, whatever its tables
        // claim: a few times its bytes read, and as many records as it could
        // hold a few times over. A file beyond that is no font to be read here.
        bytesLeft_(4 * size_ + 65536),
        recordsLeft_(4 * (size_ / 12) + 4096) {}

  std::optional<FontFileNames> Read() {
    const std::string header = Bytes(0, 12);
    if (header.size() < 12) return std::nullopt;
    // The table records of every face first, then their name tables in the
    // order they lie in the file: each is read once, from front to back.
    std::vector<FaceTables> faces;
    if (Big32(header, 0) == Tag("ttcf")) {
      const std::uint32_t count = Big32(header, 8);
      if (count == 0 || count > kMostFaces) return std::nullopt;
      const std::string offsets = Bytes(12, 4 * count);
      if (offsets.size() < 4 * count) return std::nullopt;
      for (std::uint32_t face = 0; face < count; ++face) {
        const std::uint32_t at = Big32(offsets, 4 * face);
        // A face inside the collection's own header is none.
        if (at < 12 + 4 * count) return std::nullopt;
        const auto tables = TablesOf(at);
        if (!tables) return std::nullopt;
        faces.push_back(*tables);
      }
    } else if (const auto tables = TablesOf(0)) {
      faces.push_back(*tables);
    } else {
      return std::nullopt;
    }
    std::vector<Table> nameTables;
    for (const FaceTables& face : faces) nameTables.push_back(face.name);
    std::sort(nameTables.begin(), nameTables.end());
    for (const auto& [offset, length] : nameTables) {
      if (!ReadNameTable(offset, length)) return std::nullopt;
    }
    FontFileNames read;
    read.names.assign(names_.begin(), names_.end());
    read.everyFaceRegular = true;
    std::map<std::uint32_t, std::size_t> faceOfTable;  // by the name table's offset
    for (const FaceTables& face : faces) {
      read.everyFaceRegular = read.everyFaceRegular && IsRegular(face);
      const auto [at, first] = faceOfTable.emplace(face.name.first, read.faces.size());
      if (!first) continue;
      const std::set<std::wstring>& own = nameTables_[face.name.first].names;
      // A face whose names none could read cannot be told apart from others.
      if (own.empty()) return std::nullopt;
      std::vector<std::uint32_t>& places = read.faces.emplace_back();
      for (const std::wstring& name : own) {
        places.push_back(static_cast<std::uint32_t>(
            std::lower_bound(read.names.begin(), read.names.end(), name) - read.names.begin()));
      }
    }
    return read;
  }

 private:
  // Every read is a call to the platform: a read takes a window of the file
  // from the offset on, which serves the reads that follow it there, such as
  // a font's header and table records and often its name table, or the table
  // records of the faces of a collection. Nothing when the bytes lie outside
  // the file or the reads' budget is spent.
  std::string Bytes(std::uint64_t offset, std::uint64_t count) {
    if (offset > size_ || count > size_ - offset) return {};
    if (offset < windowAt_ || offset + count > windowAt_ + window_.size()) {
      const std::uint64_t take = std::min(std::max(count, kReadAhead), size_ - offset);
      if (take > bytesLeft_) return {};
      bytesLeft_ -= take;
      window_ = file_.ReadAt(offset, static_cast<std::size_t>(take));
      windowAt_ = offset;
      if (window_.size() < count) return {};
    }
    return window_.substr(static_cast<std::size_t>(offset - windowAt_),
                          static_cast<std::size_t>(count));
  }

  using Table = std::pair<std::uint32_t, std::uint32_t>;  // offset, length
  // The tables of one face that are read: its names, and what tells its style.
  struct FaceTables {
    Table name;
    std::optional<Table> os2;
    std::optional<Table> head;
  };

  // The tables of the face whose table records lie at the offset; none
  // without a name table.
  std::optional<FaceTables> TablesOf(std::uint32_t at) {
    const std::string directory = Bytes(at, 12);
    if (directory.size() < 12) return std::nullopt;
    const std::uint32_t version = Big32(directory, 0);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) {
      return std::nullopt;
    }
    const std::uint32_t tables = Big16(directory, 4);
    if (tables > kMostTables) return std::nullopt;
    const std::string records = Bytes(std::uint64_t{at} + 12, 16 * tables);
    if (records.size() < 16 * tables) return std::nullopt;
    std::optional<Table> name;
    FaceTables face;
    for (std::uint32_t table = 0; table < tables; ++table) {
      const std::uint32_t tag = Big32(records, 16 * table);
      const Table where{Big32(records, 16 * table + 8), Big32(records, 16 * table + 12)};
      if (tag == Tag("name") && !name) name = where;
      if (tag == Tag("OS/2") && !face.os2) face.os2 = where;
      if (tag == Tag("head") && !face.head) face.head = where;
    }
    if (!name) return std::nullopt;
    face.name = *name;
    return face;
  }

  // Whether the face is upright and of the normal weight: its OS/2 table's
  // weight class and italic and oblique bits, or its header's style bits
  // without one. A face whose tables say neither is not taken for regular.
  bool IsRegular(const FaceTables& face) {
    constexpr std::size_t kWeightAt = 4, kSelectionAt = 62, kMacStyleAt = 44;
    if (face.os2 && face.os2->second >= kSelectionAt + 2) {
      const std::string os2 = Bytes(face.os2->first, kSelectionAt + 2);
      if (os2.size() < kSelectionAt + 2) return false;
      std::uint32_t weight = Big16(os2, kWeightAt);
      if (weight >= 1 && weight <= 9) weight *= 100;  // as the platform reads a few old fonts
      const std::uint32_t selection = Big16(os2, kSelectionAt);
      return weight == 400 && (selection & 0x0201) == 0;  // neither italic nor oblique
    }
    if (face.head && face.head->second >= kMacStyleAt + 2) {
      const std::string head = Bytes(face.head->first, kMacStyleAt + 2);
      return head.size() == kMacStyleAt + 2 && (Big16(head, kMacStyleAt) & 0x3) == 0;
    }
    return false;
  }

  // What is known of a name table at one offset: how long a table must be for
  // all its records to lie inside it. Faces of a collection often share a
  // table, also under lengths that differ: it is read and its names taken once.
  struct NameTable {
    std::uint64_t needs = 0;  // to the end of every string
    bool read = false;        // its names were taken
    std::set<std::wstring> names;
  };

  bool ReadNameTable(std::uint32_t offset, std::uint32_t length) {
    if (length > kLongestNameTable || length < 6) return false;
    NameTable& known = nameTables_[offset];
    if (known.read) return length >= known.needs;
    const std::string table = Bytes(offset, length);
    if (table.size() != length || !ReadNames(table, known)) return false;
    return true;
  }

  // Takes the names of a table whose every record lies inside it.
  bool ReadNames(std::string_view table, NameTable& known) {
    if (Big16(table, 0) > 1) return false;
    const std::uint32_t count = Big16(table, 2);
    const std::uint32_t strings = Big16(table, 4);
    const std::uint64_t recordsEnd = 6 + 12 * std::uint64_t{count};
    if (recordsEnd > table.size() || count > recordsLeft_) return false;
    recordsLeft_ -= count;
    known.needs = std::max<std::uint64_t>(recordsEnd, strings);
    for (std::size_t at = 6; at < recordsEnd; at += 12) {
      known.needs = std::max<std::uint64_t>(
          known.needs, std::uint64_t{strings} + Big16(table, at + 10) + Big16(table, at + 8));
    }
    if (known.needs > table.size()) return false;
    for (std::size_t at = 6; at < recordsEnd; at += 12) {
      const std::uint32_t name = Big16(table, at + 6);
      if (name != 1 && name != 16) continue;
      const std::string_view bytes =
          table.substr(strings + Big16(table, at + 10), Big16(table, at + 8));
      Decode(Big16(table, at), Big16(table, at + 2), bytes.substr(0, UsefulBytes(kept_)),
             bytes.size() > UsefulBytes(kept_), known.names);
    }
    known.read = true;
    return true;
  }

  // cut tells that the bytes are the useful start of a longer name. The
  // names go into the table's own and into the file's.
  void Decode(std::uint32_t platform, std::uint32_t encoding, std::string_view bytes, bool cut,
              std::set<std::wstring>& own) {
    const auto add = [&](Decoding decoding, unsigned codePage) {
      if (const std::wstring* name = Add(decoding, codePage, bytes, cut)) own.insert(*name);
    };
    if (platform == 0 || (platform == 3 && (encoding <= 1 || encoding == 10))) {
      add(Decoding::kUtf16, 0);
    } else if (platform == 1 && encoding == 0) {
      add(Decoding::kMacRoman, 0);
    } else if (const unsigned codePage = CodePageOf(platform, encoding)) {
      // Stored as they are, or in 16-bit units whose high byte is 0 for a
      // single-byte character: read both ways, whichever the platform takes.
      add(Decoding::kCodePage, codePage);
      if (bytes.find('\0') != std::string_view::npos) add(Decoding::kCodePageUnits, codePage);
    }
  }

  // Each distinct piece of bytes is decoded once, however many records name
  // it; the name it gives, none when it gives none.
  const std::wstring* Add(Decoding decoding, unsigned codePage, std::string_view bytes, bool cut) {
    std::string key(
        1, static_cast<char>(cut ? 0x80 | static_cast<int>(decoding) : static_cast<int>(decoding)));
    key.append(reinterpret_cast<const char*>(&codePage), sizeof codePage);
    key.append(bytes);
    const auto [at, first] = decoded_.emplace(std::move(key), nullptr);
    if (!first) return at->second;
    std::optional<std::wstring> text;
    switch (decoding) {
      case Decoding::kUtf16:
        text = Utf16BigEndian(bytes);
        break;
      case Decoding::kMacRoman:
        text = MacRoman(bytes);
        break;
      case Decoding::kCodePage:
        text = CodePageText(codePage, std::string(bytes), cut);
        break;
      case Decoding::kCodePageUnits: {
        std::string packed;
        for (char byte : bytes) {
          if (byte != '\0') packed.push_back(byte);
        }
        text = CodePageText(codePage, packed, cut);
        break;
      }
    }
    if (text) at->second = Keep(std::move(*text));
    return at->second;
  }

  // A name cut to its useful bytes may end in half a character, which fails
  // to decode: without it the rest still counts.
  std::optional<std::wstring> CodePageText(unsigned codePage, std::string bytes, bool cut) {
    if (auto text = codePages_.Decode(codePage, bytes)) return text;
    if (!cut || bytes.empty()) return std::nullopt;
    bytes.pop_back();
    return codePages_.Decode(codePage, bytes);
  }

  // A name ends at its first zero, as the font table reads it, and holds what
  // a face name holds.
  const std::wstring* Keep(std::wstring name) {
    name.resize(std::min({name.size(), name.find(L'\0'), kept_}));
    if (name.empty()) return nullptr;
    return &*names_.insert(std::move(name)).first;
  }

  ReadableFile& file_;
  const CodePages& codePages_;
  const std::size_t kept_;
  const std::uint64_t size_;
  std::uint64_t bytesLeft_;
  std::uint64_t recordsLeft_;
  std::string window_;
  std::uint64_t windowAt_ = 0;
  std::set<std::wstring> names_;
  std::map<std::string, const std::wstring*> decoded_;  // into names_
  std::map<std::uint32_t, NameTable> nameTables_;
};

}  // namespace

std::optional<FontFileNames> ReadFamilyNames(ReadableFile& file, const CodePages& codePages) {
  return Reader(file, codePages).Read();
}

std::optional<std::wstring> WholeFamilyName(FileSystem& files, const CodePages& codePages,
                                            const std::wstring& path, const std::wstring& face) {
  try {
    const std::unique_ptr<ReadableFile> file = files.OpenForReading(path);
    if (!file) return std::nullopt;
    // A name record holds at most 65,535 bytes: no name is longer than that.
    const std::optional<FontFileNames> read = Reader(*file, codePages, 65535).Read();
    if (!read) return std::nullopt;
    const std::wstring family = HorizontalFaceOf(face);
    for (const std::wstring& name : read->names) {
      if (name.size() > family.size() && name.starts_with(family)) return name;
    }
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

FamilyNames ReadNamesOf(FileSystem& files, const CodePages& codePages, const std::wstring& path) {
  try {
    const std::unique_ptr<ReadableFile> file = files.OpenForReading(path);
    if (!file) return std::nullopt;
    return ReadFamilyNames(*file, codePages);
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // the file comes alone: the font table tells what it gives
  }
}

}  // namespace mivora
