// The pause screen: the scene stands still, the creatures of the active group carry their names
// and levels, the player steps through them, and each player sees the action of the button held.
// Opened for a disc error it shows one message until the disc answers again.
#include <cstring>

#include "cd/cd_disc.h"
#include "common/card_screen.h"
#include "common/encoded_text.h"
#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

constexpr std::uint32_t k_start = 0x0800;
constexpr std::uint32_t k_previous = 0x9000;  ///< Up or Left
constexpr std::uint32_t k_next = 0x6000;      ///< Right or Down
constexpr int k_toggle_sound = 126;
constexpr int k_step_sound = 125;
constexpr int k_front_entry = 14;
constexpr int k_label_entry = 15;
constexpr int k_selected_style = 4;
constexpr int k_other_style = 5;
constexpr int k_outlined = 0x80;
constexpr int k_centred = 2;
constexpr int k_disc_error_text = 8;
constexpr int k_no_action_text = 14;
constexpr int k_normal_scale = 128;
constexpr std::uint8_t k_first_unusable_device = 254;
/// Button bits of the game's pad word (L2, R2, L1, R1, then the face buttons) in the order the
/// hint looks at them.
constexpr std::uint8_t k_hint_buttons[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

// The scale sits in bits 16 to 23 of `appearance`, and the narrowing cast drops whatever lies
// above them.
std::uint8_t scale_xz(const FieldObjectPart& part) { return static_cast<std::uint8_t>(part.appearance >> 16); }

// Replaces one byte of `appearance` and keeps its other bits, since the word holds more than the
// scale.
void set_scales(FieldObjectPart& part, std::uint8_t xz, std::uint8_t y) {
    part.appearance = (part.appearance & ~0xFF0000u) | (static_cast<std::uint32_t>(xz) << 16);
    part.scale_y = y;
}

// `label` is a position in the label list, not an actor slot; the slot is looked up from it, and
// the saved scales share the same position.
void restore_scales(int label) {
    set_scales(g_field_object_parts[g_field_label_actor_indices[label]], g_field_label_saved_scale_x[label],
               g_field_label_saved_scale_y[label]);
}

// A session opened for a disc error ignores the pads and ends when the drive reports status 0.
// Otherwise the word must equal Start exactly, so Start arriving together with another button does
// not close the screen.
bool closes_now(void) {
    if (g_field_text_session_cd_error != 0) return cdrom_get_error_status() == 0;
    return g_pad_input == k_start || (field_second_player_active() && g_pad_input_inject == k_start);
}

void close_session(void) {
    g_field_draw_count = 0;
    g_field_text_session_active = 0;
    field_restore_fade_target();
    field_restore_label_actor_parts();
    // Start is usually still held here; counting it as already pressed keeps it from firing in the
    // field on the next frame.
    field_reset_input_repeat();
    field_text_reset_windows();
    // This and the song fade undo the pause and the fade to 0 made by `field_begin_text_session`.
    sov_sound_resume(2);
    field_fade_song(0, 60, 127);
}

void step_selection(void) {
    const int count = g_field_label_actor_count;
    if (count < 2) return;
    // Lets either pad move the selection. The merge changes `g_pad_input` itself for whatever
    // reads it later in the frame, while `g_field_buffered_input` keeps the first port's word.
    g_pad_input |= g_pad_input_inject;
    int selected = g_field_selected_actor_label;
    // Wraps at both ends: with three labels, previous from 0 gives 2 and next from 2 gives 0. When
    // both kinds of direction are pressed, previous wins.
    if (g_pad_input & k_previous)
        selected = selected == 0 ? count - 1 : selected - 1;
    else if (g_pad_input & k_next)
        selected = selected + 1 >= count ? 0 : selected + 1;
    else
        return;
    g_field_selected_actor_label = static_cast<std::uint8_t>(selected);
    sov_sound_play_sound(k_step_sound);
}

// True for a guest of variant 5 or 8, with bit 7 of the type ignored. `action_name` then shows the
// no-action text for actions 0 and 1 in place of texts 17 and 18.
bool draws_names_for(const FieldCharacterRecord& character) {
    const FieldCharacterActions& a = character.info.actions;
    return (a.type & 0x7F) == FIELD_CHARACTER_GUEST && (a.variant == 8 || a.variant == 5);
}

std::uint16_t action_word(int player, int entry) {
    return g_field_resource_actions[player][entry].command & 0x7FFF;
}

// An index beyond the map falls back to slot 0, so a short or empty map still gives a usable slot.
std::uint8_t hint_button_slot(int index) {
    const CardProgram map = card_image_global("field", "g_field_hint_button_map");
    return static_cast<std::size_t>(index) < map.size ? map.bytes[index] : 0;
}

// The name of the action player `p` has on button `index` (0 L2 ... 7 north).
const std::uint8_t* action_name(int p, int index) {
    static const std::uint8_t k_empty[1] = {0};
    const FieldCharacterRecord& character = g_saved_game_ctx->characters[p];
    // The mask keeps the slot within 0 to 7 whatever byte the map holds.
    const int action = character.button_actions[hint_button_slot(index) & 7];
    switch (action) {
    case 0: return field_ui_text(draws_names_for(character) ? k_no_action_text : 17);
    case 1: return field_ui_text(draws_names_for(character) ? k_no_action_text : 18);
    case 2:
    case 3: return field_image_text("g_field_command_names", action_word(p, action - 2));
    case 4:
    case 5:
    case 6:
    case 7: {
        const std::uint8_t skill = character.info.actions.skills[action - 4];
        // 255 has to be tested before bit 7, which it also has set. Of the other bytes, 0x82 names
        // instrument 2, while a byte without bit 7 goes on to the technique names.
        if (skill == 255) return field_ui_text(k_no_action_text);
        if (skill & 0x80) {
            const int instrument = skill & 0x7F;
            return instrument < 4 ? character.instruments[instrument].name : k_empty;
        }
        // Technique names lie in rows of 24, the row taken from the bits of `head` above the low
        // byte: row 2 with action word 5 gives name 53. Here the action number itself is the
        // entry, whereas commands 2 and 3 use entries 0 and 1.
        const int row = g_field_player_records[p].head >> 8;
        return field_image_text("g_field_technique_names", row * 24 + action_word(p, action));
    }
    default: return k_empty;
    }
}

std::uint8_t* draw_player_hints(std::uint8_t* prim, OT_TYPE* ot) {
    for (int p = 0; p < 2; ++p) {
        if ((g_field_player_records[p].head & 1) == 0) continue;
        // Reads the held buttons and not the repeat words, so a hint stays up for as long as its
        // button is down.
        const ControllerSample& pad = sov_input_ports()[p].published_sample;
        if (pad.device_type >= k_first_unusable_device) continue;
        // Swaps the two bytes before the conversion: 0x1234 is passed on as 0x3412.
        const std::uint32_t held = pad_game_buttons((pad.held_buttons >> 8) | ((pad.held_buttons & 0xFFu) << 8));
        int index = -1;
        // The first match in table order wins, so with 0x04 and 0x20 both held the hint is for
        // index 2.
        for (int i = 0; i < 8 && index < 0; ++i)
            if (held & k_hint_buttons[i]) index = i;
        if (index < 0) continue;
        const FieldVec2s portrait{96, static_cast<std::int16_t>(60 + 32 * p)};
        prim = field_emit_actor_portrait(prim, ot, p, &portrait);
        prim = field_draw_text(prim, ot, action_name(p, index), k_selected_style, 128, 64 + 32 * p, k_outlined);
    }
    return prim;
}

std::uint8_t* draw_label(std::uint8_t* prim, FieldRenderHalf* render, int label) {
    const int slot = g_field_label_actor_indices[label];
    const FieldObjectState& state = g_field_object_states[slot];
    const bool selected = label == g_field_selected_actor_label;
    // The selected label goes into ordering table entry 14 and the others into 15, which keeps its
    // packets apart from theirs.
    OT_TYPE* ot = &render->ordering_table[selected ? k_front_entry : k_label_entry];
    const FieldVec2s at = field_label_anchor(g_field_actors[slot], state.label.name);
    prim = field_draw_text(prim, ot, state.label.name, selected ? k_selected_style : k_other_style, at.x, at.y,
                           k_centred | k_outlined);
    const int flags = selected ? 0x81 : 0x82;
    // The level stands 8 pixels above the name: glyph 12 at the anchor's x, glyph 13 8 pixels on,
    // and the number at 16.
    FieldVec2s glyph{at.x, static_cast<std::int16_t>(at.y - 8)};
    auto* sprite = reinterpret_cast<SPRT*>(prim);
    sprite = field_draw_sprite_glyph(sprite, ot, 12, &glyph, flags);
    glyph.x = static_cast<std::int16_t>(at.x + 8);
    sprite = field_draw_sprite_glyph(sprite, ot, 13, &glyph, flags);
    glyph.x = static_cast<std::int16_t>(at.x + 16);
    // The level is bits 1 to 7 of `hud`, so it ranges from 0 to 127; a low byte of 0x15 reads as
    // level 10.
    const int level = static_cast<int>((state.hud >> 1) & 0x7F);
    return static_cast<std::uint8_t*>(field_draw_sprite_number(ot, sprite, level, 2, &glyph, flags));
}

// Runs on each drawn frame, so a creature that loses the selection gets its saved scales back
// without the stepping code having to know about it. The selected one is held at normal scale
// unless bit 31 of its `hp_display` is set.
void scale_labels(void) {
    for (int i = 0; i < g_field_label_actor_count; ++i) {
        const int slot = g_field_label_actor_indices[i];
        if (i != g_field_selected_actor_label)
            restore_scales(i);
        else if ((g_field_object_states[slot].hp_display & 0x80000000u) == 0)
            set_scales(g_field_object_parts[slot], k_normal_scale, k_normal_scale);
    }
}

}  // namespace

