// Rewrites arbitrary scene files with a fixed edition container in an exact-size buffer of a
// random room (the address sanitizer watches the file, the buffer and the container): the new
// size must fit the room, and the strings section must still start where it did. The line each
// replacement prints stays out of the fuzzer's log.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_text_strings.h"
#include "remaster/revised_text_files.h"
#include "remaster/scene_strings_fixtures.h"
#include "support/fuzz_quiet.h"

namespace {

using remaster_test::Bytes;

void check(bool ok) {
    if (!ok) std::abort();
}

// The scene "test" with strings 0 to 3: plain, yes/no options, newlines, a long one.
remaster_test::MemoryFiles& edition() {
    static remaster_test::MemoryFiles* files = [] {
        auto* f = new remaster_test::MemoryFiles;
        f->files[remaster_test::container_path(1)] = remaster_test::text_container(
            {{"test",
              {{"0", "Hello"}, {"1", "Go on?◎No◎Yes"}, {"2", "\nA<color_3>b☆2【名前２】"}, {"3", std::string(300, 'x')}}}});
        return f;
    }();
    return *files;
}

Bytes seed(std::uint16_t extra, const Bytes& file) {
    Bytes input = {std::uint8_t(extra), std::uint8_t(extra >> 8)};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using remaster_test::game_string;
    using remaster_test::scene_file;
    using remaster_test::strings_section;
    write_seeds_if_empty(
        *argc, *argv,
        {seed(512, scene_file(strings_section({game_string("Hi"), game_string("Go?\x07Yes\x07No"),
                                               game_string("\x01\x01Hm"), game_string("x")}))),
         seed(0, scene_file(strings_section({game_string("a"), game_string("b"), game_string("c"), game_string("")}))),
         seed(64, scene_file(strings_section({game_string("\x12\x01\x02\x1F\x20"), game_string("\x10\x07"),
                                              game_string("z"), game_string("\x06")})))});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    sov_remaster_set_found("/edition");
    sov_remaster_use_files_provider(&edition().provider);
    sov_native_remaster_set_text(1);
    const std::size_t extra = (data[0] | data[1] << 8) % 4096;
    const std::size_t file_size = size - 2;
    std::vector<std::uint8_t> buffer(data + 2, data + size);
    buffer.resize(file_size + extra);
    Bytes before(buffer.begin(), buffer.begin() + long(file_size));
    int result = 0;
    fuzz::quietly([&] {
        result = sov_remaster_text_scene("ANA/MAPINFO/TEST.IMG", buffer.data(), int(file_size), buffer.size());
    });
    check(result >= 0 && std::size_t(result) <= buffer.size());
    // The strings section's own start never moves.
    if (file_size >= 12) check(std::memcmp(buffer.data() + 8, before.data() + 8, 4) == 0);
    sov_remaster_use_files_provider(nullptr);
    return 0;
}
