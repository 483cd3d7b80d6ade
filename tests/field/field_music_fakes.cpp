#include "field/field_music_fakes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "core/game_lifecycle.h"
#include "field/field_host.h"
#include "field/field_music.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_host.h"
#include "overlays/field/field_stream.h"
#include "support/test_files.h"

namespace music_test {

Observed g_seen;

namespace {

alignas(8) std::uint8_t s_sectors[4096];
// Bank length in bytes worked out from the bank's own header, or 0 until a first chunk of at least
// 64 bytes has come in.
std::uint32_t s_declared_bank = 0;

// The top byte is widened before its shift, because a byte of 0x80 or more shifted by 24 does not
// fit a signed int.
std::uint32_t u32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

const char* const k_names[] = {"MSC000.DAT", "MSC001.DAT", "MSC256.DAT", "MSC257.DAT"};
// Music index n is resource 23 + n, the same sum `field_start_music_stream` makes, so index 256 is
// resource 279.
const SovNativeCdResourcePath k_rows[] = {
    {23, k_names[0], 0}, {24, k_names[1], 0}, {23 + 256, k_names[2], 0}, {23 + 257, k_names[3], 0}};

struct FieldStop {};
void throwing_guard(int) { throw FieldStop{}; }
// `run_body` has no parameter to carry a closure, so the body travels through this pointer. It
// refers to the caller's object and is good only during `run_field`.
const std::function<void()>* s_body = nullptr;
int run_body(void) {
    (*s_body)();
    return 0;
}

}  // namespace

std::uint8_t* music_sectors(void) { return s_sectors; }

void reset_fakes(void) {
    g_seen = Observed{};
    s_declared_bank = 0;
    g_zemo_driver_flags = ZemoDriverFlags{};
    g_zemo_seq_channel0 = nullptr;
    g_zemo_seq_channel1 = nullptr;
    g_zemo_pending_channels = nullptr;
    g_zemo_sfx_control = SfxControl{};
    std::memset(g_resident_song_buffer, 0, sizeof g_resident_song_buffer);
}

std::vector<std::uint8_t> music_file(std::uint32_t song_size, std::uint16_t song_id, std::uint32_t articulations,
                                     std::uint32_t sample_bytes, std::uint32_t omit, std::uint32_t seed) {
    const std::uint32_t bank_size = 64 + 16 * articulations + sample_bytes;
    // `omit` must leave at least 32 bytes of bank, since the last header write below ends at bank
    // + 32. A bank of 128 bytes with 96 left out just meets this.
    std::vector<std::uint8_t> file(12 + song_size + bank_size - omit);
    std::uint32_t s = seed * 2654435761u + 7;
    for (auto& b : file) {
        s = s * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(s >> 16);
    }
    put32(&file[0], 2);
    put32(&file[4], 12);
    put32(&file[8], 12 + song_size);
    std::uint8_t* song = &file[12];
    std::memcpy(song, "ZEMO", 4);
    song[4] = static_cast<std::uint8_t>(song_id);
    song[5] = static_cast<std::uint8_t>(song_id >> 8);
    song[6] = static_cast<std::uint8_t>(std::min<std::uint32_t>(song_size, 0xFFFF));
    song[7] = static_cast<std::uint8_t>(std::min<std::uint32_t>(song_size, 0xFFFF) >> 8);
    std::uint8_t* bank = song + song_size;
    std::memcpy(bank, "ZEMO", 4);
    // The header keeps the full sizes even when `omit` cuts the data, which makes a bank shorter
    // than it declares.
    put32(bank + 20, sample_bytes);
    put32(bank + 28, articulations);
    return file;
}

std::vector<std::uint8_t> song_of(const std::vector<std::uint8_t>& file) {
    return {file.begin() + 12, file.begin() + u32(&file[8])};
}

std::vector<std::uint8_t> bank_of(const std::vector<std::uint8_t>& file) {
    return {file.begin() + u32(&file[8]), file.end()};
}

void MusicTest::SetUp() {
    root = new_temp_folder("sov-music");
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(sov_native_cd_set_disc_root(root.c_str()), 0);
    sov_native_cd_use_resource_table(k_rows, std::size(k_rows));
    ASSERT_EQ(sov_native_cd_declare_buffer(s_sectors, sizeof s_sectors), 0);
    cdrom_reset();
    reset_fakes();
    sov_sound_reset_music_stream();
}

void MusicTest::TearDown() {
    sov_sound_reset_music_stream();
    cdrom_reset();
    sov_native_cd_forget_buffer(s_sectors);
    sov_native_cd_use_resource_table(nullptr, 0);
    std::filesystem::remove_all(root);
}

void MusicTest::write_music(int index, const std::vector<std::uint8_t>& bytes) {
    const char* name = index == 0 ? k_names[0] : index == 1 ? k_names[1] : index == 256 ? k_names[2] : k_names[3];
    std::ofstream out(root / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int MusicTest::run_field(const std::function<void()>& body, std::string* errors) {
    s_body = &body;
    ::testing::internal::CaptureStderr();
    // A field stop ends the run (-2); outside a guarded run it reaches the game's guard.
    sov_native_game_set_guard(throwing_guard);
    int next = 0;
    int status = 0;
    try {
        status = sov_native_field_run_entry(run_body, &next);
    } catch (const FieldStop&) {
        status = -2;
    }
    sov_native_game_set_guard(nullptr);
    *errors = ::testing::internal::GetCapturedStderr();
    return status;
}

void MusicTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The disc steps first, so a sector delivered in this frame can be used by the update of
        // the same frame.
        cdrom_process_state();
        sov_sound_update_music_stream();
    }
}

}  // namespace music_test

// The driver's bank streaming: the in-progress flag stays up until the declared bank is in.

std::int32_t zemo_get_xfer_state(void) { return music_test::g_seen.transfer; }
std::int32_t zemo_reset_xfer_state(void) {
    music_test::g_seen.uploaded.clear();
    music_test::s_declared_bank = 0;
    g_zemo_driver_flags.upload_flags |= ZEMO_UPLOAD_STREAMING;
    return 0;
}
std::uint32_t zemo_streaming_upload_tick(const std::uint8_t* source, std::uint32_t bytes, std::int32_t) {
    using music_test::g_seen;
    // Only the first chunk after a reset is read as a header. For 4 articulations and 9,600 sample
    // bytes it declares 64 + 64 + 9,600 = 9,728, so a first chunk of 2,048 returns 7,680 still to
    // come.
    if (g_seen.uploaded.empty() && bytes >= 64)
        music_test::s_declared_bank = 64 + 16 * music_test::u32(source + 28) + music_test::u32(source + 20);
    g_seen.uploaded.insert(g_seen.uploaded.end(), source, source + bytes);
    g_seen.chunks.push_back(bytes);
    g_seen.transfer = g_seen.transfer_after_upload;
    if (g_seen.uploaded.size() < music_test::s_declared_bank)
        return music_test::s_declared_bank - static_cast<std::uint32_t>(g_seen.uploaded.size());
    g_zemo_driver_flags.upload_flags &= static_cast<std::uint8_t>(~ZEMO_UPLOAD_STREAMING);
    return 0;
}
void zemo_spu_wait(void) { music_test::g_seen.transfer = 0; }
void sov_native_zemo_data_lock(void) {}
void sov_native_zemo_data_unlock(void) {}
std::uint32_t sov_native_zemo_tick_count(void) { return 77; }
