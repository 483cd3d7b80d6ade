#pragma once
// The read-only game data of the script interface: sov.scenes, sov.overlay, sov.items,
// sov.lands and sov.text. Data problems answer nil and a message; misused arguments raise.
#include <string>
#include <vector>

struct lua_State;

namespace sov::mods {

/// Each leaves one value on the stack; `game` is 0 (NTSC-U) or 1 (NTSC-J).
void push_scenes_api(lua_State* state);
void push_overlay_api(lua_State* state, int game);
void push_items_api(lua_State* state, int game);
void push_lands_api(lua_State* state, int game);
void push_text_api(lua_State* state, int game);

std::vector<std::string> scenes_api_surface();
std::vector<std::string> overlay_api_surface();
std::vector<std::string> items_api_surface();
std::vector<std::string> lands_api_surface();
std::vector<std::string> text_api_surface();

/// Sets the global table "sov" with its version and the five data entries, in that order.
void open_script_data(lua_State* state, int game);

}  // namespace sov::mods
