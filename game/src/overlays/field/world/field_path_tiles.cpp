// Tile classification for one footprint and the footprint's line test over the classified tiles.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "overlays/field/world/field_path_search.h"

namespace {

// Bits c..c+31 of a bit row (bit c of word c / 32), zeros past its end.
std::uint32_t bits_from(const std::uint32_t* row, std::int32_t words, std::int32_t stride, std::int32_t plane,
                        std::int32_t word, std::int32_t shift) {
    // The planes are interleaved, so word w of a plane sits at w * stride + plane. A shift of 5
    // moves bits 5 to 31 of one word down to 0 to 26 and takes the top 5 from the next word.
    const std::int32_t first = word + shift / 32;
    const std::int32_t bit = shift % 32;
    const std::uint32_t lo = first < words ? row[first * stride + plane] : 0;
    const std::uint32_t hi = first + 1 < words ? row[(first + 1) * stride + plane] : 0;
    // An aligned read returns early because shifting a 32-bit value by 32 is undefined.
    return bit == 0 ? lo : (lo >> bit) | (hi << (32 - bit));
}

struct RowMasks {
    std::uint32_t* solid;
    std::uint32_t* touch;
    std::uint32_t* interior;
};

// The box's columns ORed for every top-left column of one raster row, 32 columns at a time.
void spread_row(const std::uint32_t* raster, std::int32_t words, std::int32_t fw, RowMasks out) {
    for (std::int32_t w = 0; w < words; ++w) {
        std::uint32_t solid = 0, touch = 0, interior = 0;
        for (std::int32_t j = 0; j < fw; ++j) {
            const std::uint32_t t = bits_from(raster, words, 2, 1, w, j);
            solid |= bits_from(raster, words, 2, 0, w, j);
            touch |= t;
            // Leaves out the box's first and last columns: with fw = 3 only the middle one counts,
            // and with 1 or 2 the mask stays empty.
            if (j > 0 && j < fw - 1) interior |= t;
        }
        out.solid[w] = solid;
        out.touch[w] = touch;
        out.interior[w] = interior;
    }
}

}  // namespace

// Rewrites every group's tiles, which also wipes the marks of an earlier search. Each raster row
// is spread across the box's columns once, and the ring keeps the last fd results so they can be
// ORed down the box's rows.
void field_collision_dilate_tiles(std::int32_t fw, std::int32_t fd) {
    FieldScene* scene = field_current_scene();
    if (!scene || !scene->group_work || !scene->group_tiles) return;
    fw = std::max(fw, 1);
    fd = std::max(fd, 1);
    const std::int32_t cols = scene->tile_cols;
    const std::int32_t rows = scene->tile_rows;
    const std::int32_t words = (cols + 31) / 32;
    // The raster leaves out two margin rows at the top and two at the bottom. With 20 rows and fd
    // = 2, 16 are stored and 15 positions fit, so plane rows 2 to 16 are classified and the rest
    // are blocked.
    const std::int32_t stored_rows = rows - 4;
    const std::int32_t positions = stored_rows - fd + 1;
    // A ring of fd rows of solid, touch and interior-touch words.
    static std::vector<std::uint32_t> ring;
    ring.assign(static_cast<std::size_t>(std::max(fd, 1)) * 3 * static_cast<std::size_t>(words), 0);
    auto masks = [&](std::int32_t raster_row) {
        // Raster row r uses slot r % fd, so loading row p + fd - 1 replaces row p - 1, which the
        // box has just left.
        std::uint32_t* base = ring.data() + static_cast<std::size_t>(raster_row % fd) * 3 * words;
        return RowMasks{base, base + words, base + 2 * words};
    };
    for (std::int32_t g = 0; g < scene->group_count; ++g) {
        std::uint8_t* tiles = scene->group_tiles + static_cast<std::size_t>(g) * scene->group_tile_count;
        const auto* raster = reinterpret_cast<const std::uint32_t*>(scene->group_work) + g * scene->group_stride;
        std::fill(tiles, tiles + static_cast<std::size_t>(2) * cols, field_path_tile_blocked);
        const std::int32_t first_tail = positions > 0 ? positions + 2 : 2;
        std::fill(tiles + static_cast<std::size_t>(first_tail) * cols, tiles + static_cast<std::size_t>(rows) * cols,
                  field_path_tile_blocked);
        if (positions <= 0) continue;
        for (std::int32_t k = 0; k < fd - 1; ++k) spread_row(raster + k * words * 2, words, fw, masks(k));
        for (std::int32_t p = 0; p < positions; ++p) {
            const std::int32_t last = p + fd - 1;
            spread_row(raster + last * words * 2, words, fw, masks(last));
            std::uint8_t* out = tiles + static_cast<std::size_t>(p + 2) * cols;
            for (std::int32_t w = 0; w < words; ++w) {
                std::uint32_t blocked = 0, near = 0;
                for (std::int32_t i = 0; i < fd; ++i) {
                    const RowMasks m = masks(p + i);
                    blocked |= m.solid[w];
                    near |= m.touch[w];
                    // A touch bit strictly inside the box blocks the tile, while one on the rim
                    // only makes it near. In a 3 x 3 box only the centre is inside.
                    if (i > 0 && i < fd - 1) blocked |= m.interior[w];
                }
                const std::int32_t end = std::min(32, cols - w * 32);
                for (std::int32_t b = 0; b < end; ++b) {
                    const std::uint32_t bit = 1u << b;
                    out[w * 32 + b] = (blocked & bit) ? field_path_tile_blocked
                                      : (near & bit)  ? field_path_tile_near
                                                      : field_path_tile_free;
                }
            }
        }
    }
}

