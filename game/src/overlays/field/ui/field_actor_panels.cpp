// Where the actor panels go: the party's by how many members are present, the enemies' over their
// actors (kept on screen), the boss's at the bottom; and the party portrait they share with the
// dialog and pause screens.
#include "overlays/field/ui/field_actor_panels.h"

#include <algorithm>
#include <cstdint>

#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/render/field_screen_point.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

// Decides which panels a frame gets and where they stand, and hands them to
// field_draw_actor_hud_panel. field_draw_actor_hud places the party first and goes on to the other
// objects if the battle checks pass. An enemy's panel is timed by bits of hp_display above the
// shown value, which the panel drawing leaves alone while it moves the value. The portrait writer
// fills packets at the address it is given and returns the next free one, which the caller has to
// carry on.
constexpr std::uint8_t k_absent = 255;
constexpr std::uint32_t k_show_technique_gauge = 1;
// Commands during which a member's panel keeps its gauge as it is.
constexpr std::int16_t k_command_keeps_gauge_a = 133;
constexpr std::int16_t k_command_keeps_gauge_b = 135;
constexpr std::uint32_t k_value = 0xFFFFFF;
// hp_display holds the value in bits 0-23, the timer in bits 24-30 and the boss mark in bit 31.
constexpr std::uint32_t k_timer_shift = 24;
constexpr std::uint32_t k_timer = 0x7Fu << k_timer_shift;
constexpr std::uint32_t k_boss = 1u << 31;
constexpr std::uint32_t k_enemy_panel_frames = 20;
constexpr std::uint32_t k_flag_own_position = 1u << 8;
constexpr std::uint8_t k_unlinked_effect_animation = 47;
constexpr std::uint32_t k_golem_id = 64;

// Portrait: 24 x 24 from (0, 232) of the member's texture page, with the member's palette row.
constexpr std::int16_t k_portrait_size = 24;
constexpr std::uint8_t k_portrait_v = 232;
constexpr std::uint16_t k_golem_portrait_clut = 0x7BD0;
constexpr std::uint16_t k_member_portrait_clut = 0x7D00;
constexpr std::uint32_t k_portrait_page_mode = 0xE1000020;

bool member_shown(std::int32_t m) {
    return g_field_actors[m].presence != k_absent && (g_field_player_records[m].head & 1) != 0;
}

// An enemy panel stands over its actor, or over the effect that hides it.
void enemy_position(std::int32_t object, std::int32_t* x, std::int32_t* y, std::int32_t* z) {
    const FieldObjectState& s = g_field_object_states[object];
    const FieldActor& a = g_field_actors[object];
    *x = a.x, *y = a.y, *z = a.z;
    // The linked effect is looked up when bit 0 of contact is set and the object does not keep its
    // own position; otherwise the actor's position stands.
    if ((s.flags & k_flag_own_position) || !(s.contact & 1)) return;
    const FieldMotionRecord& e = g_field_effect_records[s.linked_effect_index];
    if ((e.facing_or_reward_kind & 0x7F) == k_unlinked_effect_animation) return;
    *x = e.x, *y = e.y, *z = e.z;
}

// While the two values differ the timer is set anew each frame, so the 20 frames count from the
// last moving one. That reset also writes bit 31 as 0, so boss objects must not come here;
// field_draw_actor_hud takes them out beforehand.
void draw_enemy_panel(std::int32_t object, FieldRenderHalf* render_half) {
    FieldObjectState& s = g_field_object_states[object];
    // Moving hit points put the panel up for 20 drawn frames; the shown value runs on from where it is.
    if ((s.hp_display & k_value) != (s.current_hp & k_value))
        s.hp_display = (s.hp_display & k_value) | (k_enemy_panel_frames << k_timer_shift);
    if (!(s.hp_display & k_timer)) return;
    std::int32_t x, y, z;
    enemy_position(object, &x, &y, &z);
    const FieldScreenPoint at = field_screen_point(x, y, z);
    // The clamp comes before the shift: a point at x = 10 becomes 32 and the panel starts at 4,
    // which is the leftmost place.
    field_draw_actor_hud_panel(std::clamp<std::int32_t>(at.x, 32, 288) - 28, std::clamp<std::int32_t>(at.y, 16, 208), object,
                               render_half, field_party_hp_per_bar);
    // The timer is not 0 here, so taking one off borrows nothing from bit 31.
    s.hp_display -= 1u << k_timer_shift;
}

}  // namespace

bool field_member_is_golem(void) { return g_field_player_records[2].character_id > k_golem_id; }

