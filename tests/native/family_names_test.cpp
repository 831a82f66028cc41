/*
 * Builds font files in memory, byte by byte where a test needs a broken one, and checks which
 * family names and styles are read back from them. The tests read through one fixture: it stores
 * the bytes under a fixed path, opens that path and hands the open file to the reader with the
 * fixture's code pages. A code page a test relies on has to be defined before the read. A file
 * that yields no family name gives nullopt, not an empty list.
 */
#include "fonts/family_names.h"

#include <gtest/gtest.h>

#include "common/memory/code_pages_memory.h"
#include "common/memory/file_system_memory.h"
#include "support/sfnt_builder.h"

namespace mivora {
namespace {

using Names = std::vector<std::wstring>;
using testing::NameRecord;
using testing::WindowsFamily;

class FamilyNamesTest : public ::testing::Test {
 protected:
  // A second call in the same test puts its bytes at the same path, and the read that follows sees
  // the new ones. The malformed-file test counts on this when it loops over its table.
  std::optional<FontFileNames> ReadFile(std::string bytes) {
    files.AddFile(L"C:\\f\\font.ttf", std::move(bytes));
    auto file = files.OpenForReading(L"C:\\f\\font.ttf");
    return ReadFamilyNames(*file, codePages);
  }
  // Every name of the file.
  std::optional<Names> Read(std::string bytes) {
    const std::optional<FontFileNames> read = ReadFile(std::move(bytes));
    if (!read) return std::nullopt;
    return read->names;
  }

  FileSystemMemory files;
  CodePagesMemory codePages;
};

TEST_F(FamilyNamesTest, ReadsEveryFamilyNameOfEveryPlatformAndLanguage) {
  // The two Japanese records below are decoded through these pages, the Shift-JIS one through 932
  // and the Mac Japanese one through 10001. The Mac Roman name needs no definition here.
  codePages.Define(932, "\x82\xa0", L"あ");
  codePages.Define(10001, "\x82\xa2", L"い");
  const auto names = Read(testing::Font({
      WindowsFamily(L"Mivora Sans"),
      WindowsFamily(L"ミボラ ゴシック", 0x411),
      WindowsFamily(L"Mivora Sans Typographic", 0x409, 16),
      {3, 1, 0x409, 4, testing::Utf16BigEndian(L"Mivora Sans Bold")},  // a full name: not a family
      {0, 3, 0, 1, testing::Utf16BigEndian(L"Mivora Unicode")},
      {1, 0, 0, 1, "Caf\x8e Mac"},                  // Mac Roman
      {3, 2, 0x411, 1, "\x82\xa0"},                 // Shift-JIS
      {3, 2, 0x411, 16, std::string("\0A\0B", 4)},  // in 16-bit units
      {1, 1, 11, 1, "\x82\xa2"},                    // Mac Japanese
      {3, 7, 0x409, 1, "unknown encoding"},
  }));
  ASSERT_TRUE(names);
  // The names come sorted by character code and not in record order, so AB leads although its
  // record is the eighth. The full name and the record of encoding 7 are left out.
  EXPECT_EQ(*names, (Names{L"AB", L"Café Mac", L"Mivora Sans", L"Mivora Sans Typographic",
                           L"Mivora Unicode", L"あ", L"い", L"ミボラ ゴシック"}));
}

TEST_F(FamilyNamesTest, CutsALongNameToWhatAFaceNameHoldsAndTellsItWholeWhenAsked) {
  const std::wstring long_name = L"Mivora Family With A Name Longer Than A Face";
  const auto names = Read(testing::Font({WindowsFamily(long_name), WindowsFamily(L"Short")}));
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (Names{long_name.substr(0, 31), L"Short"}));
  // A vertical face spends one of its 31 characters on the "@", so it shows one letter less of the
  // family: "Mivora Family With A Name Longe" against "@Mivora Family With A Name Long". Both have
  // to lead back to the whole name.
  for (const std::wstring& face : {long_name.substr(0, 31), L"@" + long_name.substr(0, 30)}) {
    EXPECT_EQ(WholeFamilyName(files, codePages, L"C:\\f\\font.ttf", face), long_name);
  }
  // A name that was not cut has nothing longer to tell, and a file that is gone gives the same
  // nullopt.
  EXPECT_EQ(WholeFamilyName(files, codePages, L"C:\\f\\font.ttf", L"Short"), std::nullopt);
  EXPECT_EQ(WholeFamilyName(files, codePages, L"C:\\f\\gone.ttf", long_name.substr(0, 31)),
            std::nullopt);
}

// A name table may claim far more than its file holds: thousands of records
// naming one string as long as a record can name, or many faces naming one
// table, each with another length. What is read stays within the file's size.
TEST_F(FamilyNamesTest, ReadsATableWhoseRecordsAllNameOneLongStringOnce) {
  // 12 + 32,000 characters make 64,024 bytes of UTF-16, which still fits the record's 16-bit
  // length.
  const std::wstring family = L"Mivora Bomb " + std::wstring(32000, L'b');
  // Skips the 6-byte table header and takes the single 12-byte record. Its string offset counts
  // from the start of the strings, so the record stays valid however often it is repeated.
  const std::string record = testing::NameTable({WindowsFamily(family)}).substr(6, 12);
  std::string many;
  // Format, record count and start of the strings. 5,460 is the most records that fit: the strings
  // then start at 65,526, while one more record would put them at 65,538, beyond 16 bits. Together
  // the records name about 350 MB in a file of some 130 KB.
  for (std::uint32_t field : {0u, 5460u, 6u + 12u * 5460u}) testing::PutBig16(many, field);
  for (int n = 0; n < 5460; ++n) many += record;
  many += testing::Utf16BigEndian(family);
  const auto names = Read(testing::Face(many));
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (Names{family.substr(0, 31)}));

