/*
 * Runs the driver against the emulated sound processor and sorts its register writes by tick. A
 * link-time wrapper copies each write into a shared buffer while recording is on, and the tick
 * runner empties that buffer whenever the tick count moves. The mutex guards both the flag and the
 * buffer.
 */
#include "game/audio/zemo_integration_harness.h"

#include <unistd.h>

#include <mutex>
#include <string>

#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"

// The link wraps the emulator's register port (-Wl,--wrap): every write is recorded, then the
// emulator gets it as usual.
extern "C" void __real__Z13Ruze_SpuWritejt(std::uint32_t offset, std::uint16_t value);
// The suffix is the mangled name of the wrapped function, so a changed parameter type needs new
// names here and in the link option.
extern "C" void __wrap__Z13Ruze_SpuWritejt(std::uint32_t offset, std::uint16_t value);

namespace zemo_it {

namespace {

std::mutex s_mutex;
bool s_recording = false;
std::vector<SpuWrite> s_writes;

}  // namespace

void start_recording(void) {
    const std::lock_guard lock(s_mutex);
    s_writes.clear();
    s_recording = true;
}

std::vector<SpuWrite> take_writes(void) {
    const std::lock_guard lock(s_mutex);
    std::vector<SpuWrite> writes;
    writes.swap(s_writes);
    return writes;
}

void stop_recording(void) {
    const std::lock_guard lock(s_mutex);
    s_recording = false;
    s_writes.clear();
}

namespace {

// The fixture disc, written once for the test program and removed when it ends.
struct FixtureDisc {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("sov-zemo-it-" + std::to_string(::getpid()));
    FixtureDisc() {
        // Process ids are reused, so a folder left by an earlier run may already exist.
        std::filesystem::remove_all(path);
        zemo_fixture::write_resident(path);
    }
    ~FixtureDisc() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& disc_root(void) {
    static const FixtureDisc disc;
    return disc.path;
}

void DriverTest::SetUp() {
    zemo_test::reset_driver();
    Ruze_SpuClearAll();
    // Set before the start, so the driver never comes up on a free-running device clock.
    Ruze_AudioSetVirtualClock(1);
    ASSERT_EQ(sov_native_zemo_initialize(disc_root().c_str()), 0);
}

void DriverTest::TearDown() {
    stop_recording();
    sov_native_zemo_shutdown();
    Ruze_AudioSetVirtualClock(0);
}

void DriverTest::tick(int count) { zemo_test::tick(count); }

void DriverTest::pull(int frames) {
    Ruze_AudioSetVirtualBlankFrames(frames);
    Ruze_AudioAdvanceVirtualBlank();
}

std::vector<std::vector<SpuWrite>> DriverTest::run_ticks(std::uint32_t ticks) {
    std::vector<std::vector<SpuWrite>> out;
    start_recording();
    const std::uint32_t first = sov_native_zemo_tick_count();
    while (sov_native_zemo_tick_count() - first < ticks) {
        const std::uint32_t before = sov_native_zemo_tick_count();
        // A tick spans about 184 frames, so single-frame pulls keep two ticks from sharing an
        // element; writes made between ticks join the next one.
        pull(1);
        if (sov_native_zemo_tick_count() != before) out.push_back(take_writes());
    }
    stop_recording();
    return out;
}

}  // namespace zemo_it

extern "C" void __wrap__Z13Ruze_SpuWritejt(std::uint32_t offset, std::uint16_t value) {
    {
        // The lock ends before the real write, so the emulator never runs under it.
        const std::lock_guard lock(zemo_it::s_mutex);
        if (zemo_it::s_recording) zemo_it::s_writes.push_back({offset, value});
    }
    __real__Z13Ruze_SpuWritejt(offset, value);
}
