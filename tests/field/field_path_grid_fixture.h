#pragma once
// A synthetic path-search grid: per height group a raster of solid and touch bits, set directly,
// with the margins the field's own raster builder gives, made the current map's scene.
#include <cstdint>
#include <vector>

#include "field/field_map.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/world/field_path_search.h"

namespace path_grid {

/// A grid of `columns` x `rows` map tiles (4-unit tiles, margins added) with the given heights.
class Grid {
public:
    Grid(std::int32_t columns, std::int32_t rows, std::vector<std::int16_t> heights = {0}) {
        cols_ = columns + 4;
        rows_ = rows + 4;
        words_ = (cols_ + 31) / 32;
        scene_.tile_size = 4;
        scene_.tile_cols = static_cast<std::uint16_t>(cols_);
        scene_.tile_rows = static_cast<std::uint16_t>(rows_);
        scene_.group_tile_count = static_cast<std::uint16_t>(cols_ * rows_);
        scene_.group_count = static_cast<std::uint8_t>(heights.size());
        for (std::size_t g = 0; g < heights.size(); ++g) scene_.group_ids[g] = heights[g];
        scene_.group_stride = static_cast<std::int16_t>(rows * words_ * 2);
        raster_.assign(static_cast<std::size_t>(scene_.group_stride) * heights.size(), 0);
        tiles_.assign(static_cast<std::size_t>(scene_.group_tile_count) * heights.size(), 0);
        scene_.group_work = reinterpret_cast<std::uint8_t*>(raster_.data());
        scene_.group_tiles = tiles_.data();
        for (std::int32_t g = 0; g < scene_.group_count; ++g)
            for (std::int32_t r = 2; r < rows_ - 2; ++r)
                for (std::int32_t c : {0, 1, cols_ - 2, cols_ - 1}) solid(c, r, g);
        sov_native_field_map_header.texture = &scene_;
    }
    ~Grid() { sov_native_field_map_header.texture = nullptr; }

    /// Marks tile (col, row) (margins included) solid or touched in group `g`.
    void solid(std::int32_t col, std::int32_t row, std::int32_t g = 0) { set(col, row, g, 0); }
    void touch(std::int32_t col, std::int32_t row, std::int32_t g = 0) { set(col, row, g, 1); }
    /// Solid tiles from (col, row0) to (col, row1).
    void wall_z(std::int32_t col, std::int32_t row0, std::int32_t row1, std::int32_t g = 0) {
        for (std::int32_t r = row0; r <= row1; ++r) solid(col, r, g);
    }
    std::uint8_t tile(std::int32_t col, std::int32_t row, std::int32_t g = 0) const {
        return tiles_[static_cast<std::size_t>(g) * scene_.group_tile_count + row * cols_ + col];
    }
    std::int32_t cols() const { return cols_; }
    std::int32_t rows() const { return rows_; }
    FieldScene* scene() { return &scene_; }

    /// The query of a 4 x 8 footprint (one tile) centred in tile (col, row), at height `h`.
    static FieldCollisionQuery at(std::int32_t col, std::int32_t row, std::int32_t h = 0) {
        return FieldCollisionQuery{((col - 2) * 4 + 2) * 256, h * 256, ((row - 2) * 8 + 4) * 256, 4, 16, 8};
    }

private:
    void set(std::int32_t col, std::int32_t row, std::int32_t g, std::int32_t plane) {
        std::uint32_t* words = raster_.data() + g * scene_.group_stride + (row - 2) * words_ * 2;
        words[2 * (col / 32) + plane] |= 1u << (col % 32);
    }

    FieldScene scene_{};
    std::int32_t cols_, rows_, words_;
    std::vector<std::uint32_t> raster_;
    std::vector<std::uint8_t> tiles_;
};

}  // namespace path_grid
