// One actor panel: portrait, blinking icon and hit points in percent for a party member, the
// technique or charge gauge, the hit-point bars, and the shown value running toward the real one
// with the stretch it covers this frame marked over the bars.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/game_random.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/field/ui/field_actor_panels.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

// Builds the packets of a panel and adds them to the ordering table of the given render half.
// field_draw_actor_hud_panel settles the shake and the bar geometry first, then adds the parts
// from front to back: AddPrim puts a packet at the head of its entry, so what is added later is
// drawn earlier and lies underneath. The low 24 bits of hp_display hold the shown value. hp_bars
// has to read it before run_shown_value moves it on, or the bars and the marked stretch would
// belong to different frames.
constexpr std::uint32_t k_value = 0xFFFFFF;
constexpr std::uint32_t k_boss = 1u << 31;
// Step value of a panel at rest; it lies above k_last_shake, so the range tests skip it.
constexpr std::uint8_t k_idle_shake = 255;
constexpr std::int32_t k_last_shake = 5;
constexpr std::int32_t k_panel_entry = 3;
// Entry 2 is drawn after entry 3, which puts the marked stretch over the bars whatever the order
// of adding.
constexpr std::int32_t k_change_entry = 2;
constexpr std::int32_t k_bar_height = 3;
constexpr std::uint16_t k_icon_clut = 0x7850;
constexpr std::uint16_t k_panel_clut = 0x7810;
constexpr std::int32_t k_blink_rest = 6;
constexpr std::uint32_t k_frame_page_mode = 0xE100001F;
// The bar's lower edge leans three pixels left.
constexpr std::int32_t k_lean = 3;

struct Rgb {
    std::uint8_t r, g, b;
};
// Colour words hold red in the lowest byte: 0x00102030 gives r 0x30, g 0x20, b 0x10.
Rgb rgb_of(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16)};
}
constexpr Rgb k_white{255, 255, 255};

struct Panel {
    FieldRenderHalf* half;
    OT_TYPE* entry(std::int32_t e) { return &half->ordering_table[e]; }

    template <class Packet>
    Packet* take() {
        return field_take_packet<Packet>(half->primitive_cursor);
    }

    void sprite(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t u, std::int32_t v,
                std::uint16_t clut, bool blended = false) {
        auto* s = take<SPRT>();
        SetSprt(s);
        if (blended) SetSemiTrans(s, 1);
        // 128 leaves the texture's colours at their own brightness.
        s->r0 = s->g0 = s->b0 = 128;
        s->x0 = static_cast<short>(x), s->y0 = static_cast<short>(y);
        s->u0 = static_cast<u_char>(u), s->v0 = static_cast<u_char>(v);
        s->clut = clut;
        s->w = static_cast<short>(w), s->h = static_cast<short>(h);
        AddPrim(entry(k_panel_entry), s);
    }

    // A bar quad: corners (left, top), (right, top) and the same three pixels left one bar lower.
    void bar(std::int32_t left, std::int32_t right, std::int32_t top, const Rgb (&c)[4]) {
        auto* q = take<POLY_G4>();
        SetPolyG4(q);
        const Rgb* colour = c;
        // Red, green and blue lie side by side in the packet, so a pointer to a corner's red
        // reaches the other two by index.
        u_char* channels[4] = {&q->r0, &q->r1, &q->r2, &q->r3};
        for (int i = 0; i < 4; ++i) channels[i][0] = colour[i].r, channels[i][1] = colour[i].g, channels[i][2] = colour[i].b;
        q->x0 = static_cast<short>(left), q->y0 = static_cast<short>(top);
        q->x1 = static_cast<short>(right), q->y1 = static_cast<short>(top);
        q->x2 = static_cast<short>(left - k_lean), q->y2 = static_cast<short>(top + k_bar_height);
        q->x3 = static_cast<short>(right - k_lean), q->y3 = static_cast<short>(top + k_bar_height);
        AddPrim(entry(k_panel_entry), q);
    }

    void change(std::int32_t left, std::int32_t right, std::int32_t top, Rgb c) {
        auto* q = take<POLY_F4>();
        SetPolyF4(q);
        q->r0 = c.r, q->g0 = c.g, q->b0 = c.b;
        q->x0 = static_cast<short>(left), q->y0 = static_cast<short>(top);
        q->x1 = static_cast<short>(right), q->y1 = static_cast<short>(top);
        q->x2 = static_cast<short>(left - k_lean), q->y2 = static_cast<short>(top + k_bar_height);
        q->x3 = static_cast<short>(right - k_lean), q->y3 = static_cast<short>(top + k_bar_height);
        AddPrim(entry(k_change_entry), q);
    }

