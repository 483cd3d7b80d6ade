// Stand-ins for the map load and the map object selection: the tests that link them need no map
// file, and the work area starts at the map buffer.
#include <string>

#include "core/ps1_memory.h"
#include "field_world_fakes.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/ui/field_workspace.h"

void field_load_map(std::uint16_t map) { field_fakes::world().log.push_back("field_load_map " + std::to_string(map)); }
void field_select_object(std::uint16_t object, FieldRenderHalf*) {
    field_fakes::world().log.push_back("field_select_object " + std::to_string(object));
    field_workspace()->top = static_cast<std::uint8_t*>(sov_native_fixed_address(0x80180000));
}
