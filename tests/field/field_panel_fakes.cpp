/*
 * Replaces the engine calls of the field panels with recorders that share one static World. A test
 * calls reset, sets the answers it wants in world(), runs the panel code and then reads back what
 * was recorded. Calls whose arguments matter become lines of text in the log, in call order, while
 * typeset texts, copied fade quads and plain counters have members of their own. The packet reader
 * is separate from the recorders: it follows the links that the tested code wrote into an ordering
 * table prepared by clear_table.
 */
#include "field_panel_fakes.h"

#include <cstring>

#include "common/script_shared_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/screens/screen_field_calls.h"

namespace panel_fakes {
namespace {
World s_world;
void note(const std::string& entry) { s_world.log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.c_str()); }
}  // namespace

World& world(void) { return s_world; }

void reset(void) {
    // The World is assigned over rather than reallocated, so pointers to s_world.game keep their
    // address from test to test while the contents start again from zero.
    s_world = World{};
    g_saved_game_ctx = &s_world.game;
}

std::vector<std::string> entries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : s_world.log)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

void clear_table(OT_TYPE* ot, int entries) {
    // Entries are not chained to one another, so a walk that starts at one of them meets just the
    // packets linked into that entry.
    for (int i = 0; i < entries; ++i) ot[i] = OT_TYPE{RUZE_OT_END, 0};
}

std::vector<const P_TAG*> packets(OT_TYPE* ot) {
    std::vector<const P_TAG*> out;
    for (u_long p = reinterpret_cast<u_long>(ot); p != RUZE_OT_END;) {
        const auto* head = reinterpret_cast<const P_TAG*>(p);
        // A table entry has length 0 and is stepped over; whatever carries data words is a packet.
        // The walk ends at the end mark, so a table that was never cleared must not be passed in.
        if (head->len > 0) out.push_back(head);
        p = head->addr;
    }
    return out;
}

}  // namespace panel_fakes

using panel_fakes::n;
using panel_fakes::note;
using panel_fakes::s_world;

// The sprite-text engine.
int field_text_build_measured_sprites(std::uint8_t* prim, const std::uint8_t* text, int style, std::int32_t* width) {
    const std::string s = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    s_world.built.push_back({s, style});
    // Width counts bytes, not glyphs: "abc" measures 18, and a two-byte character measures 12.
    const int w = 6 * static_cast<int>(s.size());
    if (width != nullptr) *width = w;
    // Empty text is still recorded and reports width 0, but prim stays untouched and the sprite
    // count is 0. Otherwise prim needs room for one SPRT.
    if (s.empty()) return 0;
    auto* sprite = reinterpret_cast<SPRT*>(prim);
    std::memset(sprite, 0, sizeof *sprite);
    sprite->w = static_cast<short>(w);
    sprite->h = 12;
    return 1;
}
void field_text_reset_scratch(void) { ++s_world.scratch_resets; }
void field_text_upload_immediate_cache(void) { ++s_world.uploads; }
void field_text_reset_windows(void) { ++s_world.window_resets; }
// An id without a text gets an empty entry in the map, so the pointer is never null. It points
// into that entry and lasts until the text changes or the world is reset.
const std::uint8_t* field_ui_text(std::int32_t id) { return panel_fakes::bytes(s_world.ui_texts[id]); }
const std::uint8_t* field_image_text(const char*, std::int32_t id) {
    return panel_fakes::bytes(s_world.technique_names[id]);
}
std::uint8_t* field_text_draw_scaled_quad(std::uint8_t* output, OT_TYPE*, const std::uint8_t* text, int style,
                                          std::int32_t x, std::int32_t y, std::int32_t flags, std::int32_t row,
                                          std::int32_t xs, std::int32_t ys, std::int32_t slant, std::int32_t fade) {
    // The text must not be null here, unlike in the measuring call above. Returning output
    // unchanged tells the caller that no packet space was used.
    note("quad " + std::string(reinterpret_cast<const char*>(text)) + " " + n(style) + " " + n(x) + " " + n(y) + " " +
         n(flags) + " " + n(row) + " " + n(xs) + " " + n(ys) + " " + n(slant) + " " + n(fade));
    return output;
}

// Sound, fades, pictures and icons.
void field_play_sound(int sound, int pan) { note("sound " + n(sound) + " " + n(pan)); }
void field_play_set_sfx(int index, int pan, int a, int b) {
    note("set sfx " + n(index) + " " + n(pan) + " " + n(a) + " " + n(b));
}
void field_set_fade_target_only(int red, int green, int blue, int frames) {
    note("fade " + n(red) + " " + n(green) + " " + n(blue) + " " + n(frames));
}
void field_restore_fade_target(void) { note("fade restore"); }
void field_restore_fade_target_with_duration(int frames) { note("fade restore " + n(frames)); }
// The quad is copied because the caller's primitive memory may be reused; the second argument is
// not recorded.
void field_add_fade_prim(const POLY_FT4* quad, int) { s_world.fade_copies.push_back(*quad); }
std::int32_t field_load_vram_resource(int resource, RECT* rect, int mode) {
    // The request is logged before the rectangle is overwritten, since x and y then carry the
    // picture's size back to the caller.
    note("vram " + n(resource) + " " + n(rect->x) + " " + n(rect->y) + " " + n(rect->w) + " " + n(rect->h) + " " +
         n(mode));
    rect->x = s_world.picture_w;
    rect->y = s_world.picture_h;
    return 0;
}
void field_upload_player_icons(void) { note("upload icons"); }
std::uint8_t* field_draw_player_icon(std::uint8_t* handle, OT_TYPE*, std::int32_t selector, std::int32_t x,
                                     std::int32_t y, std::int32_t flip) {
    note("icon " + n(selector) + " " + n(x) + " " + n(y) + " " + n(flip));
    return handle;
}
int sov_native_widescreen_margin(void) { return s_world.margin; }

// The party reload and the battle results.
std::int32_t field_party_reload_reading(void) { return s_world.reload_reading; }
void field_close_battle_results(void) { note("close results"); }
