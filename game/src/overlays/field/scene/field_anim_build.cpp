// The map's animation lists: their definitions prepared against the built parts, and one record per
// definition with its target, start timer and, for frame blits, the frames' tile records.
#include <algorithm>
#include <cstring>

#include "overlays/field/scene/field_map_build.h"

namespace {

// Palette scratch behind a palette animation's upload request.
constexpr std::size_t k_palette_cycle_scratch = 64;
// Taken instead of the smaller size when the definition's first byte is non-zero; extra_bytes
// makes the choice.
constexpr std::size_t k_palette_cycle_full_scratch = 1024;

struct Rect {
    std::int32_t x, y, w, h;
};

// Returns a copy, so a rectangle read before prepare_definition rewrites the width and height
// would be out of date.
Rect rect_of(const FieldAnimDef* def) {
    const std::uint8_t* p = def->u.target.param;
    return Rect{p[0], p[1], p[2], p[3]};
}

// One bit per tile, 32 to a word: tile 37 is bit 5 of word 1. The callers check that the part has
// bits before they come here.
bool tile_bit(const FieldPart* part, std::int32_t index) { return (part->bits[index / 32] >> (index % 32)) & 1; }

// Index of the rectangle's tile (r, c) in the part's grid; the rectangle must lie inside the grid.
std::int32_t grid_index(const FieldPart* part, const Rect& rect, std::int32_t r, std::int32_t c) {
    const FieldPartDef* grid = part->def;
    const std::int32_t row = rect.y + r, col = rect.x + c;
    const bool single = (grid->u[1] & 0x0F) == 1;
    // A single-tile part accepts only row 0, column 0. In a part 8 tiles wide, a rectangle at x 2,
    // y 1 puts its tile (1, 3) at row 2, column 5, which is index 21. Coordinates come from
    // unsigned bytes, so only the upper limits need a test.
    if (single ? (row != 0 || col != 0) : (col >= grid->u[2] || row >= grid->u[3]))
        field_map_stop("a tile animation's rectangle lies outside its part");
    return row * grid->u[2] + col;
}

const FieldTileDesc* frame_tiles(const FieldAnimDef* def, const Rect& rect) {
    // Three frames of a 2 by 4 rectangle need 24 descriptions, or 96 bytes. The check comes before
    // any tile is read; its literal 4 is the size of one description and has to follow that type.
    const std::size_t count = static_cast<std::size_t>(field_anim_frame_count(def)) * rect.w * rect.h;
    field_map_require(def->data, 4 * count, 1, "animation frames");
    return static_cast<const FieldTileDesc*>(def->data);
}

// Drops a part's uniform words that a frame tile would break, and makes room for the tiles that
// any frame shows.
void prepare_definition(FieldAnimDef* def, std::int32_t group) {
    FieldPart* part = field_find_grid_part(field_anim_grid(def), nullptr);
    if (!part) return;
    // Changes go to the shared part, so that the parts that refer to it agree.
    if (part->shared) part = part->shared;
    const std::int32_t kind = field_anim_kind(def);
    // This kind covers the whole part, so the part's size is written into the definition itself.
    // It must happen before rect_of below, and build_frames later reads the same values.
    if (group == 0 && kind == FIELD_TILE_ANIM_CEL_RECORDS) {
        const FieldPartDef* grid = part->def;
        const bool single = (grid->u[1] & 0x0F) == 1;
        def->u.target.param[2] = single ? 1 : grid->u[2];
        def->u.target.param[3] = single ? 1 : grid->u[3];
    }
    const Rect rect = rect_of(def);
    const std::int32_t frames = field_anim_frame_count(def);
    if (frames == 0 || !def->data || !part->bits) return;
    const FieldTileDesc* tiles = frame_tiles(def, rect);
    const std::int32_t per_frame = rect.w * rect.h;
    for (std::int32_t i = 0; i < frames * per_frame; ++i) {
        const FieldTileDesc& d = tiles[i];
        // A tile without bit 7 is not shown, so it cannot break the uniform words.
        if (!(d.clut_slot & 0x80)) continue;
        // The added 1 keeps 0 free to mean that the tiles differ. Attributes 0x35 give 5 + 48 + 1
        // = 54.
        const std::uint32_t page = (d.texture_attrs & 0x0F) + 16u * ((d.texture_attrs >> 4) & 3) + 1;
        const std::uint32_t code = 512u * ((d.texture_attrs >> 6) & 1) + d.color_index + 1;
        // Once a word is 0 it stays 0, because no computed value can equal it.
        if (part->tpage_word != page) part->tpage_word = 0;
        if (part->code_word != code) part->code_word = 0;
    }
    if ((group == 0 && kind == FIELD_TILE_ANIM_BLIT) || group == 3) {
        for (std::int32_t i = 0; i < frames * per_frame; ++i) {
            if (!(tiles[i].clut_slot & 0x80)) continue;
            // In a rectangle 3 wide and 2 high, tile 11 is row (11 % 6) / 3 = 1 and column 11 % 3
            // = 2. An empty rectangle makes the loop count 0, so nothing is divided by zero.
            const std::int32_t at = grid_index(part, rect, (i % per_frame) / rect.w, i % rect.w);
            // A tile that is shown in just one of the frames still needs its bit, because
            // build_frames makes records only for tiles whose bit is set.
            part->bits[at / 32] |= 1u << (at % 32);
        }
    }
}

// Bytes needed directly behind the FieldAnim, taken from the arena in one block with it. A blend
// whose byte 0 is 0 and byte 4 is 3 needs an upload request plus 3 * 64 = 192 bytes.
std::size_t extra_bytes(const FieldAnimDef* def, std::int32_t group) {
    const std::int32_t kind = field_anim_kind(def);
    const std::size_t request = sizeof(FieldImageReq);
    if (group == 0 && (kind == FIELD_TILE_ANIM_UPLOAD || kind == FIELD_TILE_ANIM_MOVIE)) return request;
    if (group != 1 || kind < FIELD_PALETTE_ANIM_CYCLE) return 0;
    const bool full = def->u.bytes[0] != 0;
    const std::size_t scratch = full ? k_palette_cycle_full_scratch : k_palette_cycle_scratch;
    if (kind == FIELD_PALETTE_ANIM_CYCLE) return request + scratch;
    if (kind == FIELD_PALETTE_ANIM_BLEND) return request + def->u.bytes[4] * scratch;
    return request;
}

void set_start(FieldAnim* anim, FieldAnimDef* def, std::int32_t group, std::int32_t* stagger) {
    const std::uint8_t kind_flags = field_anim_kind_flags(def);
    // The start number is the second byte of the head: 0x0304 starts at 3.
    const std::uint8_t start = static_cast<std::uint8_t>(def->head >> 8);
    if ((def->head & 0x7F) != 0 && (kind_flags & 0x80)) anim->flags.control |= FIELD_ANIM_ACTIVE;
    if (kind_flags & 0x08) anim->flags.control |= FIELD_ANIM_PING_PONG;
    anim->flags.state = start;
    // With flag 0x40 the keyframe begins at 0 while the state keeps the start number, so the two
    // may differ from here on.
    anim->flags.keyframe = (kind_flags & 0x40) ? 0 : start;
    if (group == 3) {
        anim->timer = 1;
        return;
    }
    std::uint8_t first = 0;
    const FieldTweenSpan* span = field_find_count_table_span(def, anim->flags.keyframe, &first);
    // Without a matching span the duration is 0, and so is the timer.
    const std::int32_t duration = span ? span->duration : 0;
    anim->timer = static_cast<std::uint16_t>(duration);
    if (kind_flags & 0x20) return;
    // Spreads the first steps of a list over several frames. Four animations of duration 2 get
    // timers 1, 2, 2, 1: the counter rises to 3, is then larger than the duration, and goes back
    // to 1. Group 3 and flag 0x20 leave above without moving it.
    anim->timer = static_cast<std::uint16_t>(std::min(duration, *stagger));
    *stagger = duration < *stagger ? 1 : *stagger + 1;
}

// The cels field holds a part for some kinds and an object for others, so it can be read only
// together with the group and kind. A target that is not set here stays null from the clearing in
// field_build_animation_list.
void set_target(FieldAnim* anim, FieldAnimDef* def, std::int32_t group) {
    const std::int32_t kind = field_anim_kind(def);
    FieldObj* object = nullptr;
    FieldPart* grid = field_find_grid_part(field_anim_grid(def), &object);
    if (group == 1) {
        if (kind == FIELD_PALETTE_ANIM_CEL_CLUT)
            anim->cels = field_find_grid_part(static_cast<const FieldPartDef*>(def->data), nullptr);
        else if (kind == FIELD_PALETTE_ANIM_CEL_LIST_CLUT)
            anim->cels = field_find_object_by_definition(def->data);
        return;
    }
    if (group == 2) {
        if (kind == FIELD_TINT_ANIM_CEL) {
            anim->cels = grid;
            anim->owner = object;
        } else if (kind == FIELD_TINT_ANIM_CEL_LIST) {
            anim->cels = field_find_object_by_definition(def->u.target.target);
        }
        return;
    }
    anim->cels = grid;
    if (group != 0) return;
    const std::uint8_t last = static_cast<std::uint8_t>(def->flags >> 8);
    switch (kind) {
    case FIELD_TILE_ANIM_CEL_CYCLE:
        // With a limit of 3 and a state of 1, the first three parts become hidden, visible,
        // hidden. Parts from the fourth on keep their visibility.
        if (anim->flags.control & FIELD_ANIM_ACTIVE) {
            std::int32_t position = 0;
            for (FieldPart* part = grid; part && position < last; part = part->next, ++position)
                part->visible = position == anim->flags.state ? 1 : 0;
        }
        break;
    case FIELD_TILE_ANIM_UPLOAD:
        // Relies on the control bits and timer that set_start has already written.
        if ((anim->flags.control & FIELD_ANIM_ACTIVE) && anim->timer != 1) anim->flags.control |= FIELD_ANIM_REFRESH;
        break;
    case FIELD_TILE_ANIM_MOVIE:
        // The scene field is used to hold this animation record, so with several movie animations
        // the last one built is the one kept.
        field_current_scene()->vlc_table = reinterpret_cast<std::uint8_t*>(anim);
        break;
    case FIELD_TILE_ANIM_TWEEN_PART:
    case FIELD_TILE_ANIM_TWEEN_OBJECT:
        // The object replaces the grid part before the tween is applied, so that the tween finds
        // the right target.
        if (kind == FIELD_TILE_ANIM_TWEEN_OBJECT) anim->cels = field_find_object_by_definition(def->u.target.target);
        field_apply_animation_tween(def, anim, 0);
        break;
    case FIELD_TILE_ANIM_SOUND: {
        anim->owner = object;
        if (!def->data) break;
        field_map_require(def->data, 4, 2, "sound keys");
        std::uint16_t key[2];
        std::memcpy(key, def->data, sizeof key);
        // Needs 1 in the low three bits of the first key and the top bit set in the second, as in
        // 0x8000. The timer chosen by set_start is then replaced by 1.
        if ((key[0] & 7) == 1 && static_cast<std::int16_t>(key[1]) < 0) {
            anim->timer = 1;
            anim->flags.control |= FIELD_ANIM_FIRST_TRIGGER;
        }
        break;
    }
    default:
        break;
    }
}

// The frames' tile records, one per rectangle tile that the part has a record for.
void build_frames(FieldAnim* anim, FieldAnimDef* def, std::int32_t group, std::uint8_t** arena) {
    const std::int32_t kind = field_anim_kind(def);
    if (!((group == 0 && kind <= FIELD_TILE_ANIM_CEL_RECORDS) || group == 3)) return;
    FieldObj* object = nullptr;
    FieldPart* part = field_find_grid_part(field_anim_grid(def), &object);
    if (!part || !part->bits) return;
    std::uint8_t code = 0;
    field_prepare_object_tint(object, &code);
    std::int32_t colors = 0;
    field_object_colors(object->def, &colors);
    field_set_tint_primitive_code(field_kind_code(part->kind), colors, &code);
    anim->frame_data = *arena;
    // This kind uses the part's existing records and takes nothing from the arena.
    if (group == 0 && kind == FIELD_TILE_ANIM_CEL_RECORDS) {
        anim->owner = part->records;
        return;
    }
    const Rect rect = rect_of(def);
    const std::int32_t frames = field_anim_frame_count(def);
    const FieldTileDesc* tiles = (frames > 0 && def->data) ? frame_tiles(def, rect) : nullptr;
    std::int32_t per_frame = 0;
    // Counts the tiles that will get a record in each frame. A 2 by 2 rectangle with three bits
    // set and 4 frames gives 12 records.
    for (std::int32_t r = 0; r < rect.h; ++r)
        for (std::int32_t c = 0; c < rect.w; ++c) per_frame += tile_bit(part, grid_index(part, rect, r, c));
    const std::size_t bytes = static_cast<std::size_t>(field_record_bytes(part));
    const std::int32_t flags = field_record_flags(part);
    const std::int32_t depth = field_part_depth(part->def);
    std::uint8_t* record = field_work_take(arena, bytes * per_frame * (tiles ? frames : 0));
    anim->frame_data = record;
    for (std::int32_t f = 0; tiles && f < frames; ++f)
        for (std::int32_t r = 0; r < rect.h; ++r)
            for (std::int32_t c = 0; c < rect.w; ++c) {
                // The same test as in the count above. If the two differed, the records would no
                // longer fit the block taken for them.
                if (!tile_bit(part, grid_index(part, rect, r, c))) continue;
                // Descriptions cover the full rectangle, including tiles without a record, so the
                // index cannot simply count along with the records. In a 3 by 2 rectangle, frame
                // 1, row 1, column 0 is (1 * 2 + 1) * 3 = 9.
                const FieldTileDesc* desc = &tiles[(f * rect.h + r) * rect.w + c];
                if (part->kind == FIELD_CEL_KIND_SPRITE_16) field_build_sprite_tile_record(desc, record, depth, flags);
                else field_build_quad_tile_record(desc, record, depth, flags);
                record += bytes;
            }
    anim->frame_tile_count = static_cast<std::uint16_t>(per_frame);
    // Group 0 shows its frame at once if it is active, group 3 if flag 0x20 is set. The blit
    // follows the records and the tile count.
    const bool apply = group == 0 ? (anim->flags.control & FIELD_ANIM_ACTIVE) != 0
                                  : (field_anim_kind_flags(def) & 0x20) != 0;
    if (apply) field_blit_animation_frame(def, anim, 0);
}

}  // namespace

