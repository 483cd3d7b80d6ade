// Sprite packages: the container's pictures go to fixed VRAM places, its sprite data to the
// resource buffer at the cursor; releasing an entry compacts the buffer and fixes every pointer.
#include "overlays/field/actors/field_resource_package.h"

#include <cstring>

#include "cd/cd_queue.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_change.h"

namespace {

// Frame pointers carry this mark in the top bit of a pointer-sized integer, so the mark has to be
// masked off before an address is compared or moved, and put back afterwards.
constexpr std::uintptr_t k_wide_tag = std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 1);
// The palette row is added to this: row 3 lands at y 503. The loaders pass the entry index as the
// row, so entries keep their palettes apart even when they share a picture place.
constexpr std::int32_t k_palette_base_row = 500;
constexpr std::uint16_t k_party_defeat_animation = 47;
constexpr int k_tim_header = 8;
constexpr int k_block_header = 12;
/// Entries 0 to 7 always move with the buffer; the entries above only when their data lies in it.
constexpr int k_compacted_entries = 8;


// One pending VRAM transfer. Transfers are gathered while the sections are being checked and sent
// only once all of them have passed.
struct Upload {
    RECT rect;
    const std::uint8_t* data;
};

// A TIM section's palette block and picture block, checked against the section's bytes.
struct TimBlocks {
    const std::uint8_t* palette = nullptr;  ///< the palette block's length word
    const std::uint8_t* picture = nullptr;  ///< the picture block's length word
};

// The palette block's length counts from its own length word, so adding it gives the picture
// block. The upper limit leaves room for the picture's 12-byte header: in a section of 1000 bytes
// the palette length may be at most 980, which puts the picture at 988.
bool tim_blocks(const std::uint8_t* section, std::size_t length, TimBlocks* out) {
    if (length < k_tim_header + k_block_header) return false;
    const std::uint32_t palette_length = field_u32_at(section + k_tim_header);
    if (palette_length < k_block_header || palette_length > length - k_tim_header - k_block_header) return false;
    out->palette = section + k_tim_header;
    out->picture = out->palette + palette_length;
    return true;
}

// The upload's data must lie inside its section.
bool fits(const Upload& u, const std::uint8_t* section_end) {
    // Widths count 16-bit VRAM pixels, hence the factor 2: a 256 x 1 palette needs 512 bytes, a 64
    // x 256 picture 32768.
    const std::size_t bytes = static_cast<std::size_t>(u.rect.w) * static_cast<std::size_t>(u.rect.h) * 2;
    // The pointer test comes first because a negative difference would turn into a huge size and
    // let the upload through.
    return u.data <= section_end && bytes <= static_cast<std::size_t>(section_end - u.data);
}

RECT rect(int x, int y, int w, int h) {
    RECT r;
    r.x = static_cast<std::int16_t>(x);
    r.y = static_cast<std::int16_t>(y);
    r.w = static_cast<std::int16_t>(w);
    r.h = static_cast<std::int16_t>(h);
    return r;
}

bool own_place(std::int32_t place) { return place == 0 || place == 1; }

// Places 2 to 8 hold one 64-pixel column each from x 704 down; places 9 and above lie in the lower
// half of VRAM, in the column the sprite renderer reads for them (x 1536 - 64 * place).
constexpr std::int32_t k_upper_places = 9;
int shared_column_x(std::int32_t place) {
    if (place < k_upper_places) return 832 - 64 * place;
    // For places 9 to 24 this equals 1536 - 64 * place. Place 9: -9 & 15 is 7, 7 ^ 8 is 15, x 960.
    // Place 16: 0 ^ 8 is 8, x 512.
    return 64 * (((-place) & 15) ^ 8);
}

bool in_buffer(const std::uint8_t* p) {
    return p >= g_field_resource_buffer && p < g_field_resource_buffer + sizeof g_field_resource_buffer;
}

