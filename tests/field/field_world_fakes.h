#pragma once
// Recording stand-ins for the field's other parts, the sound driver, movie playback, the walk mesh
// and the graphics calls the entry, frame body and scene change make: every call goes into one log.
#include <cstdint>
#include <string>
#include <vector>

namespace field_fakes {

struct World {
    std::vector<std::string> log;
    /// Bytes each drawing step writes at the render half's primitive cursor.
    int draw_bytes = 0;
    /// The spawn header record (x, y, z, direction), or none.
    bool have_spawn = false;
    std::int16_t spawn[4] = {};
    /// The walk mesh moves each mover by its displacement plus this x push.
    std::int32_t push_x = 0;
    /// The runtime update raises a scene request (non-zero scene id) or leaves the field.
    int request_scene = 0;
    int leave_after_updates = 0;
    int runtime_updates = 0;
};

World& world(void);
/// Clears the log and the settings, and the field's session globals the tests read.
void reset(void);
int count(const std::string& entry);
bool logged(const std::string& entry);
/// Entries that start with `prefix`, in order.
std::vector<std::string> starting_with(const std::string& prefix);
/// The log's position of the first `entry` (-1 when absent).
int position(const std::string& entry);

}  // namespace field_fakes
