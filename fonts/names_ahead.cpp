#include "fonts/names_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "fonts/family_names.h"

namespace mivora {

namespace {

// How far the run looks for the file whose turn it is: past the files that it
// took otherwise (a folder, a file it registered without its names).
constexpr std::size_t kLookedAt = 64;

}  // namespace

struct NamesAhead::Shared {
  enum class State : std::uint8_t { kWaiting, kReading, kRead };
  struct Entry {
    std::wstring path;
    std::uint64_t id;
    State state = State::kWaiting;
    bool forgotten = false;  // read now, and no longer wanted
    FamilyNames names;
  };

  Shared(FileSystem& files, const CodePages& codePages) : files(files), codePages(codePages) {}

  std::deque<Entry>::iterator Find(std::uint64_t id) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& entry) { return entry.id == id; });
  }
  // The file's entry among the first ones, where its turn may come; none
  // when it is not there.
  std::optional<std::deque<Entry>::iterator> FindTold(const std::wstring& path) {
    const auto looked =
        entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), kLookedAt));
    const auto found = std::find_if(entries.begin(), looked, [&](const Entry& entry) {
      return !entry.forgotten && entry.path == path;
    });
    if (found == looked) return std::nullopt;
    return found;
  }

  FileSystem& files;
  const CodePages& codePages;
  std::mutex lock;
  std::condition_variable read;
  std::deque<Entry> entries;  // in the run's order
  std::uint64_t nextId = 0;
  std::size_t waiting = 0;    // entries not read yet, nor under way
  std::size_t readAhead = 0;  // entries read and not taken
  bool working = false;       // the worker has work of the reader's
  bool taking = false;        // the reader waits for a read under way

  // Whether the worker is to start: called under the lock. Each lock taken
  // beside a busy worker may cost a round trip to the system under Wine, so
  // that the two sides take it as seldom as they can.
  bool StartsWorker() {
    if (working || readAhead >= kMostAhead || waiting == 0) return false;
    working = true;
    return true;
  }
  // Lets go of an entry the reader passes over or takes; the one after it.
  std::deque<Entry>::iterator Drop(std::deque<Entry>::iterator entry) {
    if (entry->state == State::kRead) --readAhead;
    if (entry->state == State::kWaiting) --waiting;
    return entries.erase(entry);
  }
};

NamesAhead::NamesAhead(FileSystem& files, const CodePages& codePages, BackgroundWork& worker)
    : shared_(std::make_shared<Shared>(files, codePages)), worker_(worker) {}

NamesAhead::~NamesAhead() { Forget(); }

void NamesAhead::ExpectNext(std::vector<std::wstring> paths, const std::wstring& replaced) {
  MIVORA_CHECK_THREAD(thread_);
  bool start = false;
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    auto& entries = shared_->entries;
    if (!replaced.empty() && !entries.empty() && entries.front().path == replaced &&
        entries.front().state != Shared::State::kReading) {
      shared_->Drop(entries.begin());
    }
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
      entries.push_front(
          {std::move(*path), shared_->nextId++, Shared::State::kWaiting, false, std::nullopt});
      ++shared_->waiting;
    }
    start = shared_->StartsWorker();
  }
  if (start) StartWorker();
}

std::optional<FamilyNames> NamesAhead::Take(const std::wstring& path) {
  MIVORA_CHECK_THREAD(thread_);
  std::optional<FamilyNames> taken;
  bool start = false;
  {
    std::unique_lock<std::mutex> held(shared_->lock);
    const auto found = shared_->FindTold(path);
    if (!found) return std::nullopt;
    const std::uint64_t id = (*found)->id;
    // The ones before it are passed over; one the worker reads now goes
    // once its read is done.
    for (auto at = shared_->entries.begin(); at->id != id;) {
      if (at->state == Shared::State::kReading) {
        at->forgotten = true;
        ++at;
      } else {
        at = shared_->Drop(at);
      }
    }
    // The entry waited for stays: the worker lets go only of entries passed
    // over or forgotten, and this one is neither.
    shared_->taking = true;
    shared_->read.wait(held, [&] { return shared_->Find(id)->state != Shared::State::kReading; });
    shared_->taking = false;
    const auto entry = shared_->Find(id);
    if (entry->state == Shared::State::kRead) taken = std::move(entry->names);
    shared_->Drop(entry);
    start = shared_->StartsWorker();
  }
  if (start) StartWorker();
  return taken;
}

bool NamesAhead::Behind(const std::wstring& path) {
  MIVORA_CHECK_THREAD(thread_);
  std::lock_guard<std::mutex> held(shared_->lock);
  const auto found = shared_->FindTold(path);
  return found && (*found)->state != Shared::State::kRead;
}

void NamesAhead::Forget() {
  MIVORA_CHECK_THREAD(thread_);
  std::lock_guard<std::mutex> held(shared_->lock);
  auto& entries = shared_->entries;
  // A read under way finishes on its own; its result goes with it.
  for (Shared::Entry& entry : entries) entry.forgotten = true;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const Shared::Entry& entry) {
                                 return entry.state != Shared::State::kReading;
                               }),
                entries.end());
  shared_->readAhead = 0;
  shared_->waiting = 0;
}

void NamesAhead::StartWorker() {
  worker_.Start([shared = shared_] { Work(shared); });
}

// On the worker: reads the waiting files in order, until none waits or
// enough are read ahead. One lock a file: the names of the last one are put
// in place as the next one is chosen.
void NamesAhead::Work(const std::shared_ptr<Shared>& shared) {
  std::optional<std::pair<std::uint64_t, FamilyNames>> done;
  for (;;) {
    std::wstring path;
    std::uint64_t id = 0;
    bool tell = false;
    bool last = false;
    {
      std::lock_guard<std::mutex> held(shared->lock);
      if (done) {
        const auto entry = shared->Find(done->first);
        if (entry->forgotten) {
          shared->entries.erase(entry);
        } else {
          entry->state = Shared::State::kRead;
          entry->names = std::move(done->second);
          ++shared->readAhead;
        }
        done.reset();
        tell = shared->taking;
      }
      const auto next = shared->waiting == 0 || shared->readAhead >= kMostAhead
                            ? shared->entries.end()
                            : std::find_if(shared->entries.begin(), shared->entries.end(),
                                           [](const Shared::Entry& entry) {
                                             return entry.state == Shared::State::kWaiting;
                                           });
      if (next == shared->entries.end()) {
        shared->working = false;
        last = true;
      } else {
        next->state = Shared::State::kReading;
        --shared->waiting;
        path = next->path;
        id = next->id;
      }
    }
    if (tell) shared->read.notify_all();
    if (last) return;
    done.emplace(id, ReadNamesOf(shared->files, shared->codePages, path));
  }
}

}  // namespace mivora
