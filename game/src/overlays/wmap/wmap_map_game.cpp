// The map mini-game: the start on held L1, the prompt between rounds, the countdown, the rounds
// with their spawns, hits and misses, and the nine lands and the score drawn each frame.
#include "overlays/wmap/wmap_map_game.h"

#include <iterator>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Runs a mini-game on the three by three cells under the view. A nonzero start delay means no game
// is running, and the update then does nothing but watch for held L1. Once the delay reaches zero,
// the phases go from prompt to countdown to round and back to the prompt, which offers another
// round or the exit depending on the hits. Each land's display transition tells whether it is up
// or down, and its game timer how long it stays up.
constexpr std::uint32_t k_l1 = 0x0004;
constexpr std::int32_t k_window = 3;
constexpr std::int32_t k_cell_view = 48;
constexpr std::int32_t k_game_image = 4436;
constexpr std::int32_t k_game_frames = 1800;
constexpr std::int32_t k_countdown_frames = 120;
constexpr std::int32_t k_markers_at = 61;
constexpr std::int32_t k_round_frames = 900;
constexpr std::int32_t k_first_spawn = 30;
constexpr std::uint32_t k_game_buttons = 0xF0E0;
constexpr std::int32_t k_continue_hits = 12;
constexpr std::int32_t k_last_continued_round = 7;
constexpr std::int32_t k_double_land = 31;
constexpr std::int32_t k_no_land = 255;
constexpr std::int32_t k_pan = 128;
constexpr std::int32_t k_round_sound = 60;
constexpr std::int32_t k_spawn_sound = 61;
constexpr std::int32_t k_hit_sound = 62;
constexpr std::int32_t k_miss_sound = 63;
constexpr std::int32_t k_drop_sound = 2;
constexpr std::int32_t k_depth = 1;
constexpr std::int32_t k_page = 85;
constexpr std::int32_t k_sprite_bytes = 20;
constexpr std::int32_t k_score_right = 240;
constexpr std::int32_t k_digit_width = 16;

/// The land on a window cell (row by row), 255 for none.
std::int32_t window_land(std::int32_t cell) {
    // Cell 5 is column 2, row 1 of the window. The origin is fixed at the start of the game, so
    // the window doesn't follow later view changes.
    const std::int32_t x = g_wmap_game_origin_x + cell % k_window, y = g_wmap_game_origin_y + cell / k_window;
    // A cell off the grid counts as empty: it keeps a game from starting there, and is_land
    // rejects it elsewhere.
    if (x < 0 || y < 0 || x >= wmap_grid_size || y >= wmap_grid_size) return k_no_land;
    return g_wmap_cells[x][y].land_id;
}

// Keeps the empty-cell value 255 from being used as an index into the land displays.
bool is_land(std::int32_t land) { return land >= 0 && land < wmap_land_records; }

bool window_full(void) {
    for (std::int32_t cell = 0; cell < k_window * k_window; ++cell)
        if (window_land(cell) == k_no_land) return false;
    return true;
}

void add_sprite(const SPRT& sprite) { wmap_add_packet(k_depth, &sprite, sizeof sprite, k_sprite_bytes); }

void raise_land(std::int32_t land, std::int32_t up_min, std::int32_t up_range) {
    if (!is_land(land)) return;
    WmapLandDisplay& display = g_wmap_land_display[land];
    display.game_timer = static_cast<std::int16_t>(up_min + wmap_effect_random(up_range));
    // The timer is renewed in any case, but growing starts just from a mode below the animated
    // one, so a land already animated isn't made to grow again.
    if (display.display_mode < WMAP_LAND_DISPLAY_ANIMATED) {
        display.display_mode = WMAP_LAND_DISPLAY_ANIMATED;
        display.transition = WMAP_LAND_TRANSITION_GROWING;
    }
}

bool is_down(std::int32_t land) {
    return is_land(land) && g_wmap_land_display[land].transition == WMAP_LAND_TRANSITION_MARKER;
}

