#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// One face's table directory and tables, placed from the offset on: its
// name table, the tables given (by tag), and a 'head' of zeros unless one is
// given.
inline std::string FaceWith(const std::string& nameTable,
                            std::vector<std::pair<std::string, std::string>> tables,
                            std::uint32_t at = 0, std::uint32_t version = 0x00010000) {
  bool hasHead = false;
  for (const auto& table : tables) hasHead = hasHead || table.first == "head";
  if (!hasHead) tables.insert(tables.begin(), {"head", std::string(54, '\0')});
  tables.push_back({"name", nameTable});
  std::string out;
  PutBig32(out, version);
  PutBig16(out, static_cast<std::uint32_t>(tables.size()));
  for (std::uint32_t field : {32u, 1u, 0u}) PutBig16(out, field);
  std::uint32_t offset = at + 12 + 16 * static_cast<std::uint32_t>(tables.size());
  std::string bodies;
  for (const auto& [tag, bytes] : tables) {
    out += tag;
    PutBig32(out, 0);
    PutBig32(out, offset);
    PutBig32(out, static_cast<std::uint32_t>(bytes.size()));
    offset += static_cast<std::uint32_t>(bytes.size());
    bodies += bytes;
  }
  return out + bodies;
}

inline std::string Face(const std::string& nameTable, std::uint32_t at = 0,
                        std::uint32_t version = 0x00010000) {
  return FaceWith(nameTable, {}, at, version);
}

inline std::string Font(const std::vector<NameRecord>& records) { return Face(NameTable(records)); }

// An OS/2 table of the weight class, italic or upright.
inline std::string Os2Table(std::uint32_t weight, bool italic) {
  std::string table(78, '\0');
  table[4] = static_cast<char>(weight >> 8 & 0xFF);
  table[5] = static_cast<char>(weight & 0xFF);
  table[63] = italic ? 0x01 : (weight == 400 ? 0x40 : weight >= 700 ? 0x20 : 0);
  return table;
}

// A font whose OS/2 table tells its weight and slant.
inline std::string StyledFont(const std::vector<NameRecord>& records, std::uint32_t weight,
                              bool italic) {
  return FaceWith(NameTable(records), {{"OS/2", Os2Table(weight, italic)}});
}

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
