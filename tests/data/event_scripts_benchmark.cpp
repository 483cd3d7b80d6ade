// Decoding speed of a large event-script section: 448 KiB of straight-line code of every family,
// entered from a full directory.
#include <benchmark/benchmark.h>

#include "data/event_scripts.h"
#include "data/scene_builder.h"

namespace {

// Fills only section 1: a 4096-byte directory, then 7706 copies of a 59-byte block. The jumps
// inside the block are relative, so each copy is valid wherever it lands.
scene_fixture::Bytes large_scene() {
    using scene_fixture::cat;
    // Jump distances depend on the byte lengths here. 0x0B counts from the branch itself: 3 bytes
    // of branch plus 8 of change_scene. The switch distances count from their own case, so 3 + 6
    // and 6 + 3 both reach byte 9, just past the switch.
    const scene_fixture::Bytes block = cat({
        {0x11, 0xFF, 0x05, 0x00, 0x01, 0x02, 0x03},  // talk
        {0x40, 0x31, 0x10, 0x00, 0x20, 0x00},        // set_variable
        {0x44, 0x30, 0x13, 0x40, 0xE0},              // misc_command
        {0x31, 0x6C, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x80},  // set_actor_position
        {0x04, 0x0B, 0x00},                                // branch_if_true over the scene change
        {0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03},  // change_scene
        {0x1C, 0x15, 0x01, 0x02, 0x34, 0x00},              // calculate
        {0x04, 0x04, 0x00},                                // branch_if_true over the nop
        {0x06},
        {0x09, 0x01, 0x04, 0x01, 0x06, 0x00, 0xFF, 0x03, 0x00},  // switch to what follows
    });
    const std::size_t size = 448 * 1024;
    std::vector<std::uint16_t> directory(2048);
    scene_fixture::Bytes code;
    const std::size_t start = 2 * directory.size();
    while (start + code.size() + block.size() <= size) code.insert(code.end(), block.begin(), block.end());
    // Whole blocks leave 2 of the 454656 code bytes over; zeros bring the section to exactly 448
    // KiB.
    code.resize(size - start, 0x00);
    // Entries spread over the block starts that a u16 offset can reach.
    const std::size_t reachable = (0xFFFF - start) / block.size();
    // There are 1041 reachable starts and 7 shares no factor with 1041, so the first 1041 entries
    // hit each start once, out of order, and the rest repeat some. The highest offset is 4096 +
    // 1040 * 59 = 65456, which still fits a u16.
    for (std::size_t j = 0; j < directory.size(); ++j) {
        directory[j] = static_cast<std::uint16_t>(start + (j * 7 % reachable) * block.size());
    }
    return scene_fixture::SceneBuilder{}.section(1, scene_fixture::event_scripts_raw(directory, code)).build();
}

void EventScriptsRead(benchmark::State& state) {
    const scene_fixture::Bytes file = large_scene();
    SovSceneHeader header{};
    if (sov_scene_header_read(file.data(), file.size(), &header)) {
        state.SkipWithError("bad scene");
        return;
    }
    const std::uint32_t section = header.sections[SOV_SCENE_EVENT_SCRIPTS].end - header.sections[SOV_SCENE_EVENT_SCRIPTS].start;
    std::uint32_t instructions = 0;
    std::uint32_t diagnostics = 0;
    for (auto _ : state) {
        // A fresh result is read and freed in each pass, so the time includes allocation and
        // release.
        SovEventScripts scripts{};
        if (sov_event_scripts_read(file.data(), &header, &scripts)) state.SkipWithError("read failed");
        instructions = scripts.instruction_count;
        diagnostics = scripts.diagnostic_count;
        benchmark::DoNotOptimize(scripts.instructions);
        sov_event_scripts_free(&scripts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * section);
    state.counters["instructions"] = instructions;
    state.counters["diagnostics"] = diagnostics;
}

}  // namespace

BENCHMARK(EventScriptsRead)->Unit(benchmark::kMillisecond);
