#pragma once
// Recording stand-ins for what the field's floating texts, the timed picture panel and the duel
// panels call of the text engine, the sound, the fades, the disc and the party reload, and a
// reader of the packets they link into an ordering-table entry.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libgpu.h"
#include "overlays/field/records/saved_game_layout.h"

namespace panel_fakes {

/// One text typeset onto the scratch line (one sprite 6 pixels per byte wide comes back).
struct BuiltText {
    std::string text;
    int style;
};

struct World {
    std::vector<std::string> log;  ///< "name arg ..." in call order
    std::vector<BuiltText> built;
    int scratch_resets = 0;
    int uploads = 0;
    int window_resets = 0;
    int margin = 0;               ///< the widescreen margin
    int reload_reading = 0;       ///< what the party reload answers
    short picture_w = 0;          ///< the picture a VRAM load reports
    short picture_h = 0;
    std::vector<POLY_FT4> fade_copies;
    std::map<int, std::string> ui_texts;
    std::map<int, std::string> technique_names;
    SavedGameLayout game{};
};

World& world(void);
/// A fresh world bound as the live saved game.
void reset(void);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);
/// Every entry of the table an empty list of its own.
void clear_table(OT_TYPE* ot, int entries);
/// The packets linked into `ot` (cleared by `clear_table`), in drawing order.
std::vector<const P_TAG*> packets(OT_TYPE* ot);

}  // namespace panel_fakes
