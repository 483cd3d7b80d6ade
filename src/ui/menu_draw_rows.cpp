// The rows panel of the open menu: the category's rows with their values, the scroll that keeps
// the focused row in view, the binding grid of Controls and the message line.
#include <algorithm>
#include <functional>
#include <string>

#include "settings/settings_service.h"
#include "ui/menu.h"
#include "ui/menu_draw_style.h"
#include "ui/menu_icons.h"
#include "ui/menu_texts.h"

namespace sov::settings {

// Drops characters from the end, measuring again after each cut, until the text fits or one
// character is left. That last character is returned even when it is wider than the width, and
// nothing marks the cut.
std::string fit_text(std::string text, float width, const std::function<float(const std::string&)>& measure) {
    while (text.size() >= 2 && measure(text) > width) {
        // Whole UTF-8 characters go, so a CJK name never ends in a broken byte sequence.
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // Reaching byte 0 means a single multi-byte character is left, and cutting there would
        // return an empty string. With one ASCII letter before a three-byte character, cut goes 3,
        // 2, 1 and the letter stays.
        if (cut == 0) break;
        text.resize(cut);
    }
    return text;
}

// Works from top to bottom: heading, scroll offset, rows, message. The offset has to be settled
// before anything is drawn, so the rows are measured in one pass and drawn in a second. Drawing
// also fills hits_ with the areas of the rows that were drawn.
void Menu::draw_rows() {
    const float s = layout_.scale;
    const MenuCategory category = model_.category();
    // These two categories show a sentence in place of rows and return before the scroll fields
    // are touched.
    if (category == MenuCategory::Resume || category == MenuCategory::Quit) {
        text(fonts_.body, 20.5f, ImVec2(layout_.rows_left + 16.5f * s, layout_.header_bottom + 31.5f * s), style::muted,
             category == MenuCategory::Resume ? ui::resume_text : ui::quit_preview_text);
        return;
    }
    const char* heading = MenuModel::category_name(category);
    text(fonts_.heading, 26, ImVec2(layout_.rows_left + 4.125f * s, layout_.header_bottom + 20 * s), style::muted,
         heading);
    // y0 and v bound the band in which rows are visible. The heading is measured, so a taller
    // heading moves the rows down.
    const float y0 = layout_.header_bottom + 20 * s + text_size(fonts_.heading, 26, heading).y + 10 * s;
    const float v = layout_.footer_top - 10 * s;

    const std::vector<MenuRow> rows = model_.rows();
    // A new category starts at the top. Clearing scroll_focus_ makes its focused row count as a
    // change below, even if it has the same index as the one focused before.
    if (static_cast<int>(category) != scroll_category_) {
        scroll_category_ = static_cast<int>(category);
        scroll_focus_ = -1;
        rows_scroll_ = 0.0f;
    }
    // With -1 no index matches, so no row is highlighted or shows its description. draw_bindings
    // works out the focus in the same way, and the two must agree.
    const int focus = model_.in_rows() && !model_.confirming_quit() ? model_.row() : -1;
    const auto left_of = [&](const MenuRow& row) { return layout_.rows_left + (row.child ? 30 * s : 0.0f); };
    const bool controls = category == MenuCategory::Controls;

    float y = y0;
    if (!controls) {
        float total = 0.0f, focus_top = 0.0f, focus_bottom = 0.0f;
        // This pass only measures. It must use the same heights and the same gap of 3 as the
        // drawing loop, or the offset would miss the focused row.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float h = row_height(rows[i], left_of(rows[i]), layout_.right, static_cast<int>(i) == focus);
            if (static_cast<int>(i) == focus) {
                focus_top = total;
                focus_bottom = total + h;
            }
            total += h + 3 * s;
        }
        // The offset follows the focus only when the focus changes. Otherwise it is left alone
        // apart from the clamp below.
        if (focus >= 0 && focus < static_cast<int>(rows.size()) && focus != scroll_focus_) {
            // The min shows the row's top and the max then shows its bottom. With a band 300 high
            // and offset 0, a row from 380 to 430 gives 130; from there, a row from 50 to 100
            // gives 50. If a row is taller than the band, its bottom wins.
            rows_scroll_ = std::max(focus_bottom - (v - y0), std::min(focus_top, rows_scroll_));
        }
        scroll_focus_ = focus;
        // The total counts a gap after the last row, which is taken off here: 603 in a band of 400
        // at scale 1 scrolls by at most 200. The inner max keeps the upper bound from falling
        // below zero when the list fits, as std::clamp requires.
        rows_scroll_ = std::clamp(rows_scroll_, 0.0f, std::max(0.0f, total - 3 * s - (v - y0)));
        y = y0 - rows_scroll_;
    }

