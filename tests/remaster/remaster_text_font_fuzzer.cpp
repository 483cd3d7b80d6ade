// Reads an arbitrary edition font (the address sanitizer watches an exact-size copy): every
// letter its code table names is asked for as a wide glyph, which must come out 1 to 16 pixels
// wide or be refused.
#include <cstdlib>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/revised_text_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// An arbitrary font can name a great many letters; the cap bounds the work spent on one input.
constexpr std::size_t kLettersMax = 64;

void check(bool ok) {
    // Aborting makes the fuzzer record the input, and unlike assert it stays in builds that define
    // NDEBUG.
    if (!ok) std::abort();
}

// The code point of a UTF-8 letter name of up to three bytes, or 0.
std::uint32_t code_point(const char* name) {
    const auto* b = reinterpret_cast<const unsigned char*>(name);
    if (b[0] < 0x80) return b[0];
    // Each following byte is tested for zero before use, left to right, so a name cut short ends
    // at its terminator. 山 is E5 B1 B1: 0x5000 | 0xC40 | 0x31 = 0x5C71. Continuation bits aren't
    // verified, so a malformed name simply asks for some other character.
    if ((b[0] & 0xE0) == 0xC0 && b[1]) return std::uint32_t((b[0] & 0x1F) << 6 | (b[1] & 0x3F));
    if ((b[0] & 0xF0) == 0xE0 && b[1] && b[2])
        return std::uint32_t((b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F));
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Bytes page(52 * 52);
    // Steps of 7 wrap at 256, which gives the seed page a wide spread of pixel values.
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = std::uint8_t(i * 7);
    write_seeds_if_empty(*argc, *argv,
                         {remaster_test::a8_font({{52, 52, page}}, {{"山", 0, 0, 52, 52, 0, 52},
                                                                     {"、", 10, 20, 20, 30, -5, 26},
                                                                     {"a", 0, 0, 4, 52, 3, 4}}),
                          remaster_test::a8_font({{52, 52, page}, {2, 2, {1}}}, {{"川", 0, 0, 2, 2, 0, 100, 1}})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static remaster_test::MemoryFiles files;
    files.files.clear();
    // The container is well formed, so the font under test is the only part that varies.
    files.files[remaster_test::container_path(SOV_REMASTER_TEXT_KOREAN)] = remaster_test::text_container();
    files.files[remaster_test::font_path("kr")] = Bytes(data, data + size);
    sov_remaster_set_found("/edition");
    sov_remaster_use_files_provider(&files.provider);
    // Glyphs and font data from the previous input would otherwise answer for this one, so the
    // reset comes before the language is opened.
    sov_remaster_text_reset();
    remaster_text_open(SOV_REMASTER_TEXT_KOREAN);

    SovPsb psb{};
    std::size_t code = 0;
    // The font is opened a second time, directly from the input, just to list the names in its
    // code table; the glyph calls below use the copy loaded through the provider.
    if (sov_psb_open(&psb, data, size) == 0) {
        if (sov_psb_member(&psb, psb.root, "code", &code) == 0) {
            const std::size_t count = sov_psb_members(&psb, code);
            for (std::size_t i = 0; i < count && i < kLettersMax; ++i) {
                const char* name = nullptr;
                std::size_t letter = 0;
                if (sov_psb_member_at(&psb, code, i, &name, &letter) != 0) continue;
                const int glyph = remaster_text_wide_code(code_point(name));
                // A refusal is a valid answer for a letter that is damaged or missing.
                if (glyph < 0) continue;
                // Wide codes cover 8,192 values, 4096 to 12287.
                check(glyph >= 4096 && glyph < 4096 + 8192);
                const int width = sov_native_text_glyph_width(glyph);
                check(width >= 1 && width <= 16 && sov_native_text_glyph(glyph) != nullptr);
            }
        }
        // Reached only when the open succeeded, with or without a code table.
        sov_psb_close(&psb);
    }
    sov_remaster_use_files_provider(nullptr);
    return 0;
}
