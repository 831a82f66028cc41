#include "fonts/names_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>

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

  FileSystem& files;
  const CodePages& codePages;
  std::mutex lock;
  std::condition_variable read;
  std::deque<Entry> entries;  // in the run's order
  std::uint64_t nextId = 0;
  std::size_t readAhead = 0;  // entries read and not taken
  bool working = false;       // the worker has work of the reader's
};

NamesAhead::NamesAhead(FileSystem& files, const CodePages& codePages, BackgroundWork& worker)
    : shared_(std::make_shared<Shared>(files, codePages)), worker_(worker) {}

NamesAhead::~NamesAhead() { Forget(); }

void NamesAhead::ExpectNext(std::vector<std::wstring> paths, const std::wstring& replaced) {
  MIVORA_CHECK_THREAD(thread_);
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    auto& entries = shared_->entries;
    if (!replaced.empty() && !entries.empty() && entries.front().path == replaced &&
        entries.front().state != Shared::State::kReading) {
      if (entries.front().state == Shared::State::kRead) --shared_->readAhead;
      entries.pop_front();
    }
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
      entries.push_front(
          {std::move(*path), shared_->nextId++, Shared::State::kWaiting, false, std::nullopt});
    }
  }
  WakeWorker();
}

std::optional<FamilyNames> NamesAhead::Take(const std::wstring& path) {
  MIVORA_CHECK_THREAD(thread_);
  std::optional<FamilyNames> taken;
  {
    std::unique_lock<std::mutex> held(shared_->lock);
    auto& entries = shared_->entries;
    const std::size_t looked = std::min(entries.size(), kLookedAt);
    const auto found = std::find_if(
        entries.begin(), entries.begin() + looked,
        [&](const Shared::Entry& entry) { return !entry.forgotten && entry.path == path; });
    if (found == entries.begin() + looked) return std::nullopt;
    const std::uint64_t id = found->id;
    // The ones before it are passed over; one the worker reads now goes
    // once its read is done.
    auto at = entries.begin();
    while (at->id != id) {
      if (at->state == Shared::State::kReading) {
        at->forgotten = true;
        ++at;
        continue;
      }
      if (at->state == Shared::State::kRead) --shared_->readAhead;
      at = entries.erase(at);
    }
    // The entry waited for stays: the worker lets go only of entries passed
    // over or forgotten, and this one is neither.
    shared_->read.wait(held, [&] { return shared_->Find(id)->state != Shared::State::kReading; });
    const auto entry = shared_->Find(id);
    if (entry->state == Shared::State::kRead) {
      taken = std::move(entry->names);
      --shared_->readAhead;
    }
    entries.erase(entry);
  }
  WakeWorker();
  return taken;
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
}

void NamesAhead::WakeWorker() {
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    if (shared_->working || shared_->readAhead >= kMostAhead) return;
    const bool waiting =
        std::any_of(shared_->entries.begin(), shared_->entries.end(),
                    [](const auto& entry) { return entry.state == Shared::State::kWaiting; });
    if (!waiting) return;
    shared_->working = true;
  }
  worker_.Start([shared = shared_] { Work(shared); });
}

// On the worker: reads the waiting files in order, until none waits or
// enough are read ahead.
void NamesAhead::Work(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    std::wstring path;
    std::uint64_t id = 0;
    {
      std::lock_guard<std::mutex> held(shared->lock);
      const auto next = std::find_if(
          shared->entries.begin(), shared->entries.end(),
          [](const Shared::Entry& entry) { return entry.state == Shared::State::kWaiting; });
      if (next == shared->entries.end() || shared->readAhead >= kMostAhead) {
        shared->working = false;
        return;
      }
      next->state = Shared::State::kReading;
      path = next->path;
      id = next->id;
    }
    FamilyNames names = ReadNamesOf(shared->files, shared->codePages, path);
    {
      std::lock_guard<std::mutex> held(shared->lock);
      const auto entry = shared->Find(id);
      if (entry->forgotten) {
        shared->entries.erase(entry);
      } else {
        entry->state = Shared::State::kRead;
        entry->names = std::move(names);
        ++shared->readAhead;
      }
    }
    shared->read.notify_all();
  }
}

}  // namespace mivora
