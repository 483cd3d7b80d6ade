// The name of a weapon technique or an instrument floating over the player character who used it,
// fading out over its last half second, and the per-frame step that draws these names and the
// rewards feed together.
#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/text/field_text_internal.h"
#include "overlays/field/ui/field_floating_texts.h"
#include "overlays/field/ui/field_interface.h"

namespace {

// Keeps one floating name per slot as a text pointer and a packed word of position and countdown;
// a countdown of 0 means the slot is free. field_start_actor_text fills a slot, and
// field_update_actor_texts draws the running ones once per frame and takes a frame off each. An
// active text session drops the names instead of pausing them. The sprite builder,
// field_draw_floating_text, takes a packet cursor and returns the next one, so calls are chained
// through it.
constexpr int k_served_slots = 2;  ///< the two player characters; the companion shows no name
constexpr int k_text_style = 4;
constexpr int k_fading_below = 32;
constexpr std::uint32_t k_text_mode = 0xE100003F;  ///< the text page, fading sprites added to the scene
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_instrument = 0x127;
constexpr std::uint8_t k_opaque_sprite = 0x64;
constexpr std::uint8_t k_blended_sprite = 0x66;

std::int32_t countdown(int slot) { return field_actor_text_place(g_field_actor_texts[slot].state).countdown; }

// Unpacks and repacks the word so that the position stays as it was.
void set_countdown(int slot, std::int32_t frames) {
    FieldActorTextPlace place = field_actor_text_place(g_field_actor_texts[slot].state);
    place.countdown = frames;
    g_field_actor_texts[slot].state = field_actor_text_state(place);
}

void clear_all(void) {
    for (int slot = 0; slot < FIELD_ACTOR_TEXT_SLOTS; ++slot) set_countdown(slot, 0);
}

// A negative id names instrument (id & 0xFF) of character ((id >> 16) & 0xFF); null when the
// saved game has no such instrument.
const std::uint8_t* instrument_name(std::int32_t text_id) {
    // For example, 0x80010002 is instrument 2 of character 1.
    const int instrument = text_id & 0xFF;
    const int character = (text_id >> 16) & 0xFF;
    // Out-of-range numbers are recorded and answered with null, which makes field_start_actor_text
    // start nothing.
    if (g_saved_game_ctx == nullptr || character >= SAVED_GAME_PARTY_SLOTS || instrument >= 4) {
        record_game_diagnostic(k_bad_data, k_diag_instrument, character, instrument);
        return nullptr;
    }
    return g_saved_game_ctx->characters[character].instruments[instrument].name;
}

// The slot's countdown must not be 0 here: 0 - 1 would be packed as 63 and set the slot running
// again.
std::uint8_t* draw_actor_text(std::uint8_t* prim, OT_TYPE* ot, int slot) {
    const FieldActorText& text = g_field_actor_texts[slot];
    const FieldActorTextPlace place = field_actor_text_place(text.state);
    if (text.text != nullptr && text.text[0] != 0) {
        const bool fading = place.countdown < k_fading_below;
        // The brightness joins up without a jump: 32 frames left give 128, 31 give 124 and the
        // last one gives 4. Since fading sprites are added to the scene, darker means fainter.
        prim = field_draw_floating_text(prim, ot, text.text, place.x, place.y, fading ? 4 * place.countdown : 128,
                                        fading, false);
    }
    // Runs down even when there was nothing to draw, so an empty text still frees its slot.
    set_countdown(slot, place.countdown - 1);
    return prim;
}

}  // namespace

// Layout of the word: x in bits 0-8, y in bits 9-16, countdown in bits 17-22.
FieldActorTextPlace field_actor_text_place(std::int32_t state) {
    const auto bits = static_cast<std::uint32_t>(state);
    return {static_cast<std::int32_t>(bits & 0x1FF), static_cast<std::int32_t>((bits >> 9) & 0xFF),
            static_cast<std::int32_t>((bits >> 17) & 0x3F)};
}

// Values are cut to their fields: x = -4 comes back as 508, and a countdown above 63 would lose
// its upper bits.
std::int32_t field_actor_text_state(const FieldActorTextPlace& place) {
    const std::uint32_t bits = (static_cast<std::uint32_t>(place.x) & 0x1FF) |
                               ((static_cast<std::uint32_t>(place.y) & 0xFF) << 9) |
                               ((static_cast<std::uint32_t>(place.countdown) & 0x3F) << 17);
    return static_cast<std::int32_t>(bits);
}