    // A sprite packet names no texture page of its own, so the page has to be set by a packet
    // drawn before it.
    void page(std::uint32_t mode) {
        auto* p = take<DR_TPAGE>();
        *p = DR_TPAGE{};
        p->len = 1;
        p->code[0] = mode;
        AddPrim(entry(k_panel_entry), p);
    }
};

// Returns the offset of the current step and counts down: a shake set to 5 yields steps 5, 4, 3,
// 2, 1, 0 and then rests at 255. The caller must test the range first, since 255 is no index into
// the eight offsets.
std::int32_t shaken(std::uint8_t& step) {
    const std::int32_t offset = g_field_hud_shake_offsets[step];
    step = step == 0 ? k_idle_shake : static_cast<std::uint8_t>(step - 1);
    return offset;
}

bool in_pair_list(std::int32_t slot) {
    for (std::uint8_t member : g_field_pair_indicator_list) {
        // 255 ends the list early.
        if (member == 255) return false;
        if (member == slot) return true;
    }
    return false;
}

void blink_icon(Panel& p, std::int32_t slot, std::int32_t x, std::int32_t y) {
    std::int32_t& c = g_field_hud_blink_frames[slot];
    // After a reset to 0 the counter runs from 1 to 5, one picture per drawn frame, then rests at
    // 6, which shows the picture of frame 0 again.
    if (c <= 4) {
        ++c;
    } else {
        if (c == 5) c = k_blink_rest;
        // A slot in the pair list restarts at once and so keeps looping; otherwise a resting icon
        // restarts with a chance of 1 in 64 per frame. No random number is drawn when the list
        // test succeeds, so swapping the two tests would change the generator's sequence.
        if (in_pair_list(slot) || (sov_native_rand() & 63) == 0) c = 0;
    }
    p.sprite(x + 34, y - 6, 16, 16, c < k_blink_rest ? 88 + 16 * c : 88, 32, k_icon_clut);
}

void percent(Panel& p, const FieldObjectState& s, std::int32_t x, std::int32_t y) {
    const std::uint32_t current = s.current_hp & k_value;
    // A maximum of 0 skips the division. The product fits 32 bits, as 0xFFFFFF * 100 is below
    // 2^32.
    std::uint32_t pc = s.maximum_hp != 0 ? current * 100 / s.maximum_hp : current * 100;
    // Remaining hit points never read as 0: 3 of 400 round down to 0 and show 1.
    if (pc == 0 && current != 0) pc = 1;
    auto digit = [&](std::uint32_t d, std::int32_t at) { p.sprite(at, y, 8, 11, static_cast<std::int32_t>(88 + 8 * d), 21, k_panel_clut); };
    bool tens = pc >= 10;
    if (pc >= 100) {
        digit(pc / 100, x + 48);
        pc -= 100;
        // Forces the tens digit after a hundred, so that 105 keeps its middle 0.
        tens = true;
    }
    if (tens) {
        digit(pc / 10, x + 55);
        pc %= 10;
    }
    digit(pc, x + 62);
    p.sprite(x + 69, y, 8, 11, 168, 21, k_panel_clut);
}

