#pragma once
// The whole sound driver over the emulated sound processor: a fixture disc whose resident image
// carries the driver's tables, the real start-up, ticks run as the audio thread runs them, and a
// tap on the processor's register port that records what each shadow commit delivered.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zemo_it {

/// One write that reached the emulated sound processor's registers.
struct SpuWrite {
    std::uint32_t offset;
    std::uint16_t value;
    bool operator==(const SpuWrite&) const = default;
};

/// Starts recording register writes (clearing what was recorded).
void start_recording(void);
/// The writes recorded since `start_recording` (recording goes on).
std::vector<SpuWrite> take_writes(void);
/// Stops recording.
void stop_recording(void);

/// The fixture disc folder (written once per process).
const std::filesystem::path& disc_root(void);

/// The driver started from the fixture disc on the virtual audio clock, so that nothing ticks
/// unless the test asks.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs `count` driver ticks the way the audio thread runs them (under the audio lock).
    static void tick(int count = 1);
    /// Pulls `frames` output frames through the output's virtual clock: ticks and sound-processor
    /// interrupts happen inside, as sample generation raises them.
    static void pull(int frames);
    /// Pulls frames one at a time for `ticks` ticks and returns the register writes each tick
    /// delivered (element 0: the first tick).
    static std::vector<std::vector<SpuWrite>> run_ticks(std::uint32_t ticks);
};

}  // namespace zemo_it
