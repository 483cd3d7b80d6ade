#pragma once
// Short-lived texts over the open field: the name of a technique or instrument over the player
// character who used it, and the battle rewards feed at the right edge of the screen. Both are drawn
// by `field_update_actor_texts` (field_steps.h); the starts are in field_control_calls.h.
#include <cstdint>

#include "libgpu.h"
#include "overlays/field/records/field_interface_records.h"

/// One slot per player object 0-2; object 2 (the companion) never gets a name.
constexpr int FIELD_ACTOR_TEXT_SLOTS = 3;
/// Frames an actor text stays: full colour down to 32, then fading.
constexpr int FIELD_ACTOR_TEXT_FRAMES = 63;
/// Ordering-table entry of the floating texts.
constexpr int FIELD_FLOATING_TEXT_DEPTH = 16;

// Globals of the field image.
extern FieldActorText g_field_actor_texts[FIELD_ACTOR_TEXT_SLOTS];
/// Frames of the spinning lucre marker, shared with the battle results.
extern std::int32_t g_field_marker_x_offsets[8];
extern std::int32_t g_field_marker_u_offsets[8];
extern std::int32_t g_field_marker_widths[8];

/// The packed `FieldActorText::state`: x bits 0-8, y bits 9-16, countdown bits 17-22.
struct FieldActorTextPlace {
    std::int32_t x, y, countdown;
};
FieldActorTextPlace field_actor_text_place(std::int32_t state);
std::int32_t field_actor_text_state(const FieldActorTextPlace& place);

/// Style-4 glyph sprites of `text` at y with an outline and the text draw mode linked after them:
/// centred on x, or ending at x when `right_aligned`; colour `colour` (4-128), semi-transparent
/// when `blended`. The next free packet.
std::uint8_t* field_draw_floating_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t x,
                                       std::int32_t y, std::int32_t colour, bool blended, bool right_aligned);

// The rewards feed (field_reward_feed_rows.cpp).
/// How many feed rows show this frame; ages the feed unless another screen holds the field.
int field_reward_feed_rows_this_frame(void);
/// Draws the newest `rows` rows bottom up at the right edge; the next free packet.
std::uint8_t* field_draw_reward_feed(std::uint8_t* prim, OT_TYPE* ot, int rows);