/// The round's pattern byte of a window cell; bytes past the table raise nothing.
bool in_pattern(std::int32_t cell) {
    // Each round has nine bytes: round 2, cell 4 is byte 22.
    const std::int32_t index = 9 * g_wmap_game_round + cell;
    return index >= 0 && index < static_cast<std::int32_t>(std::size(g_wmap_game_spawn_patterns)) &&
           g_wmap_game_spawn_patterns[index] != 0;
}

void drop_land(std::int32_t land, std::uint8_t scale_frame) {
    wmap_set_land_display_mode(land, WMAP_LAND_DISPLAY_MARKER);
    // The scale frame is written after the mode call so that the caller's value is the one that
    // stays. The land must be valid, as it isn't checked here.
    g_wmap_land_display[land].scale_frame = scale_frame;
}

void try_start(void) {
    // Letting go of L1 restores the whole delay, so the hold has to be unbroken.
    if ((g_wmap_buttons_held & k_l1) == 0) {
        g_wmap_game_start_delay = wmap_game_idle_delay;
        return;
    }
    if (--g_wmap_game_start_delay > 0) return;
    // The origin is set before the conditions are tested because window_full reads the window
    // through it.
    g_wmap_game_origin_x = g_wmap_view.x / k_cell_view;
    g_wmap_game_origin_y = g_wmap_view.y / k_cell_view;
    if (g_wmap_carousel_mode != WMAP_CAROUSEL_VISIBLE || g_wmap_view_mode != WMAP_VIEW_MAP ||
        g_wmap_selection_phase != WMAP_SELECTION_MAP || g_wmap_party_moving != 0 || g_wmap_selected_artifact != -1 ||
        !window_full()) {
        // A refused start has to restore the delay: left at zero, it would count as a running game
        // on the next update.
        g_wmap_game_start_delay = wmap_game_idle_delay;
        return;
    }
    g_wmap_land_label_updates_enabled = 0;
    wmap_load_tim_file(k_game_image);
    g_wmap_game_score = g_wmap_game_displayed_score = 0;
    // Scrolling, labels and the carousel are turned off for the game here; leaving through the
    // prompt brings them back.
    g_wmap_view_scroll_enabled = 0;
    g_wmap_game_phase = WMAP_GAME_PROMPT;
    g_wmap_game_timer = k_game_frames;
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_OUT;
    g_wmap_spirit_brightness = g_wmap_spirit_target_brightness = 0;
    g_wmap_auxiliary_labels_hidden = 1;
    g_wmap_game_round = 0;
    // Round 0 hasn't been played, so 15 hits are granted to pass the prompt's minimum of 12; with
    // fewer, the first prompt would offer the exit alone.
    g_wmap_game_hits = 15;
    g_wmap_map_button_mask = k_game_buttons;
}

void draw_score(void) {
    // The digit loop draws nothing for 0, so a zero score uses the digit sprite as it stands.
    if (g_wmap_game_score == 0) {
        add_sprite(g_wmap_game_score_digit);
    } else if (g_wmap_game_displayed_score != 0) {
        SPRT digit = g_wmap_game_score_digit;
        digit.x0 = k_score_right;
        // Digits are drawn from the right: 305 puts 5 at x 240 with u 80, 0 at x 224 with u 0, and
        // 3 at x 208 with u 48.
        for (std::int32_t rest = g_wmap_game_displayed_score; rest > 0; rest /= 10) {
            digit.u0 = static_cast<u_char>(k_digit_width * (rest % 10));
            add_sprite(digit);
            digit.x0 = static_cast<short>(digit.x0 - k_digit_width);
        }
    }
    add_sprite(g_wmap_game_score_label);
    SPRT round = g_wmap_game_round_digit;
    round.u0 = static_cast<u_char>(k_digit_width * g_wmap_game_round);
    add_sprite(round);
    add_sprite(g_wmap_game_round_label);
    // The sprites name no texture page themselves, so one is selected in their ordering-table
    // entry.
    wmap_queue_texture_page(k_page, k_depth);
}

void follow_score(void) {
    const std::int32_t gap = g_wmap_game_score - g_wmap_game_displayed_score;
    // The shown score moves by 15 while the gap is 30 or more, then by 1, so it can't overshoot: a
    // gap of 40 goes to 25, then 24. It works in both directions because misses lower the score.
    const std::int32_t step = gap > 29 || gap < -29 ? 15 : 1;
    if (gap > 0) g_wmap_game_displayed_score += step;
    else if (gap < 0) g_wmap_game_displayed_score -= step;
}

