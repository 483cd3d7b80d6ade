// The resident executable: PS-X EXE checks, decoding of the resident unit and its zeroed data.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_diagnostic.h"
#include "core/game_guard.h"
#include "core/game_lifecycle.h"
#include "core/unit.h"
#include "field/field_routines.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "support/unit_image.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the address sanitizer through __has_feature and GCC through the macro tested
// further down. The two conditions are nested because a compiler without __has_feature couldn't
// parse the inner one.
#define SOV_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOV_TEST_ASAN 1
#endif
#ifdef SOV_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

// These declarations have to match the definitions in type and size, since the tests step through
// the decoded globals by them.
extern std::uint8_t g_resident_song_buffer[16384];
extern std::int16_t* g_zemo_lfo_waveforms[16];
extern std::int16_t g_zemo_pan_gain_table[256];
extern SovUnitCode g_zemo_command_handlers[256];
extern void* g_zemo_seq_channel0;
struct ZemoCommandParam;
void zemo_ignore_command(ZemoCommandParam* params);
// The host's channels are 320 bytes apart while the image's are 280, so a pointer to channel 2 has
// to be converted by element: image offset 560 becomes host offset 640.
extern std::uint8_t g_zemo_seq_channels[32][320];

namespace {

namespace fs = std::filesystem;

// Bytes the heap holds for the program at this moment (big blocks included).
std::size_t heap_bytes_in_use() {
#ifdef SOV_TEST_ASAN
    // The sanitizer brings its own allocator, so the C library's figures wouldn't show these
    // blocks.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately and counted only in hblkhd; without it a copy of a whole
    // image could be missed.
    return info.uordblks + info.hblkhd;
#endif
}

// A short image streamed inside a guarded run whose guard leaves it, as the field's does.
struct ShortStream {
    SovGuardedRun run;
    std::int32_t resource = 0;
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t held_before = 0;
    // Taken in the guard at the moment of the stop, to be compared with held_before, taken just
    // before the streaming call.
    std::size_t held_at_stop = 0;
};
// The guard receives nothing but a status and the run's body captures nothing, so both reach the
// test's data through this pointer. It must be set before the guard can run.
ShortStream* s_stream = nullptr;

// Measures the heap first, because leaving the run doesn't come back here. A status of 0 is passed
// on as 1, so a stop is never reported as 0.
void leaving_guard(int status) {
    s_stream->held_at_stop = heap_bytes_in_use();
    sov_guarded_run_leave(&s_stream->run, status != 0 ? status : 1);
}

// Writes an executable into a folder named after the process, so that test processes running at
// once don't share it. Unit state outlives a test and is reset on both sides.
class ResidentTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_unit_reset();
        dir_ = fs::temp_directory_path() / ("sov-resident-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        path_ = (dir_ / "SLUS_047.29").string();
    }
    void TearDown() override {
        sov_unit_reset();
        fs::remove_all(dir_);
    }

    // A resident image in the layout of the unit table, with values in every kind of global.
    TestUnitImage image() const {
        TestUnitImage im(sov_unit_slus);
        im.put32("g_game_state", 0, 7);
        im.put16("g_current_land", 0, 3);
        // Byte offset 4 is the second handler. The first is left at zero and must decode to a null
        // pointer.
        im.put32("g_zemo_command_handlers", 4, test_unit_function(sov_unit_slus, "zemo_ignore_command"));
        for (std::uint32_t i = 0; i < 16; ++i)
            im.put32("g_zemo_lfo_waveforms", 4 * i, im.address("g_zemo_pan_gain_table", 32 * i));
        // Points at the third channel, two steps of 280 bytes into the array as the image lays it
        // out.
        im.put32("g_zemo_seq_channel0", 0, im.address("g_zemo_seq_channels", 2 * 280));
        for (std::uint32_t i = 0; i < 864; ++i) im.put8("g_resident_song_buffer", i, 0x5A);
        return im;
    }

    // Writes the file, loads it and keeps what the loader printed in err_, which holds the
    // messages of the latest call only.
    int load(const std::vector<std::uint8_t>& file) {
        EXPECT_TRUE(test_write_file(path_, file));
        ::testing::internal::CaptureStderr();
        const int result = sov_native_load_resident(dir_.string().c_str());
        err_ = ::testing::internal::GetCapturedStderr();
        return result;
    }

    fs::path dir_;
    std::string path_;
    std::string err_;
};