// Moves an actor's frame pointer by `d` when it points above the released start. An empty frame
// pointer (0) never lies above it and stays 0.
void shift_frame_data(FieldActor& actor, const std::uint8_t* above, std::ptrdiff_t d) {
    const std::uintptr_t address = actor.frame_data & ~k_wide_tag;
    if (address <= reinterpret_cast<std::uintptr_t>(above)) return;
    actor.frame_data = (static_cast<std::uintptr_t>(static_cast<std::intptr_t>(address) + d)) | (actor.frame_data & k_wide_tag);
}

}  // namespace

void field_compact_resource_entry(std::int32_t e, bool all_entries) {
    FieldResourceEntry& gone = g_field_resource_entries[e];
    std::uint8_t* start = gone.start;
    std::uint8_t* end = gone.end;
    // Zero or negative, the distance everything behind the entry moves. If the entry covers
    // offsets 0x100 to 0x180, d is -0x80 and an entry starting at 0x180 ends up at 0x100.
    const std::ptrdiff_t d = start - end;
    // The two ranges may overlap, hence memmove. When the entry is the last in the buffer there is
    // nothing to move and only the cursor goes back.
    if (g_field_resource_cursor > end) std::memmove(start, end, static_cast<std::size_t>(g_field_resource_cursor - end));
    for (int i = 0; i < k_compacted_entries; ++i) {
        FieldResourceEntry& entry = g_field_resource_entries[i];
        // The strict comparison also leaves out the released entry itself, whose start equals
        // `start`.
        if ((all_entries || (entry.flags & field_entry_loaded)) && entry.start > start) {
            entry.start += d;
            entry.end += d;
        }
    }
    // Entries 8 to 12 hold the chest geometry (outside the buffer, never moved), scene descriptions
    // 5 to 9 or a package the chooser placed there: they move, with their actors, only when their
    // data lies in the buffer behind the released entry.
    bool moved[field_actor_count] = {};
    for (int i = k_compacted_entries; i < field_actor_count; ++i) {
        FieldResourceEntry& entry = g_field_resource_entries[i];
        // Remembered for the actor loop, because the test no longer works after the shift: the
        // entry directly behind the gap then starts exactly at `start`.
        moved[i] = i != e && (entry.flags & field_entry_loaded) && in_buffer(entry.start) && entry.start > start;
        if (moved[i]) {
            entry.start += d;
            entry.end += d;
        }
    }
    for (FieldActor& actor : g_field_actors) {
        if (actor.presence == field_actor_free) continue;
        const int index = actor.resource_index;
        // Data outside the buffer can lie at a higher address, so the address test in
        // shift_frame_data alone would wrongly move the frame pointers of these actors.
        if (index >= k_compacted_entries && index < field_actor_count && !moved[index]) continue;
        shift_frame_data(actor, start, d);
    }
    g_field_resource_cursor += d;
}

namespace {

// After an entry's data is replaced, old frame pointers refer to other bytes, so each actor using
// the entry begins its animation again at frame 0. Needs the entry's new start.
void restart_entry_actors(std::int32_t e) {
    const FieldResourceEntry& entry = g_field_resource_entries[e];
    for (FieldActor& actor : g_field_actors) {
        if (actor.presence == field_actor_free || actor.resource_index != e) continue;
        actor.animation_frame = 0;
        actor.control &= ~field_control_play_once;
        actor.frame_data = field_begin_actor_animation_forward(&actor, entry.start);
    }
}

}  // namespace

