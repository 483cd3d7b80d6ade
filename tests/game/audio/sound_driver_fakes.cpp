/*
 * Replaces the driver's functions and the two remaster hooks at link time with versions that only
 * write down their name and arguments. Boundary events reach the same log through an observer, so
 * one list shows how events, hooks and driver calls follow each other. A test calls start, runs
 * the code under test, calls stop and then reads the log. The log and the answer are plain globals
 * without locking, so the calls must come from one thread at a time.
 */
#include "game/audio/sound_driver_fakes.h"

#include "core/boundary.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"
#include "remaster/remaster_effects.h"

namespace sound_fakes {

// Only start empties this; it survives stop so that a test can check it afterwards.
std::vector<std::string> log;
// Shared by all fakes with a result, so one run cannot give different answers to different
// functions.
std::intptr_t fake_result = 0;

// Tests build their expected lines with this same function, so both sides share one format.
// Arguments given in hex come out in decimal: {125, 0xF0} after "zemo_stop_sfx" gives
// "zemo_stop_sfx 125 240". An empty list gives the bare name.
std::string call(const char* name, std::initializer_list<std::intptr_t> args) {
    std::string text = name;
    for (std::intptr_t a : args) text += " " + std::to_string(a);
    return text;
}

namespace {
void observe(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t b) {
    // Events from other boundaries, such as file reads, are dropped, so loading a song adds only
    // its sound events.
    if (boundary == SOV_BOUNDARY_SOUND) log.push_back(call("event", {what, a, b}));
}
}  // namespace

// The log is emptied before the observer goes in, so nothing from an earlier run is mixed with the
// new events.
void start(std::intptr_t result) {
    log.clear();
    fake_result = result;
    sov_native_boundary_set_observer(observe);
}

// Only events stop here. The fakes are still linked in and go on logging any call made afterwards,
// with the same answer.
void stop(void) { sov_native_boundary_set_observer(nullptr); }

}  // namespace sound_fakes

namespace {
// Turns a pointer into a loggable number. Parameters below are called p_ where they would
// otherwise hide this function.
std::intptr_t p(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }
// Common body of the fakes. T is the faked function's return type and defaults to the usual 32-bit
// one. The argument list is braced, so it refuses narrowing: the unsigned 32-bit sizes passed
// below need a 64-bit std::intptr_t.
template <typename T = std::int32_t>
T logged(const char* name, std::initializer_list<std::intptr_t> args) {
    sound_fakes::log.push_back(sound_fakes::call(name, args));
    // The answer is cut to T's width: -1 stays -1 as a signed value and becomes 0xFFFFFFFF as
    // std::uint32_t.
    return static_cast<T>(sound_fakes::fake_result);
}
}  // namespace

