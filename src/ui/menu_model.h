#pragma once
// The in-game settings menu without its drawing: categories, cursor, rows, what each input does,
// the footer hints and the message line. The model keeps only the cursor; every value is asked
// from the backend when needed and every change handed to it at once, so the menu always shows
// what the game holds now, shortcuts and mods included.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/menu_backend.h"

namespace sov::settings {

// The numbers are fixed: they index tables and take part in the cursor arithmetic.
enum class MenuCategory : int { Resume = 0, Display = 1, Audio = 2, Controls = 3, General = 4, Remaster = 5, Mods = 6, Quit = 7 };
enum class MenuInput : int { Up = 0, Down = 1, Left = 2, Right = 3, Select = 4, Back = 5 };
enum class MenuDevice : int { Keyboard = 0, Gamepad = 1 };

/// One row of a category, texts already in the menu language.
struct MenuRow {
    enum class Kind : int { Choice = 0, Switch = 1, Meter = 2, Action = 3, Binding = 4 };
    Kind kind = Kind::Action;
    std::string label;  ///< also how Display, Audio and language rows are recognised when changed
    std::string description;
    std::string value;      ///< Choice: current value; Meter: "<level>%"; Binding: the key
    std::string pad_value;  ///< Binding: the gamepad button
    bool on = false;
    std::int32_t mod_toggle = -1;
    std::int32_t mod_option = -1;
    std::int32_t remaster_switch = -1;
    bool child = false;  ///< belongs to the switch above it
    std::int32_t percent = 0;
    bool dimmed = false;  ///< a muted level or an information row
    bool listening_key = false;
    bool listening_pad = false;
    bool operator==(const MenuRow&) const = default;
};

/// One footer hint: the input glyph drawn in front of a text.
struct MenuHint {
    enum class Control : int { Move = 0, Change = 1, Select = 2, Back = 3, Choose = 4, Cancel = 5, Clear = 6, None = 7 };
    Control control = Control::None;
    std::string text;
    bool operator==(const MenuHint&) const = default;
};

class MenuModel {
public:
    static constexpr int binding_count = 16;
    static constexpr int binding_columns = 2;

    /// Cursor on Display in the category column, player 1, keep playing chosen.
    explicit MenuModel(MenuBackend& backend);

    /// Each time the menu opens: back to the category column, row 0, keep playing chosen.
    void opened();

    MenuCategory category() const { return static_cast<MenuCategory>(category_); }
    bool in_rows() const { return in_rows_; }
    int row() const { return row_; }
    int player() const { return player_; }
    bool quit_selected() const { return quit_selected_; }
    MenuDevice device() const { return device_; }
    bool confirming_quit() const { return backend_.confirming_quit(); }

    /// All eight categories in the order of their numbers.
    static const std::vector<MenuCategory>& categories();
    /// The category's name in the menu language; "" for a number outside the list.
    static const char* category_name(MenuCategory category);

    /// The rows of the current category, built afresh from the backend.
    std::vector<MenuRow> rows() const;
    int row_count() const;
    std::vector<MenuHint> hints() const;
    /// The quit error, display error or binding message that the current state shows.
    std::string message() const;

    /// One navigation input; ignored while a binding is captured.
    void handle(MenuInput input, MenuDevice device);
    /// Moves the cursor to a category and, when it has that row, into its rows (mouse).
    void point(MenuCategory category, int row);
    /// Sets the level of an Audio Meter row, keeping its mute flag (mouse on the bar).
    void set_meter(int row, int percent);
    /// Leaves the rows, or resumes the game from the category column.
    void back();

    void add_display_rows(std::vector<MenuRow>& rows) const;
    void add_audio_rows(std::vector<MenuRow>& rows) const;
    void add_control_rows(std::vector<MenuRow>& rows) const;
    void add_remaster_rows(std::vector<MenuRow>& rows) const;
    void add_mod_rows(std::vector<MenuRow>& rows) const;
    void add_mod_option_row(std::vector<MenuRow>& rows, int index, bool under_switch) const;

private:
    void move_vertical(int step);
    void move_horizontal(int step);
    void select();
    void change(const MenuRow& row, int step);
    void change_display(const MenuRow& row, int step);
    void change_audio(const MenuRow& row, int step);
    void change_remaster(const MenuRow& row, int step);
    void restore_remaster();
    /// The focused row; the last one when the rows shrank under the cursor (a toggle hid its options).
    std::optional<MenuRow> focused() const;
    /// A binding capture or the quit confirmation: the mouse changes nothing.
    bool blocked() const;

    MenuBackend& backend_;
    std::int32_t category_ = static_cast<int>(MenuCategory::Display);
    bool in_rows_ = false;
    std::int32_t row_ = 0;
    std::int32_t player_ = 0;
    bool quit_selected_ = false;
    MenuDevice device_ = MenuDevice::Keyboard;
};

}  // namespace sov::settings
