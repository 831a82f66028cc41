#include "fonts/batch_sizing.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivora {
namespace {

// A load of one-face files on a table whose every read costs 0.01 ms a face,
// each file 0.2 ms besides: as the table grows, so does the read, and the
// batches keep what fits beside it.
TEST(BatchSizingTest, GrowsFourfoldAndKeepsWhatFitsBesideTheReadAsTheTableGrows) {
  BatchSizing sizing(1024);
  EXPECT_EQ(sizing.Next(), 32u);
  std::size_t faces = 1000;
  std::vector<std::size_t> sizes;
  for (int batch = 0; batch < 8; ++batch) {
    const std::size_t files = sizing.Next();
    faces += files;
    sizing.Went(files, 0.01 * faces + 0.2 * files, 0.01 * faces, faces);
    sizes.push_back(sizing.Next());
  }
  // 200 ms between rows: the read takes 10 ms of it at first, 60 ms at last,
  // and each file 0.2 ms of the rest.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{128, 512, 916, 870, 827, 785, 746, 709}));
}

// A read that takes longer than the time aimed at between rows: no batch
// size brings rows more often, so the batches take the most files.
TEST(BatchSizingTest, AReadLongerThanTheTimeBetweenRowsNeverShrinksTheBatches) {
  BatchSizing sizing(1024);
  std::size_t faces = 30000;
  for (int batch = 0; batch < 6; ++batch) {
    const std::size_t files = sizing.Next();
    faces += files;
    sizing.Went(files, 300 + 0.2 * files, 300, faces);
  }
  EXPECT_EQ(sizing.Next(), 1024u);
}

TEST(BatchSizingTest, ASlowBatchIsFollowedByOneThatFitsAndAFallbackStartsSmall) {
  BatchSizing sizing(1024);
  sizing.Went(32, 32 * 5.0, 1, 1000);  // 5 ms a file
  EXPECT_LE(sizing.Next(), 40u);
  EXPECT_GE(sizing.Next(), 35u);
  sizing.Went(1, 0.1, -1, 1000);  // nothing registered, no read measured
  EXPECT_EQ(sizing.Next(), 4u);
  sizing.FellBack();
  EXPECT_EQ(sizing.Next(), 32u);
  EXPECT_EQ(BatchSizing(1).Next(), 1u);
}

}  // namespace
}  // namespace mivora