void hit_or_miss(void) {
    // An empty cell gets transition 0 and no display is read for it.
    const std::int32_t land = window_land(g_wmap_cursor_row * k_window + g_wmap_cursor_column);
    const std::uint8_t transition = is_land(land) ? g_wmap_land_display[land].transition : 0;
    // A land still growing counts as a hit; one in another transition is a miss, like an empty
    // cell.
    if (transition == WMAP_LAND_TRANSITION_FULL || transition == WMAP_LAND_TRANSITION_GROWING) {
        // In round 3 a hit is worth 20 points, or 40 on land 31, and a miss costs 8.
        const std::int32_t points = 5 * g_wmap_game_round + 5;
        g_wmap_game_score += land == k_double_land ? 2 * points : points;
        ++g_wmap_game_hits;
        drop_land(land, 1);
        wmap_play_sound(k_hit_sound, k_pan);
        return;
    }
    // A miss takes back a hit, so the minimum for the next round applies to hits less misses. This
    // count may go below zero, while the score stops at zero.
    --g_wmap_game_hits;
    g_wmap_game_score -= 2 * g_wmap_game_round + 2;
    if (g_wmap_game_score < 0) g_wmap_game_score = 0;
    wmap_play_sound(k_miss_sound, k_pan);
}

}  // namespace

void wmap_update_map_game(void) {
    // When the delay runs out and the start is accepted, the first prompt is shown on the next
    // update.
    if (g_wmap_game_start_delay != 0) return try_start();
    switch (g_wmap_game_phase) {
    case WMAP_GAME_PROMPT: wmap_update_map_game_prompt(); break;
    case WMAP_GAME_COUNTDOWN: wmap_update_map_game_countdown(); break;
    case WMAP_GAME_ROUND: wmap_update_map_game_round(); break;
    default: break;
    }
    // The nine lands are drawn in each phase, after the phase has changed their state, so a hit or
    // spawn shows in the same update.
    for (std::int32_t cell = 0; cell < k_window * k_window; ++cell) {
        const std::int32_t land = window_land(cell);
        if (is_land(land))
            wmap_draw_land(g_wmap_game_origin_x + cell % k_window, g_wmap_game_origin_y + cell / k_window, land);
    }
    draw_score();
    follow_score();
    // The input is emptied after the phase has read it, so code reading these globals later in the
    // frame doesn't also act on the game's presses.
    g_wmap_buttons_held = 0;
    g_wmap_buttons_repeat = 0;
}

void wmap_update_map_game_prompt(void) {
    // Round 7 can still lead to round 8, after which the exit prompt is the one left. Before that,
    // fewer than 12 hits also end the game.
    const bool over = g_wmap_game_round > k_last_continued_round || g_wmap_game_hits < k_continue_hits;
    add_sprite(over ? g_wmap_game_exit_prompt : g_wmap_game_continue_prompt);
    wmap_queue_texture_page(k_page, k_depth);
    if (!over && (g_wmap_buttons_repeat & WMAP_BUTTON_SQUARE) != 0) {
        g_wmap_game_phase = WMAP_GAME_COUNTDOWN;
        g_wmap_game_timer = k_countdown_frames;
        wmap_play_sound(k_round_sound, k_pan);
        // Hits start from zero each round, so a good round can't carry a poor one; the score does
        // carry over.
        g_wmap_game_hits = 0;
        ++g_wmap_game_round;
        return;
    }
    // Leaving is possible from either prompt, not just the exit one.
    if ((g_wmap_buttons_repeat & WMAP_BUTTON_BACK) == 0) return;
    // The nonzero delay is what ends the game: from the next update on, try_start runs instead of
    // the phases.
    g_wmap_game_start_delay = wmap_game_idle_delay;
    g_wmap_game_phase = WMAP_GAME_PROMPT;
    g_wmap_view_scroll_enabled = 1;
    g_wmap_land_label_updates_enabled = 1;
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_IN;
    wmap_reset_after_transition();
}

