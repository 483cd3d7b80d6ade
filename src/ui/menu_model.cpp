// The menu model's cursor and what each input does with it. Two states of the backend come
// before the model's own: a binding capture (inputs are ignored, the capture reads raw events)
// and the quit confirmation (inputs only choose between its two buttons).
#include "ui/menu_model.h"

#include <algorithm>
#include <optional>

#include "ui/menu_row_tables.h"
#include "ui/menu_texts.h"

namespace sov::settings {
namespace {

using Kind = MenuRow::Kind;
using menu_tables::text;
// Holds the menu cursor and turns inputs into backend calls. handle sends an input to the cursor
// moves, select or back; the row under the cursor is rebuilt through focused and passed to change,
// which picks the setter by category. Rows are recognised by label or by the index they carry, so
// this code depends on how the rows are built. Mouse entry goes through point and set_meter, which
// refuse to act while blocked.
constexpr int category_count = 8;
constexpr int player_row = 0;
// Controls has the player in row 0, bindings in rows 1 to 16 and restore in row 17; adding a row
// before the bindings shifts all three.
constexpr int restore_bindings_row = MenuModel::binding_count + 1;
// Counts switch 0, the master, so the numbers run from 0 to 17.
constexpr int remaster_switch_count = 18;
constexpr int arranged_switch = 10;
constexpr int volume_step = 5;

// Indexed by the category number, so the order must match MenuCategory.
const std::array<const ui::MenuText*, category_count> category_names = {
    &ui::category_resume,  &ui::category_display,  &ui::category_audio, &ui::category_controls,
    &ui::category_general, &ui::category_remaster, &ui::category_mods,  &ui::category_quit,
};

bool is_binding_row(int row) { return row >= 1 && row <= MenuModel::binding_count; }
// Binding rows alternate left, right, left... from row 1.
bool left_cell(int row) { return (row - 1) % MenuModel::binding_columns == 0; }

// These rows carry no id, so the shown text is the key. Row and text must be read in the same menu
// language, which holds because the rows are built just before the comparison.
bool same_label(const MenuRow& row, const ui::MenuText& text) { return row.label == static_cast<const char*>(text); }

}  // namespace

MenuModel::MenuModel(MenuBackend& backend) : backend_(backend) {}

// Category and player are left alone, so the menu reopens where the user last was.
void MenuModel::opened() {
    in_rows_ = false;
    row_ = 0;
    quit_selected_ = false;
}

// Built once on first use. Position equals category number, which lets an index from a click be
// used directly.
const std::vector<MenuCategory>& MenuModel::categories() {
    static const std::vector<MenuCategory> list = [] {
        std::vector<MenuCategory> all;
        for (int c = 0; c < category_count; ++c) all.push_back(static_cast<MenuCategory>(c));
        return all;
    }();
    return list;
}

const char* MenuModel::category_name(MenuCategory category) {
    const int index = static_cast<int>(category);
    return index >= 0 && index < category_count ? static_cast<const char*>(*category_names[index]) : "";
}

// Rebuilds the rows and clamps only the lookup, leaving row_ as it is: row_ 12 in a list of 9
// gives the row at index 8. Empty for Resume and Quit, which have no rows.
std::optional<MenuRow> MenuModel::focused() const {
    std::vector<MenuRow> list = rows();
    if (list.empty()) return std::nullopt;
    return std::move(list[std::min<std::size_t>(static_cast<std::size_t>(std::max(row_, 0)), list.size() - 1)]);
}

bool MenuModel::blocked() const { return backend_.binding_active() || backend_.confirming_quit(); }

void MenuModel::handle(MenuInput input, MenuDevice device) {
    // Recorded before any early return, since select later uses it to choose between key and
    // gamepad capture.
    device_ = device;
    if (backend_.binding_active()) return;
    if (backend_.confirming_quit()) {
        switch (input) {
        case MenuInput::Select:
            if (quit_selected_) {
                backend_.confirm_quit();
            } else {
                backend_.cancel_quit();
            }
            break;
        case MenuInput::Back:
            backend_.cancel_quit();
            quit_selected_ = false;
            break;
        // With two buttons, any direction simply flips the choice.
        default: quit_selected_ = !quit_selected_; break;
        }
        return;
    }
    switch (input) {
    case MenuInput::Up: move_vertical(-1); break;
    case MenuInput::Down: move_vertical(+1); break;
    case MenuInput::Left: move_horizontal(-1); break;
    case MenuInput::Right: move_horizontal(+1); break;
    case MenuInput::Select: select(); break;
    case MenuInput::Back: back(); break;
    }
}

// row_ keeps its value here; entering the rows by Right or Select sets it to 0 again.
void MenuModel::back() {
    if (in_rows_) {
        in_rows_ = false;
    } else {
        backend_.resume();
    }
}

void MenuModel::move_vertical(int step) {
    if (!in_rows_) {
        // The remainder of a negative number is negative in C++, hence the second addition: from 0
        // upwards, -1 % 8 is -1, plus 8 is 7, which is Quit.
        category_ = ((category_ + step) % category_count + category_count) % category_count;
        row_ = 0;
        return;
    }
    if (category() == MenuCategory::Controls) {
        if (is_binding_row(row_)) {
            // Two rows per step keep the cursor in its column: 3 goes to 5. The clamp catches the
            // ends, so 1 and 2 go up to the player row, 15 and 16 down to the restore row.
            row_ = std::clamp(row_ + MenuModel::binding_columns * step, player_row, restore_bindings_row);
            return;
        }
        if (row_ == restore_bindings_row && step < 0) {
            row_ = MenuModel::binding_count;
            return;
        }
        if (row_ == player_row && step > 0) {
            row_ = 1;
            return;
        }
    }
    // Rows stop at the ends instead of wrapping. The inner max keeps the upper bound from falling
    // below 0 for an empty list, as std::clamp requires.
    row_ = std::clamp(row_ + step, 0, std::max(row_count() - 1, 0));
}

void MenuModel::move_horizontal(int step) {
    if (!in_rows_) {
        // Resume and Quit have no rows, so Right does nothing on them.
        if (step > 0 && row_count() > 0) {
            in_rows_ = true;
            row_ = 0;
        }
        return;
    }
    const std::optional<MenuRow> row = focused();
    if (!row) return;
    switch (row->kind) {
    case Kind::Action:
        if (step < 0) in_rows_ = false;
        break;
    case Kind::Binding:
        // Left from a left cell leaves the rows, while a right cell has nothing further right. Row
        // 3 moves to 4 and back.
        if (left_cell(row_)) {
            if (step < 0) {
                in_rows_ = false;
            } else if (row_ <= MenuModel::binding_count - 1) {
                ++row_;
            }
        } else if (step < 0) {
            --row_;
        }
        break;
    case Kind::Choice:
    case Kind::Switch:
    // Left changes the value on these kinds, so it does not leave the rows; Back does.
    case Kind::Meter: change(*row, step); break;
    }
}

void MenuModel::select() {
    if (!in_rows_) {
        switch (category()) {
        case MenuCategory::Quit:
            // Starts each confirmation on keep playing, so pressing Select twice does not quit.
            quit_selected_ = false;
            backend_.request_quit();
            break;
        case MenuCategory::Resume: backend_.resume(); break;
        default:
            in_rows_ = true;
            row_ = 0;
            break;
        }
        return;
    }
    const std::optional<MenuRow> row = focused();
    if (!row) return;
    switch (row->kind) {
    case Kind::Choice:
    // Select steps forward and wraps, so a choice can be cycled with one button.
    case Kind::Switch: change(*row, +1); break;
    case Kind::Meter: break;
    case Kind::Binding:
        if (is_binding_row(row_)) {
            // Row 1 maps to element 0 of binding_order, hence the subtraction. The device of this
            // input decides whether a gamepad button or a key is captured.
            backend_.begin_binding(player_, menu_tables::binding_order[row_ - 1], device_ == MenuDevice::Gamepad);
        }
        break;
    case Kind::Action:
        switch (category()) {
        case MenuCategory::Display:
            // Index 0 is the sharp filter and the 1x resolution.
            backend_.set_display({.filter = 0, .resolution = 0, .fullscreen = false, .widescreen = false});
            break;
        case MenuCategory::Audio: {
            const AudioLevel full{AudioLevel::maximum_volume, false};
            backend_.set_audio(full);
            backend_.set_category_audio(audio_music, full);
            backend_.set_category_audio(audio_effects, full);
            break;
        }
        case MenuCategory::Controls: backend_.restore_bindings(player_); break;
        case MenuCategory::Remaster:
            // The row shown when no remaster is found is an Action too, so Select on it must do
            // nothing.
            if (backend_.remaster_found()) restore_remaster();
            break;
        // Rows of kind Action in Mods only inform.
        default: break;
        }
        break;
    }
}

void MenuModel::point(MenuCategory category, int row) {
    const int index = static_cast<int>(category);
    if (blocked() || index < 0 || index >= category_count) return;
    // Must be set before row_count(), which counts the rows of the current category.
    category_ = index;
    if (row >= 0 && row < row_count()) {
        in_rows_ = true;
        row_ = row;
    } else {
        in_rows_ = false;
        row_ = 0;
    }
}

// Ignores anything but an existing Meter row in Audio, then focuses it and finds its group by the
// volume label.
void MenuModel::set_meter(int row, int percent) {
    if (blocked() || category() != MenuCategory::Audio) return;
    const std::vector<MenuRow> list = rows();
    if (row < 0 || row >= static_cast<int>(list.size()) || list[row].kind != Kind::Meter) return;
    point(category(), row);
    for (const menu_tables::AudioGroup& group : menu_tables::audio_groups) {
        if (!same_label(list[row], *group.volume_label)) continue;
        AudioLevel level = menu_tables::group_level(backend_, group);
        level.volume = std::clamp(percent, 0, AudioLevel::maximum_volume);
        menu_tables::set_group_level(backend_, group, level);
        return;
    }
}

// `step` is +1 or -1. Rows with two states ignore its sign and flip, whichever way they are
// pressed.
void MenuModel::change(const MenuRow& row, int step) {
    switch (category()) {
    case MenuCategory::Display: change_display(row, step); break;
    case MenuCategory::Audio: change_audio(row, step); break;
    // Two players, so the lowest bit is enough: 0 - 1 is -1, and -1 & 1 is 1.
    case MenuCategory::Controls: player_ = (player_ + step) & 1; break;
    case MenuCategory::General: backend_.set_pause_unfocused(!backend_.pause_unfocused()); break;
    case MenuCategory::Remaster: change_remaster(row, step); break;
    case MenuCategory::Mods:
        if (row.mod_toggle >= 0) {
            backend_.set_mod_toggle(row.mod_toggle, !backend_.mod_toggle_on(row.mod_toggle));
        } else if (row.mod_option >= 0) {
            const ModOptionView option = backend_.mod_option(row.mod_option);
            // Manifests guarantee two choices or more; an option reported without any stays as it is.
            if (option.choices > 0) {
                // Wraps both ways: with 3 choices, stepping back from 0 gives -1 + 3 = 2.
                backend_.choose_mod_option(row.mod_option,
                                           ((option.chosen + step) % option.choices + option.choices) % option.choices);
            }
        }
        break;
    case MenuCategory::Resume:
    case MenuCategory::Quit: break;
    }
}

// Reads the whole settings, alters one field and hands them all back, so the others keep their
// current values.
void MenuModel::change_display(const MenuRow& row, int step) {
    DisplaySettings display = backend_.display();
    if (same_label(row, ui::filter_label)) {
        // Four filters allow a mask: -1 & 3 is 3. The three resolutions below need a remainder and
        // a correction, where -1 becomes 2.
        display.filter = (display.filter + step) & 3;
    } else if (same_label(row, ui::resolution_label)) {
        display.resolution = (display.resolution + step) % 3;
        if (display.resolution < 0) display.resolution += 3;
    } else if (same_label(row, ui::fullscreen_label)) {
        display.fullscreen = !display.fullscreen;
    } else if (same_label(row, ui::widescreen_label)) {
        display.widescreen = !display.widescreen;
    }
    backend_.set_display(display);
}

void MenuModel::change_audio(const MenuRow& row, int step) {
    for (const menu_tables::AudioGroup& group : menu_tables::audio_groups) {
        if (!same_label(row, *group.volume_label) && !same_label(row, *group.mute_label)) continue;
        AudioLevel level = menu_tables::group_level(backend_, group);
        // Both rows of a group reach this point, and the kind tells them apart. A volume of 3
        // lowered by 5 stops at 0.
        if (row.kind == Kind::Meter) {
            level.volume = std::clamp(level.volume + volume_step * step, 0, AudioLevel::maximum_volume);
        } else {
            level.muted = !level.muted;
        }
        menu_tables::set_group_level(backend_, group, level);
    }
}

void MenuModel::change_remaster(const MenuRow& row, int step) {
    // The recordings row is drawn as a Choice but carries a switch number, so it is flipped here
    // as well.
    if (row.remaster_switch >= 0) {
        backend_.set_remaster_switch(row.remaster_switch, !backend_.remaster_switch(row.remaster_switch));
    } else if (same_label(row, ui::language_label)) {
        // Languages count from 1 to 8, so 1 is taken off before the mask and added after: back
        // from 1 gives (-1 & 7) + 1 = 8.
        backend_.set_text_language(((backend_.text_language() - 1 + step) & 7) + 1);
    }
}

void MenuModel::restore_remaster() {
    // Turns on the master and the parts, and leaves only the arranged recordings off.
    for (int which = 0; which < remaster_switch_count; ++which) backend_.set_remaster_switch(which, which != arranged_switch);
    backend_.set_text_language(1);
}

std::vector<MenuHint> MenuModel::hints() const {
    using Control = MenuHint::Control;
    if (backend_.confirming_quit()) {
        return {{Control::Choose, text(ui::hint_choose)},
                {Control::Select, text(ui::hint_confirm)},
                {Control::Back, text(ui::hint_keep_playing)}};
    }
    if (backend_.binding_active()) {
        const int button = backend_.binding_button();
        // A button number outside the table falls back to a general word instead of reading past
        // its end.
        const char* name = button >= 0 && button < static_cast<int>(menu_tables::button_names.size())
                               ? static_cast<const char*>(*menu_tables::button_names[button])
                               : static_cast<const char*>(ui::hint_it);
        const ui::MenuText& format = backend_.binding_pad() ? ui::hint_press_pad : ui::hint_press_key;
        return {{Control::None, menu_tables::format_text(255, format, name)},
                {Control::Cancel, text(ui::hint_cancel)},
                {Control::Clear, text(ui::hint_clear)}};
    }
    std::vector<MenuHint> list{{Control::Move, text(ui::hint_move)}};
    if (in_rows_) {
        if (const std::optional<MenuRow> row = focused()) {
            if (row->kind == Kind::Choice || row->kind == Kind::Switch || row->kind == Kind::Meter)
                list.push_back({Control::Change, text(ui::hint_change)});
            // Select does nothing on a Meter, so no hint promises it.
            if (row->kind != Kind::Meter)
                list.push_back({Control::Select, text(row->kind == Kind::Binding ? ui::hint_rebind : ui::hint_select)});
        }
        list.push_back({Control::Back, text(ui::hint_back)});
        return list;
    }
    const ui::MenuText& open = category() == MenuCategory::Resume ? ui::hint_resume
                               : category() == MenuCategory::Quit ? ui::hint_quit
                                                                  : ui::hint_open;
    list.push_back({Control::Select, text(open)});
    // Back in the category column resumes the game, so its hint carries the resume text.
    list.push_back({Control::Back, text(ui::hint_resume)});
    return list;
}

std::string MenuModel::message() const {
    if (backend_.confirming_quit()) return backend_.quit_error();
    switch (category()) {
    case MenuCategory::Display: return backend_.display_error();
    case MenuCategory::Controls: return backend_.binding_message();
    default: return {};
    }
}

}  // namespace sov::settings
