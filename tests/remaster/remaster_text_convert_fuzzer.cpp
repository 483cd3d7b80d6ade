// Converts arbitrary bytes as edition markup in every language, into an exact-size buffer of a
// random room (the address sanitizer watches both the text and the buffer): the result must fit,
// and a successful text must end as the game's typesetter expects.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "main/main_globals.h"
#include "remaster/fuzz_seeds.h"
#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/revised_text_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void check(bool ok) {
    if (!ok) std::abort();
}

// Every language's container and the four edition fonts, each with a few letters.
remaster_test::MemoryFiles& edition() {
    static remaster_test::MemoryFiles* files = [] {
        auto* f = new remaster_test::MemoryFiles;
        for (int language = 1; language <= 8; ++language)
            f->files[remaster_test::container_path(language)] = remaster_test::text_container();
        std::vector<remaster_test::FontLetter> letters;
        for (const char* key : {"ボ", "タ", "ン", "は", "い", "え", "×", "山", "한", "、", "ａ"})
            letters.push_back({key, 0, 0, 4, 4, -2, 30});
        const Bytes font = remaster_test::a8_font({{4, 4, Bytes(16, 200)}}, letters);
        for (const char* name : {"jp", "kr", "cn", "tw"}) f->files[remaster_test::font_path(name)] = font;
        return f;
    }();
    return *files;
}

Bytes seed(std::uint8_t language, std::uint16_t room, const char* markup) {
    Bytes input = {language, std::uint8_t(room), std::uint8_t(room >> 8)};
    input.insert(input.end(), markup, markup + std::strlen(markup));
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    write_seeds_if_empty(*argc, *argv,
                         {seed(1, 64, "[ps4]A\n[pc]B<color_3>é☆2【名前２】<MFN_he/she>◆"),
                          seed(5, 40, "はい×\n\n▽<btn_menu>ボタン<SP1_a/b>【数字】"),
                          seed(0x26, 8, "<SPACE_Z_4><SPACE_H_3>~◎한、ａ▼rest")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    sov_remaster_set_found("/edition");
    sov_remaster_use_files_provider(&edition().provider);
    sov_remaster_text_reset();
    g_saved_game.layout.words[127] = data[0] >> 7;
    const int language = (data[0] & 0x7F) % 9;
    const int room = (data[1] | (data[2] << 8)) % 640;
    remaster_text_open(language);

    std::vector<char> text(data + 3, data + size);
    text.push_back(0);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(room));
    const int n = remaster_text_convert(text.data(), out.data(), room);
    check(n == -1 || (n >= 1 && n <= room));
    if (n > 0) {
        check(out[std::size_t(n) - 1] == 0x00 || out[std::size_t(n) - 1] == 0x06);
        check(out[std::size_t(n) - 1] == 0x00 || n < room);
    }
    sov_remaster_use_files_provider(nullptr);
    return 0;
}
