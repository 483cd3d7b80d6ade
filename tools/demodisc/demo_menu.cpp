#include "demo_menu.h"

#include "cd/cd_test_compressor.h"
#include "menu/menu_image.h"
#include "support/unit_image.h"

namespace demo_menu {

std::vector<std::uint8_t> menu_image(void) { return menu_test::menu_image().bytes; }

bool write_demo_menu(const std::filesystem::path& disc_root) {
    const std::filesystem::path path = disc_root / "BIN/MENU.BIN";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return test_write_file(path.string(), cd_test::compress(menu_image()));
}

}  // namespace demo_menu
