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
class Fsaiki {
 public:
  // The counts are 16-bit: a scan collects at most this many files and folders.
  static constexpr std::int16_t kMostEntries = 32767;

  Fsaiki(FileSystem& files, EventQueue& events) : files_(files), events_(events) {}

  // Forgets the last scan and collects the tree below Fpath. InfoObj, when
  // given, shows each folder as it is entered and "...OK" at the end.
  void ScanGo(const std::wstring& Fpath, TextSink* InfoObj);

  std::int16_t Cs() const { return static_cast<std::int16_t>(Lst_.size()); }
  std::int16_t DCs() const { return static_cast<std::int16_t>(DLst_.size()); }
  // The collected file or folder at the index; empty text from the count on.
  std::wstring Lget(std::int16_t Tno) const { return Entry(Lst_, Tno); }
  std::wstring DLget(std::int16_t Tno) const { return Entry(DLst_, Tno); }

 private:
  void ScanDir(const std::wstring& P);
  bool Full() const { return Lst_.size() >= kMostEntries || DLst_.size() >= kMostEntries; }
  static std::wstring Entry(const std::vector<std::wstring>& list, std::int16_t index);

  FileSystem& files_;
  EventQueue& events_;
  std::vector<std::wstring> Lst_;
  std::vector<std::wstring> DLst_;
  TextSink* InfoRef_ = nullptr;
};

}  // namespace mivora
