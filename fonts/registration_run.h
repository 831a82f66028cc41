#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/platform.h"
#include "common/truth.h"
#include "fonts/batch_sizing.h"
#include "fonts/installed_fonts.h"
#include "fonts/named_faces.h"
#include "fonts/names_ahead.h"
#include "fonts/registration.h"
#include "fonts/unlisted_registrations.h"

namespace mivora {

// The registrations of one run of the intake (a drop, the command line),
// made in batches: up to a batch size of files are registered between one
// read of the face names before and one after, with one change notice, and
// each new face is given to the file of the batch that made it appear. The
// rows, the reports and every result come out exactly as one file at a time
// gives them (NewFontsPicup), in the run's file order. A file whose names
// cannot be read, or that is named like a file in the Windows fonts folder,
// is registered alone. A new face goes to the one file whose own name tables
// name it (its names were read as the platform reads them), unless several
// files of the batch name it: files whose names meet, as a family's style
// files do, and every file whose names give a face there before the batch
// are watched: the styles of the faces their names give are read right
// before and right after each one's add, so that a new face goes to the file
// whose add made it appear, and a file that added no face gets the styles its
// add added, as one file at a time gets them. A batch is accounted for only
// when every face new after it is explained by exactly one of its files, each
// file that is not watched by a face of its own, and every face of every file
// shows under one of its names after it. Anything else (a face of another
// program, a file whose names the platform reads otherwise, a file changed
// since its names were read) and the batch is released and registered again
// one file at a time. The batch sizes follow BatchSizing (from 32 files,
// growing fast, as many as keep rows coming, more once the reads of a large
// table cost more than the batch's adds), and are small again after a
// fallback. With a largest batch of 1, every file is registered alone. The
// files' names may be read ahead, on a worker, when the run is told which
// files come next.
class RegistrationRun {
 public:
  static constexpr std::size_t kLargestBatch = 1024;

  struct Counts {
    int batches = 0;    // read once for several files, or for one with its names read
    int alone = 0;      // registered alone, by the file's kind or name
    int fallbacks = 0;  // batches registered again one file at a time
    Counts& operator+=(const Counts& other) {
      batches += other.batches;
      alone += other.alone;
      fallbacks += other.fallbacks;
      return *this;
    }
  };

  // ahead, if given, reads the names of the files the run is told of.
  RegistrationRun(Platform& platform, RegistrationWindow& window, UnlistedRegistrations& unlisted,
                  std::size_t largestBatch = kLargestBatch, NamesAhead* ahead = nullptr);
  RegistrationRun(const RegistrationRun&) = delete;
  RegistrationRun& operator=(const RegistrationRun&) = delete;
  // What is still read ahead is let go.
  ~RegistrationRun();

  // The font files the run registers next, in order (those of a folder in
  // place of the folder): their names are read ahead.
  void ExpectNext(std::vector<std::wstring> paths, const std::wstring& replaced = {}) {
    if (ahead_) ahead_->ExpectNext(std::move(paths), replaced);
  }
  // Registers the file in its turn. Its rows or its report, and its result in
  // result, may come only with later files': once its batch is full, or the
  // run flushed. result must live until then.
  void Register(const std::wstring& path, Truth& result);
  // Registers every file still waiting, as anything else the run does must
  // come after them: an archive, a folder's scan, the run's end.
  void Flush();

  const Counts& counts() const { return counts_; }

 private:
  struct Waiting {
    std::wstring path;
    FontFileNames names;
    std::vector<std::wstring> named;  // the faces its names give (FacesNamedBy)
    Truth* result;
    bool meets = false;  // its names meet those of another file of the batch
    bool registered = false;
    bool watched = false;           // its add's own changes are read (around)
    StylesAroundAdd around;         // the styles of the named faces around its add
    std::vector<ListedFace> faces;  // its new faces or styles, in the face list's order
  };

  // The new faces of the batch, and every face before and after it.
  struct Registered {
    std::vector<std::wstring> newFaces;
    FaceNameList before;
    FaceNameList after;
    // The reads and the walk of the face names; -1 when nothing was registered.
    double tableMilliseconds = -1;
  };
  Registered RegisterBatch();
  bool Attribute(const Registered& registered);
  // For a batch of which the table took one file only.
  bool AttributeToTheOnlyFile(const Registered& registered);
  void Finish(Waiting& file);
  // appeared: the faces new after the batch, sorted.
  void FallBack(std::vector<Waiting>& batch, std::vector<std::wstring> appeared);
  void RegisterAlone(const std::wstring& path, Truth& result, const FamilyNames& names);

  Platform& platform_;
  RegistrationWindow& window_;
  UnlistedRegistrations& unlisted_;
  const std::size_t largestBatch_;
  NamesAhead* ahead_;
  BatchSizing sizing_;
  std::chrono::steady_clock::time_point batchStarted_;  // when its first file was given
  std::vector<Waiting> batch_;
  // The meeting names of the batch's files, each with the first file of it.
  std::unordered_map<std::wstring, std::size_t> batchNames_;
  InstalledFonts installed_;  // listed once per run
  Counts counts_;
};

}  // namespace mivora