    list_->PushClipRect(ImVec2(layout_.rows_left - 3 * s, y0), ImVec2(layout_.right + 3 * s, v), true);
    bool grid_drawn = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        const bool focused = static_cast<int>(i) == focus;
        // The first binding row draws the whole grid and the others are skipped. The 14 is made of
        // the 6 left above the grid and 8 below it.
        if (controls && row.kind == MenuRow::Kind::Binding) {
            if (!grid_drawn) y += draw_bindings(rows, y + 6 * s, layout_.rows_left, layout_.right) + 14 * s;
            grid_drawn = true;
            continue;
        }
        const float left = left_of(row);
        const float h = row_height(row, left, layout_.right, focused);
        // Rows wholly outside the band still advance y, but they are not drawn and leave no entry
        // in hits_. Controls has no scroll offset, so its rows are not tested.
        if (!controls && (y + h < y0 || y > v)) {
            y += h + 3 * s;
            continue;
        }
        draw_row(row, static_cast<int>(i), y, left, layout_.right, focused);
        if (row.child) {
            // A child followed by another child carries the guide on; the last of a run ends it.
            const bool more = i + 1 < rows.size() && rows[i + 1].child;
            draw_child_guide(row, y, h, layout_.rows_left, left, more);
        }
        y += h + 3 * s;
    }

    std::string message = model_.message();
    const PreferenceStore& store = settings().store();
    // The notice comes before the error, each on a new line after what is already there. y now
    // stands below the last row, so the text follows the rows.
    for (const std::string* line : {&store.notice(), &store.error()})
        if (!line->empty()) message += message.empty() ? *line : "\n" + *line;
    if (!message.empty()) {
        text(fonts_.body, 15, ImVec2(layout_.rows_left + 16.5f * s, y + 10 * s), style::warning, message.c_str(),
             layout_.right - layout_.rows_left - 33 * s);
    }
    list_->PopClipRect();
}

// Adds the padding, a label line of at least 24 and, on the focused row, the wrapped description.
// At scale 1 a label 22 high gives 23 + 24 = 47, and a description 18 high makes it 47 + 6 + 18 =
// 71. The wrap width must match the one in draw_row, or the text would not fit its box.
float Menu::row_height(const MenuRow& row, float left, float right, bool focused) const {
    const float s = layout_.scale;
    float h = 2 * 11.5f * s + std::max(24 * s, text_size(fonts_.body, 20.5f, row.label.c_str()).y);
    if (focused && !row.description.empty())
        h += 6 * s + text_size(fonts_.body, 15, row.description.c_str(), std::min(690 * s, right - left - 33 * s)).y;
    return h;
}

float Menu::draw_row(const MenuRow& row, int index, float y, float left, float right, bool focused) {
    const float s = layout_.scale;
    const float height = row_height(row, left, right, focused);
    const ImVec2 min(left, y), max(right, y + height);
    if (focused) {
        list_->AddRectFilled(min, max, style::accent_fill, 7 * s);
        list_->AddRect(min, max, style::accent, 7 * s, 0, 1.0f);
    }
    const ImVec2 label = text_size(fonts_.body, 20.5f, row.label.c_str());
    const float l = std::max(24 * s, label.y);
    // The middle is that of the label line, not of the whole row, so the value stays beside the
    // label when a description opens below.
    const float middle = y + 11.5f * s + l / 2;
    text(fonts_.body, 20.5f, ImVec2(left + 16.5f * s, middle - label.y / 2), row.dimmed ? style::muted : style::bright,
         row.label.c_str());
    draw_value(row, index, ImVec2(right - 16.5f * s, middle), focused);
    if (focused && !row.description.empty()) {
        text(fonts_.body, 15, ImVec2(left + 16.5f * s, y + 11.5f * s + l + 6 * s), style::muted,
             row.description.c_str(), std::min(690 * s, right - left - 33 * s));
    }
    // draw_value has already run, so a meter's own area stands before its row's area in hits_.
    hits_.push_back({min, max, Hit::Kind::Row, index, 0.0f, 0.0f});
    return height;
}