TEST_F(ResidentTest, LoadsAndDecodesTheResidentUnit) {
    // Filled with something other than zero, so the zeros checked after the load prove that the
    // loader cleared it.
    std::memset(g_saved_game.bytes, 0x11, sizeof g_saved_game);
    g_game_diagnostic_status = 5;
    // The header gives 0x30000 bytes, more than the 0x2F000 used in the other tests, and the file
    // still loads.
    std::vector<std::uint8_t> file = test_ps_exe(image().bytes, 0x80010000u, 0x30000u);
    file.resize(file.size() + 0x1000, 0xFF);  // the file goes on past the image
    ASSERT_EQ(load(file), 0) << err_;
    EXPECT_EQ(sov_unit_is_loaded("slus"), 1);
    EXPECT_EQ(g_game_state, 7u);
    EXPECT_EQ(g_current_land, 3);
    EXPECT_EQ(g_zemo_command_handlers[0], nullptr);
    EXPECT_EQ(g_zemo_command_handlers[1], reinterpret_cast<SovUnitCode>(&zemo_ignore_command));
    // Waveform 5 points 5 * 32 = 160 bytes into the table, which is entry 80 of its 16-bit values.
    EXPECT_EQ(g_zemo_lfo_waveforms[5], &g_zemo_pan_gain_table[80]);
    EXPECT_EQ(g_zemo_seq_channel0, &g_zemo_seq_channels[2]);  // an element of a native-only array
    for (int i = 0; i < 864; ++i) ASSERT_EQ(g_resident_song_buffer[i], 0x5A) << i;
    for (int i = 864; i < 16384; ++i) ASSERT_EQ(g_resident_song_buffer[i], 0) << i;
    for (std::uint8_t b : g_saved_game.bytes) ASSERT_EQ(b, 0);
    EXPECT_EQ(g_game_diagnostic_status, 0);

    fs::remove(path_);  // a second call doesn't read again
    EXPECT_EQ(sov_native_load_resident(dir_.string().c_str()), 0);
}

