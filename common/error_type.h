#pragma once

#include <cstdint>
#include <string>

namespace mivora {

// Why a file gave no usable face; the error list shows a reason for each code.
using ERType = std::int16_t;
namespace er_type {
inline constexpr ERType kNoNewFace = 1;         // registered, but nothing new: released again
inline constexpr ERType kRefused = 2;           // the font table refused the file
inline constexpr ERType kOnlyVertical = 3;      // only hidden vertical faces: released again
inline constexpr ERType kArchiveNoExtract = 4;  // an archive while extraction is off
// An archive that gave no font file: the decompressor failed or did not end in
// time, the archive held no font, or its name could not be handed over safely.
inline constexpr ERType kNotExtracted = 5;
// The set kept for the next start holds more lines than a start loads: the
// rest stays in the set.
inline constexpr ERType kSetTooLong = 6;
// The last end could not write the set kept for the next start: the one
// before it was loaded.
inline constexpr ERType kSetNotWritten = 7;
// A file of the set kept for the next start is not there (a stick or a share
// away, or moved): it stays in the set.
inline constexpr ERType kNotFound = 8;
}  // namespace er_type

// The error list as the producers see it.
class ErrorSink {
 public:
  virtual void AddFname(const std::wstring& Fname, ERType type) = 0;
  // The same with a note that the row shows after the file's name.
  virtual void AddFnameWithNote(const std::wstring& Fname, ERType type, const std::wstring& note) {
    static_cast<void>(note);
    AddFname(Fname, type);
  }
  // Empties the list, as every drop does first.
  virtual void ListClear() = 0;

 protected:
  ~ErrorSink() = default;
};

}  // namespace mivora