void wmap_update_map_game_countdown(void) {
    add_sprite(g_wmap_game_countdown_sprite);
    // The countdown starts at 120, so this happens once, on its 59th update. The lands drop to
    // markers well before the round, and zeroed timers keep old values from dropping them again.
    if (--g_wmap_game_timer == k_markers_at) {
        for (std::int32_t cell = 0; cell < k_window * k_window; ++cell) {
            const std::int32_t land = window_land(cell);
            if (!is_land(land)) continue;
            wmap_set_land_display_mode(land, WMAP_LAND_DISPLAY_MARKER);
            g_wmap_land_display[land].game_timer = 0;
        }
    }
    if (g_wmap_game_timer > 0) return;
    g_wmap_game_timer = k_round_frames;
    g_wmap_game_phase = WMAP_GAME_ROUND;
    // The first spawn gets its own fixed wait; later waits come from the round's settings.
    g_wmap_game_spawn_timer = k_first_spawn;
    wmap_set_map_label(-1);
}

void wmap_update_map_game_round(void) {
    // The phase changes when time runs out, but the rest of this update still runs, so a press on
    // the last frame counts.
    if (--g_wmap_game_timer <= 0) g_wmap_game_phase = WMAP_GAME_PROMPT;
    wmap_update_map_game_spawns();
    // Presses are judged after the spawns and before the timers, so a land whose time ends in this
    // update can still be hit.
    if ((g_wmap_buttons_repeat & WMAP_BUTTON_CONFIRM) != 0) hit_or_miss();
    for (std::int32_t cell = 0; cell < k_window * k_window; ++cell) {
        const std::int32_t land = window_land(cell);
        if (!is_land(land)) continue;
        WmapLandDisplay& display = g_wmap_land_display[land];
        // Zero means no timer is running and is not counted down; a timer at 1 reaches 0 here and
        // the land drops.
        if (display.game_timer == 0 || --display.game_timer != 0) continue;
        // A land already down as a marker when its timer ends needs neither a second drop nor its
        // sound.
        if (display.transition == WMAP_LAND_TRANSITION_MARKER) continue;
        drop_land(land, 4);
        wmap_play_sound(k_drop_sound, k_pan);
    }
}

void wmap_update_map_game_spawns(void) {
    // Rounds 1 to 4 have their own settings and later ones share the last. From round to round,
    // the minimum wait between spawns or the minimum time up gets shorter.
    switch (g_wmap_game_round) {
    case 1: return wmap_spawn_map_game_lands(40, 20, 25, 30);
    case 2: return wmap_spawn_map_game_lands(30, 20, 20, 25);
    case 3: return wmap_spawn_map_game_lands(10, 20, 20, 20);
    case 4: return wmap_spawn_map_game_lands(5, 25, 15, 20);
    default: return wmap_spawn_map_game_lands(5, 20, 8, 15);
    }
}

void wmap_spawn_map_game_lands(std::int32_t delay_min, std::int32_t delay_range, std::int32_t up_min,
                               std::int32_t up_range) {
    // The test comes before the decrement: a timer of 30 passes 30 calls and spawns on the 31st.
    if (g_wmap_game_spawn_timer-- > 0) return;
    // The wait is renewed before a land is picked, so a pick that raises nothing still uses up its
    // turn.
    g_wmap_game_spawn_timer = delay_min + wmap_effect_random(delay_range);
    const std::int32_t column = sov_native_rand() % k_window;
    const std::int32_t row = sov_native_rand() % k_window;
    const std::int32_t picked = window_land(row * k_window + column);
    // In one of 256 values of the low byte, the round's whole pattern rises instead of a single
    // land.
    if ((sov_native_rand() & 0xFF) != 0) {
        // A picked cell that is empty or whose land is not down ends the turn without a sound.
        if (!is_down(picked)) return;
        raise_land(picked, up_min, up_range);
    } else {
        for (std::int32_t cell = 0; cell < k_window * k_window; ++cell) {
            const std::int32_t land = window_land(cell);
            if (in_pattern(cell) && is_down(land)) raise_land(land, up_min, up_range);
        }
    }
    wmap_play_sound(k_spawn_sound, k_pan);
}