// Stores the group in the top byte of the flags and keeps the low 24 bits, where set_target finds
// its limit. It must run before the list is built, because build_frames counts the tile bits that
// are set here.
void field_prepare_animation_definitions(FieldAnimDef* def, std::int32_t handler_group) {
    for (; def; def = def->next) {
        def->flags = (def->flags & 0x00FFFFFFu) | static_cast<std::uint32_t>(handler_group) << 24;
        const std::int32_t kind = field_anim_kind(def);
        if ((handler_group == 0 && kind <= FIELD_TILE_ANIM_CEL_RECORDS) || handler_group == 3)
            prepare_definition(def, handler_group);
    }
}

void field_build_animation_list(FieldAnimDef* def, std::uint8_t** arena, FieldAnim** tail) {
    // The counter belongs to one list, so each list starts its spreading at 1 again.
    std::int32_t stagger = 1;
    for (; def; def = def->next) {
        const std::int32_t group = field_anim_group(def);
        const std::size_t bytes = sizeof(FieldAnim) + extra_bytes(def, group);
        auto* anim = reinterpret_cast<FieldAnim*>(field_work_take(arena, bytes));
        // Clears the palette scratch as well as the record. The null next pointer this leaves ends
        // the list after the last record.
        std::memset(static_cast<void*>(anim), 0, bytes);
        anim->def = def;
        *tail = anim;
        // Moves only the local copy; the caller's own tail pointer still refers to where the list
        // began.
        tail = &anim->next;
        // The order matters: set_target reads the state, timer and active bit from set_start, and
        // build_frames reads the active bit too.
        set_start(anim, def, group, &stagger);
        set_target(anim, def, group);
        build_frames(anim, def, group, arena);
    }
}
