// The wave search from the start tile to the goal line, the walk back along falling stamps and the
// straightened route.
#include "overlays/field/world/field_path_search.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Finds a route for one footprint over tiles already classified as free, near or blocked. A
// straight line is tried from the goal first, and its tiles become targets. If it is cut off,
// waves of falling stamps spread from the start until they meet a target, a walk climbs those
// stamps back to the start, and line tests thin out the bends. The steps share one static work
// block and write their marks into the scene's tile bytes, where they stay after the call.
constexpr std::int32_t k_queue_capacity = 1024;
constexpr std::int32_t k_queue_limit = 1016;
constexpr std::int32_t k_route_capacity = 1024;
// Wave 0 stamps 250 and each later wave one less, so a higher stamp lies nearer the start. Stamp 4
// is the last one used, which limits a search to 247 waves.
constexpr std::uint8_t k_first_stamp = 250;
constexpr std::uint8_t k_last_stamp = 3;
constexpr std::uint8_t k_line_stamp = 4;

// A queue entry: bits 0-15 tile, 16-23 direction set, bit 24 near, bit 25 hold.
struct FieldCollisionPathWord {
    std::uint32_t bits;
    std::uint32_t tile() const { return bits & 0xFFFF; }
    std::uint32_t dirs() const { return (bits >> 16) & 0xFF; }
    bool near() const { return (bits >> 24) & 1; }
    bool hold() const { return (bits >> 25) & 1; }
};
struct FieldCollisionPathEntry {
    FieldCollisionPathWord word;
};

struct FieldCollisionPathWork {
    FieldCollisionPathEntry queues[4][k_queue_capacity];
    std::int32_t counts[4];
    std::uint16_t route[k_route_capacity];
    std::int32_t xs[k_route_capacity + 2], zs[k_route_capacity + 2];
};

constexpr std::uint32_t dir_bit(std::int32_t step) { return 1u << (step - 1); }

enum : std::int32_t {
    UL = FIELD_COLLISION_PATH_STEP_UL,
    UP = FIELD_COLLISION_PATH_STEP_UP,
    UR = FIELD_COLLISION_PATH_STEP_UR,
    LEFT = FIELD_COLLISION_PATH_STEP_LEFT,
    RIGHT = FIELD_COLLISION_PATH_STEP_RIGHT,
    DL = FIELD_COLLISION_PATH_STEP_DL,
    DOWN = FIELD_COLLISION_PATH_STEP_DOWN,
    DR = FIELD_COLLISION_PATH_STEP_DR,
};

struct Search {
    FieldCollisionPathWork* work;
    std::uint8_t* tiles;
    std::int32_t cols;
    std::int32_t sx, sz, ts;
    std::int32_t width, depth;
    std::int32_t offset[9];

    std::int32_t col_of(std::int32_t tile) const { return tile % cols; }
    std::int32_t row_of(std::int32_t tile) const { return tile / cols; }
    // Planes have two margin tiles to the left and above. With shifts 2 and 3 and 40 columns, x =
    // 20, z = 17 gives column 7, row 4 and index 167.
    std::int32_t tile_at(std::int32_t x, std::int32_t z) const { return ((z >> sz) + 2) * cols + (x >> sx) + 2; }

    // Coordinates are the footprint's top-left corner in whole units, not its centre. Although
    // const, this marks the tiles when `stamp` is not 0.
    std::int32_t trace(std::int32_t x0, std::int32_t z0, std::int32_t x1, std::int32_t z1, std::int32_t mode,
                       std::uint8_t stamp, std::int32_t goal_tile = -1) const {
        FieldCollisionTraceRequest request{tiles + tile_at(x0, z0),
                                           goal_tile >= 0 ? tiles + goal_tile : nullptr,
                                           x0, z0, x1, z1, width, depth, ts, sx, mode, stamp};
        return field_collision_trace_line(&request);
    }
};

bool is_near(std::uint8_t b) { return b == field_path_tile_near || b == field_path_tile_queued_near; }
// Stamps and the start and goal marks count as plain. A blocked tile is neither kind, so same_kind
// fails for it.
bool is_plain(std::uint8_t b) { return b < field_path_tile_queued_near && b != field_path_tile_near; }
bool same_kind(std::uint8_t a, std::uint8_t b) { return (is_near(a) && is_near(b)) || (is_plain(a) && is_plain(b)); }

