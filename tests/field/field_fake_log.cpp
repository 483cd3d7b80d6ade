/*
 * Gives field tests a view of shared state: one call filters a recorded log by prefix, one gathers
 * the last diagnostic from its four globals, and one points two scene globals into a test's own
 * bytes.
 */
#include "field_fake_log.h"

#include "core/game_diagnostic.h"
#include "overlays/field/field_session.h"

namespace field_fake_log {

std::vector<std::string> entries(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

Diagnostic last_diagnostic(void) {
    return {static_cast<std::uint16_t>(g_game_diagnostic_status), g_game_diagnostic_code, g_game_diagnostic_arg0,
            g_game_diagnostic_arg1};
}

// The globals keep raw pointers into `section`: the vector must outlive their use and must not
// grow meanwhile. The portraits pointer stands at the end, past the last byte.
void use_records_section(std::vector<std::uint8_t>& section) {
    g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(section.data());
    g_field_scene_portraits = section.data() + section.size();
}

}  // namespace field_fake_log
