#pragma once
// What the menu rows and the model's navigation both need: the audio groups, the binding grid's
// button order, the button names and text formatting into fixed sizes.
#include <array>
#include <cstddef>
#include <string>

#include "ui/menu_backend.h"
#include "ui/menu_text.h"

namespace sov::settings::menu_tables {

/// One level of the Audio category: a Meter row and a mute Switch row.
struct AudioGroup {
    int category;  ///< -1 the master level, else the backend's audio category
    const ui::MenuText* volume_label;
    const ui::MenuText* volume_help;
    const ui::MenuText* mute_label;
    const ui::MenuText* mute_help;
};

extern const std::array<AudioGroup, 3> audio_groups;
/// The pad buttons of the 16 binding rows in row order: two per grid line.
extern const std::array<int, 16> binding_order;
/// Indexed by pad button (the console's bit order).
extern const std::array<const ui::MenuText*, 16> button_names;

AudioLevel group_level(const MenuBackend& backend, const AudioGroup& group);
void set_group_level(MenuBackend& backend, const AudioGroup& group, const AudioLevel& level);

/// The text in the menu language as a string.
inline std::string text(const ui::MenuText& entry) { return static_cast<const char*>(entry); }

/// printf into at most `limit` bytes; a cut never leaves half a UTF-8 character behind.
std::string format_text(std::size_t limit, const char* format, ...);

}  // namespace sov::settings::menu_tables