FieldVec2s field_label_anchor(const FieldActor& actor, const std::uint8_t* text) {
    // Positions are in 1/256 pixel around the screen point (160, 112), with height counting half:
    // an `actor.x` of 2560 with no view offset lands at x 170.
    int x = g_field_view_offset_x / 256 + actor.x / 256 + 160;
    int y = g_field_view_offset_y / 256 + actor.y / 256 - actor.z / 512 - g_field_view_offset_z / 512 + 112;
    // Half the text's width at 6 pixels per glyph each side, because labels are drawn centred on
    // x.
    const int h = 6 * static_cast<int>(field_count_text_glyphs(text));
    if (x + h > 320) x = 320 - h;
    // The left limit is applied last and so wins for a text too wide for the screen: 30 glyphs
    // give a half width of 180, the right limit moves x to 140, and this line then sets 188.
    if (x - h - 8 < 0) x = h + 8;
    if (y > 176) y = 176;
    if (y <= 49) y = 50;
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Drops the active flag without the undoing that `close_session` does: sound, fade and scales are
// left as they are.
void field_reset_text_session(void) {
    g_field_text_session_active = 0;
    g_field_menu_locked = 0;
    for (int p = 0; p < 2; ++p) g_field_menu_controller_types[p] = sov_input_ports()[p].published_sample.device_type;
}

void field_begin_text_session(void) {
    g_field_text_session_active = 1;
    field_set_cd_error_fade_target();
    field_reset_input_repeat();
    field_reset_input_repeat();
    sov_sound_pause(2);
    field_fade_song(0, 60, 0);
    sov_sound_play_sound(k_toggle_sound);
    g_field_label_actor_count = 0;
    g_field_selected_actor_label = 0;
    // Slots 0 to 2 are the party, so the search for creatures starts at 3.
    for (int slot = 3; slot < field_actor_count; ++slot) {
        const FieldObjectState& state = g_field_object_states[slot];
        if (g_field_actors[slot].presence == field_actor_free || state.current_hp == 0) continue;
        // A slot without a name must stay off the list, since `draw_label` uses the name without
        // checking it.
        if ((state.group & 0xF) != g_field_active_group || state.label.name == nullptr) continue;
        const int n = g_field_label_actor_count++;
        g_field_label_actor_indices[n] = static_cast<std::uint8_t>(slot);
        // Saved before the first `scale_labels` call changes a part; later, these are the sole
        // record of the original scales.
        g_field_label_saved_scale_x[n] = scale_xz(g_field_object_parts[slot]);
        g_field_label_saved_scale_y[n] = g_field_object_parts[slot].scale_y;
    }
}

// Plays the toggle sound itself, so the closing path gets it from here.
void field_restore_label_actor_parts(void) {
    sov_sound_play_sound(k_toggle_sound);
    for (int i = 0; i < g_field_label_actor_count; ++i) restore_scales(i);
}

void field_update_text_session(FieldRenderHalf* render) {
    if (closes_now()) {
        // The closing frame draws nothing, as the labels' parts have already been put back.
        close_session();
        return;
    }
    g_field_draw_count = 1;
    step_selection();
    field_draw_text_session(render);
}

void field_draw_text_session(FieldRenderHalf* render) {
    field_text_reset_scratch();
    // The cursor is passed through every drawing call and written back once at the end, so each
    // helper must return the next free packet.
    std::uint8_t* prim = render->primitive_cursor;
    OT_TYPE* ot = &render->ordering_table[k_label_entry];
    if (g_field_text_session_cd_error != 0) {
        prim = field_draw_text(prim, ot, field_ui_text(k_disc_error_text), k_selected_style, 160, 100,
                               k_centred | k_outlined);
    } else {
        // The hints read character records through `g_saved_game_ctx`, so they are left out while
        // it is null.
        if (g_saved_game_ctx != nullptr) prim = draw_player_hints(prim, ot);
        for (int i = 0; i < g_field_label_actor_count; ++i) prim = draw_label(prim, render, i);
        scale_labels();
    }
    render->primitive_cursor = prim;
    field_text_upload_immediate_cache();
}
