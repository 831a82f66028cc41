#pragma once

#include <cstddef>

namespace mivora {

// How many files the next batch of a run registers before its one read of the
// face names. Reading the face names, and walking them for the new ones, has
// a cost that the font table's size decides, not the batch's: judged by it,
// the batches would shrink as the table grows, until every file paid a whole
// read. So the two parts of a batch's time are measured apart: the reads and
// the walk, and the rest, which grows with its files. The next batch takes as
// many files as fit the time aimed at between rows beside the reads, but never
// so few that the reads cost more than the files' own work, also past the
// largest batch once the table is so large that its read costs more than that
// batch's adds; it grows at most fourfold from one batch to the next.
class BatchSizing {
 public:
  static constexpr std::size_t kFirst = 32;
  static constexpr double kRowsEveryMilliseconds = 200;

  explicit BatchSizing(std::size_t largest);

  std::size_t Next() const { return next_; }
  // A batch of files took the milliseconds from its first file to its last
  // row, of which tableMilliseconds went to reading and walking the face
  // names; -1 when it registered nothing, and read nothing new.
  void Went(std::size_t files, double milliseconds, double tableMilliseconds);
  // A batch fell back to one file at a time: the next one is small again.
  void FellBack() { next_ = first_; }

 private:
  std::size_t largest_;
  std::size_t first_;
  std::size_t next_;
};

}  // namespace mivora
