/*
 * Writes the party files, then the shop, golem and gosub images, each compressed on the way, and
 * the zukan files last.
 */
#include "demodisc/demo_screens.h"

#include "cd/cd_test_compressor.h"
#include "demodisc/demo_files.h"
#include "demodisc/demo_golem.h"
#include "demodisc/demo_gosub.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_shop.h"
#include "demodisc/demo_zukan.h"

namespace demo_disc {

// The && chain stops at the first failed write: later files are then not attempted, while those
// already written stay.
bool write_demo_screens(const std::filesystem::path& disc_root) {
    // Program images are streamed, and stored compressed.
    return write_demo_party(disc_root) && write_disc_file(disc_root, "BIN/SHOP.BIN", cd_test::compress(demo_shop_image())) &&
           write_disc_file(disc_root, "BIN/GOLEM.BIN", cd_test::compress(demo_golem_image())) &&
           write_disc_file(disc_root, "BIN/GOSUB.BIN", cd_test::compress(demo_gosub_image())) && write_demo_zukan(disc_root);
}

}  // namespace demo_disc
