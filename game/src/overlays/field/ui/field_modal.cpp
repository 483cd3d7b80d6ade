// Secondary screens that run inside the field: each opener streams its image into the secondary
// overlay area and hands it its work area, and the field's frame body steps the open screen once a
// frame until it reports that it has ended.
#include <cstring>

#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "main/game_state.h"
#include "gpu/graphics_calls.h"
#include "main/render_buffers.h"
#include "overlays/addhero/addhero.h"
#include "overlays/carda/carda.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_duel_panels.h"
#include "overlays/field/ui/field_menu_runs.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/golem/golem.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"
#include "overlays/secondary_entries.h"

// The script commands' header declares all 16 result values; the card screen's, included here, the first.
extern std::int32_t g_gosub_result_count;

namespace {

// Keeps at most one modal screen open, recorded in g_field_modal_state. An opener does nothing if
// a screen is already open; otherwise it sets the state and its own activity flag, and
// field_update_modal picks the matching updater from that state. When a screen ends, its updater
// clears both, so that another can open. The gosub and card screens also report through
// g_field_gosub_state, which goes from 1 when opened to 2 when results are ready. The golem screen
// stands apart: it runs to its end within the call and sets no modal state.
constexpr int k_shop_resource = 7;
constexpr int k_gosub_resource = 13;
constexpr int k_carda_resource = 12;
constexpr int k_niki_resource = 17;
constexpr int k_addhero_resource = 18;
constexpr int k_golem_resource = 9;
constexpr std::int32_t k_results_ready = 2;
constexpr std::int32_t k_screen_opened = 1;
constexpr std::int32_t k_gosub_running = 2;
constexpr std::int32_t k_gosub_closing = 1;
constexpr std::uint32_t k_notice_closers = 0x0220;  ///< physical south button or L3
constexpr int k_notice_text = 30;
constexpr int k_notice_sound = 199;

bool modal_open(void) { return g_field_modal_state != FIELD_MODAL_NONE; }

// Actor resources are reset before the image is loaded, and the call returns only when the disc
// queue is empty.
void stream(int resource) {
    field_reset_actor_resources();
    field_stream_secondary_overlay(resource);
}

void* screen_buffers(void) { return field_secondary_area(FIELD_SCREEN_BUFFERS); }

void end_modal(void) { g_field_modal_state = FIELD_MODAL_NONE; }

// True when every item count is zero and the first equipment slot of character 0 has an empty
// name.
bool owns_nothing(const SavedGameLayout& game) {
    for (const std::uint8_t count : game.item_counts)
        if (count != 0) return false;
    return game.characters[0].equipment[0].name[0] == 0;
}

void open_shop(std::int32_t buying, std::int32_t count, void* entries, void* items, std::int32_t options) {
    stream(k_shop_resource);
    g_field_shop_active = 1;
    g_field_modal_state = FIELD_MODAL_SHOP;
    secondary_overlay_entry(field_secondary_area(FIELD_GOLEM_BUFFERS), static_cast<std::uintptr_t>(buying),
                            static_cast<std::uintptr_t>(count), reinterpret_cast<std::uintptr_t>(entries),
                            reinterpret_cast<std::uintptr_t>(items), static_cast<std::uintptr_t>(options), 0);
}

// Both screens share g_field_niki_addhero_state as their activity flag; the modal state tells them
// apart.
void open_niki_addhero(int resource, FieldModalState state, std::int32_t mode) {
    if (modal_open()) return;
    stream(resource);
    g_field_niki_addhero_state = 1;
    g_field_modal_state = state;
    niki_addhero_init(screen_buffers(), mode);
}

// A game loaded from the card inside the field: its party and its scene take over.
void take_over_loaded_game(void) {
    field_rebuild_party_actions(0);
    // Every player record gets resource 0 and portrait 255, so none keeps values from the party
    // that was active before the load.
    for (FieldPlayerRecord& record : g_field_player_records) {
        record.resource_id = 0;
        record.portrait_index = 255;
    }
    const SavedGameLayout& game = *g_saved_game_ctx;
    std::uint32_t location;
    std::memcpy(&location, &game.location, sizeof location);
    // Only the low 16 bits of the copied location are the land: 0x00020005 gives 5.
    g_current_land = static_cast<std::uint16_t>(location);
    field_set_scene_parameters(game.scene_id, game.object_id, static_cast<int>(game.spawn.id), game.music_id,
                               game.sound_bank_id, game.secondary_music_id);
    field_set_fade_target_only(256, 256, 256, 8);
}

// Closing is spread over two frames. The frame in which the screen ends waits for the graphics and
// resets the actors; the next one waits again, resets the text windows and only then marks the
// results ready and frees the modal state.
void update_gosub(FieldRenderHalf* render) {
    if (g_field_gosub_phase == k_gosub_running) {
        if (gosub_update_frame(render) == 0) return;
        sov_graphics_wait(0);
        g_field_gosub_phase = k_gosub_closing;
        field_reset_actor_resources();
    } else if (g_field_gosub_phase == k_gosub_closing) {
        sov_graphics_wait(0);
        field_text_reset_windows();
        g_field_gosub_state = k_results_ready;
        end_modal();
        g_field_gosub_phase = 0;
    }
}

// The stored mode is the opened mode plus 1, so a screen opened with mode 1 is seen here as 2 and
// takes over the loaded game. Stored modes 6 and 7 set the first result to 6; for the others this
// function leaves that value alone.
void update_carda(FieldRenderHalf* render) {
    if (g_field_card_overlay_mode == 0 || carda_update_frame(render) == 0) return;
    field_reset_actor_resources();
    const std::int32_t mode = g_field_card_overlay_mode;
    if (mode == 6 || mode == 7)
        g_gosub_result_values[0] = 6;
    else if (mode == 2)
        take_over_loaded_game();
    g_gosub_result_count = 1;
    g_field_gosub_state = k_results_ready;
    g_field_card_overlay_mode = 0;
    end_modal();
}

void update_addhero(FieldRenderHalf* render) {
    if (g_field_niki_addhero_state == 0) return;
    const int code = addhero_state_step(render);
    // Codes outside 1 to 3 mean the screen goes on. Code 1 sets up the partner, code 2 releases
    // resource slot 0, and code 3 only closes.
    if (code < 1 || code > 3) return;
    if (code == 1) {
        FieldPlayerRecord& partner = g_field_player_records[1];
        const std::uint16_t alt = g_saved_game_ctx->characters[1].info.actions.type & 1;
        // Bit 0 of the action type moves to bit 1 of the head, and the head's old low two bits are
        // dropped: head 0x13 with an odd type becomes 0x12.
        partner.head = static_cast<std::uint16_t>((partner.head & ~3u) | (alt << 1));
        partner.character_kind = 0;
        field_activate_actor_resource_slot(-2, 0, 0);
    } else if (code == 2) {
        field_release_actor_resource_slot(0);
    }
    field_reset_actor_resources();
    g_field_niki_addhero_state = 0;
    end_modal();
}

void update_empty_shop(FieldRenderHalf* render) {
    if (g_pad_input & k_notice_closers) {
        field_close_modal_panel();
        // Returns before any drawing, since closing has just reset the text windows.
        return;
    }
    field_text_reset_scratch();
    const std::uint8_t* text = field_ui_text(k_notice_text);
    if (g_field_shop_notice_hidden == 0 && text[0] != 0)
        render->primitive_cursor =
            field_draw_text(render->primitive_cursor, &render->ordering_table[0], text, 4, 160, 104, 2);
    field_text_upload_immediate_cache();
}

}  // namespace