// The directions a tile reached by `step` goes on in; `queued` tells which neighbours the entry took.
std::uint32_t next_dirs(std::int32_t step, const bool* queued) {
    switch (step) {
    case UP: return dir_bit(UL) | dir_bit(UP) | dir_bit(UR) | dir_bit(LEFT) | dir_bit(RIGHT);
    case DOWN: return dir_bit(LEFT) | dir_bit(RIGHT) | dir_bit(DL) | dir_bit(DOWN) | dir_bit(DR);
    case LEFT: return dir_bit(UL) | dir_bit(UP) | dir_bit(LEFT) | dir_bit(DL) | dir_bit(DOWN);
    case RIGHT: return dir_bit(UP) | dir_bit(UR) | dir_bit(RIGHT) | dir_bit(DOWN) | dir_bit(DR);
    case UL:
        // A side direction is added only where the straight neighbour was not queued, since that
        // neighbour spreads there itself. UL with UP queued and LEFT not gives UL, UP, LEFT and
        // DL: 1 + 2 + 8 + 32 = 0x2B.
        return dir_bit(UL) | dir_bit(UP) | dir_bit(LEFT) | (queued[UP] ? 0 : dir_bit(UR)) | (queued[LEFT] ? 0 : dir_bit(DL));
    case UR:
        return dir_bit(UP) | dir_bit(UR) | dir_bit(RIGHT) | (queued[UP] ? 0 : dir_bit(UL)) |
               (queued[RIGHT] ? 0 : dir_bit(DR));
    case DL:
        return dir_bit(LEFT) | dir_bit(DL) | dir_bit(DOWN) | (queued[LEFT] ? 0 : dir_bit(UL)) |
               (queued[DOWN] ? 0 : dir_bit(DR));
    default:
        return dir_bit(RIGHT) | dir_bit(DOWN) | dir_bit(DR) | (queued[RIGHT] ? 0 : dir_bit(UR)) |
               (queued[DOWN] ? 0 : dir_bit(DL));
    }
}

bool push(FieldCollisionPathWork* work, std::int32_t queue, std::uint32_t bits) {
    std::int32_t& count = work->counts[queue];
    if (count >= k_queue_limit) return false;
    work->queues[queue][count++].word.bits = bits;
    return true;
}

// Runs the waves; the goal-line tile reached, or a negative result.
std::int32_t run_waves(Search& s, std::int32_t start_tile) {
    FieldCollisionPathWork* work = s.work;
    // Straight steps come first because the diagonal cases of next_dirs read which of them were
    // queued.
    static constexpr std::int32_t k_order[8] = {UP, DOWN, LEFT, RIGHT, UL, UR, DL, DR};
    work->queues[0][0].word.bits = start_tile | (0xFFu << 16);
    work->counts[0] = 1;
    std::int32_t reached = -1;
    std::uint8_t stamp = k_first_stamp;
    for (std::int32_t wave = 0;; ++wave) {
        const std::int32_t current = wave & 3, next = (wave + 1) & 3, deferred = (wave + 2) & 3;
        for (std::int32_t i = work->counts[current] - 1; i >= 0; --i) {
            const FieldCollisionPathWord entry = work->queues[current][i].word;
            // A near tile found in wave w waits in the queue of w + 2 with its hold bit set, is
            // put back here for w + 4 and only then spreads, while a free tile spreads in w + 1.
            // This delay is what makes the search prefer free tiles.
            if (entry.hold()) {
                if (!push(work, deferred, entry.bits & ~(1u << 25))) return field_path_overflow;
                continue;
            }
            const std::int32_t tile = static_cast<std::int32_t>(entry.tile());
            bool queued[9] = {};
            bool any = false;
            for (const std::int32_t step : k_order) {
                if (!(entry.dirs() & dir_bit(step))) continue;
                if (step == UL || step == DL || step == UR || step == DR) {
                    const std::int32_t side = tile + ((step == UL || step == DL) ? -1 : 1);
                    // A diagonal needs the tile beside it in the same row to be of the same kind,
                    // so it cannot slip past a blocked one there.
                    if (!same_kind(s.tiles[tile], s.tiles[side])) continue;
                }
                const std::int32_t n = tile + s.offset[step];
                const std::uint8_t b = s.tiles[n];
                if (b == field_path_tile_goal) {
                    if (reached < 0) reached = n;
                    continue;
                }
                // Skips blocked tiles, waiting near tiles, the start and whatever this or an
                // earlier wave stamped, as stamps only fall. This keeps a tile from being queued
                // twice.
                if (b >= stamp) continue;
                queued[step] = true;
                any = true;
                const std::uint32_t dirs = next_dirs(step, queued) << 16;
                if (b == field_path_tile_near) {
                    if (!push(work, deferred, static_cast<std::uint32_t>(n) | dirs | (3u << 24))) return field_path_overflow;
                    s.tiles[n] = field_path_tile_queued_near;
                } else {
                    if (!push(work, next, static_cast<std::uint32_t>(n) | dirs)) return field_path_overflow;
                    s.tiles[n] = stamp;
                }
            }
            // The walk back passes through a near tile once it led somewhere.
            if (entry.near() && any) s.tiles[tile] = static_cast<std::uint8_t>(stamp + 1);
        }
        work->counts[current] = 0;
        if (reached >= 0) return reached;
        // All four queues must be empty before giving up, because near tiles may wait in a later
        // queue while the next one is empty.
        if (work->counts[0] + work->counts[1] + work->counts[2] + work->counts[3] == 0) return field_path_no_route;
        if (--stamp <= k_last_stamp) return field_path_no_route;
    }
}