// Writes two packets back to back, the sprite and its page. The page is added second because the
// later packet of an entry is processed first. Without `checked` the caller must already have room
// for both.
std::uint8_t* field_write_actor_portrait(std::uint8_t* at, OT_TYPE* ot, std::int32_t index, std::int32_t x, std::int32_t y,
                                         bool checked) {
    if (checked) field_require_packet_room(at, sizeof(SPRT) + sizeof(DR_TPAGE));
    auto* sprite = reinterpret_cast<SPRT*>(at);
    SetSprt(sprite);
    sprite->r0 = sprite->g0 = sprite->b0 = 128;
    sprite->x0 = static_cast<short>(x), sprite->y0 = static_cast<short>(y);
    sprite->u0 = 0, sprite->v0 = k_portrait_v;
    sprite->w = sprite->h = k_portrait_size;
    const FieldActor& actor = g_field_actors[index];
    // A step of 64 in a clut value is one palette row. A golem's row comes from control bits
    // 16-17; otherwise the index picks the row and control bits 19-22 the palette within it.
    if (index == 2 && field_member_is_golem())
        sprite->clut = static_cast<u_short>(k_golem_portrait_clut + 64 * ((g_field_actors[2].control >> 16) & 3));
    else
        sprite->clut = static_cast<u_short>(k_member_portrait_clut | (index << 6) | ((actor.control >> 19) & 15));
    AddPrim(ot, sprite);
    auto* page = reinterpret_cast<DR_TPAGE*>(at + sizeof(SPRT));
    *page = DR_TPAGE{};
    page->len = 1;
    // Pages at x 896, 768 and 704 for members 0, 1 and 2.
    const std::uint32_t number = index < 2 ? (896 - 128 * index) / 64 : (832 - 64 * index) / 64;
    // The page number is 14, 12 or 11 for members 0, 1 and 2.
    page->code[0] = k_portrait_page_mode | number;
    AddPrim(ot, page);
    return at + sizeof(SPRT) + sizeof(DR_TPAGE);
}

// Wraps the index into the three members and skips the room check.
std::uint8_t* field_emit_actor_portrait(std::uint8_t* sprite, OT_TYPE* ot, std::int32_t index, const FieldVec2s* position) {
    return field_write_actor_portrait(sprite, ot, index % 3, position->x, position->y, false);
}

void field_draw_actor_hud(FieldRenderHalf* render_half) {
    std::int32_t shown[3];
    std::int32_t n = 0;
    for (std::int32_t m = 0; m < 3; ++m) {
        if (!member_shown(m)) continue;
        const std::int16_t command = g_field_actors[m].command;
        // Bit 0 makes the panel show the technique gauge. During the two commands it stays as it
        // was, so a charge gauge already showing is not replaced.
        if (command != k_command_keeps_gauge_a && command != k_command_keeps_gauge_b)
            g_field_object_states[m].hud |= k_show_technique_gauge;
        shown[n++] = m;
    }
    // With three members present the slots come from g_field_party_hud_order instead of `shown`,
    // and the panels start at x 8, 112 and 216.
    if (n == 1) {
        field_draw_actor_hud_panel(112, 16, shown[0], render_half, field_party_hp_per_bar);
    } else if (n == 2) {
        for (std::int32_t k = 0; k < 2; ++k) field_draw_actor_hud_panel(56 + 108 * k, 16, shown[k], render_half, field_party_hp_per_bar);
    } else if (n == 3) {
        // The middle panel of three stands higher.
        for (std::int32_t k = 0; k < 3; ++k)
            field_draw_actor_hud_panel(8 + 104 * k, k == 1 ? 4 : 28, g_field_party_hud_order[k] % 3, render_half,
                                       field_party_hp_per_bar);
    }
    if (g_field_scene_mode_bit == 0 || g_field_battle_entry_state != 0) return;

    bool boss_drawn = false;
    for (std::int32_t object = 3; object < field_actor_count; ++object) {
        const FieldObjectState& s = g_field_object_states[object];
        const std::int32_t group = s.group & 15;
        // Group 0 is skipped even when the active group is 0.
        if (group == 0 || group != g_field_active_group || g_field_actors[object].presence == k_absent) continue;
        if (s.hp_display & k_boss) {
            // Tests the shown value, not the real one, so the panel stays until the bar has
            // visibly run empty. The first boss in object order gets it; others are passed over.
            if ((s.hp_display & k_value) != 0 && !boss_drawn) {
                field_draw_actor_hud_panel(32, 192, object, render_half, field_boss_hp_per_bar);
                boss_drawn = true;
            }
            continue;
        }
        draw_enemy_panel(object, render_half);
    }
}
