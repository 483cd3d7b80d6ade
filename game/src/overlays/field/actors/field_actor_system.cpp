// The actor records' scene start: the party's sprite packages rebuilt at the front of the resource
// buffer (kept ones copied back from a scratch copy, others read from the disc), the own slots,
// the default object parts and the party portraits.
#include "overlays/field/actors/field_actor_system.h"

#include <cstring>

#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "common/script_shared_globals.h"
#include "core/ps1_memory.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_collision_mover.h"

namespace {

// The previous scene's packages wait at this offset of the console-memory image while the buffer
// is rebuilt. Only the first 65,536 bytes are kept: the scene file lies right after them.
constexpr std::size_t k_scratch_offset = 0x600000;
constexpr std::size_t k_saved_bytes = 65536;
// In 24.8 fixed point this is -1280 whole units (-1280 * 256), the x that free and freshly started
// actors hold until something places them.
constexpr std::int32_t k_parked_x = -327680;
// Actor k owns animation slot 48 + k, so actor 2 owns slot 50. The owner_slot written at record
// start and the parts pointers bound at scene start both depend on this offset.
constexpr std::int32_t k_own_slot = 48;
constexpr std::uint32_t k_entry_action_set = field_entry_action_set;
constexpr std::uint32_t k_entry_loaded = field_entry_loaded;
constexpr std::uint16_t k_party_defeat_animation = 47;
constexpr std::int32_t k_portrait_sheet = 1509;
constexpr std::uint32_t k_contact_cleared = (1u << 6) | (1u << 7);
constexpr std::uint32_t k_animation_hidden = 1;
constexpr std::uint8_t k_golem_type = 4;

// The head word packs three values: bit 0 active, bit 1 alternative appearance, bits 8 and up the
// weapon type. A head of 0x0503 reads as active, appearance 1, weapon type 5.
bool active(const FieldPlayerRecord& record) { return (record.head & 1) != 0; }
std::int32_t alt_appearance(const FieldPlayerRecord& record) { return (record.head >> 1) & 1; }
std::int32_t weapon_type(const FieldPlayerRecord& record) { return record.head >> 8; }
bool battle_scene(void) { return g_field_scene_mode_bit != 0; }

// The sprite package of a party member; record 2 of a battle or duel scene takes its weapon set.
std::int32_t party_resource(const FieldPlayerRecord& record, std::int32_t index) {
    return field_get_actor_resource_id(index, &record, index == 2 && battle_scene());
}

// The entry's old place when every byte of it lies in the saved copy.
bool saved_place(const FieldResourceEntry& entry, std::size_t* offset, std::size_t* length) {
    const std::uint8_t* base = g_field_resource_buffer;
    // The range is checked before the subtraction, since the offset only means something for a
    // start at or after the buffer base. An entry without pointers counts as not saved and is read
    // from the disc.
    if (!entry.start || !entry.end || entry.start < base || entry.end < entry.start) return false;
    *offset = static_cast<std::size_t>(entry.start - base);
    *length = static_cast<std::size_t>(entry.end - entry.start);
    // The end may touch the limit but not pass it: offset 60000 with length 5536 ends at 65536 and
    // is kept, while length 6000 ends at 66000 and forces a disc read.
    return *offset + *length <= k_saved_bytes;
}

void set_action_set(FieldResourceEntry& entry, bool on) {
    entry.flags = on ? (entry.flags | k_entry_action_set) : (entry.flags & ~k_entry_action_set);
}

// Appends one member's package at the resource cursor and moves the cursor past it. The scratch
// copy must already exist and the cursor must be rewound before the first call, because both paths
// write over the front of the buffer.
void load_party_member(std::int32_t i) {
    FieldPlayerRecord& record = g_field_player_records[i];
    FieldResourceEntry& entry = g_field_resource_entries[i];
    const std::int32_t resource = party_resource(record, i);
    const bool weapon_set = i == 2 && battle_scene();
    std::size_t offset = 0;
    std::size_t length = 0;
    // The entry still holds the previous scene's start and end here, which saved_place turns into
    // offsets. A changed resource id means other sprites are wanted, so the old bytes are not used
    // even if they were saved.
    if (resource == record.resource_id && saved_place(entry, &offset, &length)) {
        const std::uint8_t* saved = sov_native_ram + k_scratch_offset;
        // The source is the scratch copy rather than the buffer itself, because an earlier
        // member's package may already have overwritten this one's old place.
        std::memcpy(g_field_resource_cursor, saved + offset, length);
        entry.start = g_field_resource_cursor;
        entry.end = g_field_resource_cursor + length;
        entry.slot_index = static_cast<std::uint8_t>(i);
        // The low two flag bits are cleared before the loaded bit is set; the higher bits carry
        // over with the kept package.
        entry.flags = (entry.flags & ~3u) | k_entry_loaded;
        g_field_resource_cursor = entry.end;
        if (weapon_set) set_action_set(entry, true);
        return;
    }
    record.resource_id = static_cast<std::uint16_t>(resource);
    entry.bound_animation_flags = k_party_defeat_animation;
    entry.slot_index = static_cast<std::uint8_t>(i);
    entry.multi_image = 0;
    set_action_set(entry, weapon_set);
    // The start is taken before unpacking and the end from the cursor afterwards, so the entry's
    // extent is whatever the unpacking moved the cursor by.
    entry.start = g_field_resource_cursor;
    const std::int32_t size = cdrom_queue_read(resource, g_field_cd_buffer);
    // The read is only queued by the call above, so the queue has to drain before the CD buffer is
    // unpacked.
    cdrom_wait_queue_empty();
    field_unpack_resource_package(g_field_cd_buffer, size > 0 ? size : 0, i, i);
    entry.end = g_field_resource_cursor;
    entry.flags |= k_entry_loaded;
}


// Maps a member to a portrait number. Member 0 uses 0 or 1 by appearance, member 1 shares those
// two when its character kind is 0 and otherwise uses id + 2, and member 2 uses id + 14, so id 65
// gives portrait 79.
std::int32_t wanted_portrait(std::int32_t member) {
    const FieldPlayerRecord& record = g_field_player_records[member];
    if (member == 0) return alt_appearance(record);
    if (member == 1) return record.character_kind != 0 ? record.character_id + 2 : alt_appearance(record);
    return record.character_id + 14;
}

// Portrait n starts at the sheet's offset word n + 1; a sheet too short for it leaves the old one.
void copy_portrait(const std::uint8_t* sheet, std::int32_t size, std::int32_t member, std::int32_t n) {
    const std::size_t word = 4 * static_cast<std::size_t>(n + 1);
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one and pass. Portrait 0 has its offset word at byte 4, so it needs a sheet of at least 8
    // bytes.
    if (size < 0 || word + 4 > static_cast<std::size_t>(size)) return;
    std::uint32_t offset = 0;
    std::memcpy(&offset, sheet + word, sizeof offset);
    // Checking the offset against the size first keeps the subtraction from wrapping. With size
    // 2000 and offset 900 only 1100 bytes remain, fewer than the 1184 of a portrait, so nothing is
    // copied.
    if (offset > static_cast<std::uint32_t>(size) || static_cast<std::uint32_t>(size) - offset < field_portrait_bytes) return;
    std::memcpy(g_field_party_portraits + member * field_portrait_bytes, sheet + offset, field_portrait_bytes);
}

}  // namespace

