#pragma once

#include <cstdint>
#include <string>

#include "common/truth.h"
#include "fonts/registration_run.h"
#include "intake/intake_context.h"
#include "intake/intake_window.h"

namespace mivora {

// How long an archive's extraction may go without progress (no new file in its
// extraction folder, no file grown) before it counts as failed; and how often
// the folder is looked at.
inline constexpr std::uint32_t kDecompressorWaitMilliseconds = 60000;
inline constexpr std::uint32_t kProgressLookMilliseconds = 1000;

// The decompressor's command line: its program path in quotes, then the
// parameter text, the work folder and the archive, which is quoted when it
// holds a blank. Nothing is added between the pieces.
std::wstring DecompressorCommandLine(const std::wstring& program, const std::wstring& parameters,
                                     const std::wstring& workFolder, const std::wstring& archive);

// Whether a path may stand on a command line that the command interpreter
// reads: false when it holds a character the interpreter gives a meaning of
// its own (% ! ^ & | < > " ( ) and control characters).
bool MayReachTheCommandInterpreter(const std::wstring& path);

// Extracts an archive with the user's decompressor into the work folder and
// registers the font files found in its extraction folder. The result of the
// last registration, or false when none was made. An archive whose extraction
// failed or held no font file is reported, and so is one whose name could not
// be handed to a decompressor that the command interpreter runs.
// The font files go to the run's registrations; the files it holds waiting
// are registered first.
Truth LZopleation(IntakeContext& context, RegistrationRun& run, IntakeWindow& window,
                  const std::wstring& TGfname);

}  // namespace mivora
