// The rows of each menu category, built afresh from the backend on every call. The order is part
// of the contract: the Controls grid navigation counts on row numbers.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "ui/menu_model.h"
#include "ui/menu_row_tables.h"
#include "ui/menu_texts.h"

namespace sov::settings {
namespace menu_tables {

// Builds the rows that the model navigates and the menu shows. rows() picks an add function by
// category, which reads current values from the backend and takes order, labels and help from the
// tables here. Each row carries what change needs later: a label, a switch number or a mod index.
// Sub-rows appear only while their parent switch is on, so the row count can differ between two
// calls. The audio helpers and format_text are shared with the model.
const std::array<AudioGroup, 3> audio_groups = {{
    {-1, &ui::volume_label, &ui::audio_help, &ui::mute_label, &ui::mute_help},
    {audio_music, &ui::music_label, &ui::music_help, &ui::mute_music_label, &ui::mute_music_help},
    {audio_effects, &ui::sfx_label, &ui::sfx_help, &ui::mute_sfx_label, &ui::mute_sfx_help},
}};

// Binding row r shows element r - 1, two per grid line: 12 and 14 (up, down), then 15 and 13
// (left, right). Each button from 0 to 15 must occur once, or it could not be bound from the menu.
const std::array<int, 16> binding_order = {12, 14, 15, 13, 4, 5, 6, 7, 2, 3, 0, 1, 11, 8, 9, 10};

// Position is the button number used by binding_order and the backend, so entries cannot be
// reordered for display.
const std::array<const ui::MenuText*, 16> button_names = {
    &ui::button_l2,       &ui::button_r2,     &ui::button_l1,    &ui::button_r1,
    &ui::button_triangle, &ui::button_circle, &ui::button_cross, &ui::button_square,
    &ui::button_select,   &ui::button_l3,     &ui::button_r3,    &ui::button_start,
    &ui::button_up,       &ui::button_right,  &ui::button_down,  &ui::button_left,
};

// A negative category means the master level, which the backend keeps behind a separate pair of
// calls.
AudioLevel group_level(const MenuBackend& backend, const AudioGroup& group) {
    return group.category < 0 ? backend.audio() : backend.category_audio(group.category);
}

void set_group_level(MenuBackend& backend, const AudioGroup& group, const AudioLevel& level) {
    if (group.category < 0) {
        backend.set_audio(level);
    } else {
        backend.set_category_audio(group.category, level);
    }
}

// Formats into a buffer of limit + 1 bytes, the extra one for the terminator. vsnprintf returns
// the length the full text would need, so a result above `limit` tells that it was cut.
std::string format_text(std::size_t limit, const char* format, ...) {
    std::vector<char> buffer(limit + 1);
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // A formatting error gives an empty string.
    if (wanted < 0) return {};
    std::size_t length = std::min(static_cast<std::size_t>(wanted), limit);
    if (static_cast<std::size_t>(wanted) > limit) {
        // Drop a lead byte whose continuation bytes did not fit.
        std::size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80) --start;
        // Continuation bytes were skipped backwards, so start - 1 is the first byte of the last
        // character. `start` is 0 when no such byte exists.
        if (start > 0) {
            const unsigned char lead = static_cast<unsigned char>(buffer[start - 1]);
            const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // A character that fits completely stays. With limit 4, "abcé" needs 5 bytes and is
            // cut after the first byte of é; 1 byte is present where 2 are needed, so the length
            // becomes 3.
            if (lead >= 0xC0 && length - (start - 1) < size) length = start - 1;
        }
    }
    return std::string(buffer.data(), length);
}

}  // namespace menu_tables

