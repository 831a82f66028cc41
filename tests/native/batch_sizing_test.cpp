#include "fonts/batch_sizing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mivora {
namespace {

// A load of one-face files on a table whose every read and walk costs 0.01 ms
// a face, each file 0.2 ms besides: as the table grows, so does the read, and
// the batches keep what fits beside it.
TEST(BatchSizingTest, GrowsFourfoldAndKeepsWhatFitsBesideTheReadAsTheTableGrows) {
  BatchSizing sizing(1024);
  EXPECT_EQ(sizing.Next(), 32u);
  std::size_t faces = 1000;
  std::vector<std::size_t> sizes;
  for (int batch = 0; batch < 8; ++batch) {
    const std::size_t files = sizing.Next();
    faces += files;
    sizing.Went(files, 0.01 * faces + 0.2 * files, 0.01 * faces);
    sizes.push_back(sizing.Next());
  }
  // 200 ms between rows: the read takes 10 ms of it at first, 60 ms at last.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{128, 512, 916, 870, 827, 785, 746, 709}));
}

// Reads that take most of the time aimed at, or all of it: the batches keep
// enough files that reading costs no more than registering, and never
// shrink to a few files that each pay a whole read; past the largest batch
// too, as the read of a table of 100,000 faces needs.
TEST(BatchSizingTest, ReadsThatTakeTheTimeBetweenRowsNeverShrinkTheBatches) {
  for (const auto& [read, least] : {std::pair{150.0, 750u}, {300.0, 1500u}, {3000.0, 15000u}}) {
    SCOPED_TRACE(read);
    BatchSizing sizing(1024);
    for (int batch = 0; batch < 12; ++batch) {
      const std::size_t files = sizing.Next();
      sizing.Went(files, read + 0.2 * static_cast<double>(files), read);
    }
    EXPECT_GE(sizing.Next(), least);
    EXPECT_LE(sizing.Next(), least + 1);
  }
}

TEST(BatchSizingTest, ASlowBatchIsFollowedByOneThatFitsAndAFallbackStartsSmall) {
  BatchSizing sizing(1024);
  sizing.Went(32, 32 * 5.0 + 1, 1);  // 5 ms a file
  EXPECT_EQ(sizing.Next(), 39u);
  sizing.Went(1, 0.1, -1);  // nothing registered, nothing read anew
  EXPECT_EQ(sizing.Next(), 4u);
  sizing.FellBack();
  EXPECT_EQ(sizing.Next(), 32u);
  EXPECT_EQ(BatchSizing(1).Next(), 1u);
}

}  // namespace
}  // namespace mivora
