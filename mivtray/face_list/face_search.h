#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/face_list.h"

namespace mivora {

// A face name as the face list's search compares it: letters of either case,
// full-width and half-width forms, and hiragana and katakana count as the same
// (half-width katakana with their sound marks as the one full-width letter).
std::wstring FoldedForSearch(std::wstring_view text);

// What the face list keeps beside its rows: each row's style, and its name
// in the folded form that the searches compare, folded once, when the row is
// appended. A row's data stays where it was put, and the rows' order is a
// list of those places, so that taking rows out moves only small numbers,
// however many rows there are.
class RowsBeside {
 public:
  // The row's number (RowKey).
  RowKey Append(const ListedFace& face) { return InsertAt(Count(), face); }
  RowKey InsertAt(int row, const ListedFace& face);
  void RemoveAt(int row);

  // Rows by name: by their family's name folded as the searches fold it, a
  // family's vertical rows after its own, its regular row first and its
  // styles after it by weight, slant and name; rows alike in load order.
  // Where a row of the face goes among rows in that order.
  int PlaceByName(const ListedFace& face) const;
  // The rows in name order, or in load order, as the rows they are now.
  std::vector<int> OrderByName() const;
  std::vector<int> OrderByLoad() const;
  // Puts the rows in the order given (OrderByName, OrderByLoad).
  void Reorder(const std::vector<int>& order);
  int Count() const { return static_cast<int>(order_.size()); }
  const std::optional<FaceStyle>& Style(int row) const { return At(row).style; }
  RowKey Key(int row) const { return At(row).key; }
  bool Holds(RowKey key) const { return key > 0 && key < listed_.size() && listed_[key]; }
  RowKey LastAppended() const { return listed_.empty() ? 0 : listed_.size() - 1; }
  // Where the row appended last of those listed shows; -1 with none.
  int NewestRow() const;
  // Counts every append and removal: a search's answer holds while it stays.
  std::uint64_t Changes() const { return changes_; }

  // The first row, from row `from` on and round from the top, whose name
  // begins with the text (folded already); none when no row does.
  std::optional<int> StartingWith(int from, std::wstring_view folded) const;
  // The next row after `from` (the one before it, backwards), round past the
  // end, whose name holds the text (folded already) anywhere; `from` itself
  // last. None when no row does.
  std::optional<int> Containing(int from, std::wstring_view folded, bool backwards) const;
  // How many rows' names hold the text (folded already).
  int CountContaining(std::wstring_view folded) const;
  // Every row whose name holds the text (folded already), in order.
  std::vector<int> EveryContaining(std::wstring_view folded) const;

 private:
  struct Row {
    std::optional<FaceStyle> style;
    std::wstring folded;
    std::size_t familyLength = 0;  // the folded face's part of folded
    RowKey key = 0;
  };
  // What rows by name are ordered by.
  struct NameOrder {
    std::wstring_view family;
    bool vertical;
    bool notRegular;
    int weight;
    bool italic;
    std::wstring_view style;
    RowKey key;
    auto operator<=>(const NameOrder&) const = default;
  };
  static NameOrder NameOrderOf(const Row& row);
  static Row RowOf(const ListedFace& face, RowKey key);
  const Row& At(int row) const { return places_[order_.at(static_cast<std::size_t>(row))]; }

  std::vector<Row> places_;
  std::vector<std::uint32_t> order_;  // the place of each row, in row order
  std::vector<std::uint32_t> free_;   // places of rows taken out, to be used again
  std::vector<bool> listed_;          // by key: whether that row is listed now
  std::uint64_t changes_ = 0;
};

// The characters typed on the face list that form one prefix: each within a
// second of the one before it; a longer pause starts a new prefix. Characters
// beyond the longest prefix, longer than any row's name, are dropped.
class TypedPrefix {
 public:
  static constexpr std::uint32_t kPauseMilliseconds = 1000;
  static constexpr std::size_t kLongestPrefix = 64;

  // Characters typed together at the time (milliseconds, as the system's
  // clock counts them, wrapping round); the prefix they are part of.
  std::wstring_view Type(std::wstring_view characters, std::uint32_t time);
  // Whether the last Type began a new prefix.
  bool Began() const { return began_; }

 private:
  std::wstring prefix_;
  std::uint32_t last_ = 0;
  bool began_ = false;
};

// Finding a face by typing its name's beginning, at bounded cost. A search
// looks through all rows, round from the current one: once no row begins with
// the prefix, none begins with a longer one either, so that no search is made
// until the rows change or a new prefix begins. Characters that came together
// choose the row that typing them one at a time would have chosen: the row of
// the longest part of the prefix that some row begins with (found by halving,
// a few searches for any number of characters).
class TypeToFind {
 public:
  // The row that the prefix chooses from the current row on, after the
  // characters typed at the time; none when it chooses none.
  std::optional<int> Type(std::wstring_view characters, std::uint32_t time, const RowsBeside& rows,
                          int current);

 private:
  TypedPrefix prefix_;
  // No row began with the prefix over the rows as they were (RowsBeside::Changes).
  std::optional<std::uint64_t> failed_;
};

}  // namespace mivora
