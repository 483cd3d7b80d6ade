// The name entry's native entry point refuses to name a companion that has not joined, before the
// screen runs (the screen itself is replaced here: it answers -1).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "main/saved_game_fields.h"
#include "overlays/overlay_entries.h"
#include "overlays/screens/screens.h"

// Comes first on the link line and wins over the screen.
int gname_run(RenderContext*, const char*, char*, int, int, const char*, int) { return -1; }

namespace {

constexpr int k_screen_ran = -1;

void companion(std::uint8_t info, std::int8_t golem, std::int32_t pet) {
    saved_game::write<std::uint8_t>(
        saved_game::characters + 2 * saved_game::character_bytes + saved_game::character_info, info);
    saved_game::write<std::int8_t>(saved_game::joined_golem, golem);
    saved_game::write<std::int32_t>(saved_game::joined_pet, pet);
}

TEST(NameEntryRunner, CompanionNamingNeedsAJoinedCompanion) {
    char* companion_name = saved_game::character_name(2);
    char other[24] = "Other";
    struct Case {
        int source;
        int history;
        char* active;
        std::uint8_t info;
        std::int8_t golem;
        std::int32_t pet;
        int expected;
    };
    const Case cases[] = {
        {3, -1, other, 0, 0, 0, 2},                  // no history entry
        {3, 0, other, 0, -1, -1, k_screen_ran},      // another name: no check
        {3, 0, companion_name, 4, 2, -1, k_screen_ran},
        {3, 0, companion_name, 4, 3, 0, 2},
        {3, 0, companion_name, 0x84, -1, 0, 2},      // a golem (low 7 bits), not joined
        {3, 0, companion_name, 1, 0, 4, k_screen_ran},
        {3, 0, companion_name, 1, 0, 5, 2},
        {3, 0, companion_name, 1, 0, -1, 2},
        {1, -1, companion_name, 1, 0, -1, k_screen_ran},  // not naming a companion
    };
    for (const Case& c : cases) {
        companion(c.info, c.golem, c.pet);
        EXPECT_EQ(sov_native_run_gname(nullptr, "", c.active, c.source, c.history, nullptr, 0), c.expected)
            << c.source << " " << c.history << " " << int(c.info) << " " << int(c.golem) << " " << c.pet;
    }
}

}  // namespace
