#pragma once
// Recording stand-ins for what event scripts and the runtime call (actors, text windows, menus,
// audio, battles, records), a byte-code area to run scripts from, and the handler tables filled
// natively from the slot-to-handler list.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_script_calls.h"

namespace script_fakes {

struct World {
    std::vector<std::string> log;
    std::map<int, Vec3i> positions;  ///< by key; others have none
    std::map<int, int> text_status;  ///< by window; others -1
    int text_choice = 0;
    int ring_result = -1;
    int ring_cursor = 0;
    int binding_state = 0;
    int idle = 0;
    int boss_group = -1;
    int item_value = 0;
    int faces = 0;
    std::map<int, void*> resources;
    std::map<int, FieldObjectState*> object_states;
    std::map<int, FieldStatusRecord*> status_records;
};

World& world(void);
/// Clears the fakes, the runtime context, the saved game and the diagnostic record; binds the
/// runtime to a fresh context, fills the handler tables and gives every class the widths listed.
void reset(const std::uint8_t widths[8]);
SavedGameLayout& game(void);
/// Lays `code` out as the scene's event-script section; the start of the copy.
std::uint8_t* load_section(const std::vector<std::uint8_t>& code);
/// Places `bytes` in the kept records section; the copy.
std::uint8_t* load_record(const std::vector<std::uint8_t>& bytes);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);
/// Fills the three handler tables from the slot-to-handler list.
void install_handlers(void);
/// Where the fuzz targets' scripts run: a fresh saved game, object 0's action layout with every
/// event enabled and scripts 0-15, object 0 at (0x1000, 0, 0x2000) and object 3 at (0x3000, 0, 0x800).
void set_up_script_stage(void);

/// The last diagnostic (status, code, first, second).
struct Diagnostic {
    int status, code, first, second;
};
Diagnostic last_diagnostic(void);

}  // namespace script_fakes