bool real_stamp(std::uint8_t b) { return b >= k_line_stamp && b <= field_path_tile_start; }

// Walks from `from` up the stamps to the start tile, recording each bend.
std::int32_t walk_back(Search& s, std::int32_t from, std::int32_t count) {
    std::int32_t tile = from;
    std::int32_t previous = FIELD_COLLISION_PATH_STEP_NONE;
    auto record = [&](std::int32_t t) {
        if (count >= k_route_capacity - 1) return false;
        s.work->route[count++] = static_cast<std::uint16_t>(t);
        return true;
    };
    // The goal tile keeps its mark, so a walk starting on it takes any real stamp.
    std::uint8_t here = real_stamp(s.tiles[tile]) ? s.tiles[tile] : k_last_stamp;
    // Each step goes to a strictly higher stamp, so the walk cannot circle: it ends on the start
    // mark or fails for lack of a higher neighbour.
    while (here != field_path_tile_start) {
        bool valid[9] = {};
        for (std::int32_t step = UL; step <= DR; ++step) {
            const std::uint8_t b = s.tiles[tile + s.offset[step]];
            valid[step] = real_stamp(b) && b > here;
        }
        std::int32_t best = FIELD_COLLISION_PATH_STEP_NONE;
        std::uint8_t best_stamp = 0;
        auto consider = [&](std::int32_t step) {
            const std::uint8_t b = s.tiles[tile + s.offset[step]];
            if (valid[step] && (best == FIELD_COLLISION_PATH_STEP_NONE || b > best_stamp)) best = step, best_stamp = b;
        };
        for (const std::int32_t step : {LEFT, RIGHT, UP, DOWN}) consider(step);
        const bool orthogonal = best != FIELD_COLLISION_PATH_STEP_NONE;
        auto diagonal = [&](std::int32_t step, std::int32_t a, std::int32_t b) {
            // If a straight step exists, a diagonal counts only when both straight steps beside it
            // are valid, and then needs a higher stamp. With LEFT 243, UP 245 and UL 246, UL wins;
            // without LEFT, UP is taken.
            if (orthogonal && (!valid[a] || !valid[b])) return;
            consider(step);
        };
        diagonal(UL, LEFT, UP);
        diagonal(UR, RIGHT, UP);
        diagonal(DL, LEFT, DOWN);
        diagonal(DR, RIGHT, DOWN);
        if (best == FIELD_COLLISION_PATH_STEP_NONE) return field_path_no_way_back;
        // `previous` begins as NONE, so the first tile is recorded as well as each bend; the start
        // tile is added after the loop.
        if (best != previous && !record(tile)) return field_path_overflow;
        previous = best;
        tile += s.offset[best];
        here = best_stamp;
    }
    if (!record(tile)) return field_path_overflow;
    return count;
}