FieldObjectPart field_default_object_part(std::int32_t timer_mode) {
    FieldObjectPart part{};
    part.track_flags = 2u << 24;                   // rotation axis 2
    part.behavior_flags = (1u << 11) | (1u << 22);  // own colour, blend mode 1
    part.effect_animation_active = 1;
    part.pitch_spread = 255;
    part.active_frames = 8;
    part.tint_red = part.tint_green = part.tint_blue = 128;
    part.turn_end_age = 255;
    part.orientation_flags = (2u << 4) | (20u << 16);  // mode 2, motion parameter 20
    part.motion_scale = 256;
    part.rotation_extent = 8u << 24;  // linked part 8
    part.effect_flags = 8u | 8u << 8 | 16u << 16;
    part.placement_flags = 2u << 24;
    // The same scale goes into two fields and must match in both: 64 is stored as 0x400000 in
    // appearance and as 64 in scale_y, 48 as 0x300000 and 48.
    const std::uint32_t scale = timer_mode != 0 ? 48 : 64;
    part.appearance = scale << 16;
    part.scale_y = static_cast<std::uint8_t>(scale);
    return part;
}

void field_initialize_actor_part(std::int32_t part_index, std::int32_t timer_mode) {
    // An index outside the actor range is ignored, so nothing is written past the part array.
    if (part_index < 0 || part_index >= field_actor_count) return;
    g_field_object_parts[part_index] = field_default_object_part(timer_mode);
}

void field_initialize_actor_parts(std::int32_t timer_mode) {
    for (std::int32_t k = 0; k < field_actor_count; ++k) field_initialize_actor_part(k, timer_mode);
}

