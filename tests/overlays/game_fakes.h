#pragma once
// Recording fakes of the services that the game-state machine and the overlay runners call: the
// field world, the world map, the continue screen, movies, sound, mods, the field's host services,
// the graphics calls and the title, world-select and name-entry glue.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FieldRenderHalf;

namespace fakes {

struct GnameCall {
    std::string initial, active, custom;
    int source_mode, history_index, allow_empty_cancel;
};

struct World {
    std::vector<std::string> events;  ///< calls in order, e.g. "movie 1", "song 7"
    // Answers of the fakes.
    int title_next = 2;
    int wsel_next = 1;
    int gname_next = 0;
    int world_map_next = 0;
    int song_read = -1;  ///< a resource the song loader reads (-1: none)
    int cload_result = 1;
    int movie_result = 0;
    bool quit = false;
    int margin = 0;
    int remaster_fade_passes = 0;  ///< sov_draw_fade accepts this many passes
    // The field: frames to run before asking for `field_exit_state`, and bytes each frame draws.
    int field_frames = 1;
    int field_exit_state = 2;
    std::size_t field_draw_bytes = 0;
    // What the fakes saw.
    std::vector<GnameCall> gname_calls;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> game_starts;  ///< (id, fallback seed)
    int field_frames_run = 0;
    int draw_ot_count = 0;
    std::vector<std::pair<std::uint32_t, int>> drawn;  ///< (first word, word count) of each drawn packet
    int scene_parameters[6] = {};
};

/// The fakes' state, reset by `reset`.
World& world(void);
void reset(void);
/// Number of events equal to `name`.
int count(const std::string& name);

}  // namespace fakes
