/*
 * Builds small font files as byte strings, big-endian as the format wants. Name records become a
 * name table, Face puts a table directory and a dummy head before it, and Font or Collection wraps
 * the result as a whole file. Offsets are worked out before the bytes they point to are added, so
 * a change of any size must be made in both places.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mivora::testing {

// Font files of tables as the tests need them: a name table and a dummy 'head'.
struct NameRecord {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::uint16_t language;
  std::uint16_t name;
  std::string bytes;
};

inline void PutBig16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value >> 8 & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}
inline void PutBig32(std::string& out, std::uint32_t value) {
  PutBig16(out, value >> 16);
  PutBig16(out, value & 0xFFFF);
}

// Keeps the low 16 bits of each character, so on Windows, where wchar_t is one UTF-16 unit,
// surrogate pairs pass through unchanged.
inline std::string Utf16BigEndian(const std::wstring& text) {
  std::string bytes;
  for (wchar_t c : text) PutBig16(bytes, static_cast<std::uint32_t>(c) & 0xFFFF);
  return bytes;
}

// A family name (ID 1) for Windows, in English unless told.
inline NameRecord WindowsFamily(const std::wstring& name, std::uint16_t language = 0x409,
                                std::uint16_t id = 1) {
  return {3, 1, language, id, Utf16BigEndian(name)};
}

inline std::string NameTable(const std::vector<NameRecord>& records) {
  std::string table;
  PutBig16(table, 0);
  PutBig16(table, static_cast<std::uint32_t>(records.size()));
  // Where the strings begin, after the 6-byte header and 12 bytes a record: two records give 30.
  PutBig16(table, static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::string strings;
  for (const NameRecord& record : records) {
    for (std::uint32_t field : {record.platform, record.encoding, record.language, record.name}) {
      PutBig16(table, field);
    }
    PutBig16(table, static_cast<std::uint32_t>(record.bytes.size()));
    // Counted from the start of the strings, not of the table, so it is taken before this record's
    // bytes are added.
    PutBig16(table, static_cast<std::uint32_t>(strings.size()));
    strings += record.bytes;
  }
  return table + strings;
}

// One face's table directory and tables, placed from the offset on.
inline std::string Face(const std::string& nameTable, std::uint32_t at = 0,
                        std::uint32_t version = 0x00010000) {
  const std::string head(54, '\0');
  std::string out;
  PutBig32(out, version);
  // Two tables, then the search fields that follow from that count: 32 is two entries of 16 bytes,
  // 1 is log2 of 2, and 0 entries are left over.
  PutBig16(out, 2);
  PutBig16(out, 32);
  PutBig16(out, 1);
  PutBig16(out, 0);
  // Offsets count from the start of the file, even inside a collection. At 0, head lies at 44 and
  // name at 44 + 54 = 98.
  const std::uint32_t headAt = at + 12 + 2 * 16;
  const std::uint32_t nameAt = headAt + static_cast<std::uint32_t>(head.size());
  for (const auto& [tag, offset, length] :
       {std::tuple{"head", headAt, head.size()}, std::tuple{"name", nameAt, nameTable.size()}}) {
    out += tag;
    PutBig32(out, 0);
    PutBig32(out, offset);
    PutBig32(out, static_cast<std::uint32_t>(length));
  }
  return out + head + nameTable;
}

inline std::string Font(const std::vector<NameRecord>& records) { return Face(NameTable(records)); }

// A collection of the faces, each with its own name table.
inline std::string Collection(const std::vector<std::vector<NameRecord>>& faces) {
  std::string out = "ttcf";
  PutBig32(out, 0x00010000);
  PutBig32(out, static_cast<std::uint32_t>(faces.size()));
  std::string body;
  const std::uint32_t start = static_cast<std::uint32_t>(12 + 4 * faces.size());
  for (const auto& records : faces) {
    // Two faces give a start of 12 + 8 = 20, so the first face lies at 20 and the second right
    // behind its bytes.
    const std::uint32_t at = start + static_cast<std::uint32_t>(body.size());
    PutBig32(out, at);
    body += Face(NameTable(records), at);
  }
  return out + body;
}

}  // namespace mivora::testing