// Picks a value and a colour set by kind; kind 2 has a gauge when it is a golem. If no set was
// picked or the value is 0, it returns before taking a packet.
void gauge(Panel& p, const FieldObjectState& s, std::int32_t kind, std::int32_t x, std::int32_t y) {
    std::int32_t g = 0;
    const std::uint8_t* colours = nullptr;
    if (kind == 0 || kind == 1) {
        if (s.hud & 1) {
            g = s.technique_gauge;
            // A full gauge alternates between two colour sets, eight counts of the frame counter
            // for each.
            colours = g == 255 && (g_frame_counter & 8) ? g_field_hud_full_status_colors : g_field_hud_status_colors;
        } else {
            g = s.action_charge;
            colours = g_field_hud_effect_colors;
        }
    } else if (kind == 2 && field_member_is_golem()) {
        g = s.technique_gauge;
        colours = g_field_hud_companion_status_colors;
    }
    if (colours == nullptr || g == 0) return;
    auto* line = p.take<LINE_G2>();
    SetLineG2(line);
    // An end channel that differs from the start follows the gauge, upward or downward.
    std::uint8_t end[3];
    // At g = 100, start 0 and end 255 give 100, while start 255 and end 0 give 155, so the tip's
    // colour moves as the line grows.
    for (int c = 0; c < 3; ++c)
        end[c] = colours[c] == colours[4 + c] ? colours[c] : static_cast<std::uint8_t>(colours[4 + c] != 0 ? g : 255 - g);
    line->r0 = colours[0], line->g0 = colours[1], line->b0 = colours[2];
    line->r1 = end[0], line->g1 = end[1], line->b1 = end[2];
    line->x0 = static_cast<short>(x + 24), line->y0 = static_cast<short>(y + 16);
    // A full gauge is 35 pixels long; g = 100 gives 13.
    line->x1 = static_cast<short>(x + 24 + g * 35 / 255), line->y1 = static_cast<short>(y + 16);
    AddPrim(p.entry(k_panel_entry), line);
}

// Keeps the low bits of a channel instead of scaling it: under 0x3F3F3F, 0xFF becomes 0x3F but
// 0x40 becomes 0.
Rgb masked(std::uint32_t colour, std::uint32_t mask) { return rgb_of(colour & mask); }

// Bars 0 to 2 use their own colour; from there the index alternates, n = 3, 4, 5, 6 giving 3, 2,
// 3, 2.
std::uint32_t bar_colour(std::uint32_t n) { return g_field_hud_hp_colors[n < 3 ? n : ((n & 3) | 2)]; }

// Draws at most two quads, the partial bar and one full bar beneath it. With 250 points at 100 per
// bar, the partial bar has colour 2 and is 54 * 50 / 100 = 27 pixels wide, over a full bar of
// colour 1. q must not be 0.
void hp_bars(Panel& p, const FieldObjectState& s, std::int32_t q, std::int32_t bx, std::int32_t by, std::int32_t w_bar) {
    const auto cur = static_cast<std::int32_t>(s.current_hp & k_value);
    if (cur == 0) return;
    const auto shown = static_cast<std::int32_t>(s.hp_display & k_value);
    // While the shown value is a whole bar or more above the real one, the partial bar is left
    // out: shown 350 against 220 at 100 per bar leaves the full bar alone.
    if (shown - cur < q) {
        const std::uint32_t c = bar_colour(static_cast<std::uint32_t>(cur / q));
        const std::int32_t w = w_bar * (cur % q) / q;
        p.bar(bx, bx + w, by, {masked(c, 0x3F3F3F), masked(c, 0x7F7F7F), rgb_of(c), rgb_of(c)});
    }
    // Added after the partial bar and therefore drawn below it.
    if (cur >= q) {
        const std::uint32_t c = bar_colour(static_cast<std::uint32_t>(cur / q - 1));
        p.bar(bx, bx + w_bar, by, {masked(c, 0x3F3F3F), rgb_of(c), masked(c, 0x7F7F7F), rgb_of(c)});
    }
}

// The shown value runs a third of the way to the real one (at least one point) and marks the stretch.
void run_shown_value(Panel& p, FieldObjectState& s, std::int32_t q, std::int32_t bx, std::int32_t by, std::int32_t w_bar) {
    const auto v = static_cast<std::int32_t>(s.hp_display & k_value);
    const auto cur = static_cast<std::int32_t>(s.current_hp & k_value);
    if (v == cur) return;
    const bool rising = cur > v;
    // The step never exceeds the distance, so the value lands exactly: 10 apart shrinks to 7, 5,
    // 4, 3, 2, 1, 0.
    const std::int32_t step = std::max(1, std::abs(cur - v) / 3);
    const std::int32_t next = rising ? v + step : v - step;
    // The bits above the value must survive, since the boss mark and the enemy panel's timer are
    // kept there.
    s.hp_display = (s.hp_display & ~k_value) | (static_cast<std::uint32_t>(next) & k_value);
    const Rgb colour = rising ? k_white : Rgb{255, 0, 0};
    auto part = [&](std::int32_t a) { return bx + (a % q) * w_bar / q; };
    // A rise too small to cover a pixel still marks one; a fall that small marks nothing.
    auto apart = [&](std::int32_t left, std::int32_t right) { return rising && left == right ? right + 1 : right; };
    // Falling from 300 to 200 at 100 per bar gives next = 267, in the same bar as 200, and marks
    // pixels 36 down to 0.
    if (next / q == cur / q) {
        p.change(part(next), apart(part(next), part(cur)), by, colour);
        return;
    }
    p.change(part(next), apart(part(next), bx), by, colour);
    // The stretch crosses a bar boundary here. Falling with next 230 and real 180 marks pixels 16
    // to 0 and then 54 to 43. When rising, the difference is negative and huge as an unsigned
    // number, so the second stretch spans the full width.
    const std::int32_t far = static_cast<std::uint32_t>(next - cur) < static_cast<std::uint32_t>(q) ? part(cur) : bx;
    p.change(bx + w_bar, apart(bx + w_bar, far), by, colour);
}

}  // namespace