std::uint8_t* field_draw_floating_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t x,
                                       std::int32_t y, std::int32_t colour, bool blended, bool right_aligned) {
    auto* sprites = reinterpret_cast<SPRT*>(prim);
    std::int32_t width = 0;
    // The sprites are built in place at `prim`; the loops below read their widths and then
    // overwrite position, colour and code.
    const int count = field_text_build_measured_sprites(prim, text, k_text_style, &width);
    int start = x - width;
    if (!right_aligned) {
        start = x;
        // Halves each width separately, so widths 7 and 9 move the start left by 3 + 4 = 7.
        for (int i = 0; i < count; ++i) start -= sprites[i].w / 2;
    }
    const auto shade = static_cast<u_char>(colour);
    for (int i = 0; i < count; ++i) {
        SPRT& sprite = sprites[i];
        sprite.tag = 0;
        // An SPRT packet is four words long after its tag.
        sprite.len = 4;
        sprite.r0 = sprite.g0 = sprite.b0 = shade;
        sprite.code = blended ? k_blended_sprite : k_opaque_sprite;
        sprite.x0 = static_cast<short>(start);
        sprite.y0 = static_cast<short>(y);
        start += sprite.w;
        AddPrim(ot, &sprite);
    }
    // The outline starts right behind the `count` text sprites, and the page is linked last
    // because the entry processes later packets first.
    SPRT* next = field_add_sprite_outline(ot, sprites + count, count);
    return field_text::link_page(next, ot, k_text_mode);
}

void field_start_actor_text(std::int32_t index, std::int32_t text_id) {
    // A running name is not replaced; a new request for that slot is dropped until the countdown
    // reaches 0.
    if (index < 0 || index >= k_served_slots || countdown(index) != 0) return;
    const std::uint8_t* text = text_id >= 0 ? field_image_text("g_field_technique_names", text_id)
                                            : instrument_name(text_id);
    if (text == nullptr) return;
    const FieldVec2s at = field_label_anchor(g_field_actors[index], text);
    // Stores the pointer, not the characters, so the name must stay in place while the countdown
    // runs. An instrument's name points straight into the saved game.
    g_field_actor_texts[index].text = text;
    g_field_actor_texts[index].state = field_actor_text_state({at.x, at.y + 4, FIELD_ACTOR_TEXT_FRAMES});
}

std::int32_t field_actor_text_pending(void) {
    for (int slot = 0; slot < FIELD_ACTOR_TEXT_SLOTS; ++slot)
        if (countdown(slot) != 0) return 1;
    return 0;
}

void field_clear_actor_texts(void) { clear_all(); }

void field_update_actor_texts(FieldRenderHalf* render) {
    if (g_field_text_session_active != 0) {
        clear_all();
        g_field_actor_text_count = 0;
        return;
    }
    int shown = 0;
    // Counted before drawing, because drawing lowers the countdowns.
    for (int slot = 0; slot < FIELD_ACTOR_TEXT_SLOTS; ++slot)
        if (countdown(slot) != 0) ++shown;
    const int rows = field_reward_feed_rows_this_frame();
    if (shown + rows == 0) {
        // g_field_actor_text_count still holds the previous frame's total, so the windows are
        // reset once, on the first frame with nothing left to show.
        if (g_field_actor_text_count != 0) field_text_reset_windows();
        g_field_actor_text_count = 0;
        return;
    }
    // Comes before the first text of the frame is built; the upload below has to wait until the
    // names and the feed have both been laid out.
    field_text_reset_scratch();
    OT_TYPE* ot = &render->ordering_table[FIELD_FLOATING_TEXT_DEPTH];
    std::uint8_t* prim = render->primitive_cursor;
    for (int slot = 0; slot < FIELD_ACTOR_TEXT_SLOTS; ++slot)
        if (countdown(slot) != 0) prim = draw_actor_text(prim, ot, slot);
    if (rows != 0) prim = field_draw_reward_feed(prim, ot, rows);
    render->primitive_cursor = prim;
    field_text_upload_immediate_cache();
    g_field_actor_text_count = shown + rows;
}