namespace {

using menu_tables::audio_groups;
using menu_tables::binding_order;
using menu_tables::button_names;
using menu_tables::format_text;
using menu_tables::text;
using Kind = MenuRow::Kind;

struct Filter {
    const ui::MenuText* name;
    const ui::MenuText* description;
};

// Indexed by the filter number in the display settings. change_display wraps with a mask for four
// entries, so another count needs a change there too.
const std::array<Filter, 4> filters = {{
    {&ui::filter_sharp, &ui::filter_sharp_help},
    {&ui::filter_integer, &ui::filter_integer_help},
    {&ui::filter_smooth, &ui::filter_smooth_help},
    {&ui::filter_xbr, &ui::filter_xbr_help},
}};

// Indexed by the resolution number, which change_display wraps at three.
const std::array<const char*, 3> resolutions = {"1x", "2x", "4x"};

// `which` is the backend's switch number and has nothing to do with the position in the table.
struct RemasterPart {
    int which;
    const ui::MenuText* label;
    const ui::MenuText* help;
};

// Music and text each bring a further row while they are on: the recordings and the language.
constexpr int music_part = 9;
constexpr int text_part = 12;
// Not in remaster_parts, because it is offered as a two-way choice below the music row.
constexpr int arranged_switch = 10;

// Table order is the order on screen. The numbers cover 1 to 17 without 10; switch 0 is the master
// and gets its own row.
const std::array<RemasterPart, 16> remaster_parts = {{
    {1, &ui::backgrounds_label, &ui::hd_backgrounds_help},
    {2, &ui::faces_label, &ui::faces_help},
    {16, &ui::dialog_label, &ui::dialog_help},
    {3, &ui::encyclopedia_label, &ui::encyclopedia_help},
    {4, &ui::title_screen_label, &ui::title_screen_help},
    {15, &ui::hero_select_label, &ui::hero_select_help},
    {5, &ui::name_entry_label, &ui::name_entry_help},
    {6, &ui::wall_map_label, &ui::wall_map_help},
    {7, &ui::world_map_label, &ui::world_map_help},
    {13, &ui::game_menu_label, &ui::game_menu_help},
    {14, &ui::saves_label, &ui::saves_help},
    {17, &ui::shops_label, &ui::shops_help},
    {8, &ui::movies_label, &ui::hd_movies_help},
    {music_part, &ui::remaster_music_label, &ui::remaster_music_help},
    {11, &ui::remaster_effects_label, &ui::remaster_effects_help},
    {text_part, &ui::remaster_text_label, &ui::remaster_text_help},
}};

const std::array<const ui::MenuText*, 2> recordings = {&ui::recordings_original, &ui::recordings_arranged};

// The backend counts languages from 1, so language 1 is element 0, English.
const std::array<const ui::MenuText*, 8> languages = {
    &ui::language_english,  &ui::language_german, &ui::language_french,             &ui::language_spanish,
    &ui::language_japanese, &ui::language_korean, &ui::language_chinese_simplified, &ui::language_chinese_traditional,
};

// The fields not set here keep their defaults. The indexes stay at -1, which tells change that the
// row belongs to no switch or mod.
MenuRow make_row(Kind kind, const char* label, const char* description) {
    MenuRow row;
    row.kind = kind;
    row.label = label;
    row.description = description;
    return row;
}

// Joins two help texts with a space, leaving out the space when either is empty.
void append_sentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += ' ';
    text += sentence;
}

}  // namespace

// An empty result for Resume and Quit is meaningful: move_horizontal refuses to enter a category
// without rows.
std::vector<MenuRow> MenuModel::rows() const {
    std::vector<MenuRow> list;
    switch (category()) {
    case MenuCategory::Display: add_display_rows(list); break;
    case MenuCategory::Audio: add_audio_rows(list); break;
    case MenuCategory::Controls: add_control_rows(list); break;
    case MenuCategory::General: {
        MenuRow row = make_row(Kind::Switch, ui::pause_unfocused_label, ui::pause_unfocused_help);
        row.on = backend_.pause_unfocused();
        list.push_back(std::move(row));
        break;
    }
    case MenuCategory::Remaster: add_remaster_rows(list); break;
    case MenuCategory::Mods: add_mod_rows(list); break;
    case MenuCategory::Resume:
    case MenuCategory::Quit: break;
    }
    return list;
}

// Builds the whole list just to count it, so the number reflects the backend at this moment.
int MenuModel::row_count() const { return static_cast<int>(rows().size()); }

