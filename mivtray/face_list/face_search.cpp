/*
 * Brings names and search text to one folded form, keeps a folded row beside each listed face, and
 * finds rows by the start or inside of that form. Rows stay at fixed places while a separate order
 * maps row numbers to them, so inserting, sorting and removing move only place numbers. Each
 * insert, reorder and removal raises a change count, by which typing to find knows whether a
 * search that failed is worth repeating. Searches by row expect text already folded; only typing
 * to find folds its own.
 */
#include "mivtray/face_list/face_search.h"

#include <algorithm>

#include "common/text_case.h"

namespace mivora {

namespace {

// The full-width katakana of the half-width ones U+FF66 to U+FF9D, in order.
constexpr std::wstring_view kFullWidthKatakana =
    L"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    L"ヤユヨラリルレロワン";

constexpr wchar_t kVoicedMark = 0xFF9E;      // ﾞ
constexpr wchar_t kSemiVoicedMark = 0xFF9F;  // ﾟ

// In Unicode each of these letters is followed by its voiced and semi-voiced forms, so the plain
// ones are three apart: ハ, バ, パ, then ヒ.
bool TakesSemiVoicedMark(wchar_t kana) {
  return kana >= L'ハ' && kana <= L'ホ' && (kana - L'ハ') % 3 == 0;
}

// カ to チ every other letter, ツ テ ト, and the ハ row.
bool TakesVoicedMark(wchar_t kana) {
  // The small ッ after ヂ breaks the step of two, so ツ, テ and ト are named one by one.
  return (kana >= L'カ' && kana <= L'チ' && (kana - L'カ') % 2 == 0) || kana == L'ツ' ||
         kana == L'テ' || kana == L'ト' || TakesSemiVoicedMark(kana);
}

// Half-width and full-width forms folded to one, and kana to katakana.
wchar_t FoldedWidthAndKana(wchar_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<wchar_t>(c - 0xFF01 + 0x21);  // ＡＢ！
  if (c == 0x3000) return L' ';
  // The table has 56 letters for U+FF66 to U+FF9D; the two sound marks after them lie outside it
  // and are joined in FoldedForSearch.
  if (c >= 0xFF66 && c <= 0xFF9D) return kFullWidthKatakana[c - 0xFF66];
  if (c == 0xFF61) return L'。';
  if (c == 0xFF62) return L'「';
  if (c == 0xFF63) return L'」';
  if (c == 0xFF64) return L'、';
  if (c == 0xFF65) return L'・';
  if (c >= 0x3041 && c <= 0x3096) return static_cast<wchar_t>(c + 0x60);  // ぁ … ゖ
  if (c == 0x309D || c == 0x309E) return static_cast<wchar_t>(c + 0x60);  // ゝゞ
  return c;
}

}  // namespace

// The last folded letter is already full-width katakana when a mark arrives, so half-width ﾊ with
// ﾟ, and は with a combining mark, both end as パ. A mark that its predecessor cannot take, or that
// comes first, stays a character of its own.
std::wstring FoldedForSearch(std::wstring_view text) {
  std::wstring folded;
  folded.reserve(text.size());
  for (wchar_t c : text) {
    if (!folded.empty() && (c == kVoicedMark || c == L'゛' || c == 0x3099)) {
      wchar_t& kana = folded.back();
      if (kana == L'ウ') {
        // ヴ does not directly follow ウ in Unicode, so adding one would give the wrong letter.
        kana = L'ヴ';
        continue;
      }
      if (TakesVoicedMark(kana)) {
        ++kana;
        continue;
      }
    }
    if (!folded.empty() && (c == kSemiVoicedMark || c == L'゜' || c == 0x309A) &&
        TakesSemiVoicedMark(folded.back())) {
      folded.back() = static_cast<wchar_t>(folded.back() + 2);
      continue;
    }
    folded.push_back(FoldedWidthAndKana(c));
  }
  return FoldedName(std::move(folded));
}

RowsBeside::Row RowsBeside::RowOf(const ListedFace& face, RowKey key) {
  // The family's length is counted in folded text, since joined marks can make that shorter than
  // the face's name.
  Row row{face.style, FoldedForSearch(face.Text()), 0, key};
  // Folding never joins letters across the blank before a style's name.
  row.familyLength = face.NamesItsStyle() ? FoldedForSearch(face.face).size() : row.folded.size();
  return row;
}

// The result holds views into the row's folded text, so the row must outlive it and stay unchanged
// meanwhile.
RowsBeside::NameOrder RowsBeside::NameOrderOf(const Row& row) {
  std::wstring_view family(row.folded.data(), row.familyLength);
  const bool vertical = family.starts_with(L'@');
  if (vertical) family.remove_prefix(1);
  const bool regular = !row.style || IsRegularStyle(*row.style);
  const std::wstring_view style = row.familyLength < row.folded.size()
                                      ? std::wstring_view(row.folded).substr(row.familyLength + 1)
                                      : std::wstring_view();
  // Regular styles all give weight 0 and no italic, whatever their own weight.
  return {
      family, vertical, !regular, regular ? 0 : row.style->weight, !regular && row.style->italic,
      style,  row.key};
}

RowKey RowsBeside::InsertAt(int row, const ListedFace& face) {
  if (listed_.empty()) listed_.push_back(false);  // no row has the number 0
  // Keys start at 1 and are never given twice, as listed_ only grows; a larger key therefore means
  // a later row.
  const RowKey key = listed_.size();
  listed_.push_back(true);
  std::uint32_t place = static_cast<std::uint32_t>(places_.size());
  if (free_.empty()) {
    places_.push_back(RowOf(face, key));
  } else {
    // A removed row's place is used again, but with a new key: after three rows and the removal of
    // the second, the next row gets place 1 and key 4.
    place = free_.back();
    free_.pop_back();
    places_[place] = RowOf(face, key);
  }
  order_.insert(order_.begin() + std::clamp(row, 0, Count()), place);
  ++changes_;
  return key;
}

// The binary search needs the rows to be in name order already.
int RowsBeside::PlaceByName(const ListedFace& face) const {
  // The new row comes after every row alike: it is the newest.
  const Row added = RowOf(face, listed_.size() + 1);
  const NameOrder order = NameOrderOf(added);
  const auto after = std::upper_bound(order_.begin(), order_.end(), order,
                                      [&](const NameOrder& wanted, std::uint32_t place) {
                                        return wanted < NameOrderOf(places_[place]);
                                      });
  return static_cast<int>(after - order_.begin());
}

// Entry i is the present number of the row that belongs at i, the form Reorder takes.
std::vector<int> RowsBeside::OrderByName() const {
  std::vector<int> rows(order_.size());
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  std::vector<NameOrder> keys;
  keys.reserve(rows.size());
  for (const std::uint32_t place : order_) keys.push_back(NameOrderOf(places_[place]));
  std::sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  return rows;
}

std::vector<int> RowsBeside::OrderByLoad() const {
  std::vector<int> rows(order_.size());
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
  std::sort(rows.begin(), rows.end(), [&](int a, int b) { return Key(a) < Key(b); });
  return rows;
}

// The order must name each present row exactly once: {2, 0, 1} puts row 2 first. Rows keep their
// keys and places.
void RowsBeside::Reorder(const std::vector<int>& order) {
  std::vector<std::uint32_t> places;
  places.reserve(order.size());
  for (const int row : order) places.push_back(order_.at(static_cast<std::size_t>(row)));
  order_ = std::move(places);
  ++changes_;
}

void RowsBeside::RemoveAt(int row) {
  if (row < 0 || row >= Count()) return;
  const std::uint32_t place = order_[static_cast<std::size_t>(row)];
  // The key has to be read before the next line clears the row that holds it.
  listed_[places_[place].key] = false;
  places_[place] = Row{};
  free_.push_back(place);
  order_.erase(order_.begin() + row);
  ++changes_;
}

int RowsBeside::NewestRow() const {
  int newest = -1;
  for (int row = 0; row < Count(); ++row) {
    if (newest < 0 || Key(row) > Key(newest)) newest = row;
  }
  return newest;
}

// The search begins with the given row itself, so a row that still fits a growing prefix stays the
// one found.
std::optional<int> RowsBeside::StartingWith(int from, std::wstring_view folded) const {
  const int count = Count();
  if (count == 0 || folded.empty()) return std::nullopt;
  if (from < 0 || from >= count) from = 0;
  for (int step = 0; step < count; ++step) {
    const int row = (from + step) % count;
    if (std::wstring_view(At(row).folded).starts_with(folded)) return row;
  }
  return std::nullopt;
}

std::optional<int> RowsBeside::Containing(int from, std::wstring_view folded,
                                          bool backwards) const {
  const int count = Count();
  if (count == 0 || folded.empty()) return std::nullopt;
  // Without a valid start, the first row looked at is the last one going backwards and row 0 going
  // forwards.
  if (from < 0 || from >= count) from = backwards ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    // The start row comes last, after a full round. With 5 rows, from 1, the third step backwards
    // is (1 - 3 + 5) % 5 = 3.
    const int row = backwards ? (from - step % count + count) % count : (from + step) % count;
    if (At(row).folded.find(folded) != std::wstring::npos) return row;
  }
  return std::nullopt;
}

