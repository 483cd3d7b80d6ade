#pragma once
// What the play-through's menus, shop, workshops, encyclopedia and card screens leave for a player
// to see: the texts each screen showed (none empty, and the ones the demo disc's tables give), and
// the save the play-through wrote: the typed name, the money and stacks after the shop and the
// crafting, the equipment after the menu, the placed logic block, its card header (title and icon)
// and the launcher's acceptance of it. The expected values come from the demo disc writer's tables
// and the game's rules for each screen.
#include <filesystem>
#include <string>

namespace demo_play {

/// Checks the ".labels" files the replay kept in `out` beside its pictures.
void expect_screen_labels(const std::filesystem::path& out);
/// Checks the save file's bytes (16,384 of them).
void expect_menus_save(const std::string& file);

}  // namespace demo_play
