// The map's palette strips: palette ids of parts retargeted, palette rows cycled, swapped and
// blended in the record's scratch buffers, and uploaded to the map's palette rows.
#include <cstring>

#include "overlays/field/scene/field_map_animation.h"

namespace {

// Palettes lie in video memory from this row down: one 256-entry palette or sixteen 16-entry
// palettes per row.
constexpr std::int32_t k_palette_row = 472;
constexpr std::uint8_t k_buffer_select = 0x10;
constexpr std::uint8_t k_kind_frame_mapping = 0x40;

// The unit of length depends on the kind: entries for a cycle step or a single row, whole palettes
// for a block or a blend.
struct Palette {
    bool full;  ///< 256-entry palettes
    std::int32_t entries;
    std::int32_t reverse, slot, offset, length, pixel_offset;
};

// The pixel offset is stored low byte first and counts 16-bit entries: bytes 0x10 and 0x02 give
// 528.
Palette palette_of(const FieldAnimDef* def) {
    const std::uint8_t* b = def->u.bytes;
    Palette p{b[0] != 0, b[0] != 0 ? 256 : 16, b[1], b[2], b[3], b[4], b[6] | b[7] << 8};
    return p;
}

// Null when the scene has no header. refresh tests this before any helper does arithmetic on the
// pointer.
const std::uint16_t* pixel_data(const FieldScene* scene) {
    return scene->header ? static_cast<const std::uint16_t*>(scene->header->image) : nullptr;
}

const std::uint16_t* base_palette(const FieldScene* scene, const Palette& p) {
    return pixel_data(scene) + p.slot * p.entries;
}

// Frame f of a palette animation: frame 0 is the base palette, later ones follow the image.
const std::uint16_t* palette_frame(const FieldScene* scene, const Palette& p, std::int32_t frame,
                                   std::int32_t frame_size) {
    if (frame == 0) return base_palette(scene, p);
    // Frame 1 starts right at the pixel offset behind the image, so frame 3 with 32 entries per
    // frame starts 64 entries further on.
    return pixel_data(scene) + scene->header->image_size + p.pixel_offset + (frame - 1) * frame_size;
}

// A 16-entry slot is split into column and row: slot 35 lands at x = 3 * 16 = 48, y = 472 + 2 =
// 474. A full palette takes a whole row, so slot 2 lands at x = 0, y = 474.
RECT palette_place(const Palette& p, std::int32_t width, std::int32_t height) {
    const std::int32_t x = p.full ? 0 : (p.slot & 15) * 16;
    const std::int32_t y = k_palette_row + (p.full ? p.slot : p.slot >> 4);
    return RECT{static_cast<short>(x), static_cast<short>(y), static_cast<short>(width), static_cast<short>(height)};
}

// Up to sixteen small palettes share one row; more take full rows, rounded up. Length 5 gives 80
// by 1, length 20 gives 256 by 2.
RECT block_place(const Palette& p) {
    if (p.full) return palette_place(p, 256, p.length);
    return palette_place(p, p.length <= 16 ? p.length * 16 : 256, (p.length + 15) / 16);
}

// The scratch buffer that bit 4 picks: the second when it was set; the bit toggles.
std::uint16_t* switch_buffer(FieldAnim* anim, std::int32_t buffer_entries) {
    // The scratch memory follows directly after the upload request and must have room for two
    // buffers of this size. Alternating them keeps a refresh from writing over the data that the
    // previous refresh handed to the queue.
    auto* first = reinterpret_cast<std::uint16_t*>(field_anim_upload_request(anim) + 1);
    const bool second = (anim->flags.control & k_buffer_select) != 0;
    anim->flags.control ^= k_buffer_select;
    return second ? first + buffer_entries : first;
}

// Rotates a run of entries by the current state. With last = 3, length 1 and state 1, the forward
// order is 1, 2, 3, 0 and the reverse order is 3, 0, 1, 2. State 0 copies the run unrotated.
void cycle(FieldScene* scene, FieldAnim* anim, const Palette& p, FieldImageReq* req) {
    const std::int32_t s = anim->flags.state, last = static_cast<std::uint8_t>(anim->def->flags >> 8);
    std::int32_t copy = (last + 1) * p.length, wrap = 0;
    if (s > 0 && p.reverse) {
        copy = s * p.length;
        wrap = (last - s + 1) * p.length;
    } else if (s > 0) {
        copy = (last - s + 1) * p.length;
        wrap = s * p.length;
    }
    // The scratch holds one palette: a longer rotation keeps what fits.
    if (wrap > p.entries) wrap = p.entries;
    // The wrapped part is limited first and the copied part gets what is left: with 16 entries and
    // wrap = 10, copy is at most 6, so the two copies together stay within the buffer.
    if (copy > p.entries - wrap) copy = p.entries - wrap;
    std::uint16_t* out = switch_buffer(anim, p.entries);
    const std::uint16_t* source = base_palette(scene, p) + p.offset;
    std::memcpy(out, source + wrap, sizeof *out * copy);
    std::memcpy(out + copy, source, sizeof *out * wrap);
    RECT rect = palette_place(p, last + 1, 1);
    rect.x = static_cast<short>(rect.x + p.offset);
    req->rect = rect;
    req->data = out;
}

// Uses no scratch buffer: the request points straight into the scene's image data.
void clut_row(FieldScene* scene, FieldAnim* anim, const Palette& p, FieldImageReq* req) {
    const std::int32_t s = anim->flags.state;
    if (s == 0) req->data = base_palette(scene, p) + (p.full ? p.offset : p.offset & 0xE);
    else req->data = palette_frame(scene, p, s, p.length);
    RECT rect = palette_place(p, p.length, 1);
    rect.x = static_cast<short>(rect.x + p.offset);
    req->rect = rect;
}

// The frame the next advance would show, without counting repeats.
std::int32_t next_frame(FieldAnimDef* def, const FieldAnim* anim) {
    const std::int32_t k = anim->flags.keyframe, last = static_cast<std::uint8_t>(def->flags >> 8);
    std::int32_t v;
    // With last = 3, keyframe 3 is followed by 0 in a plain loop and by 2 in a ping-pong, which
    // turns to 1 after reaching 0.
    if (!(anim->flags.control & FIELD_ANIM_PING_PONG)) v = k < last ? k + 1 : 0;
    else if (!(anim->flags.control & FIELD_ANIM_BACKWARD)) v = k < last ? k + 1 : k - 1;
    else v = k > 0 ? k - 1 : 1;
    // A ping-pong with a single keyframe steps from 0 to -1 above.
    if (v < 0) v = 1;
    // With mapping, v is a keyframe and the span translates it into a frame: keyframe 5 in a span
    // that begins at keyframe 4 with range start 10 shows frame 11.
    if (!(field_anim_kind_flags(def) & k_kind_frame_mapping)) return v;
    std::uint8_t first = 0;
    const FieldTweenSpan* span = field_find_count_table_span(def, v, &first);
    return v - first + span->range_start;
}

// Mixes the three 5-bit channels with weight r for a and d - r for b, rounding down: 31 against 0
// with r = 1 and d = 4 gives 7. Bit 15 is set if either colour has it. d must not be 0 when the
// colours differ.
std::uint16_t blend_entry(std::uint16_t a, std::uint16_t b, std::int32_t r, std::int32_t d) {
    if (a == b) return a;
    std::uint16_t out = (a | b) & 0x8000;
    for (std::int32_t shift = 0; shift < 15; shift += 5) {
        const std::int32_t ca = (a >> shift) & 31, cb = (b >> shift) & 31;
        out = static_cast<std::uint16_t>(out | ((r * ca + (d - r) * cb) / d) << shift);
    }
    return out;
}

void blend(FieldScene* scene, FieldAnim* anim, const Palette& p, FieldImageReq* req) {
    FieldAnimDef* def = anim->def;
    const std::int32_t size = p.length * p.entries;
    const std::uint16_t* current = palette_frame(scene, p, anim->flags.state, size);
    const std::uint16_t* next = palette_frame(scene, p, next_frame(def, anim), size);
    const std::int32_t d = field_find_count_table_span(def, anim->flags.keyframe, nullptr)->duration;
    // The timer counts down, so it is the weight of the current frame: the colours move towards
    // the next frame as it falls.
    const std::int32_t r = anim->timer;
    std::uint16_t* out = switch_buffer(anim, size);
    // At the full duration the current frame is copied as it is; the d == 0 test also keeps
    // blend_entry from dividing by zero.
    for (std::int32_t i = 0; i < size; ++i) out[i] = (r == d || d == 0) ? current[i] : blend_entry(current[i], next[i], r, d);
    req->rect = block_place(p);
    req->data = out;
}

void refresh(FieldScene* scene, FieldAnim* anim) {
    const std::int32_t kind = field_anim_kind(anim->def);
    // Cleared before the checks, so a request that cannot be drawn is dropped rather than retried
    // every frame.
    anim->flags.control &= static_cast<std::uint8_t>(~FIELD_ANIM_REFRESH);
    if (kind < FIELD_PALETTE_ANIM_CYCLE || kind > FIELD_PALETTE_ANIM_BLEND || pixel_data(scene) == nullptr) return;
    const Palette p = palette_of(anim->def);
    FieldImageReq* req = field_anim_upload_request(anim);
    switch (kind) {
    case FIELD_PALETTE_ANIM_CYCLE: cycle(scene, anim, p, req); break;
    case FIELD_PALETTE_ANIM_CLUT_ROW: clut_row(scene, anim, p, req); break;
    case FIELD_PALETTE_ANIM_CLUT_BLOCK:
        req->data = palette_frame(scene, p, anim->flags.state, p.length * p.entries);
        req->rect = block_place(p);
        break;
    default: blend(scene, anim, p, req); break;
    }
    field_queue_vram_upload(req);
}

}  // namespace

