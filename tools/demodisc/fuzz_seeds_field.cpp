// Seeds of the FIELD program image's fuzz targets: an event script to run (the script fixtures'
// head: variable widths, the interaction, the script's length and bytes) and edits to the demo
// disc's FIELD image that re-point its handler slots and data pointers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/unit.h"
#include "fuzz_image_seeds.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

namespace {

using fuzz_seeds::Bytes;

// Scripts of the event-script target's corpus (widths, interaction, section bytes).
const Bytes k_scripts[] = {
    {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x8d, 0x28, 0xff, 0xff, 0x5a,
     0x13, 0x0c, 0x12, 0x01, 0x40, 0x03, 0x00, 0xe5, 0x20, 0x60, 0x00, 0x00, 0x00, 0xff},
    {0xfc, 0x02, 0xdb, 0x51, 0xa5, 0x01, 0x00, 0x55, 0xca, 0x18, 0x4b, 0xa9, 0xa9, 0xa9,
     0xa9, 0xa9, 0xa9, 0xa9, 0x9f, 0x4c, 0xa9, 0x81, 0xe4, 0x06, 0xfc, 0x00, 0x00},
    {0xfe, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
     0xd4, 0x00, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x00, 0x0b, 0x00},
};

// The head of an input: a script's widths and interaction, its length and its section.
Bytes head(const Bytes& script) {
    Bytes out(script.begin(), script.begin() + 9);
    out.push_back(static_cast<std::uint8_t>(script.size() - 9));
    out.insert(out.end(), script.begin() + 9, script.end());
    return out;
}

bool write_field_seeds(void) {
    const SovUnit* unit = sov_unit_find("field");
    if (unit == nullptr) return false;
    const SovUnit& u = *unit;
    auto offset = [&](const char* global, std::uint32_t k = 0) {
        return test_unit_row(u, global).address - u.vram + k;
    };
    auto address = [&](const char* global, std::uint32_t k = 0) { return test_unit_row(u, global).address + k; };
    const std::uint32_t end = u.vram + u.image_size;
    bool ok = true;
    int n = 0;
    auto seed = [&](const Bytes& script, const Bytes& edits) {
        Bytes input = head(script);
        input.insert(input.end(), edits.begin(), edits.end());
        ok = fuzz_seeds::write("seed-" + std::to_string(n++), input) && ok;
    };
    for (const Bytes& script : k_scripts) seed(script, {});

    Bytes edits;
    // An opcode slot at another opcode, and at a built function of another kind (a pair opcode, a
    // calculation), found by name in the unit's function rows.
    const std::uint32_t op_slot = offset("g_field_script_op_table");
    const std::uint32_t pair_slot = offset("g_field_script_pair_op_table");
    std::uint32_t another_op = 0, pair_op = 0, calc_op = 0;
    for (std::size_t i = 0; i < u.function_count; ++i) {
        const char* name = u.functions[i].name;
        if (another_op == 0 && std::string(name) == "field_script_op_01") another_op = u.functions[i].address;
        if (pair_op == 0 && std::string(name) == "field_script_set_variable") pair_op = u.functions[i].address;
        if (calc_op == 0 && std::string(name).rfind("field_script_calc_", 0) == 0) calc_op = u.functions[i].address;
    }
    for (std::uint32_t slot : {0u, 0x14u, 0x1Cu}) {
        if (another_op != 0) {
            edits.clear();
            fuzz::add_edit32(edits, op_slot + 4 * slot, another_op);
            seed(k_scripts[slot % 3], edits);
        }
        if (pair_op != 0) {
            edits.clear();
            fuzz::add_edit32(edits, op_slot + 4 * slot, pair_op);
            seed(k_scripts[slot % 3], edits);
        }
    }
    if (calc_op != 0) {
        edits.clear();
        fuzz::add_edit32(edits, pair_slot, calc_op);
        fuzz::add_edit32(edits, offset("g_field_record_queries"), calc_op);
        seed(k_scripts[0], edits);
    }
    // Data pointers of the runtime at the image's end, a fixed window, an odd address and another
    // global; the widths and the calculation table at their extremes.
    for (const char* pointer : {"g_field_game_state", "g_field_runtime", "g_field_scene_record_table",
                                "g_field_scene_strings", "g_field_render_context"}) {
        for (std::uint32_t target :
             {end - 4, 0x80000100u, address("g_field_script_var_widths", 1), address("g_field_script_var_widths")}) {
            edits.clear();
            fuzz::add_edit32(edits, offset(pointer), target);
            seed(k_scripts[n % 3], edits);
        }
    }
    edits.clear();
    const std::uint8_t wide[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x7F, 0x20, 0x00};
    fuzz::add_edit(edits, offset("g_field_script_var_widths"), wide, sizeof wide);
    seed(k_scripts[1], edits);
    edits.clear();
    fuzz::add_edit32(edits, offset("g_field_script_calc_ops", 4), 0x80000001u);
    seed(k_scripts[0], edits);
    return ok;
}

const fuzz_seeds::Register k_register("field_program", &write_field_seeds);

}  // namespace
