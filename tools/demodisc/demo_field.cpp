// Writing the field's part of the demo disc: program images, font and rooms at the paths of the
// disc's resource table.
#include "demo_field.h"

#include <cstdio>

#include "cd/cd_test_compressor.h"
#include "core/edition.h"
#include "demodisc/demo_field_effect.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_ring_menu.h"

namespace demo_field {

namespace {

using demo_disc::write_disc_file;

std::string numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace

bool write_room(const std::filesystem::path& disc_root, const Room& room) {
    // Scene files are read whole, maps up to id 14 through the disc queue: both are stored plain.
    return write_disc_file(disc_root, numbered("ANA/MAPINFO/MI%03d.IMG", room.scene), room.scene_file()) &&
           write_disc_file(disc_root, numbered("MAP/MAP0/M0_%03d.PRS", room.map), room.map_file());
}

bool write_demo_field(const std::filesystem::path& disc_root, bool japanese) {
    const char* resident = sov_edition_boot_executable;
    std::vector<std::uint8_t> exe = demo_disc::read_disc_file(disc_root / resident);
    return put_resident_geometry_tables(exe, japanese) && write_disc_file(disc_root, resident, exe) &&
           write_disc_file(disc_root, "BIN/FIELD.BIN", cd_test::compress(field_image(japanese))) &&
           write_disc_file(disc_root, "BIN/GNAME.BIN", cd_test::compress(gname_image())) &&
           write_disc_file(disc_root, "BIN/WSEL.BIN", cd_test::compress(wsel_image())) &&
           write_disc_file(disc_root, "MAP/FDATA/FONT.PRS", cd_test::compress(field_font(japanese))) &&
           write_disc_file(disc_root, "ANA/ETC_ETC/WAKU1.TIM", panel_frame_picture()) &&
           write_disc_file(disc_root, "MAP/FDATA/WINDOW.TIM", cd_test::compress(window_textures())) &&
           // The actors' sequence table: none.
           write_disc_file(disc_root, "ANA/ETC_ETC/ETC1501.DAT", {0, 0, 0, 0}) &&
           write_disc_file(disc_root, "ANA/ETC_ETC/ETC1509.DAT", cd_test::compress(portrait_sheet())) &&
           write_disc_file(disc_root, "ANA/B_NPCSC/OB2615.DAT", party_script_page()) &&
           // The rooms' sound-effect set (set 0, which a new game starts with): no effects.
           write_disc_file(disc_root, "SND_MON/MON000.SET", {0, 0, 0, 0}) &&
           write_disc_file(disc_root, "ANA/B_PETSC/OB2715.DAT", party_script_page()) &&
           write_disc_file(disc_root, "ANA/FIE_OBJ/OB2795.DAT", party_package(hero_look())) &&
           write_disc_file(disc_root, "ANA/FIE_OBJ/OB2796.DAT", party_package(hero_look())) &&
           write_room(disc_root, first_room()) && write_room(disc_root, second_room(japanese)) &&
           demo_disc::write_demo_field_effect(disc_root) && demo_disc::write_demo_ring_sheets(disc_root);
}

}  // namespace demo_field