void field_open_shop_mode_0(std::int32_t shop_options) {
    if (modal_open()) return;
    // A party that owns nothing gets a notice instead of the shop. Without a saved game the test
    // is skipped and the shop opens.
    if (g_saved_game_ctx != nullptr && owns_nothing(*g_saved_game_ctx)) {
        g_field_modal_state = FIELD_MODAL_EMPTY_SHOP;
        // This fade target lasts until field_close_modal_panel restores the earlier one.
        field_set_fade_target_only(192, 128, 128, 8);
        field_play_sound(k_notice_sound, 128);
        g_field_shop_notice_hidden = 0;
        return;
    }
    open_shop(0, 0, nullptr, nullptr, shop_options);
}

void field_open_shop_mode_1(std::int32_t entry_count, ShopEntry* entries, FieldItemRecord* item_records,
                            std::int32_t shop_options) {
    if (modal_open()) return;
    open_shop(1, entry_count, entries, item_records, shop_options);
}

void field_open_gosub_screen_sequence(const std::int32_t* screen_sequence) {
    if (modal_open()) return;
    stream(k_gosub_resource);
    g_field_gosub_state = k_screen_opened;
    // Cleared at opening so that results of an earlier screen are not taken for this one's.
    g_gosub_result_count = 0;
    g_field_modal_state = FIELD_MODAL_GOSUB;
    g_field_gosub_phase = k_gosub_running;
    gosub_open_screen_sequence(field_secondary_area(FIELD_GOSUB_WORK), screen_sequence);
}

