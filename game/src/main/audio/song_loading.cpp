// The resident program's song functions: read a song file (sequence and sample bank), upload the
// bank, play the sequence from the resident song buffer; and fade that song out.
#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/ps1_memory.h"
#include "main/audio/sound_calls.h"
#include "main/audio/sound_d_internal.h"
#include "main/audio/sound_host.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_host.h"

// No global of the resident image holds the sequence: the host keeps it.
std::uint8_t g_music_sequence[SOV_MUSIC_SEQUENCE_BYTES];

namespace {

constexpr int kNoSong = 255;
constexpr std::int32_t kFirstSongResource = 147;
// The song file goes to the work area at byte 0x600000 of the console RAM image (the upper two
// MiB of the image, nothing else uses them while a song loads).
constexpr std::size_t kSongWorkArea = 0x600000;
constexpr std::int32_t kFullVolume = 127;
// Fade ticks run at 60 per second of audio: five seconds.
constexpr std::int32_t kFadeOutTicks = 300;

std::uint32_t word_at(const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The bank upload reads as far as the bank's header says: its records and samples must lie in
// the bytes read.
bool bank_fits(const std::uint8_t* bank, std::uint32_t bytes) {
    if (bytes < sizeof(ZemoBankHeader)) return false;
    const std::uint64_t records = word_at(bank + offsetof(ZemoBankHeader, articulation_count));
    const std::uint64_t samples = word_at(bank + offsetof(ZemoBankHeader, sample_size));
    return sizeof(ZemoBankHeader) + records * sizeof(ZemoArticulation) + samples <= bytes;
}

struct SongSections {
    std::uint32_t sequence;  ///< start of the sequence, which runs up to the bank
    std::uint32_t bank;      ///< start of the sample bank, which runs to the end of the file
};

// Finds the song file's two sections; prints the reason and returns false when they cannot be
// played.
bool song_sections(int song_index, const std::uint8_t* file, std::int32_t read, SongSections* out) {
    const auto bytes = static_cast<std::uint32_t>(read);
    if (bytes < sizeof(ZemoContainerHeader)) {
        std::fprintf(stderr, "[sov-native] Song %d: its file of %u bytes has no section table.\n", song_index, bytes);
        return false;
    }
    const std::uint32_t sequence = word_at(file + offsetof(ZemoContainerHeader, section_offsets));
    const std::uint32_t bank = word_at(file + offsetof(ZemoContainerHeader, section_offsets) + 4);
    if (sequence > bank || bank > bytes) {
        std::fprintf(stderr, "[sov-native] Song %d: section offsets %u and %u lie outside the %u bytes read.\n",
                     song_index, sequence, bank, bytes);
        return false;
    }
    if (bank - sequence > SOV_MUSIC_SEQUENCE_BYTES) {
        std::fprintf(stderr, "[sov-native] Song %d: its sequence of %u bytes does not fit the %u-byte song buffer.\n",
                     song_index, bank - sequence, SOV_MUSIC_SEQUENCE_BYTES);
        return false;
    }
    if (!bank_fits(file + bank, bytes - bank)) {
        std::fprintf(stderr, "[sov-native] Song %d: its sample bank runs past the %u bytes read.\n", song_index, bytes);
        return false;
    }
    *out = {sequence, bank};
    return true;
}

// sov_sound_play_song for the song buffer, whose size the driver is told.
std::int32_t play_song_buffer(std::uint32_t size) {
    sov_sound_report(SOV_SOUND_PLAY_SONG, 0, 0);
    return zemo_play_song_sized(g_music_sequence, size);
}

}  // namespace

void load_and_play_song(int song_index) {
    if (song_index == kNoSong) return;
    std::uint8_t* file = sov_native_ram + kSongWorkArea;
    const std::int32_t read = cdrom_queue_read(song_index + kFirstSongResource, file);
    cdrom_wait_queue_empty();
    // A failed read is the disc layer's to report.
    SongSections sections;
    if (read < 0 || !song_sections(song_index, file, read, &sections)) return;

    const std::uint32_t sequence_bytes = sections.bank - sections.sequence;
    // A song playing from the buffer must not tick over the new bytes or samples before the new
    // song replaces it: the audio thread waits until the new song has started.
    sov_native_zemo_data_lock();
    std::memcpy(g_music_sequence, file + sections.sequence, sequence_bytes);
    sov_native_zemo_declare_data(g_music_sequence, sizeof g_music_sequence, sequence_bytes);
    sov_sound_upload_bank(file + sections.bank, 1);
    g_current_song_handle = play_song_buffer(sequence_bytes);
    sov_native_zemo_data_unlock();
    sov_sound_set_song_volume(g_current_song_handle, kFullVolume);
}

void fade_out_current_song(void) { sov_sound_fade_song_volume(g_current_song_handle, kFadeOutTicks, 0); }