void field_collision_dilate_query(const FieldCollisionQuery* query) {
    const FieldScene* scene = field_current_scene();
    if (!scene || !scene->group_work || scene->tile_size == 0) return;
    const std::int32_t ts = scene->tile_size;
    // Rounds up to whole tiles, which are twice as deep as wide: 12 x 8 units at tile size 4 give
    // 3 columns and 1 row.
    field_collision_dilate_tiles((query->width + ts - 1) / ts, (query->depth + 2 * ts - 1) / (2 * ts));
}

std::int32_t field_collision_trace_line(FieldCollisionTraceRequest* request) {
    const FieldScene* scene = field_current_scene();
    const std::int32_t stride = scene->tile_cols;
    const std::int32_t sx = request->col_shift;
    const std::int32_t sz = sx + 1;
    std::int32_t x = request->start_x, z = request->start_z;
    const std::int32_t w = std::max(request->footprint_width, 1) - 1;
    const std::int32_t d = std::max(request->footprint_depth, 1) - 1;
    const std::int32_t col0 = x >> sx, row0 = z >> sz;
    std::uint8_t stamp = request->stamp;
    // 0 blocked, 1 reached the goal tile, 2 go on.
    auto check = [&](std::int32_t col, std::int32_t row) -> std::int32_t {
        std::uint8_t* tile = request->tile_base + (row - row0) * stride + (col - col0);
        const std::uint8_t b = *tile;
        // Near tiles stop a line just as blocked ones do, although the waves may cross them.
        // Stamps and the start and goal marks let it pass.
        if (b == field_path_tile_near || b >= field_path_tile_queued_near) return 0;
        // Returns before the goal test, so mode 2 ends early only with a non-zero stamp.
        if (stamp == 0) return 2;
        // The start mark must survive, because walk_back ends on it.
        if (b != field_path_tile_start) *tile = stamp;
        return request->mode == 2 && tile == request->goal_tile ? 1 : 2;
    };
    auto check_box = [&](std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) -> std::int32_t {
        for (std::int32_t r = r0; r <= r1; ++r)
            for (std::int32_t c = c0; c <= c1; ++c)
                if (const std::int32_t v = check(c, r); v != 2) return v;
        return 2;
    };
    if (const std::int32_t v = check_box(col0, (x + w) >> sx, row0, (z + d) >> sz); v != 2) return v;
    const std::int32_t dx = request->end_x - x, dz = request->end_z - z;
    const std::int32_t step_x = dx < 0 ? -1 : 1, step_z = dz < 0 ? -1 : 1;
    const bool x_major = std::abs(dx) >= std::abs(dz);
    const std::int32_t major = x_major ? std::abs(dx) : std::abs(dz);
    const std::int32_t minor = x_major ? std::abs(dz) : std::abs(dx);
    // Integer line stepping: with dx = 8 and dz = 3 the error goes -8, -2, 4, and z moves whenever
    // it reaches 0, here at steps 2, 4 and 7. If both ends are equal, the first box alone decides.
    std::int32_t error = -major;
    for (std::int32_t n = 0; n < major; ++n) {
        const std::int32_t old_c0 = x >> sx, old_c1 = (x + w) >> sx, old_r0 = z >> sz, old_r1 = (z + d) >> sz;
        error += 2 * minor;
        const bool minor_step = error >= 0;
        if (minor_step) error -= 2 * major;
        if (x_major || minor_step) x += step_x;
        if (!x_major || minor_step) z += step_z;
        // Stamps climb along the line so that a route walk can follow it, but never into the marks.
        if (stamp != 0 && stamp != field_path_tile_goal && stamp < field_path_tile_start - 1) ++stamp;
        const std::int32_t c0 = x >> sx, c1 = (x + w) >> sx, r0 = z >> sz, r1 = (z + d) >> sz;
        // Only the leading edge is tested, as the box already covered the other columns. Tiles
        // stamped before a failure keep their stamps.
        if (c0 != old_c0 || c1 != old_c1) {
            const std::int32_t col = step_x > 0 ? c1 : c0;
            if (const std::int32_t v = check_box(col, col, r0, r1); v != 2) return v;
        }
        if (r0 != old_r0 || r1 != old_r1) {
            const std::int32_t row = step_z > 0 ? r1 : r0;
            if (const std::int32_t v = check_box(c0, c1, row, row); v != 2) return v;
        }
    }
    return 1;
}
