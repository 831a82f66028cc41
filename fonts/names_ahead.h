#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/background_work.h"
#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/thread_checker.h"
#include "fonts/family_names.h"

namespace mivora {

// Reads the family names of the files that a run registers next, in their
// order, on a worker ahead of the registration: file work only, each file
// closed once read, never more than kMostAhead files read and not yet taken.
// The run takes each file's names in its turn; what the worker has not read
// by then the run reads itself. The worker's results wait under a lock of
// their own, which both sides hold only briefly; a read of the worker that
// outlives the reader ends by itself, its result unused.
class NamesAhead {
 public:
  static constexpr std::size_t kMostAhead = 512;

  // The worker is the reader's alone: it waits for nothing else. (Under Wine
  // a second worker beside it made the loads slower: the opens of both and
  // the registrations wait for the one Wine server.)
  NamesAhead(FileSystem& files, const CodePages& codePages, BackgroundWork& worker);
  NamesAhead(const NamesAhead&) = delete;
  NamesAhead& operator=(const NamesAhead&) = delete;
  ~NamesAhead();

  // The files that come next, in order, before any told before and not taken
  // yet; instead of `replaced`, when that was told and comes first (a folder
  // before its files).
  void ExpectNext(std::vector<std::wstring> paths, const std::wstring& replaced = {});
  // The names of the file whose turn it is, once read (waiting for a read under
  // way); none when it was not told or not read yet: it is not read ahead any
  // more then. The files told before it are passed over.
  std::optional<FamilyNames> Take(const std::wstring& path);
  // Whether the file's names are not read yet, while it was told and its
  // turn comes: a Take of it now would wait for its read, or read it itself.
  bool Behind(const std::wstring& path);
  // Nothing more to read: the run has ended.
  void Forget();

 private:
  struct Shared;
  static void Work(const std::shared_ptr<Shared>& shared);
  void StartWorker();

  std::shared_ptr<Shared> shared_;
  BackgroundWork& worker_;
  // Every call but the worker's own comes from the thread that made it.
  [[no_unique_address]] ThreadChecker thread_;
};

}  // namespace mivora