// Resets the actor and parts of its object state through writable views, which take effect with
// the two commits at the end. The resource entry must be filled in first, because its slot_index
// becomes the actor's texture slot.
void field_initialize_actor_record(std::int32_t index, std::int32_t entry_index) {
    FieldActor* actor = sov_native_field_actor_for_write(index);
    FieldObjectState* state = sov_native_field_object_state_for_write(index);
    const FieldResourceEntry& entry = g_field_resource_entries[entry_index];
    *actor = FieldActor{};
    state->collision_node = field_collision_node_unknown;
    state->collision_flags = 0;
    state->interaction_kind = 0;
    // Only bits 6 and 7 are dropped; the other contact bits survive a restart of the actor.
    state->contact &= ~k_contact_cleared;
    actor->owner_slot = static_cast<std::uint8_t>(index + k_own_slot);
    actor->object_index = static_cast<std::uint8_t>(index);
    actor->script_index = 255;
    actor->x = k_parked_x;
    // Scripted is the starting mode for whichever actor is started. Party members get their real
    // mode from field_reset_party_control_mode, which has to run after this assignment or it would
    // be overwritten.
    actor->control = field_control_scripted;
    actor->texture_slot = entry.slot_index;
    actor->resource_index = static_cast<std::uint8_t>(entry_index);
    actor->tint_red = actor->tint_green = actor->tint_blue = 128;
    if (index == 1 && g_field_player_records[1].character_kind == 0) actor->control |= 10u << 19;
    // The joined golem number is stored plus one in two bits from bit 16, so that 0 can stand for
    // -1: golem 1 gives 2, which adds 0x20000. These bits lie above the mode field and survive a
    // later mode change.
    if (index == 2 && g_field_player_records[2].character_id >= 65 && g_saved_game_ctx)
        actor->control |= static_cast<std::uint32_t>((g_saved_game_ctx->joined_golem + 1) & 3) << 16;
    sov_native_field_actor_commit(index, actor);
    sov_native_field_object_state_commit(index, state);
}

void field_initialize_actor_slots(void) {
    for (FieldObjectState& state : g_field_object_states) state.contact &= ~k_animation_hidden;
    for (int s = 0; s < 80; ++s) {
        FieldActorSlot& slot = g_field_actor_slots[s];
        // Each slot stores its own number, which field_clear_actor_effects compares with the
        // owner_slot of the effect records.
        slot.slot_index = static_cast<std::uint8_t>(s);
        slot.active = 0;
        slot.part_count = 0;
        slot.duration = 0;
        slot.track_interval = 0;
    }
}

void field_clear_actor_slots(void) {
    for (FieldActorSlot& slot : g_field_actor_slots) {
        slot.active = 0;
        slot.target_count = 0;
        slot.track_mask = 0;
        slot.pending_track_mask = 0;
        slot.sound_flags[0] = slot.sound_flags[1] = 0;
    }
}

void field_clear_actor_effects(FieldActorSlot* slot) {
    for (FieldMotionRecord& record : g_field_effect_records)
        if (record.state != field_actor_free && record.owner_slot == slot->slot_index) record.state = field_actor_free;
}

void field_reset_actor_resource_slots(void) {
    for (FieldPlayerRecord& record : g_field_player_records) {
        // Resource id 0 and portrait 255 act as "nothing loaded": a wanted number that differs
        // from them makes the next scene start read the package and the next refresh reload the
        // portraits.
        record.resource_id = 0;
        record.portrait_index = 255;
    }
    // Member 0 loses only its alternative appearance and keeps its active bit, while members 1 and
    // 2 become inactive.
    g_field_player_records[0].head &= static_cast<std::uint16_t>(~2u);
    g_field_player_records[1].head &= static_cast<std::uint16_t>(~1u);
    g_field_player_records[2].head &= static_cast<std::uint16_t>(~1u);
}

