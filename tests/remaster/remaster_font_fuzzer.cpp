// Serves any input as every HD font and draws text lines and widths with it: letters, sheets and
// their rectangles come from the input, so nothing may be read outside its chunks (the address
// sanitizer watches exact-size copies).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/fuzz_input_file.h"
#include "remaster/fuzz_seeds.h"
#include "remaster/psb_writer.h"
#include "remaster/remaster.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

std::vector<std::uint8_t> seed() {
    using namespace psb_test;
    auto letter = [](int x, int w, int width, int b) {
        return object({{"id", integer(0)}, {"x", integer(x)}, {"y", integer(0)}, {"w", integer(w)},
                       {"h", integer(3)}, {"width", integer(width)}, {"b", integer(b)}});
    };
    return write(object({{"code", object({{"A", letter(0, 2, 9, 2)}, {"\xC3\xA9", letter(2, 2, 60, 40)}})},
                         {"source", list({object({{"type", string("A8")},
                                                  {"width", integer(4)},
                                                  {"pixel", chunk(std::vector<std::uint8_t>(12, 200))}})})}}))
        .bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    write_seeds_if_empty(*argc, *argv, {seed()});
    sov_remaster_set_found("/edition");
    sov_remaster_use_files_provider(&fuzz_input::kProvider);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::bytes().assign(data, data + size);
    sov_remaster_fonts_reset();
    for (const char* label : {"%FFFFFF000000|A", "%FFFFFF000000102030405060|A\x01" "1\xC3\xA9\x02" "40;A",
                              "%FFFFFF000000|\xC3\xA9\xC3\xA9\xC3\xA9"}) {
        SovPictureBuffer b;
        if (!sov_remaster_line_picture("system/font/font_us.psb.m", label, &b)) continue;
        if (b.h != 55 || b.w < 4 || b.w + 16 > kSovAtlasSize) std::abort();
        sov_picture_buffer_free(&b);
    }
    for (int c : {0x41, 0xE9, 0x3042}) (void)sov_remaster_font_width("system/font/font_de.psb.m", c);
    return 0;
}
