// Notes any input as a land-effect, monster or hero effect file and matches data blocks cut from
// it and from the input's tail; the matcher must stay inside the copy it keeps and the block.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/remaster.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_internal.h"

namespace {

constexpr const char* kNames[] = {"ANA/EFFECT/FIRE2L.STV", "SND_MON/VEYL.EFF", "SND_HERO/AXE.EFF", "ANA/EFFECT/VV41.STV"};

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("SOV_REMASTER_EFFECTS", "1", 1);
    sov_remaster_effects_start();
    std::vector<std::uint8_t> table = {2};
    put32(table, 3);
    for (std::uint32_t o : {16u, 40u, 64u}) put32(table, o);
    table.resize(70, 0x41);
    std::vector<std::uint8_t> land = {0};
    for (std::uint32_t n = 1; n <= 2; ++n) {
        for (const char c : {'Z', 'E', 'M', 'O'}) land.push_back(std::uint8_t(c));
        put32(land, n);
        put32(land, 7);
        land.resize(land.size() + 40, std::uint8_t(n));
    }
    write_seeds_if_empty(*argc, *argv, {table, land});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char* name = kNames[data[0] % 4];
    sov_remaster_effects_file(name, data + 1, size - 1);
    // Blocks of exactly 48 bytes, as the matcher compares at most that many.
    for (std::size_t at = 1; at < size; at += 4) {
        std::vector<std::uint8_t> block(48, 0);
        std::memcpy(block.data(), data + at, std::min<std::size_t>(48, size - at));
        sov_remaster_effects_data(block.data());
    }
    return 0;
}
