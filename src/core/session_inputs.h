#pragma once
// Internal interface between the session folder and the input record engine.
#include <cstdint>

#include "core/session.h"

constexpr std::uint32_t sov_session_input_version = 6;
constexpr int sov_session_pad_bytes = 34;

/// Current mode.
SovSessionMode sov_session_mode(void);
/// Starts recording into an open `inputs.bin` descriptor: writes the header, resets the recorded
/// switch and toggle values and installs the video clock hooks.
void sov_session_inputs_begin(int fd);
/// Removes the video clock hooks and writes out the buffered records.
void sov_session_inputs_end(void);
/// Writes out the buffered records with raw writes (crash path).
void sov_session_inputs_flush(void);
/// Installs the vertical-blank hook alone, so that blanks are counted for a pad script.
void sov_session_inputs_count_blanks(void);
/// Forgets everything (tests).
void sov_session_inputs_reset(void);
/// Tells the recording whether a write into the session folder went through (errno says why
/// not); the first failure is reported once, and the finish then does not say "session recorded".
void sov_session_note_write(bool written);

/// The hooks the engine installs in the video clock, for tests that drive it without one.
struct SovSessionHooks {
    void (*vblank)(void);
    std::uint32_t (*hcount)(std::uint32_t live);
    int (*count)(std::uint32_t live);
    int (*elapsed)(void);
};
SovSessionHooks sov_session_inputs_hooks(void);
