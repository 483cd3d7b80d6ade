// Sprite actors: each plays a frame list of an animation bank and draws its current frame's parts
// as textured quads, fading its brightness toward a target. Banks come from the disc: every
// offset is checked against the bank before it is followed.
#include "overlays/wmap/render/wmap_sprite_actors.h"

#include <cstring>
#include <utility>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/wmap/render/wmap_animation_data.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "ruze/gte.h"

namespace {

// Bank entries 0 to 31 are the sequences' frame lists, and the part list of frame n is entry 32 +
// n, so frame 5 is read from entry 37.
constexpr int k_sequence_count = 32;
constexpr int k_frame_entry_base = 32;
// In the first byte of a list record, sends the cursor back to the start of the list, so frame
// numbers end at 254.
constexpr std::uint8_t k_list_restart = 255;
/// A duration that holds its frame until the owner asks for another sequence.
constexpr std::int16_t k_hold = 255;
// A list record takes 4 bytes; the first is the frame number or the restart mark, the second the
// duration in steps.
constexpr std::size_t k_record_bytes = 4;
constexpr int k_max_parts = 32;
constexpr int k_clut_count = 8;
constexpr std::int16_t k_max_shade = 255;
/// Brightness 128 is the texture's own colour; anything else is drawn semi-transparent.
constexpr int k_full_brightness = 128;
// The two codes differ in bit 1, which turns on the GPU's semi-transparency.
constexpr std::uint8_t k_quad_opaque = 0x2C;
constexpr std::uint8_t k_quad_semi = 0x2E;
constexpr std::int32_t k_quad_console_bytes = 40;
// A full turn is 4096 in libgte and 256 in a part's angle, so angle 64 becomes 1024, a quarter
// turn.
constexpr int k_angle_unit = 16;
constexpr std::uint32_t k_mvmva_rotate = 0x480012;

using Bank = WmapAnimationData;

Bank bank_of(const WmapAnimationSlot* animation) { return animation == nullptr ? Bank{} : Bank::at(animation->data); }

// Dropping the frame makes wmap_draw_actor_sprite draw nothing, and the hold value keeps a broken
// list from being reported at each step until the owner asks for another sequence.
std::int32_t fail(WmapSpriteActor* actor) {
    wmap_report_error();
    actor->frame_data = nullptr;
    actor->remaining = k_hold;
    return -1;
}

// A part list whose count byte is in the bank and whose parts fit when the count is drawable.
const std::uint8_t* part_list(const Bank& bank, int frame) {
    const std::uint8_t* list = bank.entry(k_frame_entry_base + frame, 1);
    if (list == nullptr) return nullptr;
    const int count = list[0];
    // A count of 0 or above 32 passes unmeasured because wmap_draw_actor_sprite skips such a
    // frame; a count of 3 needs the count byte and three parts inside the bank.
    if (count >= 1 && count <= k_max_parts && !bank.holds(list, 1 + sizeof(WmapSpritePart) * std::size_t(count)))
        return nullptr;
    return list;
}

// Moves the shade one step toward its target and keeps it within 0 to 255: from 250, a step of 10
// gives 260, which is stored as 255.
void step_shade(WmapSpriteActor* actor) {
    int shade = actor->shade;
    if (shade == actor->target_shade) return;
    if (shade > actor->target_shade) {
        shade -= actor->shade_step;
        if (shade < 0) shade = 0;
    } else {
        shade += actor->shade_step;
        shade = shade < 0 ? 0 : shade > k_max_shade ? k_max_shade : shade;
    }
    actor->shade = static_cast<std::int16_t>(shade);
}

std::int16_t lo16(std::int32_t value) { return static_cast<std::int16_t>(value); }

// The part's first corner is the pivot: it is placed unturned, and the other three are found by
// turning the width, the height and the diagonal about it.
void rotated_corners(const WmapSpritePart& part, std::int32_t sx, std::int32_t sy, POLY_FT4& quad) {
    // The bytes are joined as unsigned and the result is then read as signed: high 0xFF and low
    // 0xF0 give 0xFFF0, which is -16.
    const auto x = static_cast<std::int16_t>(std::uint16_t(std::uint8_t(part.x_high)) << 8 | part.x);
    const auto y = static_cast<std::int16_t>(std::uint16_t(std::uint8_t(part.y_high)) << 8 | part.y);
    quad.x0 = lo16(sx + x);
    quad.y0 = lo16(sy + y);
    SVECTOR angles{0, 0, static_cast<short>(part.angle * k_angle_unit), 0};
    MATRIX rotation{};
    RotMatrix(&angles, &rotation);
    SetRotMatrix(&rotation);
    // The translation of the zeroed matrix is loaded too, so that no offset left in the GTE by
    // earlier work enters the turned vectors.
    SetTransMatrix(&rotation);
    const auto turn = [](int dx, int dy) {
        const SVECTOR v{static_cast<short>(dx), static_cast<short>(dy), 0, 0};
        Ruze_GteLdv0(&v);
        Ruze_GteCommand(k_mvmva_rotate);
        VECTOR out{};
        Ruze_GteStlvnl(&out);
        return out;
    };
    // At a quarter turn a 20 x 10 part gives right (0, 20), down (-10, 0) and far (-10, 20).
    const VECTOR right = turn(part.width, 0), down = turn(0, part.height), far = turn(part.width, part.height);
    quad.x1 = lo16(quad.x0 + right.vx), quad.y1 = lo16(quad.y0 + right.vy);
    quad.x2 = lo16(quad.x0 + down.vx), quad.y2 = lo16(quad.y0 + down.vy);
    quad.x3 = lo16(quad.x0 + far.vx), quad.y3 = lo16(quad.y0 + far.vy);
}

// The low bytes count as signed: a low byte of 128 or more makes the offset negative whatever the
// high byte holds.
void scaled_corners(const WmapSpritePart& part, const WmapQuadScale& s, std::int32_t sx, std::int32_t sy,
                    POLY_FT4& quad) {
    // High 1 and low 0x80 give 256 | -128 = -128 here, while rotated_corners reads the same bytes
    // as 384.
    const std::int32_t x = std::int32_t(part.x_high) * 256 | std::int32_t(std::int8_t(part.x));
    const std::int32_t y = std::int32_t(part.y_high) * 256 | std::int32_t(std::int8_t(part.y));
    const std::int32_t right = x + part.width, bottom = y + part.height;
    // Scales are in 256ths and each corner has its own pair, so the quad may taper. Offsets shrink
    // toward the screen point: -16 at scale 128 becomes -8.
    quad.x0 = lo16(sx + (x * s.x0 >> 8)), quad.x1 = lo16(sx + (right * s.x1 >> 8));
    quad.x2 = lo16(sx + (x * s.x2 >> 8)), quad.x3 = lo16(sx + (right * s.x3 >> 8));
    quad.y0 = lo16(sy + (y * s.y0 >> 8)), quad.y1 = lo16(sy + (y * s.y1 >> 8));
    quad.y2 = lo16(sy + (bottom * s.y2 >> 8)), quad.y3 = lo16(sy + (bottom * s.y3 >> 8));
}

void texture_corners(const WmapSpritePart& part, std::uint8_t row_offset, POLY_FT4& quad) {
    std::uint8_t left = part.u, right = static_cast<std::uint8_t>(part.u + part.width);
    if (part.flags & 0x80) std::swap(left, right);
    std::uint8_t top = static_cast<std::uint8_t>(part.v + row_offset);
    std::uint8_t bottom = static_cast<std::uint8_t>(top + part.height);
    // The flipped rows start from part.v itself, so row_offset acts on unflipped parts only.
    if (part.flags & 0x40) {
        top = static_cast<std::uint8_t>(part.v + part.height);
        bottom = part.v;
    }
    quad.u0 = quad.u2 = left;
    quad.u1 = quad.u3 = right;
    quad.v0 = quad.v1 = top;
    quad.v2 = quad.v3 = bottom;
}

bool is_texture(std::int32_t index) { return index >= 0 && index < wmap_sprite_texture_count; }

}  // namespace

