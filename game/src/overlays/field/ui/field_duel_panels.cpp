// The duel panels: each slides in from the right halving its offset, holds for 90 frames and slides
// out doubling it; texts are scaled, slanted quads and the fighters are shown by their player icons.
#include "common/script_shared_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_duel_panels.h"
#include "overlays/field/ui/field_battle_results.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

// Runs both panels as one small state machine kept in globals: a begin function sets the phase,
// hold counter and offset, and `field_update_duel_panel` then steps them once per call and draws
// from the stepped offset. Left parts add the offset to their x and right parts subtract it, so
// the two fighters of the intro move in opposite directions. The result's begin function also
// picks the winner and updates the saved duel records, which the panel later reads back to print.
constexpr int k_dim = 192;
constexpr int k_dim_steps = 8;
constexpr int k_intro_sound = 293;
constexpr int k_result_sound = 294;
constexpr int k_leave_sound = 295;
constexpr int k_lost_animation = 29;  ///< the leader's animation when the hero lost
constexpr int k_slide_out_end = -101;
constexpr int k_style = 4;
constexpr int k_slant = -4;
constexpr int k_versus_text = 33;
constexpr int k_record_wins_text = 34;
constexpr int k_record_losses_text = 35;
constexpr int k_winner_text = 36;
constexpr std::int32_t k_record_bytes = 64;

struct Text {
    const std::uint8_t* text;
    int x, y, flags, row, scale;
};

// A character whose type bits (1-6 of the info word) are set keeps no duel record.
bool keeps_record(const FieldCharacterRecord& c) { return (c.info.actions.type & 0x7E) == 0; }

// Resets phase, hold counter and offset together, because the globals keep the end state of the
// previous panel; a phase left at FINISHED would close the new panel on its first step.
void open_panel(FieldModalState state, int sound) {
    g_field_modal_state = state;
    field_set_fade_target_only(k_dim, k_dim, k_dim, k_dim_steps);
    field_upload_player_icons();
    field_play_sound(sound, 128);
    g_field_duel_panel_phase = FIELD_DUEL_SLIDE_IN;
    g_field_duel_panel_hold_frames = 0;
    g_field_duel_panel_offset = FIELD_DUEL_PANEL_START;
}

// "<wins><UI 34><losses><UI 35>", cut to whole characters inside its buffer.
void record_line(std::uint8_t (&line)[k_record_bytes], const FieldCharacterRecord& c) {
    std::uint8_t number[k_record_bytes];
    field_format_number(number, c.duel_wins, 1);
    field_copy_name_sized(line, k_record_bytes, number);
    field_append_name_sized(line, k_record_bytes, field_ui_text(k_record_wins_text));
    // The number buffer can be reused here because the wins have already been copied into the
    // line.
    field_format_number(number, c.duel_losses, 1);
    field_append_name_sized(line, k_record_bytes, number);
    field_append_name_sized(line, k_record_bytes, field_ui_text(k_record_losses_text));
}

// Steps the phase; false when the panel is done (or waiting) and draws nothing this frame.
bool step(bool intro) {
    std::int32_t& o = g_field_duel_panel_offset;
    switch (g_field_duel_panel_phase) {
    case FIELD_DUEL_SLIDE_IN: {
        const std::int32_t old = o;
        o /= 2;
        // Tests the offset from before the halving. From 500 it runs 250, 125, 62, 31, 15, 7, 3,
        // 1, 0; on that ninth frame the old value is 1, so the hold begins with the panel exactly
        // at 0.
        if (old >= -1 && old <= 1) {
            g_field_duel_panel_phase = FIELD_DUEL_HOLD;
            g_field_duel_panel_hold_frames = FIELD_DUEL_PANEL_HOLD;
        }
        return true;
    }
    case FIELD_DUEL_HOLD:
        if (--g_field_duel_panel_hold_frames == 0) {
            field_play_sound(k_leave_sound, 128);
            g_field_duel_panel_phase = FIELD_DUEL_SLIDE_OUT;
            // Doubling 0 would never move the panel, so the slide out is seeded with -1.
            o = -1;
        }
        return true;
    case FIELD_DUEL_SLIDE_OUT:
        o *= 2;
        // From -1 the offset runs -2, -4, -8, -16, -32, -64, -128, so the seventh frame passes the
        // limit. That frame is still drawn; the panel closes on the next call.
        if (o < k_slide_out_end) g_field_duel_panel_phase = FIELD_DUEL_FINISHED;
        return true;
    default:
        if (intro) {
            field_play_set_sfx(0, 128, 0, 3);
        } else {
            // The result stays modal and draws nothing while the party reload is still reading;
            // each later call tests again, and only then are the results and the panel closed.
            if (field_party_reload_reading() != 0) return false;
            field_close_battle_results();
        }
        field_close_modal_panel();
        return false;
    }
}

