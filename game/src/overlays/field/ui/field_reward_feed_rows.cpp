// The battle rewards feed as the field draws it: up to four rows at the right edge of the screen,
// the newest at the bottom, each an icon (blinking experience star, spinning coin or item bag) with
// the reward's text to its left. The rows themselves live in the program's feed store.
#include "field/reward_feed.h"
#include "gpu/widescreen.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_floating_texts.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"

namespace {

constexpr int k_rest_x = 304;
constexpr int k_bottom_y = 218;
constexpr int k_row_step = 17;
constexpr int k_icon_height = 16;
constexpr int k_text_gap = 12;
constexpr int k_text_rise = 14;
constexpr int k_text_room = 95;  ///< longest row text in bytes
constexpr std::uint16_t k_icon_page = 38;
constexpr std::uint16_t k_star_palette = 0x7A87;
constexpr std::uint16_t k_bag_palette = 0x7A88;
constexpr int k_amount_joiner = 15;
constexpr int k_times = 12;
constexpr int k_gain = 11;
constexpr int k_full = 128;
constexpr std::uint8_t k_blink[8] = {0, 1, 2, 3, 2, 1, 0, 0};

bool held_by_a_screen(void) {
    return g_field_dialog_screen_mode != 0 || g_field_modal_state != 0 || g_field_timed_panel_active != 0 ||
           g_field_item_drop_menu_open != 0 || g_field_ring_menu_state != 0 ||
           g_field_return_to_title_prompt_state != 0 || g_field_gover_load_countdown != 0;
}

// Appends whole segments while the text stays within its room. A segment that would not fit ends
// the text; on the Japanese disc it is left out and the next one is tried.
class RowText {
public:
    void append(const std::uint8_t* segment) {
        if (full_) return;
        const std::int32_t used = field_name_byte_length(bytes_);
        if (used + field_name_byte_length(segment) > k_text_room) {
            full_ = !SOV_JP;
            return;
        }
        field_append_name(bytes_, segment);
    }
    void append_number(std::int32_t value) {
        std::uint8_t digits[64];
        field_format_number(digits, value);
        append(digits);
    }
    const std::uint8_t* bytes(void) const { return bytes_; }

private:
    std::uint8_t bytes_[k_text_room + 1] = {};
    bool full_ = false;
};

void compose(RowText& text, const SovRewardFeedRow& row) {
    if (row.kind == SOV_REWARD_FEED_ITEM) {
        text.append(reinterpret_cast<const std::uint8_t*>(
            sov_native_text_item_name(static_cast<const char*>(row.text))));
        if (row.amount < 2) return;
        // The Japanese disc's "times" text needs no joiners around it.
        if (!SOV_JP) text.append(field_ui_text(k_amount_joiner));
        text.append(field_ui_text(k_times));
        if (!SOV_JP) text.append(field_ui_text(k_amount_joiner));
    } else {
        text.append(field_ui_text(k_gain));
    }
    text.append_number(row.amount);
}

std::uint8_t* draw_icon(std::uint8_t* prim, OT_TYPE* ot, const SovRewardFeedRow& row, int s, int bottom) {
    auto* quad = reinterpret_cast<POLY_FT4*>(prim);
    const int top = bottom - k_icon_height;
    std::uint16_t palette = k_star_palette;
    switch (row.kind) {
    case SOV_REWARD_FEED_EXPERIENCE: {
        const int t = k_blink[(g_frame_counter / 4 + 1) & 7];
        screen_textured_quad(quad, s - 4, top, s + 4, bottom, (8 * t + 184) & 255, 64, (8 * t + 192) & 255, 80);
        break;
    }
    case SOV_REWARD_FEED_LUCRE: {
        const int k = (g_frame_counter / 4 + 3) & 7;
        const int left = s + g_field_marker_x_offsets[k] - 3;
        const int u = g_field_marker_u_offsets[k];
        const int width = g_field_marker_widths[k];
        screen_textured_quad(quad, left, top, left + width, bottom, u, 128, u + width, 144);
        break;
    }
    default:
        screen_textured_quad(quad, s - 8, top, s + 8, bottom, 33, 145, 55, 167);
        palette = k_bag_palette;
        break;
    }
    quad->clut = palette;
    quad->tpage = k_icon_page;
    if (row.brightness < k_full) {
        quad->r0 = quad->g0 = quad->b0 = static_cast<u_char>(row.brightness);
        SetSemiTrans(quad, 1);
    }
    AddPrim(ot, quad);
    return reinterpret_cast<std::uint8_t*>(quad + 1);
}

}  // namespace

int field_reward_feed_rows_this_frame(void) {
    if (sov_native_switch(SOV_SWITCH_BATTLE_REWARDS_FEED) == 0) {
        sov_reward_feed_clear();
        return 0;
    }
    if (sov_reward_feed_visible() == 0 || held_by_a_screen()) return 0;
    return sov_reward_feed_advance();
}

std::uint8_t* field_draw_reward_feed(std::uint8_t* prim, OT_TYPE* ot, int rows) {
    const int rest = sov_native_widescreen_margin() + k_rest_x;
    int bottom = k_bottom_y;
    for (int index = rows - 1; index >= 0; --index, bottom -= k_row_step) {
        SovRewardFeedRow row{};
        if (sov_reward_feed_row(index, &row) == 0) continue;
        const int s = rest + row.slide;
        RowText text;
        compose(text, row);
        prim = draw_icon(prim, ot, row, s, bottom);
        if (text.bytes()[0] == 0) continue;
        const bool blended = row.brightness < k_full;
        prim = field_draw_floating_text(prim, ot, text.bytes(), s - k_text_gap, bottom - k_text_rise,
                                        blended ? row.brightness : k_full, blended, true);
    }
    return prim;
}