void field_open_carda(std::int32_t mode) {
    // The cast turns a negative mode into a large number, so one comparison rejects everything
    // except 0 and 1. field_open_carda_unchecked does not make this test.
    if (static_cast<std::uint32_t>(mode) > 1) sov_native_field_fail("CARDA PocketStation mode unavailable");
    field_open_carda_unchecked(mode);
}

void field_open_carda_unchecked(std::int32_t mode) {
    if (modal_open()) return;
    stream(k_carda_resource);
    // Stored plus 1 because 0 stands for no active card screen, also when the mode itself is 0.
    g_field_card_overlay_mode = mode + 1;
    g_field_gosub_state = k_screen_opened;
    g_gosub_result_count = 0;
    g_field_modal_state = FIELD_MODAL_CARDA;
    // The first result value serves as input here, so it is read at opening, before update_carda
    // can overwrite it with 6.
    g_field_card_pet_slot = g_gosub_result_values[0];
    carda_init(screen_buffers(), mode);
}

void field_open_niki(std::int32_t mode) { open_niki_addhero(k_niki_resource, FIELD_MODAL_NIKI, mode); }

void field_open_addhero(std::int32_t mode) { open_niki_addhero(k_addhero_resource, FIELD_MODAL_ADDHERO, mode); }

void field_run_golem(void) {
    stream(k_golem_resource);
    golem_run(static_cast<GolemRenderContext*>(field_secondary_area(FIELD_GOLEM_BUFFERS)), 0);
    field_golem_rebuild_current_grid();
    field_reset_actor_resources();
}

void field_close_modal_panel(void) {
    field_text_reset_windows();
    end_modal();
    // The press that closed the panel is cleared, so code that reads g_pad_input later in the
    // frame does not act on it as well.
    g_pad_input = 0;
    field_reset_input_repeat();
    field_restore_fade_target();
}

void field_update_modal(FieldRenderHalf* render) {
    switch (g_field_modal_state) {
    case FIELD_MODAL_SHOP:
        // The flag is tested first, so the shop is not stepped once it has ended. A non-zero
        // result is the end signal, as it is for the gosub, card and niki updates.
        if (g_field_shop_active != 0 && sov_native_shop_update(render) != 0) {
            g_field_shop_active = 0;
            end_modal();
            field_reset_actor_resources();
        }
        break;
    case FIELD_MODAL_GOSUB: update_gosub(render); break;
    case FIELD_MODAL_CARDA: update_carda(render); break;
    case FIELD_MODAL_NIKI:
        if (g_field_niki_addhero_state != 0 && niki_update_frame(render) != 0) {
            field_reset_actor_resources();
            g_field_niki_addhero_state = 0;
            end_modal();
        }
        break;
    case FIELD_MODAL_ADDHERO: update_addhero(render); break;
    case FIELD_MODAL_EMPTY_SHOP: update_empty_shop(render); break;
    case FIELD_MODAL_DUEL_INTRO:
    case FIELD_MODAL_DUEL_RESULT: field_update_duel_panel(render); break;
    default: break;
    }
}

void field_modal_frame_stub(FieldRenderHalf*) {}
