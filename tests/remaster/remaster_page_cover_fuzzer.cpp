// Reads any input as a disc encyclopedia page: its sprite list and picture are only ever read
// inside the file (the address sanitizer watches), and a usable page marks only the 12 x 320 cells.
#include <cstdlib>
#include <vector>

#include "remaster/encyclopedia_page_files.h"
#include "remaster/fuzz_seeds.h"
#include "remaster/remaster_page_text.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace remaster_test;
    write_seeds_if_empty(*argc, *argv,
                         {disc_page({{100, 20, 0, 0, 32, 20, 0}}, half_picture()),
                          disc_page({{300, 30, 0, 0, 16, 8, 0}}, tim(1, {}, 8, 8, std::vector<std::uint8_t>(128, 3)))});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so a read past the end is caught.
    std::vector<std::uint8_t> file(data, data + size);
    std::vector<std::uint8_t> cover(kPageRows * kPageWidth + 1, 0xA5);
    for (int height : {10, 12}) {
        cover[kPageRows * kPageWidth] = 0xA5;
        sov_remaster_page_cover(file.data(), file.size(), height, cover.data());
        if (cover[kPageRows * kPageWidth] != 0xA5) std::abort();
    }
    return 0;
}