void field_draw_actor_hud_panel(std::int32_t x, std::int32_t y, std::int32_t slot, FieldRenderHalf* render_half,
                                std::int32_t hp_per_bar) {
    FieldObjectState& s = g_field_object_states[slot];
    const std::int32_t kind = static_cast<std::int32_t>((s.hud >> 8) & 0xFF);
    const bool member = slot >= 0 && slot <= 2;
    const bool boss = (s.hp_display & k_boss) != 0;
    Panel p{render_half};

    // Drawing advances the shake in place, so drawing a member's panel twice in a frame would run
    // it at double speed.
    if (member && g_field_player_records[slot].hit_state <= k_last_shake) y += shaken(g_field_player_records[slot].hit_state);
    if (boss && g_field_boss_hud_shake_frame >= 0 && g_field_boss_hud_shake_frame <= k_last_shake) {
        auto step = static_cast<std::uint8_t>(g_field_boss_hud_shake_frame);
        y += shaken(step);
        g_field_boss_hud_shake_frame = step;
    }

    const bool party_kind = kind <= 2;
    // The bar geometry has to match the frame sprite chosen at the end: 54 pixels inside a frame
    // of 88 or 64, and 227 inside the boss's 256.
    g_field_hud_bar_offset_x = party_kind ? 29 : boss ? 15 : 4;
    g_field_hud_bar_offset_y = party_kind ? 9 : 6;
    g_field_hud_bar_width = !party_kind && boss ? 227 : 54;
    g_field_hud_bar_height = k_bar_height;
    const std::int32_t bx = x + g_field_hud_bar_offset_x, by = y + g_field_hud_bar_offset_y;
    const std::int32_t w_bar = g_field_hud_bar_width;

    // The portrait goes in first and is drawn last, after its own page packet. The returned cursor
    // must be stored before another packet is taken, or that packet would overwrite the portrait.
    if (party_kind)
        render_half->primitive_cursor =
            field_write_actor_portrait(render_half->primitive_cursor, p.entry(k_panel_entry), kind, x, y, true);
    if (member) {
        blink_icon(p, slot, x, y);
        percent(p, s, x, y);
    }
    gauge(p, s, kind, x, y);

    const FieldPlayerRecord* record = member ? &g_field_player_records[slot] : nullptr;
    // A knocked-down member's bar shows the revive progress instead: 30 of 120 fills 13 of 54
    // pixels. Testing the delay for 0 also guards the division.
    if (record && record->revive_delay != 0 && g_field_actors[slot].command == FIELD_ACTOR_COMMAND_KNOCKED_DOWN) {
        const std::int32_t w = record->revive_time * w_bar / record->revive_delay;
        const Rgb dim{32, 32, 32};
        p.bar(bx, bx + w, by, {dim, k_white, dim, k_white});
    } else {
        hp_bars(p, s, hp_per_bar, bx, by, w_bar);
    }
    run_shown_value(p, s, hp_per_bar, bx, by, w_bar);

    const bool golem = kind == 2 && field_member_is_golem();
    // The frame is added after the contents so that it lies beneath them.
    if (kind == 0 || kind == 1 || kind == 2) p.sprite(x, y, 88, 24, 0, kind == 2 && !golem ? 40 : 16, k_panel_clut, true);
    else if (boss) p.sprite(x, y, 256, 16, 0, 0, k_panel_clut, true);
    else p.sprite(x, y, 64, 16, 0, 64, k_panel_clut, true);
    // Added last to its entry and so processed first, this sets the page that the frame, digits
    // and icon are drawn with.
    p.page(k_frame_page_mode);
}
