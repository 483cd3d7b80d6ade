/*
 * Fills and empties the resource slots of the party members behind the leader, and finishes a
 * party reload. A member number m maps to slot m + 1, and that one number indexes the player
 * record, the resource entry and the actor alike. Bit 0 of the record's head marks the slot as
 * taken: loading refuses a taken slot and releasing ignores an empty one. Loading fills the record
 * first, then the package, the actor and finally the shared party tables.
 */
#include "overlays/field/actors/field_party_packages.h"

#include "common/script_shared_globals.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_change.h"

namespace {

constexpr std::int32_t k_hero_double = -2;
constexpr std::int32_t k_at_origin = -1;
constexpr std::uint16_t k_party_defeat_animation = 47;
constexpr std::uint32_t k_golem_color_shift = 16;

bool active(const FieldPlayerRecord& r) { return (r.head & 1) != 0; }

void place_member(FieldActor& actor, std::int32_t source, std::int32_t source_actor) {
    if (source == k_at_origin) {
        actor.x = actor.y = actor.z = 0;
    } else if (source == k_hero_double) {
        const FieldActor& leader = g_field_actors[0];
        actor.x = leader.x;
        actor.y = leader.y;
        actor.z = leader.z;
        // The double starts at the leader's position and is moved by one offset in the leader's
        // direction; the shift by 5 turns the direction into an octant.
        const FieldDirectionOffset& d = g_field_direction_offsets[leader.direction >> 5];
        std::int32_t motion[3] = {d.dx, 0, d.dz};
        field_move_actor_position(&actor, motion);
    } else {
        FieldActor& from = g_field_actors[source_actor];
        actor.x = from.x;
        actor.y = from.y;
        actor.z = from.z;
        // The member replaces the source actor, so that actor is freed and the loaded count drops
        // by one.
        from.presence = field_actor_free;
        --g_field_loaded_actor_count;
    }
    actor.animation = 0;
}

}  // namespace

// Returns 1 when loaded, 0 when the slot is already taken and -1 when the source actor is not
// found. Both refusals come before the first write, so they change nothing.
std::int32_t field_activate_actor_resource_slot(std::int32_t source, std::int32_t variant, std::int32_t m) {
    const std::int32_t s = m + 1;
    FieldPlayerRecord& record = g_field_player_records[s];
    if (active(record)) return 0;
    std::int32_t source_actor = -1;
    if (source >= 0) {
        source_actor = field_lookup_actor(source);
        if (source_actor < 0 || source_actor >= field_actor_count) return -1;
    }
    record.head |= 1;
    record.character_id = static_cast<std::uint8_t>(variant);
    if (source == k_hero_double) {
        record.character_kind = 0;
        record.resource_id = static_cast<std::uint16_t>(((record.head >> 1) & 1) ? 2796 : 2795);
    } else {
        record.character_kind = static_cast<std::uint8_t>(s);
        // Slot 1 and slot 2 have separate package ranges: variant 5 loads 2803 in slot 1 and 2823
        // in slot 2.
        record.resource_id = static_cast<std::uint16_t>((variant & 0xFF) + (s == 1 ? 2798 : 2818));
    }

    FieldResourceEntry& entry = g_field_resource_entries[s];
    entry.bound_animation_flags = k_party_defeat_animation;
    entry.slot_index = static_cast<std::uint8_t>(s);
    entry.multi_image = 0;
    entry.flags &= ~field_entry_action_set;
    // The cursor is read before and after the load, so start and end enclose exactly what the
    // package took.
    entry.start = g_field_resource_cursor;
    field_load_resource_package(record.resource_id, s, s);
    entry.end = g_field_resource_cursor;
    entry.flags |= field_entry_loaded;

    field_initialize_actor_record(s, s);
    field_reset_party_control_mode(s);
    FieldActor& actor = g_field_actors[s];
    std::uint32_t golem = 0;
    // Only slot 2 with a variant of 65 or more gets a colour, kept in control bits 16 and 17. A
    // joined_golem of 1 gives 2, and 3 wraps to 0.
    if (s == 2 && variant >= 65 && g_saved_game_ctx) golem = static_cast<std::uint32_t>(g_saved_game_ctx->joined_golem + 1) & 3;
    actor.control = (actor.control & ~(3u << k_golem_color_shift)) | (golem << k_golem_color_shift);
    place_member(actor, source, source_actor);
    actor.presence = 0;
    actor.command = 0;
    actor.script_busy = 0;
    actor.animation_frame = 0;
    actor.script_index = 255;
    actor.control &= ~field_control_play_once;
    // Needs the loaded package, because the frame data starts at entry.start.
    actor.frame_data = field_begin_actor_animation_forward(&actor, entry.start);

    field_rebuild_party_actions(0);
    field_refresh_actor_portraits();
    if (s == 1 && g_field_scene_mode_bit != 0) field_load_weapon_sfx_table(1, record.head >> 8);
    field_refresh_party_routes();
    field_set_party_palettes();
    // The double has kind 0 and so loads neither page. Character 5 of kind 2 loads 2720.
    if (record.character_kind == 2) field_load_party_script_page(2, 2715 + record.character_id);
    if (record.character_kind == 1) {
        field_load_party_script_page(1, 2615 + record.character_id);
        field_apply_weapon_action_params(1);
    }
    return 1;
}

void field_release_actor_resource_slot(std::int32_t m) {
    const std::int32_t s = m + 1;
    FieldPlayerRecord& record = g_field_player_records[s];
    if (!active(record)) return;
    record.portrait_index = 255;
    record.head &= ~1u;
    g_field_actors[s].presence = field_actor_free;
    // Compacts while the entry is still marked as loaded; the mark is cleared afterwards.
    field_compact_resource_entry(s, true);
    g_field_resource_entries[s].flags &= ~field_entry_loaded;
}

void field_finish_party_slot_reload(std::int32_t a) {
    if (a != 0 && a != 1) return;
    field_install_party_reload(0, a);
    // While another reload is pending, only this slot is installed. The call that finds none left
    // does the shared reset below.
    if (field_party_reload_pending()) return;
    for (int i = 0; i < 2; ++i)
        if (active(g_field_player_records[i])) field_reset_party_control_mode(i);
    field_refresh_party_routes();
    field_battle_end();
    field_reset_actor_resources();
    field_reset_battle_entry();
}
