// The scene's actor resources: each actor description's pictures, palette, geometry and actions
// become a resource entry, and the layout's active records become actors.
#include <cstring>

#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_file.h"

namespace {

// Descriptions and layout actors both start at 3. Entries 0 and 1 belong to the party, as
// field_set_party_palettes shows.
constexpr int k_first_description_entry = 3;
constexpr int k_chest_entry = 8;
constexpr int k_first_image_slot = 2;
// Slots 6 to 9 are not used for pictures: a counter landing there moves on by 4.
constexpr int k_skipped_slots_first = 6;
constexpr int k_skipped_slots_last = 9;
// Only these flag bits are taken from the scene; copy_actions leaves the upper five bits of the
// slot as they were.
constexpr std::uint16_t k_action_flag_bits = 0x07FF;
constexpr std::uint32_t k_control_golem_color = 0x00030000;
constexpr std::uint32_t k_control_palette = 0x00780000;
constexpr std::uint32_t k_movement_invulnerable = 1u << 15;
constexpr std::uint32_t k_contact_cleared = (1u << 5) | (1u << 6) | (1u << 7);
constexpr std::uint32_t k_hp_value = 0x00FFFFFF;
// Leaves out bit 31, which field_load_scene_actors clears on its own.
constexpr std::uint32_t k_hp_display_value = 0x7FFFFFFF;

// Slot 7, for example, becomes 11. The chest uses slot 7 within the skipped range.
int skip_reserved_slots(int top) { return top >= k_skipped_slots_first && top <= k_skipped_slots_last ? top + 4 : top; }

// Slots run from right to left in steps of 64, in two bands: slot 2 is at x = 704, y = 0 and slot
// 10 at x = 896, y = 256.
RECT slot_rect(int slot, int w, int h) {
    const int x = slot < 10 ? 832 - 64 * slot : 1536 - 64 * slot;
    return RECT{static_cast<short>(x), static_cast<short>(slot < 10 ? 0 : 256), static_cast<short>(w),
                static_cast<short>(h)};
}

void copy_actions(const FieldSceneView& view, int description, int entry) {
    for (int k = 0; k < view.action_counts[description]; ++k) {
        const FieldActionSlot source = field_scene_action(view, description, k);
        FieldActionSlot& slot = g_field_resource_actions[entry][k];
        slot.command = source.command;
        slot.flags = static_cast<std::uint16_t>((slot.flags & ~k_action_flag_bits) | (source.flags & k_action_flag_bits));
        slot.animation = source.animation;
        slot.parameter = source.parameter;
    }
}

// top is the last image slot in use and is carried from one description to the next. The geometry
// cursor is carried in the same way, so descriptions must be loaded in ascending order.
void load_description(const FieldSceneView& view, int i, int* top) {
    const FieldSceneActorDescription& d = view.descriptions[i];
    const int r = i + k_first_description_entry;
    FieldResourceEntry& entry = g_field_resource_entries[r];
    const int pictures = field_scene_picture_count(d);
    if (pictures == 0) {
        *top = skip_reserved_slots(*top);
        // The description shows the previous description's pictures with its palette.
        RECT row{0, static_cast<short>(502 + i), 256, 1};
        // Row 503 + i equals 500 + r, the palette row of this entry, and the source is the row of
        // the entry before it. For i = 2, row 504 is copied to 505.
        sov_graphics_copy(&row, 0, 503 + i);
        entry.attribute = g_field_resource_entries[r - 1].attribute;
        entry.slot_index = g_field_resource_entries[r - 1].slot_index;
        entry.multi_image = 0;
    } else {
        *top = skip_reserved_slots(*top + pictures);
        entry.attribute = d.palette;
        entry.slot_index = static_cast<std::uint8_t>(*top);
        // Only the first of several consecutive multi-picture descriptions gets the mark. The
        // global must be read here before the next line updates it; descriptions without pictures
        // leave it unchanged.
        entry.multi_image = pictures > 1 && g_field_last_actor_multi_image == 0 ? 1 : 0;
        g_field_last_actor_multi_image = pictures > 1 ? 1 : 0;
    }
    // The cursor is noted before and after the copy, so start and end enclose exactly this
    // description's geometry.
    entry.start = g_field_resource_cursor;
    entry.flags = (entry.flags & ~1u) | ((d.flags >> 7) & 1u);
    const std::uint8_t* geometry = nullptr;
    const std::uint8_t* geometry_end = nullptr;
    field_scene_geometry(view, i, &geometry, &geometry_end);
    field_copy_scene_geometry(reinterpret_cast<const std::int32_t*>(geometry),
                              reinterpret_cast<const std::int32_t*>(geometry_end));
    entry.end = g_field_resource_cursor;
    entry.flags |= 2u;
    entry.bound_animation_flags = d.bound_animation_flags;
    // Entries beyond the rows of the action table get no actions.
    if (r < field_action_row_count) copy_actions(view, i, r);
    if (pictures == 0) {
        sov_graphics_wait(0);
        return;
    }
    // Pictures fill the slots downwards from top: with top at 2 and three pictures, top becomes 5
    // and they go to slots 5, 4 and 3. The palette is uploaded with the first picture alone,
    // because they share the row of entry r.
    field_upload_actor_image(field_scene_image(view, d.images[0]), *top, r, 1);
    for (int k = 1; k < pictures; ++k) field_upload_actor_image(field_scene_image(view, d.images[k]), *top - k, r, 0);
}

void place_layout_actor(const FieldLayoutRecord& record, int key, int a) {
    field_initialize_actor_record(a, record.source + k_first_description_entry);
    FieldActor* actor = sov_native_field_actor_for_write(a);
    actor->presence = (record.control >> 30) & 1u ? 254 : 0;
#if SOV_JP
    const bool plain_golem = false;
#else
    // Scene 317 places its actors without golem colours.
    const bool plain_golem = (g_field_pending_scene_id & 0x7FFF) == 317;
#endif
    const std::uint32_t golem = plain_golem ? 0 : (record.control >> 28) & 3u;
    const std::uint32_t palette = (record.control >> 24) & 0xFu;
    // The shifts put both values into the bits just cleared. A control word of 0xA5000000 has
    // golem 2 and palette 5, which gives 0x20000 | 0x280000 = 0x2A0000.
    actor->control = (actor->control & ~(k_control_golem_color | k_control_palette)) | (golem << 16) | (palette << 19);
    // Position packs x in bits 0 to 15, z in bits 16 to 26 and y in bits 30 and 31. The factor 256
    // adds 8 fraction bits.
    actor->x = static_cast<std::int32_t>(record.position & 0xFFFF) * 256;
    actor->z = static_cast<std::int32_t>((record.position >> 16) & 0x7FF) * 256;
    actor->y = static_cast<std::int32_t>(record.position >> 30) * 256;

    FieldObjectState* state = sov_native_field_object_state_for_write(a);
    const FieldObjectPart* part = sov_native_field_object_part_view(actor->object_index);
    state->movement &= ~k_movement_invulnerable;
    state->contact &= ~k_contact_cleared;
    state->tint_red = part->tint_red;
    state->tint_green = part->tint_green;
    state->tint_blue = part->tint_blue;
    state->tint_timer = 0;
    state->interaction_kind = 0;
    // The actor starts at full health, limited to 24 bits. The display value follows it and keeps
    // its own top bit.
    state->current_hp = state->maximum_hp & k_hp_value;
    state->hp_display = (state->hp_display & ~k_hp_display_value) | state->current_hp;
    state->key = key;
    state->enabled_events = record.enabled_events;
    state->group = static_cast<std::int32_t>(record.control);
    std::memcpy(state->scripts, record.scripts, sizeof state->scripts);
    field_restart_actor_animation(actor);
    // Both records are committed last, after every field has been set and the animation restarted.
    sov_native_field_actor_commit(a, actor);
    sov_native_field_object_state_commit(a, state);
}

}  // namespace

