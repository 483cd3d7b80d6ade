/*
 * Answers the field's sound driver and disc queue calls without a driver or a drive, around one
 * shared State. Most calls append their name and chosen integer arguments to the log as text, in
 * the order they arrive, while disc reads and status queries are served from fields a test sets. A
 * test fills the disc map and the answers before running field code, then compares the logged
 * entries. Since the state outlives a test, reset has to run before the next one counts entries.
 */
#include "field/field_sound_log.h"

#include <cstring>

#include "cd/cd_queue.h"
#include "field/field_music.h"
#include "main/audio/sound_calls.h"

namespace sound_log {
namespace {

State s_state;

// The fold appends a space and the decimal value for each argument, so call("song_volume", 5, 90)
// logs "song_volume 5 90". With no arguments the entry is the bare name.
template <typename... T>
void call(const char* name, T... values) {
    std::string entry = name;
    ((entry += " " + std::to_string(values)), ...);
    s_state.calls.push_back(entry);
}

}  // namespace

State& state(void) { return s_state; }
// Assigning a fresh State also restores the answers, such as song_handle 5 and transfer_state 0,
// so custom answers must be set after this call.
void reset(void) { s_state = State{}; }

std::vector<std::string> entries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : s_state.calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

}  // namespace sound_log

using sound_log::call;
using sound_log::s_state;

// The request is noted before the lookup, so reads also lists resources the disc lacks. Those
// answer -2 and leave the destination untouched. No capacity is passed, so the destination must
// hold the whole resource.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    s_state.reads.push_back(resource);
    const auto it = s_state.disc.find(resource);
    if (it == s_state.disc.end()) return -2;
    std::memcpy(destination, it->second.data(), it->second.size());
    return static_cast<int32_t>(it->second.size());
}
// Reads copy their bytes before returning, so nothing is ever pending here.
void cdrom_wait_queue_empty(void) {}
void* sov_sound_copy_song_data(const void* source, void* destination, std::int32_t count) {
    call("copy_song", count);
    return std::memmove(destination, source, static_cast<std::size_t>(count));
}
// The callback is neither kept nor called, so code under test gets the handle 77 but no
// completion.
std::int32_t sov_native_field_music_queue(std::int32_t resource, CdCommandCallback) {
    call("music_queue", resource);
    return 77;
}

std::int32_t sov_sound_play_song(const void*) {
    call("play_song");
    return s_state.song_handle;
}
std::int32_t sov_sound_switch_song(const void*, std::int32_t volume) {
    call("switch_song", volume);
    return s_state.song_handle;
}
std::int32_t sov_sound_start_song_channels(const void*, std::int32_t mask, std::int32_t) {
    call("start_channels", mask);
    return s_state.song_handle;
}
void sov_sound_stop_song(std::int32_t key) { call("stop_song", key); }
void sov_sound_set_song_volume(int song, int volume) { call("song_volume", song, volume); }
void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    call("fade_song", handle, ticks, volume);
}
void sov_sound_play_effect(std::int32_t id, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    call("play_effect", id, tag, pan, volume);
}
void sov_sound_play_effect_data(const void* data, std::int32_t tag, std::int32_t pan, std::int32_t volume) {
    s_state.last_effect_data = data;
    call("effect_data", tag, pan, volume);
}
void sov_sound_stop_effect(std::int32_t id, std::int32_t mask) { call("stop_effect", id, mask); }
// Tags act as a bit mask: with busy_voices 6, tag 4 answers 1 and tag 8 answers 0. Tag 0 answers 0
// whatever is busy.
std::int32_t sov_sound_effect_playing(std::int32_t tag) { return (s_state.busy_voices & static_cast<std::uint32_t>(tag)) != 0; }
void sov_sound_release_all_effects(void) { call("release_all"); }
std::int32_t sov_sound_register_bank(const void*) {
    call("register_bank");
    return 0;
}
std::int32_t sov_sound_upload_bank(const void* bank, std::int32_t wait) {
    // The bank's first byte is its identity in the log, so a test bank needs at least one byte,
    // and different banks need different first bytes to be told apart.
    call("upload_bank", static_cast<int>(*static_cast<const std::uint8_t*>(bank)), wait);
    return 0;
}
std::int32_t sov_sound_load_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    call("bank_slot", static_cast<int>(*static_cast<const std::uint8_t*>(bank)), slot, wait);
    return 0;
}
std::int32_t sov_sound_load_upper_bank_slot(const void* bank, std::int32_t slot, std::int32_t wait) {
    call("upper_slot", static_cast<int>(*static_cast<const std::uint8_t*>(bank)), slot, wait);
    return 0;
}
std::uint32_t sov_sound_stream_bank_chunk(const std::uint8_t* source, std::uint32_t available, std::int32_t wait) {
    // The bytes are copied, so a chunk can still be compared after the caller has refilled its
    // buffer.
    s_state.chunks.emplace_back(source, source + available);
    call("bank_chunk", available, wait);
    return 0;
}
std::int32_t sov_sound_bank_transfer_state(void) { return s_state.transfer_state; }
std::int32_t sov_sound_reset_bank_transfer(void) {
    call("reset_transfer");
    return 0;
}
void sov_sound_set_master_volume(std::int32_t value) { call("master_volume", value); }
void sov_sound_set_tempo(std::int32_t modifier) { call("tempo", modifier); }
