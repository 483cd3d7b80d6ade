#include "overlays/screens/screen_sound.h"

#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/ps1_memory.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_extents.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Scratch area of the console RAM image that every sound read lands in; later reads overwrite it.
constexpr std::size_t k_scratch_offset = 0x600000;
// The scratch area ends where the field camera's record begins.
constexpr std::size_t k_scratch_room = 0x7b5200 - k_scratch_offset;
constexpr int k_full_volume = 127;

}  // namespace

void play_sfx(int sound_id, int pan) { sov_sound_play_effect(sound_id, 0, pan, k_full_volume); }

void stop_song(void) { sov_sound_stop_song(0); }

bool screen_sound_read(std::int32_t resource, ScreenSoundSections* sections) {
    std::uint8_t* scratch = sov_native_ram + k_scratch_offset;
    const std::int32_t size = cdrom_queue_read(resource, scratch);
    cdrom_wait_queue_empty();
    if (size < 12 || static_cast<std::size_t>(size) > k_scratch_room) {
        std::fprintf(stderr, "[sov-native] Sound file %d is missing or has no sections; skipped.\n", resource);
        return false;
    }
    const std::uint32_t first = screen_u32_at(scratch + 4);
    const std::uint32_t second = screen_u32_at(scratch + 8);
    if (first > second || second > static_cast<std::uint32_t>(size)) {
        std::fprintf(stderr, "[sov-native] Sound file %d has sections outside the file; skipped.\n", resource);
        return false;
    }
    // The sound driver reads the bank only as far as the file.
    sov_native_zemo_declare_data(scratch, static_cast<std::size_t>(size), static_cast<std::size_t>(size));
    *sections = {scratch + first, second - first, scratch + second};
    return true;
}

bool screen_sound_copy_first(std::int32_t resource, const ScreenSoundSections& sections, void* destination,
                             std::size_t room) {
    if (sections.first_size > room) {
        std::fprintf(stderr, "[sov-native] Sound file %d: section of %zu bytes is larger than its %zu-byte place; skipped.\n",
                     resource, sections.first_size, room);
        return false;
    }
    std::memcpy(destination, sections.first, sections.first_size);
    sov_native_zemo_declare_data(destination, room, sections.first_size);
    return true;
}

bool screen_load_song(int song_index, std::uint8_t* buffer, std::size_t room) {
    // Song 0 is "SOUND/MSC_DATA.DAT"; the music sets follow it in the resource table.
    const std::int32_t resource = song_index + 23;
    ScreenSoundSections sections{};
    if (!screen_sound_read(resource, &sections) || !screen_sound_copy_first(resource, sections, buffer, room))
        return false;
    sov_sound_upload_bank(sections.second, 1);
    return true;
}

void screen_play_song(const std::uint8_t* buffer) {
    sov_sound_play_song(buffer);
    sov_sound_set_song_volume(0, k_full_volume);
}
