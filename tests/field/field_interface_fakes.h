#pragma once
// Recording stand-ins for what the field's input dispatch, pause screen, ring and drop menus,
// hosted screens and menu runs call of the sound driver, the disc, the text drawing, the party's
// actors and the secondary screens, with the screens' answers scripted by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "overlays/field/records/saved_game_layout.h"

namespace interface_fakes {

/// Size of the disc buffer the field reads resources into.
constexpr std::size_t cd_buffer_bytes = 0x10000;

/// One text drawn through the sprite-text helper.
struct DrawnText {
    std::string text;
    int style, x, y, flags;
};

struct World {
    std::vector<std::string> log;  ///< "name arg ..." in call order
    std::vector<DrawnText> texts;
    std::deque<std::int32_t> menu_answers;  ///< what successive menu runs return (then 0)
    std::int32_t cd_error = 0;
    std::int32_t card_done = 0;       ///< what the card screen's frame answers
    std::int32_t card_final_mode = 0; ///< the mode the card screen leaves when it is done
    std::int32_t addhero_code = 0;
    std::int32_t gosub_done = 0;
    bool scene_fading = false;
    int text_status = -1;
    std::vector<std::uint8_t> cd_resource;  ///< what a read of any resource puts into the disc buffer
    bool cd_read_fails = false;             ///< reads find no file: the buffer keeps what it held
    SavedGameLayout game{};
};

World& world(void);
/// Clears the log and the scripted answers; a fresh saved game bound as the live one, the actors
/// absent, the pads released and every field flag the dispatch reads at rest.
void reset(void);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);
/// Port `index` holding `held` (console button order) with device type `device`.
void set_port(int index, std::uint16_t held, std::uint8_t device = 0x41);

}  // namespace interface_fakes