// From here on the definitions are at global scope, outside sound_fakes, because the game's calls
// are linked to them by these names.
std::int32_t zemo_play_song(const void* d) { return logged("zemo_play_song", {p(d)}); }
std::int32_t zemo_play_song_sized(const void* d, std::uint32_t n) { return logged("zemo_play_song_sized", {p(d), n}); }
std::int32_t zemo_switch_song(const void* d, std::int32_t v) { return logged("zemo_switch_song", {p(d), v}); }
std::int32_t sov_native_zemo_start_song_channels(const void* d, std::int32_t m, std::int32_t x) {
    return logged("sov_native_zemo_start_song_channels", {p(d), m, x});
}
std::int32_t zemo_stop_song(std::int32_t k) { return logged("zemo_stop_song", {k}); }
std::int32_t zemo_stop_all_songs(void) { return logged("zemo_stop_all_songs", {}); }
std::int32_t zemo_set_song_volume(std::int32_t h, std::int32_t v) { return logged("zemo_set_song_volume", {h, v}); }
std::int32_t zemo_fade_song_volume(std::int32_t h, std::int32_t t, std::int32_t v) {
    return logged("zemo_fade_song_volume", {h, t, v});
}
std::int32_t zemo_fade_song_volume_from(std::int32_t h, std::int32_t t, std::int32_t f, std::int32_t v) {
    return logged("zemo_fade_song_volume_from", {h, t, f, v});
}
std::int32_t zemo_play_sfx(std::int32_t i, std::int32_t t, std::int32_t p_, std::int32_t v) {
    return logged("zemo_play_sfx", {i, t, p_, v});
}
std::intptr_t zemo_play_sfx_from_buffer(const void* d, std::int32_t t, std::int32_t p_, std::int32_t v) {
    // Asks for the pointer-sized type, since the default would cut a wide answer to 32 bits before
    // widening it again.
    return logged<std::intptr_t>("zemo_play_sfx_from_buffer", {p(d), t, p_, v});
}
std::int32_t zemo_play_sound(std::int32_t i) { return logged("zemo_play_sound", {i}); }
std::int32_t zemo_stop_sfx(std::int32_t i, std::int32_t m) { return logged("zemo_stop_sfx", {i, m}); }
std::int32_t zemo_is_sfx_playing(std::int32_t t) { return logged("zemo_is_sfx_playing", {t}); }
std::int32_t zemo_fade_sfx_volume(std::int32_t i, std::int32_t m, std::int32_t t, std::int32_t v) {
    return logged("zemo_fade_sfx_volume", {i, m, t, v});
}
std::int32_t zemo_fade_sfx_pan(std::int32_t i, std::int32_t m, std::int32_t t, std::int32_t v) {
    return logged("zemo_fade_sfx_pan", {i, m, t, v});
}
std::int32_t zemo_set_all_sfx_volume(std::int32_t v) { return logged("zemo_set_all_sfx_volume", {v}); }
std::int32_t zemo_fade_all_sfx_volume(std::int32_t t, std::int32_t v) {
    return logged("zemo_fade_all_sfx_volume", {t, v});
}
std::int32_t zemo_release_all_sfx(void) { return logged("zemo_release_all_sfx", {}); }
std::int32_t zemo_register_bank(const void* b) { return logged("zemo_register_bank", {p(b)}); }
std::int32_t zemo_upload_bank_blocking(const void* b, std::int32_t w) {
    return logged("zemo_upload_bank_blocking", {p(b), w});
}
std::int32_t zemo_load_bank_slot(const void* b, std::int32_t s, std::int32_t w) {
    return logged("zemo_load_bank_slot", {p(b), s, w});
}
std::int32_t zemo_load_upper_bank_slot(const void* b, std::int32_t s, std::int32_t w) {
    return logged("zemo_load_upper_bank_slot", {p(b), s, w});
}
std::uint32_t zemo_streaming_upload_tick(const std::uint8_t* s, std::uint32_t n, std::int32_t w) {
    return logged<std::uint32_t>("zemo_streaming_upload_tick", {p(s), n, w});
}
std::int32_t zemo_get_xfer_state(void) { return logged("zemo_get_xfer_state", {}); }
std::int32_t zemo_reset_xfer_state(void) { return logged("zemo_reset_xfer_state", {}); }
std::int32_t zemo_start_xa_stream(const void* r, std::uint32_t n) { return logged("zemo_start_xa_stream", {p(r), n}); }
std::int32_t zemo_stop_xa(void) { return logged("zemo_stop_xa", {}); }
std::uint32_t zemo_xa_advance_frame(void) { return logged<std::uint32_t>("zemo_xa_advance_frame", {}); }
std::uint32_t zemo_xa_get_position(void) { return logged<std::uint32_t>("zemo_xa_get_position", {}); }
std::int32_t zemo_set_xa_volume(std::int32_t v) { return logged("zemo_set_xa_volume", {v}); }
std::int32_t zemo_set_cd_volume(std::int32_t v) { return logged("zemo_set_cd_volume", {v}); }
// Returns nothing, so the configured answer is dropped here and in the two hooks at the end.
void zemo_set_cd_mix(std::int32_t v) { logged("zemo_set_cd_mix", {v}); }
std::int32_t zemo_set_master_volume(std::int32_t v) { return logged("zemo_set_master_volume", {v}); }
std::int32_t zemo_set_master_tempo_modifier(std::int32_t v) { return logged("zemo_set_master_tempo_modifier", {v}); }
std::int32_t zemo_set_mono_output(std::int32_t v) { return logged("zemo_set_mono_output", {v}); }
std::int32_t zemo_pause_audio(std::int32_t v) { return logged("zemo_pause_audio", {v}); }
std::int32_t zemo_resume_audio(std::int32_t v) { return logged("zemo_resume_audio", {v}); }
// Logged like a driver call, which lets a test see whether the hook ran before the driver was
// reached.
void sov_remaster_effects_data(const void* d) { logged("sov_remaster_effects_data", {p(d)}); }
void sov_remaster_effects_stopped(void) { logged("sov_remaster_effects_stopped", {}); }