// Moves `m` toward `to` by half (twice) or else a quarter, keeping clear lines to both neighbours.
void pull_corner(const Search& s, std::int32_t* mx, std::int32_t* mz, std::int32_t tx, std::int32_t tz,
                 std::int32_t ax, std::int32_t az, std::int32_t bx, std::int32_t bz) {
    auto clear = [&](std::int32_t x, std::int32_t z) {
        return s.trace(ax, az, x, z, 0, 0) == 1 && s.trace(bx, bz, x, z, 0, 0) == 1;
    };
    // From 0 toward 80 this tries 40 and then 60, or 20 if 40 is not clear. The point stays put
    // when that fails too.
    std::int32_t x = (*mx + tx) / 2, z = (*mz + tz) / 2;
    if (clear(x, z)) {
        *mx = x, *mz = z;
        x = (*mx + tx) / 2, z = (*mz + tz) / 2;
        if (clear(x, z)) *mx = x, *mz = z;
        return;
    }
    x = *mx + (tx - *mx) / 4, z = *mz + (tz - *mz) / 4;
    if (clear(x, z)) *mx = x, *mz = z;
}

// Gives the group with the largest id not above the height, or the first if all are above. The ids
// must ascend: with 0, 32 and 64, height 40 stops at 64 and gives index 1.
std::int32_t height_group(const FieldScene* scene, std::int32_t y) {
    const std::int32_t h = field_collision_units(y);
    for (std::int32_t g = 0; g < scene->group_count; ++g) {
        if (scene->group_ids[g] == h) return g;
        if (h < scene->group_ids[g]) return g > 0 ? g - 1 : 0;
    }
    return scene->group_count - 1;
}

bool tile_of(const FieldScene* scene, std::int32_t x, std::int32_t z, std::int32_t sx, std::int32_t sz,
             std::int32_t* tile) {
    const std::int32_t col = x >> sx, row = z >> sz;
    // Keeps one tile of border on each side, so that all eight neighbours of the start and goal
    // tiles lie inside the plane.
    if (col < -1 || row < -1 || col + 2 >= scene->tile_cols - 1 || row + 2 >= scene->tile_rows - 1) return false;
    *tile = (row + 2) * scene->tile_cols + col + 2;
    return true;
}

}  // namespace