// A package begins with a table of 32-bit section offsets; the last section is sprite data, those
// before it are TIM pictures. Everything is checked before anything is written, so a rejected
// package leaves the cursor and VRAM unchanged. The section count is returned in that case too, so
// it does not tell success.
std::int32_t field_unpack_resource_package(std::uint8_t* buffer, std::int32_t size, std::int32_t place,
                                           std::int32_t row) {
    if (!buffer || size < 4) return 0;
    const auto length = static_cast<std::size_t>(size);
    // The first section follows the table directly, so its offset gives the table's size: 16 means
    // 4 sections, three pictures and the sprite data.
    const std::int32_t n = static_cast<std::int32_t>(field_u32_at(buffer) / 4);
    if (n < 2 || n > 4) return n;
    if (length < 4 * static_cast<std::size_t>(n)) return n;
    std::size_t offsets[5];
    for (int i = 0; i < n; ++i) offsets[i] = field_u32_at(buffer + 4 * i);
    // The extra offset closes the last section, and the ascending order checked below then keeps
    // every section within the package.
    offsets[n] = length;
    for (int i = 0; i < n; ++i)
        if (offsets[i] < 4 * static_cast<std::size_t>(n) || offsets[i] > offsets[i + 1]) return n;

    const std::size_t data_length = offsets[n] - offsets[n - 1];
    // Rounded up to a multiple of 4, so 1001 bytes take 1004 and the cursor keeps its alignment
    // for the next entry.
    const std::size_t rounded = (data_length + 3) & ~std::size_t{3};
    const std::size_t room = static_cast<std::size_t>(g_field_resource_buffer + sizeof g_field_resource_buffer - g_field_resource_cursor);
    if (!in_buffer(g_field_resource_cursor) || rounded > room) return n;

    const bool own = own_place(place);
    // Places 0 and 1 have two columns each: x 896 and 960 for place 0, 768 and 832 for place 1.
    // The others have a single column, so x1 equals x0.
    const int x0 = own ? 896 - 128 * place : shared_column_x(place);
    const int x1 = own ? 960 - 128 * place : x0;
    const int y0 = place >= k_upper_places ? 256 : 0;
    const int palette_y = k_palette_base_row + row;
    Upload uploads[5];
    int count = 0;
    for (int s = 0; s < n - 1; ++s) {
        const std::uint8_t* section = buffer + offsets[s];
        const std::uint8_t* section_end = buffer + offsets[s + 1];
        TimBlocks tim;
        if (!tim_blocks(section, static_cast<std::size_t>(section_end - section), &tim)) return n;
        if (section_end - tim.picture < k_block_header) return n;
        const std::uint8_t* palette = tim.palette + k_block_header;
        const std::uint8_t* picture = tim.picture + k_block_header;
        if (s == 0) {
            uploads[count++] = {rect(0, palette_y, 256, 1), palette};
            uploads[count++] = {rect(x0, y0, 64, 256), picture};
        } else if (s == 1) {
            // Width and height come from the picture block's own header, at bytes 8 and 10.
            const int w = own ? field_u16_at(tim.picture + 8) : 64;
            const int h = own ? field_u16_at(tim.picture + 10) : 256;
            uploads[count++] = {rect(x1, y0, w, h), picture};
        } else {
            // The third section replaces the last 64 colours of the first one's palette row and,
            // in places 0 and 1, fills the lower half of the second column.
            uploads[count++] = {rect(192, palette_y, 64, 1), palette};
            uploads[count++] = own ? Upload{rect(x1, 128, 64, 128), picture} : Upload{rect(x1, y0, 64, 256), picture};
        }
        // Checks just the uploads this section added: one for the second section, which brings no
        // palette, two for the others.
        for (int u = count - (s == 1 ? 1 : 2); u < count; ++u)
            if (!fits(uploads[u], section_end)) return n;
    }

    std::memcpy(g_field_resource_cursor, buffer + offsets[n - 1], data_length);
    std::memset(g_field_resource_cursor + data_length, 0, rounded - data_length);
    g_field_resource_cursor += rounded;
    // Kept in section order, since a later upload may overwrite part of an earlier one.
    for (int u = 0; u < count; ++u) sov_graphics_upload(&uploads[u].rect, uploads[u].data);
    return n;
}

void field_load_resource_package(std::int32_t resource_id, std::int32_t place, std::int32_t entry_index) {
    const std::int32_t size = cdrom_queue_read(resource_id & 0xFFFF, g_field_cd_buffer);
    // The read has to be finished before the buffer is unpacked. A size of zero or less is passed
    // on as 0, which the unpacker turns away at once.
    cdrom_wait_queue_empty();
    field_unpack_resource_package(g_field_cd_buffer, size > 0 ? size : 0, place, entry_index);
}