void field_update_palette_strips(FieldScene* scene) {
    for (FieldAnim* anim = scene->strips; anim; anim = anim->next) {
        // Done before the active test, so a stopped strip that was rewound still gets its first
        // frame drawn. A refresh requested further down is drawn on the next pass.
        if (anim->flags.control & FIELD_ANIM_REFRESH) refresh(scene, anim);
        if (!(anim->flags.control & FIELD_ANIM_ACTIVE)) continue;
        FieldAnimDef* def = anim->def;
        const std::int32_t kind = field_anim_kind(def);
        --anim->timer;
        // A blend changes between keyframes too, so it is redrawn on each frame while active.
        if (kind == FIELD_PALETTE_ANIM_BLEND) anim->flags.control |= FIELD_ANIM_REFRESH;
        if (anim->timer != 0) continue;
        field_advance_animation_keyframe(def, anim);
        // The two cel kinds only point existing parts at another palette, so they need no upload
        // and do not ask for a refresh.
        if (kind == FIELD_PALETTE_ANIM_CEL_CLUT) {
            field_retarget_cel_cluts(def, static_cast<FieldPart*>(anim->cels), anim->flags.state);
        } else if (kind == FIELD_PALETTE_ANIM_CEL_LIST_CLUT) {
            auto* obj = static_cast<FieldObj*>(anim->cels);
            for (FieldPart* part = obj ? obj->parts : nullptr; part; part = part->next)
                field_retarget_cel_cluts(def, part, anim->flags.state);
        } else {
            anim->flags.control |= FIELD_ANIM_REFRESH;
        }
    }
}