// Lays the value out leftwards from right_middle, which is the right edge and the middle of the
// label line.
void Menu::draw_value(const MenuRow& row, int index, ImVec2 right_middle, bool focused) {
    const float s = layout_.scale;
    const float rx = right_middle.x, my = right_middle.y;
    // Arrows of an unfocused row are drawn fully transparent, so the layout is the same with and
    // without focus.
    const ImU32 arrow = focused ? style::accent : IM_COL32(0, 0, 0, 0);
    const ImU32 value_colour = row.dimmed ? style::muted : style::bright;
    switch (row.kind) {
        case MenuRow::Kind::Choice: {
            draw_arrow(list_, ImVec2(rx - 7 * s, my), 7 * s, true, arrow);
            const ImVec2 value = text_size(fonts_.body, 18.5f, row.value.c_str());
            // The slot is at least 96 wide, so short values leave the arrows in place. At scale 1
            // a value 60 wide puts the left arrow at rx - 117 and the text's centre at rx - 62.
            const float left_x = rx - 21 * s - std::max(value.x + 20 * s, 96 * s);
            draw_arrow(list_, ImVec2(left_x, my), 7 * s, false, arrow);
            const float centre = (left_x + rx - 7 * s) / 2;
            text(fonts_.body, 18.5f, ImVec2(centre - value.x / 2, my - value.y / 2), value_colour, row.value.c_str());
            break;
        }
        case MenuRow::Kind::Switch: {
            // A dimmed switch never lights its track, but its knob still stands on the side that
            // shows the state.
            const bool lit = row.on && !row.dimmed;
            list_->AddRectFilled(ImVec2(rx - 46 * s, my - 12 * s), ImVec2(rx, my + 12 * s),
                                 lit ? style::accent : style::track, 12 * s);
            const ImU32 knob = row.dimmed ? style::muted : (row.on ? style::dark : style::bright);
            list_->AddCircleFilled(ImVec2(row.on ? rx - 12 * s : rx - 34 * s, my), 9 * s, knob);
            break;
        }
        case MenuRow::Kind::Meter: {
            draw_arrow(list_, ImVec2(rx - 7 * s, my), 7 * s, true, arrow);
            const float vr = rx - 20 * s;
            // Room for the widest percentage is always kept, so the bar does not move as the value
            // changes.
            const float w100 = text_size(fonts_.body, 18.5f, "100%").x;
            const float bar_right = vr - w100 - 12 * s;
            const float bar_left = bar_right - 154 * s;
            draw_arrow(list_, ImVec2(bar_left - 17 * s, my), 7 * s, false, arrow);
            list_->AddRectFilled(ImVec2(bar_left, my - 4.5f * s), ImVec2(bar_right, my + 4.5f * s), style::track, 9 * s);
            // The area reaches 10 past the bar on each side, while the last two values keep the
            // bar's true ends.
            hits_.push_back({ImVec2(bar_left - 10 * s, my - 10 * s), ImVec2(bar_right + 10 * s, my + 10 * s),
                             Hit::Kind::Meter, index, bar_left, bar_right});
            // The clamp keeps the fill inside the track: 50 percent of a bar 154 wide fills 77,
            // and 0 draws nothing.
            const float p = static_cast<float>(std::clamp(row.percent, 0, 100));
            const float fill = (bar_right - bar_left) * p / 100.0f;
            if (fill > 0.0f) {
                list_->AddRectFilled(ImVec2(bar_left, my - 4.5f * s), ImVec2(bar_left + fill, my + 4.5f * s),
                                     row.dimmed ? style::muted : style::accent, 9 * s);
            }
            const ImVec2 value = text_size(fonts_.body, 18.5f, row.value.c_str());
            text(fonts_.body, 18.5f, ImVec2(vr - value.x, my - value.y / 2), value_colour, row.value.c_str());
            break;
        }
        case MenuRow::Kind::Action:
        case MenuRow::Kind::Binding:
            break;
    }
}

