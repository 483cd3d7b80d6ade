// The field's songs: the song containers read from the disc into the sound load area, the fixed
// song, the instrument banks, and the field and second song handles.
#include <cstring>

#include "cd/cd_queue.h"
#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "field/field_music.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_state.h"
#include "main/main_globals.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/audio/field_audio_private.h"

namespace {

constexpr std::int32_t k_entry_bank_resource = 21;
constexpr std::int32_t k_bank_resource = 22;
constexpr std::int32_t k_song_resource = 23;
constexpr std::int32_t k_instrument_bank_resource = 142;
constexpr std::int32_t k_fixed_song_resource = 146;
constexpr std::int32_t k_music_index_max = 256;
constexpr std::size_t k_instrument_bank_offset = 0x4F0000;
constexpr std::size_t k_instrument_bank_room = field_sound_load_offset - k_instrument_bank_offset;

std::uint8_t* instrument_bank_area(void) { return sov_native_ram + k_instrument_bank_offset; }

// Reads a resource whole into `destination`; its size, or 0 when the read failed. The sound driver
// reads the banks and sets there only as far as the bytes read.
std::uint32_t read_resource(std::int32_t resource, std::uint8_t* destination) {
    const std::int32_t size = cdrom_queue_read(static_cast<std::uint16_t>(resource), destination);
    cdrom_wait_queue_empty();
    if (size <= 0) return 0;
    sov_native_zemo_declare_data(destination, static_cast<std::size_t>(size), static_cast<std::size_t>(size));
    return static_cast<std::uint32_t>(size);
}

// The song container's sequence and bank inside the bytes read; false for a head that points
// outside them or a sequence longer than the song buffers.
bool split_container(const std::uint8_t* data, std::uint32_t size, FieldSoundSpan* song, FieldSoundSpan* bank) {
    if (size < sizeof(FieldMusicStreamHeader)) return false;
    FieldMusicStreamHeader head;
    std::memcpy(&head, data, sizeof head);
    const auto song_at = static_cast<std::uint32_t>(head.song_offset);
    const auto bank_at = static_cast<std::uint32_t>(head.bank_offset);
    if (song_at < sizeof head || bank_at < song_at || bank_at > size || bank_at - song_at > field_song_bytes)
        return false;
    *song = {data + song_at, bank_at - song_at};
    *bank = {data + bank_at, size - bank_at};
    return true;
}

// A container whose head points outside what was read loads nothing.
void refuse(const char* what) { sov_native_note_undefined_path(what); }

}  // namespace

void field_load_song(std::int32_t music_index, std::int32_t second_song) {
    if (music_index < 0 || music_index > k_music_index_max) return;
    const std::int32_t resource = k_song_resource + music_index;
    std::uint8_t* load = field_sound_load_area();
    FieldSoundSpan song{}, bank{};
    if (!split_container(load, read_resource(resource, load), &song, &bank)) return refuse("field_load_song: song container outside the bytes read");
    sov_sound_copy_song_data(song.data, second_song != 0 ? g_field_second_song : g_resident_song_buffer,
                             static_cast<std::int32_t>(song.size));
    if (second_song != 0) sov_native_zemo_declare_data(g_field_second_song, sizeof g_field_second_song, song.size);
    sov_sound_upload_bank(bank.data, 1);
}

void field_load_fixed_song(void) {
    std::uint8_t* load = field_sound_load_area();
    const std::uint32_t size = read_resource(k_fixed_song_resource, load);
    FieldSoundSpan table{}, bank{};
    if (!field_split_effect_table(load, size, &table, &bank) || table.size > field_song_bytes)
        return refuse("field_load_fixed_song: song table outside the bytes read");
    sov_sound_copy_song_data(table.data, g_resident_song_buffer, static_cast<std::int32_t>(table.size));
    sov_sound_upload_bank(bank.data, 1);
}

void field_load_instrument_bank(std::int32_t bank_index) {
    sov_sound_release_all_effects();
    const std::int32_t resource = k_instrument_bank_resource + bank_index;
    if (read_resource(resource, instrument_bank_area()) == 0) return refuse("field_load_instrument_bank: no bank read");
    sov_sound_register_bank(instrument_bank_area());
}

void field_upload_resource_22_bank(void) {
    std::uint8_t* load = field_sound_load_area();
    if (read_resource(k_bank_resource, load) == 0) return refuse("field_upload_resource_22_bank: no bank read");
    sov_sound_upload_bank(load, 1);
}

void field_restore_entry_music(void) {
    // States 0, 2, 3, 5, 6 and 7 come back with the entry bank still registered.
    const std::int32_t previous = g_previous_game_state;
    if (previous != 1 && previous != 4 && previous < 8) return;
    std::uint8_t* load = field_sound_load_area();
    FieldSoundSpan header{}, samples{};
    if (!split_container(load, read_resource(k_entry_bank_resource, load), &header, &samples) ||
        header.size > k_instrument_bank_room)
        return refuse("field_restore_entry_music: bank container outside the bytes read");
    std::memcpy(instrument_bank_area(), header.data, header.size);
    sov_native_zemo_declare_data(instrument_bank_area(), header.size, header.size);
    sov_sound_register_bank(instrument_bank_area());
    sov_sound_upload_bank(samples.data, 1);
}

void field_play_song(void) {
    g_field_song_handles[0] = sov_sound_play_song(g_resident_song_buffer);
    sov_sound_set_song_volume(g_field_song_handles[0], g_field_song_volume);
    sov_sound_set_master_volume(0);
    sov_sound_set_tempo(0);
}

void field_play_second_song(void) {
    g_field_song_handles[1] = sov_sound_switch_song(g_field_second_song, g_field_song_volume);
}

void field_play_song_section(std::int32_t section_index, std::int32_t channel_mask) {
    // The resident song's word 1 on holds the sections' offsets from the buffer start; both the
    // offset and the section lie inside the song loaded there.
    const std::size_t loaded = sov_native_zemo_loaded_bytes(g_resident_song_buffer, field_song_bytes);
    std::uint32_t offset = field_song_bytes;
    if (section_index >= 0 && 8 + 4 * static_cast<std::size_t>(section_index) <= loaded)
        std::memcpy(&offset, g_resident_song_buffer + 4 + 4 * section_index, sizeof offset);
    if (offset >= loaded) {
        sov_native_note_undefined_path("field_play_song_section: section outside the resident song");
        sov_sound_set_tempo(0);
        return;
    }
    const std::int32_t handle = sov_sound_start_song_channels(g_resident_song_buffer + offset, channel_mask, 0);
    g_field_song_handles[0] = handle == -1 ? 0 : handle;
    if (handle != 0 && handle != -1) {
        sov_sound_set_song_volume(0, g_field_song_volume);
        sov_sound_set_master_volume(0);
    }
    sov_sound_set_tempo(0);
}

void field_fade_song(std::int32_t song, std::int32_t frames, std::int32_t volume) {
    if (song < 0 || song > 1) return;
    sov_sound_fade_song_volume(g_field_song_handles[song], frames, volume);
}

void field_stop_field_song(void) { sov_sound_stop_song(g_field_song_handles[0]); }
void field_stop_second_song(void) { sov_sound_stop_song(g_field_song_handles[1]); }
void field_stop_song(void) { sov_sound_stop_song(0); }