void field_load_scene_descriptions(const FieldSceneView& view) {
    // The chest entry is written before the descriptions, so a sixth description (i = 5, entry 8)
    // takes the entry over.
    FieldResourceEntry& chest = g_field_resource_entries[k_chest_entry];
    chest.start = g_field_chest_geometry;
    chest.end = g_field_chest_geometry + sizeof g_field_chest_geometry;
    chest.multi_image = 0;
    chest.slot_index = 7;
    chest.attribute = 0;
    chest.bound_animation_flags = 0;
    chest.flags = (chest.flags & ~1u) | 2u;
    // The pull comes before any description is loaded and the push after the last one; the pushed
    // count includes the three leading entries.
    sov_native_field_resource_overlap_pull();
    int top = k_first_image_slot;
    for (int i = 0; i < view.description_count; ++i) load_description(view, i, &top);
    sov_native_field_resource_overlap_push(view.description_count + k_first_description_entry);
}

void field_copy_scene_geometry(const std::int32_t* src, const std::int32_t* end) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(src);
    // Rounded up to whole 32-bit words: 10 bytes become 12, so up to three bytes behind the end
    // are copied as well.
    const std::size_t bytes = ((reinterpret_cast<const std::uint8_t*>(end) - from + 3) / 4) * 4;
    if (bytes == 0) return;
    std::uint8_t* const area_end = g_field_resource_buffer + sizeof g_field_resource_buffer;
    // The cursor is first checked to lie within the buffer, since the remaining size below is only
    // meaningful then.
    if (g_field_resource_cursor < g_field_resource_buffer || g_field_resource_cursor > area_end ||
        static_cast<std::size_t>(area_end - g_field_resource_cursor) < bytes)
        field_scene_stop(g_field_entry_scene, SOV_SCENE_GEOMETRY, "does not fit the resource area");
    std::memcpy(g_field_resource_cursor, from, bytes);
    g_field_resource_cursor += bytes;
}

