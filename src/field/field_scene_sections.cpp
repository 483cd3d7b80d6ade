/*
 * Looks a section number up in a table in enum order, checking both bounds first, so other numbers
 * give null.
 */
#include "field/field_scene_sections.h"

const char* sov_scene_section_name(int section) {
    static const char* const k_names[SOV_SCENE_SECTION_COUNT] = {
        "layout", "event_scripts", "strings", "actor_scripts", "records",
        "actors", "geometry",      "images",  "portraits",     "group_bounds",
    };
    return section >= 0 && section < SOV_SCENE_SECTION_COUNT ? k_names[section] : nullptr;
}
