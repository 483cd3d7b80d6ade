#pragma once
// What the play-through checks of what a player sees, from the files its replay wrote: the still
// screens it looked at kept their fixed elements in every frame, the room came back with its
// textures and palettes after each screen the field opened, the talk window has its frame all
// round, the card screens showed the texts the demo disc writes for the roles of their windows
// and rows, and the continue screen's margins stayed the same whatever its list showed.
#include <filesystem>

namespace demo_play {

/// "still.txt" against the pictures the marks name: each picture of a still screen was compared
/// with the frames before it and none differed outside its moving areas.
void expect_still_screens(const std::filesystem::path& out, const std::filesystem::path& marks);
/// "vram.txt": every screen the field opened gave the room back unchanged, and the menu, the ring,
/// the drop list, the workshop, the crafting, the encyclopedia and the shop were among them.
void expect_field_vram_kept(const std::filesystem::path& out);
/// "text_window.bin": the talk window's frame has its light rim all round its outline and none
/// inside it.
void expect_text_window_framed(const std::filesystem::path& out);
/// The equipment and compare windows' pictures: each window's fill reaches its rim on every side.
void expect_menu_windows_filled(const std::filesystem::path& out);
/// "card_texts.txt": the save and continue screens showed each window's and row's text as the demo
/// disc writes it for the role the screens give its number.
void expect_card_texts(const std::filesystem::path& out);
/// "continue_bands.txt": the continue screen's margin bands beside its backdrop showed one and the
/// same picture in every state it was in (a listed save, checking, card 2's card error and no card).
void expect_continue_bands_alike(const std::filesystem::path& out);

}  // namespace demo_play