  // The same table for each of 2,000 faces, its length one larger each time.
  std::string collection = "ttcf";
  testing::PutBig32(collection, 0x00010000);
  testing::PutBig32(collection, 2000);
  // The collection header takes 12 bytes and 4 per face, so the directories start at 8,012. Each
  // is a 12-byte header and one 16-byte entry, which puts the shared table at 64,012.
  const std::uint32_t directories = 12 + 4 * 2000;
  const std::uint32_t tableAt = directories + 2000 * (12 + 16);
  for (std::uint32_t face = 0; face < 2000; ++face) {
    testing::PutBig32(collection, directories + face * (12 + 16));
  }
  for (std::uint32_t face = 0; face < 2000; ++face) {
    testing::PutBig32(collection, 0x00010000);
    for (std::uint32_t field : {1u, 16u, 0u, 0u}) testing::PutBig16(collection, field);
    collection += "name";
    testing::PutBig32(collection, 0);
    testing::PutBig32(collection, tableAt);
    // The differing lengths make every entry distinct, so a reader cannot recognise the shared
    // table by comparing offset and length together.
    testing::PutBig32(collection, static_cast<std::uint32_t>(many.size()) + face);
  }
  // The last face claims 1,999 bytes more than the table has. The padding keeps even that claim
  // inside the file, so no face is malformed.
  collection += many + std::string(2000, '\0');
  EXPECT_EQ(Read(collection), (Names{family.substr(0, 31)}));
}

