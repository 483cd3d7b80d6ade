// Seeds of the resident image's fuzz targets: the first byte cuts the file short (0xC0 and above),
// three bytes of angles for the field maths, then edits to the demo disc's resident executable
// (offsets in the file, its 2,048-byte header first): a debug flag set, data pointers and code
// slots re-pointed, the header's load address and size changed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/unit.h"
#include "demo_field.h"
#include "fuzz_image_seeds.h"
#include "game/audio/zemo_fixture_disc.h"
#include "support/fuzz_images.h"
#include "support/unit_image.h"

namespace {

using fuzz_seeds::Bytes;

constexpr std::uint32_t k_header = 2048;

bool write_resident_seeds(void) {
    const SovUnit& u = sov_unit_slus;
    std::vector<std::uint8_t> exe = zemo_fixture::resident_executable();
    if (!demo_field::put_resident_geometry_tables(exe, SOV_JP != 0)) return false;
    auto offset = [&](const char* global, std::uint32_t k = 0) {
        return k_header + test_unit_row(u, global).address - u.vram + k;
    };
    auto address = [&](const char* global, std::uint32_t k = 0) { return test_unit_row(u, global).address + k; };
    auto word = [&](std::uint32_t at) {
        std::uint32_t v = 0;
        if (at + 4 <= exe.size()) std::memcpy(&v, exe.data() + at, 4);
        return v;
    };
    const std::uint32_t end = u.vram + u.image_size;
    bool ok = true;
    int n = 0;
    auto seed = [&](std::uint8_t selector, const Bytes& edits) {
        Bytes input = {selector, 0x12, 0x34, 0x56};
        input.insert(input.end(), edits.begin(), edits.end());
        ok = fuzz_seeds::write("seed-" + std::to_string(n++), input) && ok;
    };
    seed(0, {});
    // Files cut short: the header alone, a few bytes of the image, half of it, nearly all of it.
    for (std::uint8_t cut : {0xC0, 0xC1, 0xE0, 0xFF}) seed(cut, {});
    Bytes edits;
    // The field's marker overlay, a debug flag of the resident image.
    fuzz::add_edit32(edits, offset("g_field_marker_overlay_enabled"), 1);
    seed(0, edits);
    // The header's load address and size, and its magic.
    edits.clear();
    fuzz::add_edit32(edits, 0x18, u.vram + 4);
    seed(0, edits);
    edits.clear();
    fuzz::add_edit32(edits, 0x1C, u.image_size - 4);
    seed(0, edits);
    edits.clear();
    fuzz::add_edit(edits, 0, "PS-X EXF", 8);
    seed(0, edits);
    // Data pointers at the image's end, a fixed window, an odd address and another global.
    for (const char* pointer : {"g_zemo_lfo_waveforms", "g_zemo_seq_channel0", "g_zemo_seq_channels_base",
                                "g_zemo_bank_prog_base", "g_zemo_pending_channels"}) {
        for (std::uint32_t target :
             {end - 2, 0x80000100u, address("g_zemo_pan_gain_table", 1), address("g_field_marker_overlay_enabled")}) {
            edits.clear();
            fuzz::add_edit32(edits, offset(pointer), target);
            seed(0, edits);
        }
    }
    // Code slots: a command handler at another command's handler, at an opcode handler (another
    // kind) and at an odd address.
    const std::uint32_t commands = offset("g_zemo_command_handlers");
    const std::uint32_t opcodes = offset("g_zemo_opcode_handlers");
    std::uint32_t command = 0, opcode = 0;
    for (std::uint32_t i = 0; i < 256 && command == 0; ++i) command = word(commands + 4 * i);
    for (std::uint32_t i = 0; i < 96 && opcode == 0; ++i) opcode = word(opcodes + 4 * i);
    for (std::uint32_t target : {command, opcode, 0x80010001u}) {
        if (target == 0) continue;
        edits.clear();
        fuzz::add_edit32(edits, commands + 4 * 3, target);
        fuzz::add_edit32(edits, opcodes + 4 * 5, target);
        seed(0, edits);
    }
    // A cut file with the debug flag set past the cut.
    edits.clear();
    fuzz::add_edit32(edits, offset("g_field_marker_overlay_enabled"), 1);
    seed(0xE0, edits);
    return ok;
}

const fuzz_seeds::Register k_register("resident_program", &write_resident_seeds);

}  // namespace
