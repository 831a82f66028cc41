#include "fonts/names_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/memory/background_work_memory.h"
#include "common/memory/platform_memory.h"
#include "support/sfnt_builder.h"

namespace mivora {
namespace {

using Names = std::vector<std::wstring>;

class NamesAheadTest : public ::testing::Test {
 protected:
  std::wstring Font(const std::wstring& name) {
    const std::wstring path = L"C:\\f\\" + name + L".ttf";
    platform.files.AddFile(path, testing::Font({testing::WindowsFamily(name)}));
    return path;
  }
  // What a take gave: the names, "unreadable" when read and none, "not read".
  static std::wstring Taken(const std::optional<FamilyNames>& taken) {
    if (!taken) return L"not read";
    if (!*taken) return L"unreadable";
    std::wstring names;
    for (const std::wstring& name : (*taken)->names) names += (names.empty() ? L"" : L",") + name;
    return names;
  }

  PlatformMemory platform;
  BackgroundWorkMemory worker{platform.events};
  NamesAhead ahead{platform.files, platform.codePages, worker};
};

TEST_F(NamesAheadTest, GivesEachFilesNamesInItsTurnAndPassesOverTheFilesTakenOtherwise) {
  const std::wstring a = Font(L"A"), b = Font(L"B"), c = Font(L"C");
  ahead.ExpectNext({L"C:\\f\\folder.ttf", L"C:\\f\\z"});
  // A folder's files come in its place.
  ahead.ExpectNext({a, b, c, L"C:\\f\\gone.ttf"}, L"C:\\f\\folder.ttf");
  EXPECT_EQ(Taken(ahead.Take(a)), L"not read") << "nothing read yet: the run reads it";
  worker.RunPending();
  EXPECT_EQ(Taken(ahead.Take(c)), L"C") << "b was registered without its names";
  EXPECT_EQ(Taken(ahead.Take(b)), L"not read") << "passed over";
  EXPECT_EQ(Taken(ahead.Take(L"C:\\f\\gone.ttf")), L"unreadable");
  EXPECT_EQ(Taken(ahead.Take(L"C:\\f\\never told.ttf")), L"not read");
  EXPECT_EQ(platform.files.OpenFiles(), 0);
}

// The run asks before it would wait: a file told and not read yet is behind,
// one read or never told is not.
TEST_F(NamesAheadTest, TellsWhetherAFilesNamesAreBehindItsTurn) {
  const std::wstring a = Font(L"A"), b = Font(L"B");
  ahead.ExpectNext({a, b});
  EXPECT_TRUE(ahead.Behind(a));
  EXPECT_TRUE(ahead.Behind(b));
  worker.RunPending();
  EXPECT_FALSE(ahead.Behind(a));
  EXPECT_FALSE(ahead.Behind(L"C:\\f\\never told.ttf"));
  EXPECT_EQ(Taken(ahead.Take(a)), L"A");
  EXPECT_EQ(Taken(ahead.Take(b)), L"B");
}

TEST_F(NamesAheadTest, ReadsAtMostSoFarAheadAndGoesOnAsTheRunTakes) {
  std::vector<std::wstring> paths;
  for (std::size_t n = 0; n < NamesAhead::kMostAhead + 10; ++n) {
    paths.push_back(Font(L"F" + std::to_wstring(n)));
  }
  ahead.ExpectNext(paths);
  worker.RunPending();
  EXPECT_EQ(Taken(ahead.Take(paths[0])), L"F0");
  EXPECT_TRUE(worker.Running()) << "taking one starts the worker again";
  worker.RunPending();
  for (std::size_t n = 1; n <= NamesAhead::kMostAhead; ++n) {
    ASSERT_EQ(Taken(ahead.Take(paths[n])), L"F" + std::to_wstring(n)) << n;
  }
  EXPECT_EQ(Taken(ahead.Take(paths[NamesAhead::kMostAhead + 1])), L"not read");
}

TEST_F(NamesAheadTest, AfterTheRunNothingIsReadAndNothingStaysOpen) {
  const std::wstring a = Font(L"A"), b = Font(L"B");
  ahead.ExpectNext({a, b});
  ahead.Forget();
  worker.RunPending();
  EXPECT_EQ(Taken(ahead.Take(a)), L"not read");
  EXPECT_EQ(platform.files.OpenFiles(), 0);
}

// A worker thread of its own, whose reads the test holds up.
class ThreadWork final : public BackgroundWork {
 public:
  ~ThreadWork() override {
    for (std::thread& thread : threads_) thread.join();
  }
  void Start(std::function<void()> work) override { threads_.emplace_back(std::move(work)); }
  bool Running() override { return false; }
  void WaitUntilDone() override {}

