#include "fonts/family_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace mivora {

namespace {

// What any font of this program could hold; more is taken for a lie.
constexpr std::uint32_t kMostFaces = 10000;
constexpr std::uint32_t kMostTables = 1024;
constexpr std::uint32_t kLongestNameTable = 4 << 20;
constexpr std::uint64_t kFirstBlock = 4096;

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

class Reader {
 public:
  Reader(ReadableFile& file, const CodePages& codePages)
      : file_(file), codePages_(codePages), size_(file.Size()) {}

  std::optional<std::vector<std::wstring>> Read() {
    const std::string header = Bytes(0, 12);
    if (header.size() < 12) return std::nullopt;
    if (Big32(header, 0) == Tag("ttcf")) {
      const std::uint32_t faces = Big32(header, 8);
      if (faces == 0 || faces > kMostFaces) return std::nullopt;
      const std::string offsets = Bytes(12, 4 * faces);
      if (offsets.size() < 4 * faces) return std::nullopt;
      for (std::uint32_t face = 0; face < faces; ++face) {
        const std::uint32_t at = Big32(offsets, 4 * face);
        // A face inside the collection's own header is none.
        if (at < 12 + 4 * faces || !ReadFace(at)) return std::nullopt;
      }
    } else if (!ReadFace(0)) {
      return std::nullopt;
    }
    if (names_.empty()) return std::nullopt;
    std::vector<std::wstring> names;
    for (const std::wstring& name : names_) {
      names.push_back(name);
      if (name.size() > kFaceNameLength) names.push_back(name.substr(0, kFaceNameLength));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

 private:
  // The header and table records of a font lie at its start: one read of its
  // first block serves them, since every read is a call to the platform.
  std::string Bytes(std::uint64_t offset, std::uint64_t count) {
    if (offset > size_ || count > size_ - offset) return {};
    if (!firstBlockRead_) {
      firstBlock_ = file_.ReadAt(0, static_cast<std::size_t>(std::min(size_, kFirstBlock)));
      firstBlockRead_ = true;
    }
    if (offset + count <= firstBlock_.size()) {
      return firstBlock_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }
    return file_.ReadAt(offset, static_cast<std::size_t>(count));
  }

  bool ReadFace(std::uint32_t at) {
    const std::string directory = Bytes(at, 12);
    if (directory.size() < 12) return false;
    const std::uint32_t version = Big32(directory, 0);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) return false;
    const std::uint32_t tables = Big16(directory, 4);
    if (tables > kMostTables) return false;
    const std::string records = Bytes(std::uint64_t{at} + 12, 16 * tables);
    if (records.size() < 16 * tables) return false;
    for (std::uint32_t table = 0; table < tables; ++table) {
      if (Big32(records, 16 * table) != Tag("name")) continue;
      return ReadNameTable(Big32(records, 16 * table + 8), Big32(records, 16 * table + 12));
    }
    return false;
  }

  bool ReadNameTable(std::uint32_t offset, std::uint32_t length) {
    if (length > kLongestNameTable) return false;
    const auto key = std::make_pair(offset, length);
    if (const auto done = nameTables_.find(key); done != nameTables_.end()) return done->second;
    const std::string table = Bytes(offset, length);
    const bool read = table.size() == length && length >= 6 && ReadNames(table);
    nameTables_[key] = read;
    return read;
  }

  bool ReadNames(std::string_view table) {
    const std::uint32_t format = Big16(table, 0);
    const std::uint32_t count = Big16(table, 2);
    const std::uint32_t strings = Big16(table, 4);
    if (format > 1 || 6 + 12 * std::uint64_t{count} > table.size() || strings > table.size()) {
      return false;
    }
    for (std::uint32_t record = 0; record < count; ++record) {
      const std::size_t at = 6 + 12 * std::size_t{record};
      const std::uint32_t platform = Big16(table, at);
      const std::uint32_t encoding = Big16(table, at + 2);
      const std::uint32_t name = Big16(table, at + 6);
      const std::uint32_t length = Big16(table, at + 8);
      const std::uint32_t offset = Big16(table, at + 10);
      if (std::uint64_t{strings} + offset + length > table.size()) return false;
      if (name != 1 && name != 16) continue;
      Decode(platform, encoding, table.substr(strings + offset, length));
    }
    return true;
  }

  void Decode(std::uint32_t platform, std::uint32_t encoding, std::string_view bytes) {
    if (platform == 0 || (platform == 3 && (encoding <= 1 || encoding == 10))) {
      Add(Utf16BigEndian(bytes));
    } else if (platform == 1 && encoding == 0) {
      Add(MacRoman(bytes));
    } else if (const unsigned codePage = CodePageOf(platform, encoding)) {
      // Stored as they are, or in 16-bit units whose high byte is 0 for a
      // single-byte character: read both ways, whichever the platform takes.
      if (auto text = codePages_.Decode(codePage, bytes)) Add(*text);
      std::string packed;
      for (char byte : bytes) {
        if (byte != '\0') packed.push_back(byte);
      }
      if (packed.size() != bytes.size()) {
        if (auto text = codePages_.Decode(codePage, packed)) Add(*text);
      }
    }
  }

  // A name ends at its first zero, as the font table reads it.
  void Add(std::wstring name) {
    name.resize(std::min(name.size(), name.find(L'\0')));
    if (!name.empty()) names_.push_back(std::move(name));
  }

  ReadableFile& file_;
  const CodePages& codePages_;
  const std::uint64_t size_;
  std::string firstBlock_;
  bool firstBlockRead_ = false;
  std::vector<std::wstring> names_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, bool> nameTables_;
};

}  // namespace

std::optional<std::vector<std::wstring>> ReadFamilyNames(ReadableFile& file,
                                                         const CodePages& codePages) {
  return Reader(file, codePages).Read();
}

}  // namespace mivora