TEST_F(ResidentTest, FieldMathsReadTheExecutablesTablesByAddress) {
    // Entry 0 of the sine and cosine pairs (cosine 1.0) and a normalisation factor of 1.0 for the
    // squared length 4096 * 4096; neither table is a listed global, only bytes of the image.
#if SOV_JP
    const std::uint32_t sine_cosine = 0x8003744C, normal = 0x80036F30;
#else
    const std::uint32_t sine_cosine = 0x800372E0, normal = 0x80036DC4;
#endif
    TestUnitImage im = image();
    // Stores a value lowest byte first, at the address less the image's load address 0x80010000.
    auto put16 = [&](std::uint32_t address, std::uint16_t value) {
        im.bytes[address - 0x80010000u] = static_cast<std::uint8_t>(value);
        im.bytes[address - 0x80010000u + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    // Each pair holds the sine first, so the cosine lies two bytes in. 0x1000 is 4096, which
    // stands for 1.0.
    put16(sine_cosine + 2, 0x1000);
    put16(normal + 2 * 64, 0x1000);
    ASSERT_EQ(load(test_ps_exe(im.bytes, 0x80010000u, 0x2F000u)), 0) << err_;

    SVECTOR angles{0, 0, 0, 0};
    MATRIX m{};
    RotMatrix_gte(&angles, &m);
    // With all angles zero the rotation is the identity: 4096 on the diagonal and 0 beside it.
    EXPECT_EQ((std::vector<int>{m.m[0][0], m.m[1][1], m.m[2][2], m.m[0][1]}), (std::vector<int>{4096, 4096, 4096, 0}));
    VECTOR v{4096, 0, 0, 0};
    SVECTOR n{};
    EXPECT_EQ(sov_native_vector_normal(&v, &n), 4096 * 4096);
    EXPECT_GT(n.vx, 0);  // a zero factor (the table unread) would give 0
    EXPECT_EQ(n.vy, 0);
}

TEST_F(ResidentTest, RefusesBadExecutables) {
    const std::vector<std::uint8_t> good = test_ps_exe(image().bytes, 0x80010000u, 0x2F000u);
    std::vector<std::uint8_t> bad_magic = good;
    bad_magic[3] = 'Y';
    // The header still promises the full size, so the failure comes when the image is read, not in
    // the header checks.
    std::vector<std::uint8_t> short_image(good.begin(), good.end() - 1);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::string line;
    };
    const Case cases[] = {
        {"size 4 bytes smaller", test_ps_exe(image().bytes, 0x80010000u, 0x2F000u - 4),
         "[sov-native] " + path_ + " loads at 0x80010000, 192508 bytes; this build expects 0x80010000, 192512 bytes.\n"},
        {"other load address", test_ps_exe(image().bytes, 0x80018000u, 0x2F000u),
         "[sov-native] " + path_ + " loads at 0x80018000, 192512 bytes; this build expects 0x80010000, 192512 bytes.\n"},
        {"2,047 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 2047),
         "[sov-native] Invalid PS-X EXE header in " + path_ + "\n"},
        {"no magic", bad_magic, "[sov-native] Invalid PS-X EXE header in " + path_ + "\n"},
        {"image one byte short", short_image, "[sov-native] Failed to read " + path_ + ".\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.file), -1) << c.what;
        EXPECT_EQ(err_, c.line) << c.what;
        // No refused file may leave the unit marked as loaded. The next round depends on it too,
        // since a loaded unit makes the loader return 0 without reading the file.
        EXPECT_EQ(sov_unit_is_loaded("slus"), 0) << c.what;
    }
    fs::remove(path_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_load_resident(dir_.string().c_str()), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[sov-native] Unable to open resident executable: " + path_ + "\n");
    // A path too long for the system must come back as an ordinary failure.
    EXPECT_EQ(sov_native_load_resident(std::string(5000, 'x').c_str()), -1);
}

TEST_F(ResidentTest, DamagedImageFailsTheStartWithoutACrash) {
    TestUnitImage im = image();
    // Byte offset 8 is waveform 2, now pointing at an address that no unit covers. The header is
    // good, so only the decoding can refuse this file.
    im.put32("g_zemo_lfo_waveforms", 8, 0x90000000u);
    EXPECT_EQ(load(test_ps_exe(im.bytes, 0x80010000u, 0x2F000u)), -1);
    EXPECT_NE(err_.find("unit decode: g_zemo_lfo_waveforms: no loaded unit has 0x90000000\n"), std::string::npos) << err_;
    EXPECT_NE(err_.find("[sov-native] The resident program image in " + path_ + " can't be decoded"), std::string::npos);
    EXPECT_EQ(sov_unit_is_loaded("slus"), 0);
    // A good file afterwards still loads.
    EXPECT_EQ(load(test_ps_exe(image().bytes, 0x80010000u, 0x2F000u)), 0) << err_;
}

TEST_F(ResidentTest, StreamedResourcesWithoutTablesLoadNoUnit) {
    std::vector<std::uint8_t> overlay(64, 0);
    sov_native_unit_streamed(1, overlay.data(), overlay.size());
    sov_native_unit_streamed(11, overlay.data(), overlay.size());
    // Here it is the length of 0 that must keep a unit from loading.
    sov_native_unit_streamed(2, overlay.data(), 0);
    for (const char* name : {"field", "slus", "gover"}) EXPECT_EQ(sov_unit_is_loaded(name), 0) << name;
}

TEST_F(ResidentTest, ShortOverlayDecodesItsMissingTailAsZeros) {
    // 64 bytes of a golem-workshop image: nothing is read past the buffer, the rest decodes as zeros.
    const SovUnit* golem = sov_unit_find("golem");
    ASSERT_NE(golem, nullptr);
    const SovUnitGlobal& first = golem->globals[0];
    const SovUnitGlobal& last = golem->globals[golem->global_count - 1];
    // The first global has to lie wholly within the 64 bytes supplied, or the check for 0x77 below
    // would prove nothing.
    ASSERT_LT(first.address + first.size - golem->vram, 64u);
    // Set to 0xFF beforehand, so zeros afterwards show that the decode wrote this global and
    // didn't skip it.
    std::memset(last.host, 0xFF, last.host_size);
    std::vector<std::uint8_t> overlay(64, 0x77);
    sov_native_unit_streamed(9, overlay.data(), overlay.size());
    EXPECT_EQ(sov_unit_is_loaded("golem"), 1);
    EXPECT_EQ(static_cast<const std::uint8_t*>(first.host)[0], 0x77);
    for (std::size_t i = 0; i < last.host_size; ++i) ASSERT_EQ(static_cast<const std::uint8_t*>(last.host)[i], 0) << i;
}

TEST_F(ResidentTest, RefusedShortOverlayLetsGoOfItsCopyBeforeTheStop) {
    // A continue-screen image cut after its card step pointer, which points nowhere: the decode
    // refuses it and the game stops through the guard, which leaves without unwinding.
    const SovUnit* cload = sov_unit_find("cload");
    ASSERT_NE(cload, nullptr);
    TestUnitImage im(*cload);
    im.put32("g_card_step", 0, 0x90000000u);
    ShortStream stream;
    stream.resource = 16;
    stream.bytes = im.bytes.data();
    // Cuts the image right behind the four bytes of the pointer, so the bad value is still part of
    // what is streamed.
    stream.size = test_unit_row(*cload, "g_card_step").address + 4 - cload->vram;
    // Keeps the streamed piece small beside the whole image, since the heap check at the end tells
    // a leftover copy by half an image's size.
    ASSERT_LT(stream.size, cload->image_size / 2);
    s_stream = &stream;
    sov_native_game_set_guard(leaving_guard);
    ::testing::internal::CaptureStderr();
    const int reason = sov_guarded_run(
        &stream.run,
        [](void*) {
            s_stream->held_before = heap_bytes_in_use();
            sov_native_unit_streamed(s_stream->resource, s_stream->bytes, s_stream->size);
        },
        nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The guard is taken out before the pointer it reads is cleared, and both before the local
    // stream goes away.
    sov_native_game_set_guard(nullptr);
    s_stream = nullptr;
    EXPECT_EQ(reason, SOV_NATIVE_GAME_ERROR);
    EXPECT_NE(err.find("unit decode: g_card_step: no loaded unit has 0x90000000\n"), std::string::npos) << err;
    EXPECT_NE(err.find("[sov-native] The cload program image can't be decoded"), std::string::npos) << err;
    EXPECT_EQ(sov_unit_is_loaded("cload"), 0);
    // The zero-filled whole image the short file was decoded from is gone when the game stops.
    EXPECT_LT(stream.held_at_stop, stream.held_before + cload->image_size / 2);
}

}  // namespace
