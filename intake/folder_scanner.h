#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/event_queue.h"
#include "common/file_system.h"
#include "common/text_sink.h"

namespace mivora {

// Walks a folder tree and collects the full paths of its files and of its
// folders, every folder after all folders inside it. Hidden and system entries
// are neither collected nor entered; a link is collected but never entered.
// Every entry of a tree of any size and depth is collected: the walk keeps
// its own stack, and an entry is kept as its name beside the folder it lies
// in, so that its memory grows with the names, not with the paths.
class Fsaiki {
 public:
  Fsaiki(FileSystem& files, EventQueue& events) : files_(files), events_(events) {}

  // Forgets the last scan and collects the tree below Fpath. InfoObj, when
  // given, shows each folder as it is entered and "...OK" at the end.
  void ScanGo(const std::wstring& Fpath, TextSink* InfoObj);

  int Cs() const { return static_cast<int>(Lst_.size()); }
  int DCs() const { return static_cast<int>(DLst_.size()); }
  // The collected file or folder at the index; empty text from the count on.
  std::wstring Lget(int Tno) const { return PathOf(Lst_, Tno); }
  std::wstring DLget(int Tno) const { return PathOf(DLst_, Tno); }

 private:
  // A name in a folder the scan entered: folder is its index in entered_.
  struct Entry {
    std::uint32_t folder;
    std::wstring name;
  };
  // One folder being walked: its listing, and how far the first pass got.
  struct Level {
    std::uint32_t folder;
    std::size_t pathLength;  // of the walk's path while in this folder
    std::vector<ListedEntry> entries;
    std::size_t next = 0;
  };

  void Enter(std::vector<Level>& levels, std::uint32_t folder);
  void Collect(const Level& level);
  std::wstring PathOf(const std::vector<Entry>& list, int index) const;

  FileSystem& files_;
  EventQueue& events_;
  // The folders entered; the first is the start folder, named by its whole path.
  std::vector<Entry> entered_;
  std::vector<Entry> Lst_;   // the collected files
  std::vector<Entry> DLst_;  // the collected folders
  std::wstring path_;        // of the folder the walk is in
  TextSink* InfoRef_ = nullptr;
};

}  // namespace mivora