TEST_F(FamilyNamesTest, ReadsEveryFaceOfACollectionAndTheNamesOfEach) {
  const auto read = ReadFile(
      testing::Collection({{WindowsFamily(L"Trio A")},
                           {WindowsFamily(L"Trio B")},
                           {WindowsFamily(L"Trio C"), WindowsFamily(L"Trio", 0x409, 16)}}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->names, (Names{L"Trio", L"Trio A", L"Trio B", L"Trio C"}));
  // Each face lists indexes into the sorted names: the third has "Trio" at 0 and "Trio C" at 3.
  EXPECT_EQ(read->faces, (std::vector<std::vector<std::uint32_t>>{{1}, {2}, {0, 3}}));
}

// The styles a face's own tables tell: only an upright face of the normal
// weight is regular; a face that tells nothing is not taken for one.
TEST_F(FamilyNamesTest, TellsWhetherEveryFaceIsUprightAndOfTheNormalWeight) {
  // Both fields are big-endian: a weight of 400 is 0x0190, stored as 0x01 at byte 4 and 0x90 at
  // byte 5.
  const auto os2 = [](std::uint32_t weight, std::uint32_t selection) {
    std::string table(78, '\0');
    table[4] = static_cast<char>(weight >> 8), table[5] = static_cast<char>(weight & 0xFF);
    table[62] = static_cast<char>(selection >> 8), table[63] = static_cast<char>(selection);
    return table;
  };
  const std::string head = [] {
    std::string bold(54, '\0');
    bold[45] = 1;  // macStyle: bold
    return bold;
  }();
  // A usable OS/2 table decides by its weight and its italic and oblique bits. When it is too
  // short to hold them, the header's style counts instead, as the last two cases show.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;  // a face's extra tables
    bool regular;
  } cases[] = {
      {"a header that tells no style", {}, true},
      {"a bold header", {{"head", head}}, false},
      {"regular weight", {{"OS/2", os2(400, 0x40)}}, true},
      {"weight 4 of the old scale", {{"OS/2", os2(4, 0)}}, true},
      {"bold", {{"OS/2", os2(700, 0x20)}}, false},
      {"light", {{"OS/2", os2(300, 0)}}, false},
      {"italic", {{"OS/2", os2(400, 0x01)}}, false},
      {"oblique", {{"OS/2", os2(400, 0x200)}}, false},
      {"an OS/2 table too short, and a bold header",
       {{"OS/2", std::string(20, '\0')}, {"head", head}},
       false},
      {"an OS/2 table too short, and a header that tells no style",
       {{"OS/2", std::string(20, '\0')}},
       true},
  };
  for (const auto& c : cases) {
    const auto read =
        ReadFile(testing::FaceWith(testing::NameTable({WindowsFamily(L"Styled")}), c.tables));
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->everyFaceRegular, c.regular) << c.what;
  }
}

// Each is no font of tables that can be trusted: nothing is read.
TEST_F(FamilyNamesTest, ReadsNothingOfAMalformedFile) {
  const std::string good = testing::Font({WindowsFamily(L"Good")});
  std::string tablePastTheEnd = good;
  // Skips the 12-byte file header and the first 16-byte table entry. Byte 8 of the second entry is
  // the highest of its offset, so the table lands some two billion bytes in.
  tablePastTheEnd[12 + 16 + 8] = '\x7F';  // the name table's offset
  std::string lyingCount = good;
  lyingCount[4] = '\x7F';  // 32,000 tables
  std::string namesPastTheTable = good;
  // Skips the header, two table entries, the 54-byte table before the names and the name table's
  // own header. Byte 11 is the low byte of the string offset: 127 lies far beyond the 8 bytes of
  // "Good".
  namesPastTheTable[12 + 32 + 54 + 6 + 11] = '\x7F';  // the first record's offset
  std::string collectionAtItself = testing::Collection({{WindowsFamily(L"Good")}});
  // With a single face its directory is at 16, so clearing the low byte makes the offset 0, the
  // collection's own header. A reader that followed it as another collection would never finish.
  collectionAtItself[15] = '\0';  // the face's offset: 0
  std::string collectionPastItsEnd = testing::Collection({{WindowsFamily(L"Good")}});
  collectionPastItsEnd[12] = '\x7F';
  std::string lyingFaces = testing::Collection({{WindowsFamily(L"Good")}});
  lyingFaces[8] = '\x7F';  // two billion faces
  const std::pair<const char*, std::string> table[] = {
      {"empty", ""},
      {"text", "This text only carries a font's extension."},
      {"truncated", good.substr(0, 40)},
      {"table past the end", tablePastTheEnd},
      {"a count of tables that lies", lyingCount},
      {"names past their table", namesPastTheTable},
      {"a collection pointing at itself", collectionAtItself},
      {"a collection pointing past its end", collectionPastItsEnd},
      {"a count of faces that lies", lyingFaces},
      {"no family name", testing::Font({{3, 1, 0x409, 4, testing::Utf16BigEndian(L"Full")}})},
  };
  for (const auto& [what, bytes] : table) EXPECT_EQ(Read(bytes), std::nullopt) << what;
  EXPECT_EQ(Read(good), (Names{L"Good"})) << "and the good one is read";
}

}  // namespace
}  // namespace mivora
