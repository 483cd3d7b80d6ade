#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

/// Recording mode, shared by the session folder and the input record.
enum SovSessionMode : int32_t {
    SOV_SESSION_IDLE = 0,
    SOV_SESSION_RECORDING = 1,
    SOV_SESSION_REPLAYING = 2,
};

/// Starts session recording when `SOV_RECORD` asks for it (set, not empty, not "0"). 0 when
/// recording started or was not asked for; -1 when it was asked for but is unavailable.
int sov_native_session_record_start(const char* disc_root);
/// The session folder while recording (also after finishing), else nullptr.
const char* sov_native_session_folder(void);
/// Keeps "field-stop: <reason>" as the end reason of the recording (first note only).
void sov_native_session_note_stop(const char* reason);
/// Ends the recording with its end reason (once).
void sov_native_session_finish(const char* end_reason);
/// Ends any recording and forgets the session (tests).
void sov_native_session_reset(void);
/// Called by the crash handlers: saves what can be saved; safe inside a crash.
void sov_native_session_crashed(const char* reason);

/// `SOV_SESSION_DIR`, else the "sessions" state folder; 0 or -1.
int sov_session_base_folder(char* base, std::size_t size);
/// Removes old session folders by count and size (never following links).
void sov_session_prune(const char* base);
/// Copies the memory-card folders into "card/slot0" and "card/slot1" of the session; 0 or -1.
int sov_session_snapshot_card(const char* folder);
/// Writes "manifest.json" into the session folder; 0 or -1.
int sov_session_write_manifest(const char* folder, const char* disc_root, std::time_t start);

// The input record and its replay.

/// Called by the pad layer after reading both ports into their 34-byte buffers (either may be null).
void sov_native_session_pad_sample(std::uint8_t* const port_buffers[2]);
/// Loads a recording and starts replaying it; 0 or -1.
int sov_native_session_replay_start(const char* inputs_path);
/// 0 running, 1 finished, 2 diverged.
int sov_native_session_replay_state(void);
/// True while a recording is being replayed.
bool sov_native_session_replaying(void);
using SovSessionPadScript = void (*)(std::uint64_t blank, std::uint8_t* const port_buffers[2]);
/// Sets (nullptr clears) the scripted-input hook that may rewrite the pad buffers.
void sov_native_session_set_pad_script(SovSessionPadScript script);