void field_refresh_actor_portraits(void) {
    std::int32_t wanted[3];
    bool same = true;
    for (int m = 0; m < 3; ++m) {
        // The wanted number is computed outside the short-circuited comparison, because the reload
        // below needs all three even when the first one already differs.
        wanted[m] = wanted_portrait(m);
        same = same && wanted[m] == g_field_player_records[m].portrait_index;
    }
    if (!same) {
        const FieldPlayerRecord& second = g_field_player_records[1];
        const FieldPlayerRecord& third = g_field_player_records[2];
        // The script pages are compared before the loop below stores the new portrait numbers. The
        // references see those writes, so a later comparison would find no change and skip the
        // page.
        if (wanted[1] != second.portrait_index)
            field_load_party_script_page(1, second.character_kind != 0 ? 2615 + second.character_id : 2615);
        // Member 2's pages are numbered from 2715 by character id, so id 65 loads page 2780.
        if (wanted[2] != third.portrait_index) field_load_party_script_page(2, 2715 + third.character_id);
        const std::int32_t size = cdrom_stream(k_portrait_sheet, g_field_cd_buffer);
        for (int m = 0; m < 3; ++m) {
            g_field_player_records[m].portrait_index = static_cast<std::uint8_t>(wanted[m]);
            copy_portrait(g_field_cd_buffer, size, m, wanted[m]);
        }
        // The palette copies come after the portrait loop, which would otherwise overwrite them
        // with the sheet's own bytes. Member 1's portrait begins 1184 bytes into the array.
        if (second.character_kind == 0)
            field_copy_portrait_palette(g_field_party_portraits + field_portrait_bytes, alt_appearance(second));
        const SavedGameLayout* game = g_saved_game_ctx;
        // The golem number is limited to 0 to 2 before it indexes the golem records, so a party
        // without a joined golem keeps the sheet's palette.
        if (game && game->characters[2].name[0] != 0 && game->characters[2].info.kind.type == k_golem_type &&
            game->joined_golem >= 0 && game->joined_golem <= 2)
            field_copy_golem_portrait_palette(g_field_party_portraits + 2 * field_portrait_bytes,
                                              game->golem_records[game->joined_golem].palette);
    }
    // This runs even when no portrait changed, so it must stay outside the reload branch.
    field_reset_actor_resources();
}

void field_reset_party_control_mode(std::int32_t i) {
    const bool pad = g_saved_game_ctx && g_saved_game_ctx->characters[i].info.kind.pad_controlled != 0;
    FieldActor& actor = g_field_actors[i];
    // Only the nine mode bits are replaced. A control word of 0x500002 becomes 0x500000 for a
    // pad-controlled member and 0x500001 for a follower; without a saved game the member is a
    // follower.
    actor.control = (actor.control & ~field_control_mode_mask) |
                    static_cast<std::uint32_t>(pad ? field_control_input : field_control_follower);
}

void field_initialize_actor_system(void) {
    g_field_text_session_active = 0;
    g_field_menu_locked = 0;
    for (FieldActor& actor : g_field_actors) {
        actor.presence = field_actor_free;
        actor.x = k_parked_x;
        actor.y = 0;
        actor.z = 0;
    }
    // The copy has to be made before the cursor is rewound and the first member loaded, since
    // loading overwrites the buffer it is taken from.
    std::memcpy(sov_native_ram + k_scratch_offset, g_field_resource_buffer, k_saved_bytes);
    // Only the loaded flag is dropped. The start and end pointers stay, because load_party_member
    // needs them to find the old packages in the scratch copy.
    for (int e = 0; e < 9; ++e) g_field_resource_entries[e].flags &= ~k_entry_loaded;
    g_field_loaded_actor_count = 0;
    g_field_resource_cursor = g_field_resource_buffer;

    for (std::int32_t i = 0; i < 3; ++i) {
        FieldPlayerRecord& record = g_field_player_records[i];
        // An inactive member takes no buffer space, so the next package follows directly, but
        // entries and actors keep the member's own index.
        if (!active(record)) continue;
        ++g_field_loaded_actor_count;
        // The order matters: the package sets the entry's slot_index, the record start copies it,
        // and the control mode then replaces the scripted mode that start leaves.
        load_party_member(i);
        field_initialize_actor_record(i, i);
        field_reset_party_control_mode(i);
        if (battle_scene() && i < 2) field_load_weapon_sfx_table(i, weapon_type(record));
    }
    field_apply_weapon_action_params(0);
    if (active(g_field_player_records[1])) field_apply_weapon_action_params(1);

    // One default animation is shared by the own slots bound below, so a change to it shows in
    // each slot that still points to it.
    g_field_object_default_animation.hit_test_mode = 0;
    for (std::int32_t k = 0; k < field_actor_count; ++k) {
        g_field_actor_slots[k_own_slot + k].parts = &g_field_object_parts[k];
        g_field_actor_slots[k_own_slot + k].animation = &g_field_object_default_animation;
        g_field_object_parts[k] = field_default_object_part(0);
    }
    field_restore_default_action_animation_mappings();
    FieldActorSlot& last = g_field_actor_slots[79];
    std::memset(last.mesh_texture_frames, 0, sizeof last.mesh_texture_frames);
    std::memset(last.active_counts, 0, sizeof last.active_counts);
    std::memset(last.track_counters, 0, sizeof last.track_counters);
    // Portraits come last, after the CD buffer has served the package reads, because the portrait
    // sheet is streamed into the same buffer.
    field_refresh_actor_portraits();
}