void field_load_resource_entry(std::int32_t place, std::int32_t package, std::int32_t e) {
    // Releasing comes first because it moves the cursor down, and the cursor becomes the entry's
    // new start.
    field_release_resource_entry(e);
    FieldResourceEntry& entry = g_field_resource_entries[e];
    entry.slot_index = static_cast<std::uint8_t>(place);
    entry.multi_image = 0;
    field_set_party_palettes();
    entry.bound_animation_flags = 0;
    entry.flags &= ~field_entry_action_set;
    entry.start = g_field_resource_cursor;
    field_load_resource_package(package + field_scene_package_base, place, e);
    // Must be set before the actors restart: the animation code takes the size of the sprite data
    // from the entry's start and end. A rejected package leaves both equal.
    entry.end = g_field_resource_cursor;
    entry.flags |= field_entry_loaded;
    restart_entry_actors(e);
}

// Prefers the entry among 0 to 7 already showing the place, then the first free one there. With
// all eight taken by other places, entry 8 is used if free or showing the place, otherwise 9,
// whatever it holds.
void field_find_or_load_resource_entry(std::int32_t place, std::int32_t package) {
    auto loaded = [](int i) { return (g_field_resource_entries[i].flags & field_entry_loaded) != 0; };
    std::int32_t chosen = -1;
    for (int i = 0; i < 8 && chosen < 0; ++i)
        if (loaded(i) && g_field_resource_entries[i].slot_index == place) chosen = i;
    for (int i = 0; i < 8 && chosen < 0; ++i)
        if (!loaded(i)) chosen = i;
    if (chosen < 0) chosen = (!loaded(8) || g_field_resource_entries[8].slot_index == place) ? 8 : 9;
    field_load_resource_entry(place, package, chosen);
}

void field_release_resource_entry(std::int32_t e) {
    if (!(g_field_resource_entries[e].flags & field_entry_loaded)) return;
    field_compact_resource_entry(e, false);
}

// For kind 0 the id depends on `head`: bit 1 picks the alternate form and the bits from 8 up are
// the weapon type. Head 0x0302 gives 2583 + 3 = 2586 with the weapon set and 2796 without; 0x0300
// gives 2575 and 2795. Other kinds go by character id.
std::int32_t field_get_actor_resource_id(std::int32_t, const FieldPlayerRecord* player, std::int32_t weapon_set) {
    const bool alternate = ((player->head >> 1) & 1) != 0;
    const std::int32_t weapon_type = player->head >> 8;
    if (weapon_set) {
        if (player->character_kind == 1) return 2595 + player->character_id;
        if (player->character_kind != 0) return 2635 + player->character_id;
        return weapon_type + (alternate ? 2583 : 2572);
    }
    if (player->character_kind == 1) return 2798 + player->character_id;
    if (player->character_kind != 0) return 2818 + player->character_id;
    return alternate ? 2796 : 2795;
}

// Appends at the cursor without first releasing what the entry held, unlike
// field_load_resource_entry. `place` is both the VRAM place and the index of the actor to restart.
std::uint8_t* field_load_actor_resource_slot(std::int32_t r, std::int32_t place, std::int32_t resource,
                                             std::int32_t alternate) {
    FieldResourceEntry& entry = g_field_resource_entries[r];
    entry.bound_animation_flags = k_party_defeat_animation;
    entry.slot_index = static_cast<std::uint8_t>(place);
    entry.multi_image = 0;
    entry.flags = (entry.flags & ~field_entry_action_set) | (static_cast<std::uint32_t>(alternate) & 1);
    entry.start = g_field_resource_cursor;
    field_load_resource_package(resource, place, r);
    FieldActor& actor = g_field_actors[place];
    // Returns to animation 0 but keeps the mirror bit.
    actor.animation &= 0x80;
    actor.animation_frame = 0;
    actor.control &= ~field_control_play_once;
    // The data is found through the actor's own resource index, not `r`, so the actor must already
    // be bound to this entry for the new package to show.
    actor.frame_data = field_begin_actor_animation_forward(&actor, g_field_resource_entries[actor.resource_index].start);
    entry.end = g_field_resource_cursor;
    entry.flags |= field_entry_loaded;
    return g_field_resource_cursor;
}
