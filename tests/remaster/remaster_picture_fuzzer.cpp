// Serves any input as an edition picture file and decodes it under every label form: whole items,
// tiles, cuts with and without shrinking, and box text. Buffers must hold exactly their stated size
// (the address sanitizer watches), with every byte outside the picture left transparent.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "remaster/fuzz_input_file.h"
#include "remaster/fuzz_seeds.h"
#include "remaster/psb_writer.h"
#include "remaster/remaster.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_ui_internal.h"

namespace {

// Aborts where assert would vanish in a build with NDEBUG; the fuzzer reports an abort as a crash
// and keeps the input.
void check(bool ok) {
    if (!ok) std::abort();
}

// The buffer holds the picture with 8 pixels added on each side. A 4 x 4 picture is stored as 20 x
// 20, so 384 of the 400 pixels are checked. The border includes the last pixel, so a buffer
// shorter than its stated size is caught here too.
void check_border(const SovPictureBuffer& b) {
    const int stride = b.w + 16;
    for (int y = 0; y < b.h + 16; ++y) {
        for (int x = 0; x < stride; ++x) {
            if (x >= 8 && x < b.w + 8 && y >= 8 && y < b.h + 8) continue;
            check(std::memcmp(b.pixels + (std::size_t(y) * stride + x) * 4, "\0\0\0\0", 4) == 0);
        }
    }
}

std::vector<std::uint8_t> seed(int w, int h) {
    using namespace psb_test;
    std::vector<std::uint8_t> pixels(std::size_t(w * h * 4), 0x80);
    // The tile starts at column 1 and the item below is w + 1 wide, so column 0 has no tile over
    // it and the seed exercises a tile that doesn't fill its item.
    const Value tile = object({{"left", integer(1)},
                               {"top", integer(0)},
                               {"width", integer(w)},
                               {"height", integer(h)},
                               {"image", object({{"type", string("RGBA8")},
                                                 {"width", integer(w)},
                                                 {"height", integer(h)},
                                                 {"pixel", chunk(pixels)}})}});
    // One file carries both an image list and a glyph for "1" with its A8 source, so that the
    // labels for items, cuts and box text all have something to decode.
    return write(object({{"imageList", list({object({{"label", string("a")},
                                                     {"width", integer(w + 1)},
                                                     {"height", integer(h)},
                                                     {"texture", list({tile})}})})},
                         {"code", object({{"1", object({{"x", integer(0)}, {"w", integer(2)}, {"h", integer(2)}})}})},
                         {"source", list({object({{"type", string("A8")}, {"width", integer(2)},
                                                  {"pixel", chunk({1, 2, 3, 4})}})})}}))
        .bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    write_seeds_if_empty(*argc, *argv, {seed(4, 4), seed(16, 3)});
    sov_remaster_set_found("/edition");
    // Every file the code asks for is answered with the current input, so the folder and the file
    // name used here don't matter.
    sov_remaster_use_files_provider(&fuzz_input::kProvider);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::bytes().assign(data, data + size);
    // Without this the file parsed for the previous input could be used again, and a crash would
    // not repeat from its own input.
    sov_remaster_picture_file_reset();
    // The part after @ is a cut as x, y, width and height, and a slash adds the shrink.
    // "@0,0,2,2/3" shrinks 2 pixels by 3, less than one, so a load that succeeds must still report
    // at least 1 x 1.
    for (const char* label : {"", "a", "a@0,0,4,4", "a@1,1,3,2/2", "@0,0,2,2/3", "1|8|8|4", "11|30|10|9"}) {
        SovPictureBuffer b;
        // Refusing a label is a valid result for broken input; only a successful load is checked
        // and freed.
        if (!sov_remaster_load_picture("picture.psb.m", label, &b)) continue;
        // The size limit applies with the border added, since the whole buffer has to fit in the
        // atlas.
        check(b.w >= 1 && b.h >= 1 && b.w + 16 <= kSovAtlasSize && b.h + 16 <= kSovAtlasSize);
        check_border(b);
        sov_picture_buffer_free(&b);
    }
    return 0;
}