void field_upload_actor_image(const FieldTimData* image, std::int32_t image_slot, std::int32_t actor_index,
                              std::int32_t upload_palette) {
    // The image is an 8-byte header, a palette block and a pixel block. The palette block must be
    // present even when it is not uploaded, because its size leads to the pixels. The block
    // headers are copied out, which needs no alignment of the data.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image);
    FieldTimBlock palette;
    std::memcpy(&palette, bytes + 8, sizeof palette);
    if (upload_palette != 0) {
        // The palette is laid out as a single row whatever its shape in the file: 16 by 16 becomes
        // 256 by 1.
        RECT row{0, static_cast<short>(500 + actor_index), static_cast<short>(palette.w * palette.h), 1};
        sov_graphics_upload(&row, bytes + 8 + sizeof palette);
    }
    const std::uint8_t* block = bytes + 8 + palette.size;
    FieldTimBlock pixels;
    std::memcpy(&pixels, block, sizeof pixels);
    // The size comes from the image, but its place comes from the slot.
    RECT place = slot_rect(image_slot, pixels.w, pixels.h);
    sov_graphics_upload(&place, block + sizeof pixels);
    sov_graphics_wait(0);
}

void field_set_party_palettes(void) {
    // The unsigned comparison also catches negative values, so anything outside 0 to 5 becomes 5.
    if (static_cast<std::uint32_t>(g_field_party_palette_index) > 5) g_field_party_palette_index = 5;
    for (int i = 0; i < 2; ++i)
        g_field_resource_entries[i].attribute =
            g_field_player_records[i].character_kind != 0 ? 0 : g_field_party_palettes[g_field_party_palette_index];
}

void field_load_scene_actors(FieldSceneLayout* layout) {
    g_field_loaded_actor_count = 3;
    int loaded = 0;
    for (std::uint32_t k = 0; k < layout->count; ++k) {
        // Only active records use up an actor index. With the second of three records inactive,
        // the others become actors 3 and 4, with keys 3 and 5, and the count ends at 5.
        const int a = loaded + 3;
        const FieldLayoutRecord& record = layout->records[k];
        FieldObjectState* state = sov_native_field_object_state_for_write(a);
        state->hp_display &= ~(1u << 31);
        sov_native_field_object_state_commit(a, state);
        // Runs for inactive records too, hence its place before the test of bit 31.
        field_install_actor_action(&layout->records[k], static_cast<std::int32_t>(k));
        if ((record.control >> 31) == 0) continue;
        place_layout_actor(record, static_cast<int>(k) + 3, a);
        ++g_field_loaded_actor_count;
        ++loaded;
    }
}