void MenuModel::add_display_rows(std::vector<MenuRow>& rows) const {
    const DisplaySettings display = backend_.display();
    // A number out of range shows the nearest entry instead of reading outside the table. The
    // stored setting is not altered.
    const Filter& filter = filters[std::clamp(display.filter, 0, 3)];

    // The description follows the chosen filter, so the help text changes along with the value.
    MenuRow row = make_row(Kind::Choice, ui::filter_label, *filter.description);
    row.value = text(*filter.name);
    rows.push_back(std::move(row));

    // The row was moved into the list, so it is assigned anew before any field is used again.
    row = make_row(Kind::Choice, ui::resolution_label, ui::resolution_help);
    row.value = resolutions[std::clamp(display.resolution, 0, 2)];
    rows.push_back(std::move(row));

    row = make_row(Kind::Switch, ui::fullscreen_label, ui::fullscreen_help);
    row.on = display.fullscreen;
    rows.push_back(std::move(row));

    row = make_row(Kind::Switch, ui::widescreen_label, ui::widescreen_help);
    row.on = display.widescreen;
    rows.push_back(std::move(row));

    // Select recognises this row by its kind and category alone, so a second Action in Display
    // would restore the settings as well.
    rows.push_back(make_row(Kind::Action, ui::restore_display_label, ui::restore_display_help));
}

// Each group adds a Meter and then its mute Switch: meters in rows 0, 2 and 4, switches in 1, 3
// and 5, restore in 6.
void MenuModel::add_audio_rows(std::vector<MenuRow>& rows) const {
    for (const menu_tables::AudioGroup& group : audio_groups) {
        const AudioLevel level = menu_tables::group_level(backend_, group);
        MenuRow meter = make_row(Kind::Meter, *group.volume_label, *group.volume_help);
        meter.percent = level.volume;
        // Muting dims the meter but keeps its level, so unmuting brings back the old volume.
        meter.dimmed = level.muted;
        meter.value = std::to_string(level.volume) + "%";
        rows.push_back(std::move(meter));

        MenuRow mute = make_row(Kind::Switch, *group.mute_label, *group.mute_help);
        mute.on = level.muted;
        rows.push_back(std::move(mute));
    }
    rows.push_back(make_row(Kind::Action, ui::restore_audio_label, ui::restore_audio_help));
}

void MenuModel::add_control_rows(std::vector<MenuRow>& rows) const {
    // Texts count players from 1, backend calls from 0.
    const int number = player_ + 1;
    std::string pad = backend_.gamepad_name(player_);
    if (pad.empty()) pad = text(ui::no_gamepad);

    MenuRow player = make_row(Kind::Choice, ui::player_label, ui::player_help);
    player.value = format_text(63, ui::player_value_format, number);
    player.description += ' ';
    player.description += format_text(255, ui::player_pad_format, number, pad.c_str());
    rows.push_back(std::move(player));

    // A capture for the other player marks nothing in this list.
    const bool capturing = backend_.binding_active() && backend_.binding_port() == player_;
    // -1 equals no button in binding_order, so without a capture no row is marked as listening.
    const int captured = capturing ? backend_.binding_button() : -1;
    const bool captured_pad = capturing && backend_.binding_pad();
    for (int button : binding_order) {
        MenuRow row = make_row(Kind::Binding, *button_names[button], ui::binding_help);
        row.value = backend_.binding_name(player_, button, false);
        row.pad_value = backend_.binding_name(player_, button, true);
        // A capture waits for either a key or a gamepad button, so only one of the two cells is
        // marked.
        if (button == captured) {
            row.listening_pad = captured_pad;
            row.listening_key = !captured_pad;
        }
        rows.push_back(std::move(row));
    }

    // Always row 17, after the player row and 16 bindings, as the model's restore_bindings_row
    // expects.
    rows.push_back(make_row(Kind::Action, format_text(63, ui::restore_bindings_label, number).c_str(),
                            ui::restore_bindings_help));
}

