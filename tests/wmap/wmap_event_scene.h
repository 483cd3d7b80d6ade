#pragma once
// A map for the event scripts: lands put on cells of the saved game and the grid, frames that run
// the callbacks, sequences and travellers, and a scripted scroll that arrives within its frame.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "overlays/wmap/events/wmap_arrival_event.h"
#include "overlays/wmap/events/wmap_map_events.h"
#include "overlays/wmap/events/wmap_special_travel.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_event_tables.h"
#include "wmap_test_support.h"

namespace wmap_test {

extern std::int32_t g_fake_animation_frame;

/// The route headings the tests' disc holds: direction index k faces 512 k.
inline constexpr std::int16_t k_test_headings[9] = {0, 512, 1024, 1536, 2048, 2560, 3072, 3584, 256};

class WmapEventTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell = WmapCell{wmap_no_land, 0, 1, {}};
        wmap_init_sequences();
        fill_event_tables();
        std::copy(std::begin(k_test_headings), std::end(k_test_headings), g_wmap_route_headings);
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        g_wmap_view = WmapView{0, 0, wmap_map_view_scale};
        g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
        g_wmap_scroll_remaining_x = g_wmap_scroll_remaining_y = 0;
        g_wmap_vehicle_cell_x = g_wmap_vehicle_cell_y = 0;
        g_wmap_vehicle_target_x = g_wmap_vehicle_target_y = 0;
        g_wmap_vehicle_bank_flipped = g_wmap_vehicle_phase = g_wmap_vehicle_flying = 0;
        g_wmap_vehicle_flap_sound_enabled = 0;
        g_fake_animation_frame = -1;
        g_wmap_party_visible = 0;
        g_wmap_scripted_travel_active = 0;
        g_wmap_exit_frame = 0;
        g_wmap_input_locked = g_wmap_event_active = 0;
        for (int t = 0; t < wmap_traveler_count; ++t) {
            wmap_set_traveler_position(t, 1, 1);
            g_wmap_travelers[t].moving = 0;
        }
        g_wmap_sprite_actors[0].resource_index = 0;
    }

    /// Puts a land on a cell of the saved game, the lookup and the grid.
    void place(int land_id, int x, int y) {
        put_land(land_id, x, y, true);
        g_wmap_cells[x][y].land_id = land_id;
    }

    /// One frame: the scroll (a scripted one arrives at once and is recorded), the callbacks, the
    /// sequences and the travellers.
    void frame() {
        ++g_wmap_frame_count;
        if (g_wmap_view_scroll_mode == WMAP_SCROLL_SCRIPTED) {
            scrolls.emplace_back(g_wmap_scroll_remaining_x, g_wmap_scroll_remaining_y);
            g_wmap_view.x += g_wmap_scroll_remaining_x;
            g_wmap_view.y += g_wmap_scroll_remaining_y;
            g_wmap_scroll_remaining_x = g_wmap_scroll_remaining_y = 0;
            g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
        }
        wmap_update_callbacks();
        wmap_update_sequences();
        wmap_update_travelers();
        ++frames;
        for (; seen < calls().size(); ++seen) timeline.emplace_back(frames, calls()[seen]);
    }

    /// Runs frames until every sequence has ended (at most `limit`); the frames run.
    int run_sequences(int limit = 3000) {
        const int start = frames;
        while (g_wmap_sequence_count != 0 && frames - start < limit) frame();
        return frames - start;
    }

    /// The frame (counted from the fixture's start) in which a call was first noted, or -1.
    int frame_of(const std::string& call) const {
        for (const auto& [at, name] : timeline)
            if (name == call) return at;
        return -1;
    }

    int count(const std::string& call) { return static_cast<int>(std::count(calls().begin(), calls().end(), call)); }

    int frames = 0;
    std::size_t seen = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> scrolls;
    std::vector<std::pair<int, std::string>> timeline;
};

}  // namespace wmap_test