// The vertical line starts 3 above the row to bridge the gap between rows, so the pieces of
// neighbouring children join. It ends at the label's middle on the last child, where the
// horizontal branch leaves for the row.
void Menu::draw_child_guide(const MenuRow& row, float y, float height, float left, float row_left, bool more) {
    const float s = layout_.scale;
    const float x = left + 15 * s;
    const float ym = y + 11.5f * s + std::max(24 * s, text_size(fonts_.body, 20.5f, row.label.c_str()).y) / 2;
    const float thickness = std::max(1.5f * s, 1.0f);
    list_->AddLine(ImVec2(x, y - 3 * s), ImVec2(x, more ? y + height : ym), style::guide, thickness);
    list_->AddLine(ImVec2(x, ym), ImVec2(row_left, ym), style::guide, thickness);
}

// Fills two columns from left to right, then downwards. Binding i is read from rows[i + 1], so the
// list must hold one other row before the bindings.
float Menu::draw_bindings(const std::vector<MenuRow>& rows, float y, float left, float right) {
    const float s = layout_.scale;
    // One sample word sets the text height for all cells, which keeps the grid even.
    const float r = text_size(fonts_.body, 16.5f, "Triangle").y;
    const float cw = (right - left - 20 * s) / 2;
    const float ch = 2 * 7 * s + r;
    const float bw = std::min(0.34f * cw, 118 * s);
    const int focus = model_.in_rows() && !model_.confirming_quit() ? model_.row() : -1;
    const auto measure = [&](const std::string& t) { return text_size(fonts_.body, 14, t.c_str()).x; };
    for (int i = 0; i < MenuModel::binding_count && i + 1 < static_cast<int>(rows.size()); ++i) {
        const MenuRow& row = rows[static_cast<std::size_t>(i + 1)];
        // For example, i = 5 lands in the right column of the third line.
        const ImVec2 min(left + (cw + 20 * s) * static_cast<float>(i % 2), y + (ch + 2 * s) * static_cast<float>(i / 2));
        const ImVec2 max(min.x + cw, min.y + ch);
        const float mid = min.y + ch / 2;
        if (focus == i + 1) {
            list_->AddRectFilled(min, max, style::accent_fill, 5.6f * s);
            list_->AddRect(min, max, style::accent, 5.6f * s, 0, 1.0f);
        }
        text(fonts_.body, 16.5f, ImVec2(min.x + 12 * s, mid - r / 2), style::bright, row.label.c_str());
        const float pad_right = max.x - 10 * s;
        const float key_right = pad_right - bw - 8 * s;
        const auto box = [&](float box_right, bool listening, const std::string& name) {
            const ImVec2 bmin(box_right - bw, mid - 11 * s), bmax(box_right, mid + 11 * s);
            const std::string shown = listening ? std::string(ui::listening_text) : fit_text(name, bw - 10 * s, measure);
            if (listening) {
                list_->AddRectFilled(bmin, bmax, style::accent, 4.5f * s);
            } else {
                list_->AddRect(bmin, bmax, style::thin_line, 4.5f * s, 0, 1.0f);
            }
            const ImVec2 size = text_size(fonts_.body, 14, shown.c_str());
            text(fonts_.body, 14, ImVec2((bmin.x + bmax.x - size.x) / 2, mid - size.y / 2),
                 listening ? style::dark : style::muted, shown.c_str());
        };
        box(pad_right, row.listening_pad, row.pad_value);
        box(key_right, row.listening_key, row.value);
        // The index is that of the row in the full list, as in the focus test above, not that of
        // the binding.
        hits_.push_back({min, max, Hit::Kind::Row, i + 1, 0.0f, 0.0f});
    }
    // The height is always that of eight lines, however many cells were drawn.
    return 8 * (ch + 2 * s);
}

}  // namespace sov::settings