std::vector<int> RowsBeside::EveryContaining(std::wstring_view folded) const {
  std::vector<int> rows;
  // An empty text would be found in every name, so it is answered here with no rows.
  if (folded.empty()) return rows;
  for (int row = 0; row < Count(); ++row) {
    if (At(row).folded.find(folded) != std::wstring::npos) rows.push_back(row);
  }
  return rows;
}

int RowsBeside::CountContaining(std::wstring_view folded) const {
  if (folded.empty()) return 0;
  int count = 0;
  for (const std::uint32_t place : order_) {
    if (places_[place].folded.find(folded) != std::wstring::npos) ++count;
  }
  return count;
}

std::wstring_view TypedPrefix::Type(std::wstring_view characters, std::uint32_t time) {
  // Unsigned: a clock that wrapped round still gives the time between.
  began_ = prefix_.empty() || time - last_ > kPauseMilliseconds;
  if (began_) prefix_.clear();
  last_ = time;
  // Characters past the longest prefix are dropped, yet the time above is still noted, so
  // continued typing does not begin a new prefix.
  prefix_.append(characters.substr(0, kLongestPrefix - std::min(prefix_.size(), kLongestPrefix)));
  return prefix_;
}

std::optional<int> TypeToFind::Type(std::wstring_view characters, std::uint32_t time,
                                    const RowsBeside& rows, int current) {
  const std::wstring_view prefix = prefix_.Type(characters, time);
  if (prefix_.Began()) failed_.reset();
  // Once a prefix has failed, further characters find nothing without a search, until a pause
  // begins a new prefix or the rows change.
  if (failed_ && *failed_ == rows.Changes()) return std::nullopt;
  const auto search = [&](std::size_t length) {
    return rows.StartingWith(current, FoldedForSearch(prefix.substr(0, length)));
  };
  std::optional<int> found = search(prefix.size());
  if (found) return found;
  failed_ = rows.Changes();
  // The longest part that some row begins with, of those these characters
  // made; none when not even their first one found a row.
  std::size_t matched = prefix.size() - std::min(characters.size(), prefix.size());
  std::size_t unmatched = prefix.size();
  // Halves the gap between a length taken as matching and one that failed. If "arixxxxx" arrives
  // at once and only "ari" begins a row, lengths 4, 2 and 3 are tried and the row for 3 is
  // returned. A single new character leaves no gap to search.
  while (unmatched - matched > 1) {
    const std::size_t middle = matched + (unmatched - matched) / 2;
    if (std::optional<int> row = search(middle)) {
      matched = middle;
      found = row;
    } else {
      unmatched = middle;
    }
  }
  return found;
}

}  // namespace mivora