std::uint8_t* draw_texts(std::uint8_t* prim, OT_TYPE* ot, const Text* texts, int count) {
    // Reads the phase after `step` has run, so the frame that reaches offset 0 is already drawn as
    // holding.
    const bool sliding =
        g_field_duel_panel_phase == FIELD_DUEL_SLIDE_IN || g_field_duel_panel_phase == FIELD_DUEL_SLIDE_OUT;
    for (int i = 0; i < count; ++i) {
        const Text& t = texts[i];
        prim = field_text_draw_scaled_quad(prim, ot, t.text, k_style, t.x, t.y, t.flags, t.row, t.scale, t.scale,
                                           k_slant, sliding ? 1 : 0);
    }
    return prim;
}

std::uint8_t* draw_intro(std::uint8_t* prim, OT_TYPE* ot, int o) {
    const FieldCharacterRecord* c = g_saved_game_ctx->characters;
    std::uint8_t first[k_record_bytes], second[k_record_bytes];
    record_line(first, c[0]);
    record_line(second, c[1]);
    prim = field_draw_player_icon(prim, ot, 0, o + 50, 34, 1);
    const Text left[] = {{c[0].name, o + 108, 50, 0, 5, 384},
                         {first, o + 108, 66, 0, 6, 384},
                         {field_ui_text(k_versus_text), 160, 100, 2, 7, 384}};
    prim = draw_texts(prim, ot, left, 3);
    // The offset is subtracted here. On the first drawn frame it is 250, which puts the left icon
    // at x 300 and this one at -28; at rest they stand at 50 and 222.
    prim = field_draw_player_icon(prim, ot, 1, 222 - o, 134, 0);
    const Text right[] = {{c[1].name, 212 - o, 150, 1, 8, 384}, {second, 212 - o, 166, 1, 9, 384}};
    // The record line comes last in the array, so a count of 1 drops it and leaves the name.
    return draw_texts(prim, ot, right, keeps_record(c[1]) ? 2 : 1);
}

std::uint8_t* draw_result(std::uint8_t* prim, OT_TYPE* ot, int o) {
    const int w = g_field_duel_winner;
    const FieldCharacterRecord& c = g_saved_game_ctx->characters[w];
    std::uint8_t line[k_record_bytes];
    record_line(line, c);
    const Text title{field_ui_text(k_winner_text), 160, 52, 2, 5, 512};
    // The title takes no offset and so stays in place while the winner's icon and texts slide.
    prim = draw_texts(prim, ot, &title, 1);
    prim = field_draw_player_icon(prim, ot, w, o + 50, 84, 1);
    const Text winner[] = {{c.name, o + 108, 100, 0, 6, 448}, {line, o + 140, 132, 0, 7, 384}};
    return draw_texts(prim, ot, winner, keeps_record(c) ? 2 : 1);
}

}  // namespace

void field_begin_duel_intro(void) { open_panel(FIELD_MODAL_DUEL_INTRO, k_intro_sound); }

void field_begin_duel_result(void) {
    open_panel(FIELD_MODAL_DUEL_RESULT, k_result_sound);
    FieldCharacterRecord* c = g_saved_game_ctx->characters;
    const bool counted = keeps_record(c[1]);
    // Bit 7 of the animation is ignored, so 0x9D matches 29 as 0x1D does. Every other animation
    // counts as a win for character 0.
    if ((g_field_actors[0].animation & 0x7F) == k_lost_animation) {
        g_field_duel_winner = 1;
        ++c[0].duel_losses;
        // Character 0's record is counted in either outcome, but character 1's only when its type
        // keeps one.
        if (counted) ++c[1].duel_wins;
    } else {
        g_field_duel_winner = 0;
        ++c[0].duel_wins;
        if (counted) ++c[1].duel_losses;
    }
}

void field_update_duel_panel(FieldRenderHalf* render) {
    const bool intro = g_field_modal_state == FIELD_MODAL_DUEL_INTRO;
    if (!step(intro)) return;
    OT_TYPE* ot = &render->ordering_table[0];
    const int o = g_field_duel_panel_offset;
    render->primitive_cursor =
        intro ? draw_intro(render->primitive_cursor, ot, o) : draw_result(render->primitive_cursor, ot, o);
}
