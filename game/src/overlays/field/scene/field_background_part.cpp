// One background part: its tile records as a grid of 16 x 16 sprites, or as a rotated and scaled
// grid of textured quads, chained per depth and linked into the ordering table by the part's
// corner depths. Drawing only walks the bitmask and copies the precomputed record words.
#include <algorithm>
#include <cstring>

#include "field/field_widescreen.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "libgte.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/scene/field_background.h"
#include "overlays/field/scene/field_map_build.h"

namespace {

// First word of a record that takes up its place in the list but draws nothing.
constexpr std::uint32_t k_absent = 0xFFFFFFFF;
constexpr std::int32_t k_screen_width = 320;
constexpr std::int32_t k_screen_bottom = 224;
// The ordering-table entries from the base hold depths 0 to 2047, two entries each.
constexpr std::int32_t k_max_depth = 2047;

// Packs two signed coordinates into one word. Going through 16 bits keeps a negative x from
// spilling its sign into y: (-1, 2) gives 0x0002FFFF.
std::uint32_t xy(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16 | static_cast<std::uint16_t>(x);
}
// One bit per tile, row by row: tile 37 is bit 5 of word 1.
bool present(const FieldPart* part, std::int32_t tile) { return (part->bits[tile / 32] >> (tile % 32)) & 1; }
// Records exist only for tiles whose bit is set, so this count is how many records to step over
// when a run of tiles is skipped.
std::int32_t present_in(const FieldPart* part, std::int32_t first, std::int32_t count) {
    std::int32_t n = 0;
    for (std::int32_t i = first; i < first + count; ++i) n += present(part, i);
    return n;
}

// The part's corner depths: one value when all four agree; otherwise per row (top to bottom) and
// across each row's column edges, a tile taking the larger of its two edges.
class Depths {
public:
    // Counts below 1 are raised to 1 because both are divisors later.
    Depths(const FieldPart* part, std::int32_t cols, std::int32_t rows)
        : part_(part), cols_(std::max(cols, 1)), rows_(std::max(rows, 1)),
          uniform_(part->clut_bl == part->clut_tl && part->clut_bl == part->clut_br && part->clut_bl == part->clut_tr) {}
    // Must run before tile() for each row when the corners differ. It blends the left and right
    // depths at the row's top edge: with 4 rows, 100 at the top and 200 at the bottom, row 0 gets
    // 100 and row 3 gets (100 + 600) / 4 = 175.
    void row(std::int32_t r) {
        const std::int32_t n = rows_ - r - 1;
        left_ = (part_->clut_tl * (n + 1) + part_->clut_bl * (rows_ - n - 1)) / rows_;
        right_ = (part_->clut_tr * (n + 1) + part_->clut_br * (rows_ - n - 1)) / rows_;
    }
    std::int32_t tile(std::int32_t c) const {
        if (uniform_) return part_->clut_bl;
        return std::max(edge(c), edge(c + 1));
    }

private:
    // Column edges run from 0 to cols_. With 4 columns, left 0 and right 40, tile 1 has edges 10
    // and 20 and so takes 20.
    std::int32_t edge(std::int32_t k) const { return (left_ * (cols_ - k) + right_ * k) / cols_; }
    const FieldPart* part_;
    std::int32_t cols_, rows_;
    bool uniform_;
    std::int32_t left_ = 0, right_ = 0;
};

// A chain of packets linked to each other, sent to one ordering-table entry at a time.
class Chain {
public:
    Chain(const FieldPart* part, OT_TYPE* ot) : part_(part), ot_(ot) {}
    bool empty() const { return first_ == nullptr; }
    // Call before adding a tile's packets. A new depth sends the waiting chain off first; an equal
    // depth lets it grow, so a run of tiles costs one link into the table.
    void start_at(std::int32_t depth) {
        if (!empty() && depth != depth_) flush();
        depth_ = depth;
    }
    // Joins the packet to the current tail through the tail's tag. The new packet's own tag is
    // left for the next add or for the flush.
    void add(void* packet) {
        if (last_) last_->tag = reinterpret_cast<u_long>(packet);
        else first_ = static_cast<OT_TYPE*>(packet);
        last_ = static_cast<OT_TYPE*>(packet);
    }
    /// The chain's last packet is now `last` (the widescreen edge copies follow the sprite).
    void ends_at(void* last) { last_ = static_cast<OT_TYPE*>(last); }
    // The owner must call this after its last tile, since nothing else sends the final chain.
    void flush() {
        if (empty()) return;
        // Depths come from the map file: keep them inside the table.
        const std::int32_t depth = std::clamp(depth_, 0, k_max_depth);
        // Two table entries per depth: depth 5 goes to entry 10, and a depth of 3000, clamped to
        // 2047, to entry 4094.
        sov_draw_field_tiles(ot_ + 2 * depth, first_, last_, part_->kind, depth);
        first_ = last_ = nullptr;
    }

private:
    const FieldPart* part_;
    OT_TYPE* ot_;
    OT_TYPE* first_ = nullptr;
    OT_TYPE* last_ = nullptr;
    std::int32_t depth_ = 0;
};

// A record's colour-and-code word and its page word (draw mode, or a quad's u, v and page), each
// the part's uniform word when it has one.
struct RecordWords {
    std::uint32_t code, page;
};
// A record starts with its 4-byte texture word; the code word and page word follow only where the
// part's own word is 0. The page word is therefore at offset 8 when both are stored, and at 4 when
// the part supplies the code. The stride has to match this layout.
RecordWords record_words(const FieldPart* part, const std::uint8_t* rec) {
    const std::uint8_t* tail = rec + 4;
    RecordWords words{part->code_word, part->tpage_word};
    if (part->code_word == 0) {
        words.code = field_u32_at(tail);
        tail += 4;
    }
    if (part->tpage_word == 0) words.page = field_u32_at(tail);
    return words;
}

template <typename T>
T* take(std::uint8_t** cursor) {
    // The memory comes back as it was, so the caller must fill the packet's fields.
    T* packet = reinterpret_cast<T*>(*cursor);
    *cursor += sizeof(T);
    return packet;
}

void draw_mode(Chain& chain, std::uint8_t** cursor, std::uint32_t word) {
    auto* packet = take<DR_TPAGE>(cursor);
    packet->len = 1;
    packet->code[0] = word;
    chain.add(packet);
}

// Walks the bitmask and the record list together. Every tile whose bit is set must move record on
// by one stride, drawn or not, or all later tiles would take the wrong record.
void draw_sprite_grid(FieldPart* part, std::uint8_t** cursor, const FieldViewport& at, OT_TYPE* ot) {
    const std::int32_t cols = part->def->u[2];
    const std::int32_t rows = part->def->u[3];
    if (at.y >= k_screen_bottom || rows == 0) return;
    const std::int32_t margin = sov_native_widescreen_margin();
    const std::size_t stride = static_cast<std::size_t>(field_record_bytes(part));
    const bool own_mode = part->tpage_word == 0;
    const std::uint8_t* record = part->records;
    Depths depths(part, cols, rows);
    Chain chain(part, ot);
    std::uint32_t chain_mode = 0;

    std::int32_t r = 0;
    std::int32_t y = at.y;
    // A row at y = -16 ends at line -1, just off the screen. Skipped rows still step over their
    // records.
    for (; r < rows && y < -15; ++r, y += 16) record += stride * static_cast<std::size_t>(present_in(part, r * cols, cols));
    for (; r < rows; ++r, y += 16) {
        depths.row(r);
        std::int32_t x = at.x;
        for (std::int32_t c = 0; c < cols; ++c, x += 16) {
            const std::int32_t tile = r * cols + c;
            if (x >= k_screen_width + margin) {
                // The rest of the row lies past the right edge, so its records, this tile's
                // included, are stepped over at once.
                record += stride * static_cast<std::size_t>(present_in(part, tile, cols - c));
                break;
            }
            if (!present(part, tile)) continue;
            const std::uint8_t* rec = record;
            // Step on before the tests below, which may leave the tile undrawn.
            record += stride;
            if (x <= -margin - 16 || field_u32_at(rec) == k_absent) continue;
            const RecordWords words = record_words(part, rec);
            const std::uint32_t code = words.code;
            const std::uint32_t mode = words.page;
            const std::int32_t depth = depths.tile(c);
            chain.start_at(depth);
            // The chain is empty at the start and after each change of depth. Every chain opens
            // with its own draw mode, since chains at different depths go to different table
            // entries and cannot rely on the mode set by the one before. Within a chain, a new
            // mode packet is added only when the tile's own word changes.
            if (chain.empty() || (own_mode && mode != chain_mode)) {
                draw_mode(chain, cursor, mode);
                chain_mode = mode;
            }
            auto* sprite = take<SkyPrim>(cursor);
            // Three words follow the tag: colour and code, position, texture.
            sprite->len = 3;
            sprite->code = code;
            sprite->xy = xy(x, y);
            sprite->tex = field_u32_at(rec);
            sov_draw_field_tile(&sprite->code, rec);
            chain.add(sprite);
            // The sprite must already be in the chain here, so that the previous packet points to
            // it. Its tag is then aimed at the next free byte, where edge copies would start, and
            // the packet returned becomes the tail that the next add links from.
            sprite->tag = reinterpret_cast<u_long>(*cursor);
            chain.ends_at(sov_native_field_widescreen_extend_background(part, sprite, *cursor, at.y));
        }
        // From y = 208 on, the next row would start at 224 or lower, below the screen. No records
        // need stepping over, as none are read after this.
        if (y > 207) break;
    }
    chain.flush();
}

struct Vertex {
    std::int32_t x, y;
};

// Quad grids turn about a pivot: the map's middle, its left or right edge, or the grid's centre.
void draw_quad_grid(FieldPart* part, std::uint8_t** cursor, const FieldViewport& at, OT_TYPE* ot) {
    const std::int32_t cols = part->def->u[2];
    const std::int32_t rows = part->def->u[3];
    if (cols == 0 || rows == 0) return;
    const std::int32_t margin = sov_native_widescreen_margin();
    // The high four bits choose the pivot; any value other than 1 to 4 keeps the grid's centre, 8
    // pixels per tile from its top left.
    const std::int32_t mode = part->def->u[1] >> 4;
    std::int32_t px = at.x + 8 * cols;
    std::int32_t py = at.y + 8 * rows;
    if (mode == 1 || mode == 2) px = at.camera_x + at.width / 2, py = at.camera_y;
    else if (mode == 3) px = at.camera_x, py = at.camera_y;
    else if (mode == 4) px = at.camera_x + at.width, py = at.camera_y;
    const std::int64_t ox = at.x - px;
    const std::int64_t oy = at.y - py;
    const std::int64_t rc = rcos(part->row_angle);
    const std::int64_t cc = rcos(part->column_angle);
    const std::int64_t s = rsin(part->rotation_angle);
    const std::int64_t c = rcos(part->rotation_angle);
    // One slot per column edge, so at most 256 columns fit.
    std::int64_t j[257];
    // Horizontal distances from the pivot, in sixteenths of a pixel: at scale 4096 and angle 0, 16
    // pixels become 16 * 4096 / 256 = 256. The column angle's cosine narrows the grid. The values
    // are the same for every row, so they are worked out once.
    for (std::int32_t k = 0; k <= cols; ++k) j[k] = cc * (((ox + 16 * k) * part->scale_x) / 256) / 4096;
    // Two rows of vertices used in turn: the bottom of one row is the top of the next, so
    // neighbouring tiles share exact corners.
    Vertex rows_buffer[2][257];
    // Scales the row's distance in the same way, then rotates. The divisor 65536 removes both the
    // 4096 of the sine and cosine and the 16 of the sixteenths.
    auto vertex_row = [&](std::int32_t r, Vertex* out) {
        const std::int64_t p = rc * (((oy + 16 * r) * part->scale_y) / 256) / 4096;
        for (std::int32_t k = 0; k <= cols; ++k)
            out[k] = {static_cast<std::int32_t>(px + (c * j[k] - s * p) / 65536),
                      static_cast<std::int32_t>(py + (c * p + s * j[k]) / 65536)};
    };
    const std::size_t stride = static_cast<std::size_t>(field_record_bytes(part));
    const std::uint8_t* record = part->records;
    Depths depths(part, cols, rows);
    Chain chain(part, ot);
    vertex_row(0, rows_buffer[0]);
    for (std::int32_t r = 0; r < rows; ++r) {
        const Vertex* top = rows_buffer[r & 1];
        Vertex* bottom = rows_buffer[(r + 1) & 1];
        // Worked out even for a row without tiles, because the next row reads it as its top.
        vertex_row(r + 1, bottom);
        depths.row(r);
        for (std::int32_t k = 0; k < cols; ++k) {
            if (!present(part, r * cols + k)) continue;
            const std::uint8_t* rec = record;
            record += stride;
            if (field_u32_at(rec) == k_absent) continue;
            // Corner order is top left, top right, bottom left, bottom right, which POLY_FT4
            // expects.
            const Vertex v[4] = {top[k], top[k + 1], bottom[k], bottom[k + 1]};
            auto all = [&](auto test) { return test(v[0]) && test(v[1]) && test(v[2]) && test(v[3]); };
            // Dropped only when all four corners lie beyond the same edge; a large quad with
            // corners off different sides may still cross the screen.
            if (all([&](Vertex p) { return p.x < -margin; }) || all([](Vertex p) { return p.y < 0; }) ||
                all([&](Vertex p) { return p.x >= k_screen_width + margin; }) ||
                all([](Vertex p) { return p.y >= k_screen_bottom; }))
                continue;
            const RecordWords words = record_words(part, rec);
            const std::uint32_t code = words.code;
            const std::uint32_t page = words.page;
            chain.start_at(depths.tile(k));
            auto* quad = take<POLY_FT4>(cursor);
            quad->len = 9;
            // Fills r0, g0, b0 and the code byte with one word.
            std::memcpy(&quad->r0, &code, sizeof code);
            const std::uint8_t u = rec[0];
            const std::uint8_t tv = rec[1];
            quad->x0 = static_cast<short>(v[0].x), quad->y0 = static_cast<short>(v[0].y);
            quad->u0 = u, quad->v0 = tv, quad->clut = field_u16_at(rec + 2);
            quad->x1 = static_cast<short>(v[1].x), quad->y1 = static_cast<short>(v[1].y);
            // This word covers u1, v1 and the texture page, so the second corner's texture
            // position comes from it and not from rec[0] and rec[1].
            std::memcpy(&quad->u1, &page, sizeof page);
            quad->x2 = static_cast<short>(v[2].x), quad->y2 = static_cast<short>(v[2].y);
            // A tile is 16 texels, so its last one is at +15; the cast keeps the sum in a byte.
            quad->u2 = u, quad->v2 = static_cast<std::uint8_t>(tv + 15), quad->pad1 = 0;
            quad->x3 = static_cast<short>(v[3].x), quad->y3 = static_cast<short>(v[3].y);
            quad->u3 = static_cast<std::uint8_t>(u + 15), quad->v3 = static_cast<std::uint8_t>(tv + 15), quad->pad2 = 0;
            sov_draw_field_tile(reinterpret_cast<std::uint32_t*>(&quad->r0), rec);
            chain.add(quad);
        }
    }
    chain.flush();
}

}  // namespace

// Parts without a definition, records or bitmask draw nothing and get no label.
void field_draw_part(FieldPart* part, std::uint8_t** cursor, const FieldViewport* origin, OT_TYPE* ot) {
    if (!part || !part->def || !part->records || !part->bits) return;
    // Remember where the packets begin, so the label can cover everything written up to the new
    // cursor. For a kind that neither branch takes, that range is empty.
    const std::uint8_t* start = *cursor;
    if (part->kind == FIELD_CEL_KIND_SPRITE_16) draw_sprite_grid(part, cursor, *origin, ot);
    else if (part->kind >= FIELD_CEL_KIND_QUAD_FIRST && part->kind < FIELD_CEL_KIND_GOURAUD_QUAD)
        draw_quad_grid(part, cursor, *origin, ot);
    sov_native_draw_label(SOV_LABEL_FIELD_LAYER, part->kind, origin->x, start, *cursor);
}