// A change of sequence is seen by comparing it with previous_sequence, and the new list's first
// record is taken in the same call. Setting the same number again does not restart the list.
std::int32_t wmap_step_actor_animation(WmapSpriteActor* actor, WmapAnimationSlot* animation) {
    const Bank bank = bank_of(animation);
    if (actor->sequence == actor->previous_sequence) {
        // Tested before the count goes down, or a held frame would run out after 255 steps.
        if (actor->remaining == k_hold) return -1;
        if (--actor->remaining != 0) return -1;
    } else {
        actor->previous_sequence = actor->sequence;
        const bool known = actor->sequence >= 0 && actor->sequence < k_sequence_count;
        const std::uint8_t* list = known ? bank.entry(actor->sequence, k_record_bytes) : nullptr;
        actor->sequence_start = actor->cursor = const_cast<std::uint8_t*>(list);
        actor->remaining = 0;
        if (list == nullptr) return fail(actor);
    }
    // The cursor was moved past the last record without a check, and the bank may have changed
    // since, so both pointers are checked before a record is read.
    if (!bank.holds(actor->cursor, k_record_bytes) || !bank.holds(actor->sequence_start, k_record_bytes))
        return fail(actor);
    if (actor->cursor[0] == k_list_restart) actor->cursor = actor->sequence_start;
    const std::uint8_t frame = actor->cursor[0];
    // A list that starts with the restart mark has no frame to show.
    if (frame == k_list_restart) return fail(actor);
    const std::uint8_t* parts = part_list(bank, frame);
    if (parts == nullptr) return fail(actor);
    actor->remaining = actor->cursor[1];
    actor->cursor += k_record_bytes;
    actor->frame_data = const_cast<std::uint8_t*>(parts);
    return frame;
}

