#pragma once

#include <cstddef>

namespace mivora {

// How many files the next batch of a run registers before its one read of the
// face names. The read has a cost of its own that grows with the font table
// and that no batch size can lower (a fixed cost per batch: judged by it, the
// batches would shrink as the table grows, until every file paid a whole
// read); the rest of a batch (the registrations, the first read's look at
// each new face, the rows) grows with its files. So the fixed part is
// estimated apart, as the cheapest read per face in the table seen in the run
// times the faces now, and the next batch takes as many files as fit the time
// between rows that is aimed at beside it, growing at most fourfold from one
// batch to the next. When the read alone takes that time, rows cannot come
// more often: the batches take the most files, for the fewest reads.
class BatchSizing {
 public:
  static constexpr std::size_t kFirst = 32;
  static constexpr double kRowsEveryMilliseconds = 200;

  explicit BatchSizing(std::size_t largest);

  std::size_t Next() const { return next_; }
  // A batch of files registered and listed in milliseconds, of which read
  // went to reading the face names, faces many after it.
  void Went(std::size_t files, double milliseconds, double read, std::size_t faces);
  // A batch fell back to one file at a time: the next one is small again.
  void FellBack() { next_ = first_; }

 private:
  std::size_t largest_;
  std::size_t first_;
  std::size_t next_;
  double readPerFace_ = -1;  // the cheapest seen, in milliseconds
};

}  // namespace mivora