 private:
  std::vector<std::thread> threads_;
};

// Its Decode, which the reader asks for a name in a code page, waits until
// the test allows one more.
class HeldCodePages final : public CodePages {
 public:
  std::optional<std::wstring> Decode(unsigned, std::string_view bytes) const override {
    std::unique_lock<std::mutex> held(lock_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(held, [&] { return decoded_ < allowed_; });
    --waiting_;
    ++decoded_;
    std::wstring text;
    for (char c : bytes) {
      if (c != 0) text.push_back(static_cast<wchar_t>(c));
    }
    return text;
  }
  void Allow() {
    std::lock_guard<std::mutex> held(lock_);
    ++allowed_;
    changed_.notify_all();
  }
  void WaitUntilAsked() const {
    std::unique_lock<std::mutex> held(lock_);
    changed_.wait(held, [&] { return waiting_ > 0; });
  }

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  mutable int waiting_ = 0;
  mutable int decoded_ = 0;
  int allowed_ = 0;
};

// The run waits for the read under way of the file whose turn it is, and a
// read that ends after the run has ended is let go, its file closed.
TEST(NamesAheadThreadTest, TheRunWaitsForTheReadUnderWayOfItsFileAndAReadAfterTheEndIsLetGo) {
  PlatformMemory platform;
  const std::wstring a = L"C:\\f\\A.ttf", b = L"C:\\f\\B.ttf";
  // Family names in Shift-JIS: the code pages decode each once.
  platform.files.AddFile(a, testing::Font({{3, 2, 0x411, 1, "A"}}));
  platform.files.AddFile(b, testing::Font({{3, 2, 0x411, 1, "B"}}));
  HeldCodePages codePages;
  std::optional<FamilyNames> takenA, takenB;
  {
    ThreadWork worker;
    NamesAhead ahead(platform.files, codePages, worker);
    ahead.ExpectNext({a, b});
    codePages.WaitUntilAsked();  // the worker reads a now
    std::thread allow([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      codePages.Allow();
    });
    takenA = ahead.Take(a);
    allow.join();
    codePages.WaitUntilAsked();  // and b
    ahead.Forget();
    codePages.Allow();
    takenB = ahead.Take(b);
  }
  ASSERT_TRUE(takenA && *takenA);
  EXPECT_EQ((*takenA)->names, (Names{L"A"}));
  EXPECT_FALSE(takenB) << "the run had ended";
  EXPECT_EQ(platform.files.OpenFiles(), 0);
}

#if MIVORA_THREAD_CHECKS
// The run's calls come from the thread that made the reader: a debug build
// stops at a call from any other.
TEST(NamesAheadThreadDeathTest, ACallFromAnotherThreadStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PlatformMemory platform;
  BackgroundWorkMemory worker{platform.events};
  NamesAhead ahead(platform.files, platform.codePages, worker);
  EXPECT_DEATH(std::thread([&] { ahead.Take(L"C:\\f\\A.ttf"); }).join(), "OnMakersThread");
}
#endif

}  // namespace
}  // namespace mivora