void wmap_draw_actor_sprite(WmapSpriteActor* actor, std::uint32_t screen_position, std::int32_t texture_index,
                            std::int32_t ot_index, std::int32_t variant) {
    // Comes before the early returns, so an actor without a frame still fades.
    step_shade(actor);
    const std::uint8_t* frame = actor->frame_data;
    if (frame == nullptr || frame[0] == 0 || frame[0] > k_max_parts) return;
    // The bank may have been read again since the frame was taken: its parts must still fit.
    if (!is_texture(texture_index) || wmap_bytes_left(frame) < 1 + sizeof(WmapSpritePart) * frame[0]) {
        wmap_report_error();
        return;
    }
    // Shades above 128 are mirrored: 200 is drawn at 56 and 255 at 1, both semi-transparent.
    const int brightness = actor->shade < k_full_brightness ? actor->shade : 256 - actor->shade;
    // From 256 up, the low byte is the scale row and the bits above it move the texture rows:
    // 0x203 gives scale row 3 and 0x80 - 64 = 64 rows down.
    const std::uint8_t row_offset = variant < 256 ? 0 : static_cast<std::uint8_t>(((variant >> 2) & 0xC0) - 64);
    const std::int32_t scale_row = variant < 256 ? variant : variant & 0xFF;
    // A bad scale is not an error yet, as turned parts do not use it; the part loop rejects the
    // unturned ones.
    const bool scaled = scale_row >= 0 && scale_row < wmap_quad_scale_rows && actor->scale_index >= 0 &&
                        actor->scale_index < wmap_quad_scale_columns;
    // The low half is x and the high half y, both signed: 0xFFF00010 is x 16, y -16.
    const std::int32_t sx = static_cast<std::int16_t>(screen_position & 0xFFFF);
    const std::int32_t sy = static_cast<std::int16_t>(screen_position >> 16);
    const WmapTextureInfo& texture = g_wmap_sprite_textures[texture_index];
    for (int i = 0; i < frame[0]; ++i) {
        WmapSpritePart part{};
        // Copied out because the parts follow a single count byte and may be unaligned.
        std::memcpy(&part, frame + 1 + i * sizeof part, sizeof part);
        const std::int32_t page = texture_index + part.texture;
        const int clut = part.flags & 0x3F;
        if (!is_texture(page) || clut >= k_clut_count || (part.angle == 0 && !scaled)) {
            wmap_report_error();
            continue;
        }
        POLY_FT4 quad{};
        quad.len = 9;
        quad.r0 = quad.g0 = quad.b0 = static_cast<u_char>(brightness);
        quad.code = brightness != k_full_brightness || part.blend != 0 ? k_quad_semi : k_quad_opaque;
        if (part.angle != 0) {
            rotated_corners(part, sx, sy, quad);
        } else {
            scaled_corners(part, g_wmap_land_quad_scales[scale_row][actor->scale_index], sx, sy, quad);
        }
        texture_corners(part, row_offset, quad);
        quad.tpage = g_wmap_sprite_textures[page].tpage_x;
        // The palette comes from the actor's base texture, even when the part's page is a later
        // one.
        quad.clut = texture.clut[clut];
        wmap_add_packet(ot_index, &quad, sizeof quad, k_quad_console_bytes);
    }
}