// The tiles must already be classified for the start's footprint, as no dilation is run here. The
// goal's own width and depth are not used.
std::int32_t field_collision_find_path(const FieldCollisionQuery* start, const FieldCollisionQuery* goal,
                                       FieldPathPoint* path, std::int32_t mode) {
    const FieldScene* scene = field_current_scene();
    auto goal_only = [&] {
        path[0] = FieldPathPoint{goal->x, goal->z};
        return 1;
    };
    if (!scene || !scene->group_work || !scene->group_tiles) {
        if (scene && scene->group_count != FIELD_COLLISION_GRID_NO_NODES) return field_path_no_grid;
        return goal_only();
    }
    // Shared by all calls, so one search must end before another begins. The memset also zeroes
    // the queue counts, of which run_waves sets only the first.
    static FieldCollisionPathWork work;
    std::memset(&work, 0, sizeof work);
    Search s{};
    s.work = &work;
    s.cols = scene->tile_cols;
    s.ts = scene->tile_size;
    s.sx = s.ts == 4 ? 2 : 3;
    s.sz = s.sx + 1;
    s.width = start->width;
    s.depth = start->depth;
    const std::int32_t c = s.cols;
    const std::int32_t offsets[9] = {0, -c - 1, -c, -c + 1, -1, 1, c - 1, c, c + 1};
    std::memcpy(s.offset, offsets, sizeof offsets);

    // Turns centres into top-left corners: centre 100 with width 12 becomes 94, and the 6 is added
    // back when the route is written.
    const std::int32_t start_x = field_collision_units(start->x) - (start->width >> 1);
    const std::int32_t start_z = field_collision_units(start->z) - (start->depth >> 1);
    const std::int32_t goal_x = field_collision_units(goal->x) - (start->width >> 1);
    const std::int32_t goal_z = field_collision_units(goal->z) - (start->depth >> 1);
    std::int32_t start_tile = 0, goal_tile = 0;
    if (!tile_of(scene, start_x, start_z, s.sx, s.sz, &start_tile) ||
        !tile_of(scene, goal_x, goal_z, s.sx, s.sz, &goal_tile))
        return field_path_off_grid;

    std::uint8_t* planes = scene->group_tiles;
    std::uint8_t* goal_plane = planes + static_cast<std::size_t>(height_group(scene, goal->y)) * scene->group_tile_count;
    std::uint8_t* start_plane = planes + static_cast<std::size_t>(height_group(scene, start->y)) * scene->group_tile_count;
    goal_plane[goal_tile] = field_path_tile_goal;
    // Tested before the start mark would overwrite it: a goal mark here means that both ends share
    // a tile and a height group.
    if (start_plane[start_tile] == field_path_tile_goal) return goal_only();
    start_plane[start_tile] = field_path_tile_start;

    s.tiles = goal_plane;
    // Running from the goal means that a line cut off halfway still leaves goal marks on the tiles
    // it passed, each a target for the waves. This test uses the goal's plane, the later steps the
    // start's.
    if (s.trace(goal_x, goal_z, start_x, start_z, mode, field_path_tile_goal) == 1) return goal_only();
    s.tiles = start_plane;
    const std::int32_t reached = run_waves(s, start_tile);
    for (std::int32_t q = 0; q < 4; ++q)
        for (std::int32_t i = 0; i < work.counts[q]; ++i)
            if (work.queues[q][i].word.near()) s.tiles[work.queues[q][i].word.tile()] = field_path_tile_queued_near;
    if (reached < 0) return reached;

    // Join the goal line: the walk climbs the line's stamps from the goal to the tile reached.
    std::int32_t count = 0;
    std::int32_t walk_from = goal_tile;
    const bool joined_away = reached != goal_tile;
    if (joined_away) {
        const std::int32_t rx = (s.col_of(reached) - 2) << s.sx, rz = (s.row_of(reached) - 2) << s.sz;
        // The first try heads for the corner of the tile reached, the second follows the original
        // goal line and stops at that tile. Both lay stamps from 4 upwards. If neither gets
        // through, the walk starts at the goal tile instead.
        if (s.trace(goal_x, goal_z, rx, rz, 0, k_line_stamp) == 1 ||
            s.trace(goal_x, goal_z, start_x, start_z, 2, k_line_stamp, reached) == 1) {
            work.route[count++] = static_cast<std::uint16_t>(goal_tile);
            walk_from = reached;
        }
    }
    count = walk_back(s, walk_from, count);
    if (count < 0) return count;

    std::int32_t points = 0;
    work.xs[points] = goal_x, work.zs[points++] = goal_z;
    for (std::int32_t i = 0; i < count; ++i) {
        work.xs[points] = (s.col_of(work.route[i]) - 2) << s.sx;
        work.zs[points++] = (s.row_of(work.route[i]) - 2) << s.sz;
    }
    work.xs[points] = start_x, work.zs[points++] = start_z;

    // Straighten: from each kept point, the farthest following point in clear sight is kept next.
    std::int32_t kept_x[k_route_capacity + 2], kept_z[k_route_capacity + 2];
    std::int32_t kept = 0;
    kept_x[kept] = work.xs[0], kept_z[kept++] = work.zs[0];
    for (std::int32_t i = 0; i < points - 1;) {
        std::int32_t j = points - 1;
        // j can fall to i + 1 without a test, so the loop always advances. With points 0 to 4 and
        // the farthest clear line from 0 ending at 3, it keeps 0, 3 and 4.
        for (; j > i + 1; --j)
            if (s.trace(work.xs[i], work.zs[i], work.xs[j], work.zs[j], 0, 0) == 1) break;
        kept_x[kept] = work.xs[j], kept_z[kept++] = work.zs[j];
        i = j;
    }
    // Index 1 is the bend next to the goal. It is pulled first toward the start side and then
    // toward the goal, and needs a neighbour on both sides.
    if (joined_away && kept >= 3) {
        pull_corner(s, &kept_x[1], &kept_z[1], kept_x[2], kept_z[2], kept_x[0], kept_z[0], kept_x[2], kept_z[2]);
        pull_corner(s, &kept_x[1], &kept_z[1], kept_x[0], kept_z[0], kept_x[0], kept_z[0], kept_x[2], kept_z[2]);
    }
    std::int32_t written = 0;
    // Reverses the list so the start comes first. Beyond 16 points the goal end is cut off, so the
    // last point written is then not the goal.
    for (std::int32_t k = kept - 1; k >= 0 && written < field_path_point_capacity; --k)
        path[written++] = FieldPathPoint{(kept_x[k] + (start->width >> 1)) * 256, (kept_z[k] + (start->depth >> 1)) * 256};
    return written;
}
