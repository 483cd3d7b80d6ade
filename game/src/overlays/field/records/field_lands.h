#pragma once
// The saved game's land records as the field and its scripts use them: unlocking and awarding
// artifacts (one or two at once, with a consolation item), a land's state and distance, and the
// reset of every land. The operations that event scripts call are declared with the script commands.
#include <cstdint>

constexpr int FIELD_LAND_DISTANCE_ITEMS = 32;

// Tables of the field image, zero until it is read from the disc.
/// The stackable item given instead of an artifact, by land distance 0-31.
extern std::uint8_t g_field_land_distance_items[FIELD_LAND_DISTANCE_ITEMS];

/// Awards land `index`'s artifact (0-63, through the mods' hook).
void field_award_land_artifact(std::int32_t index);
/// Awards land `land_index`'s artifact: counted, obtained and ordered; no check, no hook.
void field_award_land_artifact_unchecked(std::int32_t land_index);
/// Takes every land off the map and clears its progress; every land but land 24 then reads cleared.
void field_reset_lands(void);