void MenuModel::add_remaster_rows(std::vector<MenuRow>& rows) const {
    if (!backend_.remaster_found()) {
        MenuRow missing = make_row(Kind::Action, ui::remaster_missing_label, ui::remaster_missing_help);
        // Shown alone and dimmed, since there is nothing to switch.
        missing.dimmed = true;
        rows.push_back(std::move(missing));
        return;
    }
    MenuRow master = make_row(Kind::Switch, ui::remaster_label, ui::remaster_help);
    master.remaster_switch = 0;
    master.on = backend_.remaster_switch(0);
    // Copied rather than moved, because master.on is still read below.
    rows.push_back(master);

    // With the master off, only its own row and the restore row remain.
    if (master.on) {
        for (const RemasterPart& part : remaster_parts) {
            // An unavailable part gets no row at all, and its sub-row disappears with it.
            if (!backend_.remaster_switch_available(part.which)) continue;
            MenuRow row = make_row(Kind::Switch, *part.label, *part.help);
            row.remaster_switch = part.which;
            row.on = backend_.remaster_switch(part.which);
            row.child = true;
            const bool on = row.on;
            rows.push_back(std::move(row));
            if (!on) continue;
            if (part.which == music_part) {
                MenuRow recording = make_row(Kind::Choice, ui::recordings_label, ui::recordings_help);
                // The switch that is on selects the arranged recordings, element 1.
                recording.value = text(*recordings[backend_.remaster_switch(arranged_switch) ? 1 : 0]);
                // Carrying the switch number makes a change flip this switch, although the row is
                // a Choice.
                recording.remaster_switch = arranged_switch;
                recording.child = true;
                rows.push_back(std::move(recording));
            } else if (part.which == text_part) {
                MenuRow language = make_row(Kind::Choice, ui::language_label, ui::language_help);
                // Language 1 reads element 0, and numbers outside 1 to 8 show the nearest end. No
                // switch number is set, so change_remaster finds this row by its label.
                language.value = text(*languages[std::clamp(backend_.text_language() - 1, 0, 7)]);
                language.child = true;
                rows.push_back(std::move(language));
            }
        }
    }
    rows.push_back(make_row(Kind::Action, ui::restore_remaster_label, ui::restore_remaster_help));
}

void MenuModel::add_mod_rows(std::vector<MenuRow>& rows) const {
    const int toggles = backend_.mod_toggle_count();
    const int options = backend_.mod_option_count();
    // Marks the options already dealt with. A negative count becomes 0, as the conversion to
    // size_t would otherwise ask for a huge vector.
    std::vector<bool> placed(static_cast<std::size_t>(std::max(options, 0)), false);

    for (int t = 0; t < toggles; ++t) {
        MenuRow row = make_row(Kind::Switch, backend_.mod_toggle_name(t).c_str(), "");
        row.description = backend_.mod_toggle_description(t);
        append_sentence(row.description, text(ui::mod_toggle_note));
        row.mod_toggle = t;
        row.on = backend_.mod_toggle_on(t);
        const bool on = row.on;
        rows.push_back(std::move(row));

        const std::string id = backend_.mod_toggle_id(t);
        for (int o = 0; o < options; ++o) {
            // An option belongs to the first toggle whose id equals its mod, so it is never listed
            // twice.
            if (placed[o] || backend_.mod_option(o).mod != id) continue;
            // Marked even when the toggle is off; otherwise the loop below would list the hidden
            // option after all.
            placed[o] = true;
            if (on) add_mod_option_row(rows, o, true);
        }
    }
    // What remains belongs to no toggle and is shown regardless of any switch.
    for (int o = 0; o < options; ++o)
        if (!placed[o]) add_mod_option_row(rows, o, false);

    std::string seed;
    // An information row: Select does nothing for an Action in Mods.
    if (backend_.game_seed(seed)) {
        rows.push_back(make_row(Kind::Action, format_text(255, ui::seed_label, seed.c_str()).c_str(), ui::seed_help));
    }
    // Keeps the category from being blank when there are no mods and no seed.
    if (toggles == 0 && options == 0 && seed.empty()) {
        MenuRow empty = make_row(Kind::Action, ui::mods_empty_label, ui::mods_empty_help);
        empty.dimmed = true;
        rows.push_back(std::move(empty));
    }
}

void MenuModel::add_mod_option_row(std::vector<MenuRow>& rows, int index, bool under_switch) const {
    const ModOptionView option = backend_.mod_option(index);
    MenuRow row;
    row.kind = Kind::Choice;
    // Below its switch the option's name is enough; elsewhere the mod's name goes in front, as in
    // "Mod: Option".
    row.label = under_switch ? option.name : option.mod_name + ": " + option.name;
    row.description = option.description;
    append_sentence(row.description, option.choice_description);
    // For a per-game option the help names the current game's choice, or explains the rule in
    // general when that choice is empty.
    if (option.per_game) {
        append_sentence(row.description,
                        option.game_choice.empty()
                            ? text(ui::mod_option_per_game_help)
                            : format_text(255, ui::mod_option_game_help, option.game_choice.c_str()));
    }
    row.value = option.choice;
    // The backend's index, not the row number; change uses it to read and set the option.
    row.mod_option = index;
    row.child = under_switch;
    rows.push_back(std::move(row));
}

}  // namespace sov::settings
