// Routes: a straight walk from a cell without a land, else a shortest chain of touching lands.
#include "overlays/wmap/wmap_routes.h"

#include <cstdlib>

#include "overlays/wmap/wmap_layout_internal.h"

using namespace wmap_layout;

namespace {

constexpr std::int32_t k_unreached = 100;

struct Step {
    std::int32_t dx, dy;
};
constexpr Step k_neighbour_order[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::int32_t cell_x(std::int32_t record) { return land(record).cell & 0xF; }
std::int32_t cell_y(std::int32_t record) { return land(record).cell >> 4; }

std::int32_t toward(std::int32_t from, std::int32_t to) { return from < to ? from + 1 : from - 1; }

// Every cell of the walk is written, the destination last; a walk never outgrows the grid, but the
// arrays stop at their capacity all the same.
std::int32_t straight_walk(std::int32_t x, std::int32_t y, std::int32_t end_x, std::int32_t end_y, std::int32_t* out_x,
                           std::int32_t* out_y) {
    std::int32_t count = 0;
    while ((x != end_x || y != end_y) && count < wmap_route_capacity - 1) {
        out_x[count] = x;
        out_y[count] = y;
        ++count;
        if (std::abs(end_y - y) < std::abs(end_x - x))
            x = toward(x, end_x);
        else
            y = toward(y, end_y);
    }
    out_x[count] = end_x;
    out_y[count] = end_y;
    return count + 1;
}

bool touching(std::int32_t a, std::int32_t b) {
    const std::int32_t dx = std::abs(cell_x(a) - cell_x(b)), dy = std::abs(cell_y(a) - cell_y(b));
    return dx + dy == 1;
}

// Breadth-first over the lands by distance. The search stops once the destination is reached, or
// when a whole pass reaches no land it had not reached before (no chain joins the two, no land
// stands on the destination, or the destination is the start itself): the caller then gets the
// start alone.
std::int32_t land_distance(std::int32_t start, std::int32_t destination, std::int32_t* distance) {
    for (std::int32_t r = 0; r < wmap_land_records; ++r) distance[r] = k_unreached;
    distance[start] = 0;
    if (destination == start || !is_record(destination)) return -1;
    for (std::int32_t d = 0; d < wmap_land_records; ++d) {
        bool reached = false, found = false;
        for (std::int32_t r = 0; r < wmap_land_records && !found; ++r) {
            if (distance[r] != d) continue;
            for (const Step& step : k_neighbour_order) {
                const std::int32_t n = wmap_get_land_at_cell(cell_x(r) + step.dx, cell_y(r) + step.dy);
                if (!is_record(n)) continue;
                if (d + 1 < distance[n]) {
                    distance[n] = d + 1;
                    reached = true;
                }
                if (n == destination) found = true;
            }
        }
        if (found) return distance[destination];
        if (!reached) return -1;
    }
    return -1;
}

}  // namespace

std::int32_t wmap_build_route(std::int32_t start_x, std::int32_t start_y, std::int32_t end_x, std::int32_t end_y,
                              std::int32_t* out_x, std::int32_t* out_y) {
    const std::int32_t start = wmap_get_land_at_cell(start_x, start_y);
    if (!is_record(start)) return straight_walk(start_x, start_y, end_x, end_y, out_x, out_y);
    std::int32_t distance[wmap_land_records];
    const std::int32_t length = land_distance(start, wmap_get_land_at_cell(end_x, end_y), distance);
    if (length < 1 || length >= wmap_route_capacity) {
        out_x[0] = start_x;
        out_y[0] = start_y;
        return 1;
    }
    std::int32_t chain[wmap_route_capacity];
    chain[length] = wmap_get_land_at_cell(end_x, end_y);
    for (std::int32_t i = length; i >= 1; --i) {
        chain[i - 1] = start;
        for (std::int32_t j = 0; j < wmap_land_records; ++j) {
            if (distance[j] == i - 1 && touching(j, chain[i])) {
                chain[i - 1] = j;
                break;
            }
        }
    }
    for (std::int32_t i = 0; i <= length; ++i) {
        out_x[i] = cell_x(chain[i]);
        out_y[i] = cell_y(chain[i]);
    }
    return length + 1;
}
