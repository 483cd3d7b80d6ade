// Delivers an arbitrary disc map to the field's map area with an arbitrary map pack and picture
// set: the hook may only write inside its room and must answer a size that fits it; then the
// pages are uploaded and tiles remembered and rewritten from descriptors across the new map.
// Input: room (3 bytes), pack length (4), pack, picture-set length (4), picture set, disc map.
// What the rooms print about the edition's files stays out of the fuzzer's log.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "remaster/fuzz_seeds.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_rooms_fixtures.h"
#include "support/fuzz_quiet.h"

namespace {

using namespace rooms_test;

// Upper bound for room and guard together. The room is taken modulo kArea - kGuard, so it is at
// most 0x1FEFFF and its last guard byte lies at 0x1FFFFE.
constexpr std::size_t kArea = 0x200000;
constexpr std::size_t kGuard = 4096;
// Not zero, so that zero padding written past the room also shows as a changed guard byte.
constexpr std::uint8_t kCanary = 0xC5;

// The file name in lower case without its extension, mhm_os00, is the stem of the two paths put
// into s_files for each input.
const SovNativeCdResourcePath kTable[] = {{700, "MAP/MAP0/MHM_OS00.PRS", 0}};

// Aborts rather than asserts, so the check also holds in builds with NDEBUG, and libFuzzer records
// the input as a crash.
void check(bool ok) {
    if (!ok) std::abort();
}

int no_create(void*, int, int, int, int) { return 0; }
int no_upload(void*, int, int, int, int, int, int, const void*) { return 0; }
void no_release(void*, int) {}
int no_quad(void*, const std::int16_t*, const std::uint16_t*, std::uint32_t, int, std::uint16_t, std::uint16_t) {
    return 0;
}
const SovHdRendererProvider kRenderer = {no_create, no_upload, no_release, no_release, no_quad, nullptr};

// Static because s_provider keeps its address; each input clears and refills it.
std::map<std::string, Bytes> s_files;
SovRemasterFilesProvider s_provider{ui_test::memory_read, ui_test::memory_exists, ui_test::memory_is_folder,
                                    &s_files};

void append32(Bytes& b, std::size_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// Builds the layout that the fuzz entry takes apart. Room 0x1000 becomes the bytes 00 10 00, and
// lengths are little-endian too. The disc map comes last without a length, because it is whatever
// remains.
Bytes seed(std::size_t room, const Bytes& pack, const Bytes& images, const Bytes& map) {
    Bytes input = {std::uint8_t(room), std::uint8_t(room >> 8), std::uint8_t(room >> 16)};
    append32(input, pack.size());
    input.insert(input.end(), pack.begin(), pack.end());
    append32(input, images.size());
    input.insert(input.end(), images.begin(), images.end());
    input.insert(input.end(), map.begin(), map.end());
    return input;
}

// Reads one length-prefixed piece and moves `data` and `size` past it. The length is compared with
// what is left before anything is copied: a length of 5 with 3 bytes remaining fails. After a
// failure the caller must give the input up, since the length may already be consumed.
bool take(const std::uint8_t*& data, std::size_t& size, Bytes& out) {
    if (size < 4) return false;
    std::size_t n = 0;
    std::memcpy(&n, data, 4);
    n &= 0xFFFFFFFF;
    data += 4, size -= 4;
    if (n > size) return false;
    out.assign(data, data + n);
    data += n, size -= n;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Pack pack;
    pack.mpd = map_bytes({size_word(400, 0), size_word(600, 0)}, "SKmapDat", 0x200);
    pack.labels = {"p0"};
    pack.offsets = {psb_test::list({psb_test::integer(-10)}), psb_test::ints({10})};
    const Bytes disc = map_bytes({size_word(320, 240), size_word(512, 256)}, "DISC", 0x300);
    const Bytes small = images_file({{"p0", Bytes(64, 7)}});
    write_seeds_if_empty(*argc, *argv,
                         {seed(0x1000, pack_file(pack), images_file({{"p0", page(0x80FF00FF)}}), disc),
                          seed(0x1000, pack_file(pack), small, disc), seed(0x1FF, pack_file(pack), small, disc)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // The remainder keeps every three-byte value usable. The low bit of the first byte serves
    // twice, as part of the room and as the choice of recolouring.
    const std::size_t room = (data[0] | data[1] << 8 | std::size_t(data[2]) << 16) % (kArea - kGuard);
    const bool recolour = data[0] & 1;
    data += 3, size -= 3;
    Bytes pack, images;
    // The disc map is copied into the room before the hook runs, so one larger than the room would
    // overwrite the place of the guard.
    if (!take(data, size, pack) || !take(data, size, images) || size > room) return 0;
    s_files.clear();
    s_files["/edition/hdmap/mhm_os00_pack.psb.m"] = pack;
    s_files["/edition/hdmapimg/mhm_os00_pack.psb.m"] = images;

    sov_remaster_set_found("/edition");
    sov_remaster_use_files_provider(&s_provider);
    sov_hd_use_renderer_provider(&kRenderer);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_ALL, 1);
    sov_native_remaster_set_hd_backgrounds(1);
    sov_native_cd_use_resource_table(kTable, 1);

    std::uint8_t* map = sov_rooms::map_memory();
    std::memcpy(map, data, size);
    std::memset(map + room, kCanary, kGuard);
    std::int32_t result = 0;
    fuzz::quietly([&] { result = sov_remaster_replace_map(700, map, std::int32_t(size), room); });
    // The sign is tested first, as a negative result would turn into a huge size in the cast.
    check(result >= 0 && std::size_t(result) <= room);
    for (std::size_t i = 0; i < kGuard; ++i) check(map[room + i] == kCanary);

    fuzz::quietly([&] {
        // Tiles from descriptors across the map and a little past it; a record of every fourth.
        static std::uint32_t records[512];
        // Steps of 7 give odd as well as even addresses, and the last, 3577, lies beyond the end
        // of a small map.
        for (std::size_t i = 0; i < 512; ++i) {
            sov_remaster_tile_record(map + i * 7, &records[i]);
            if (i % 4 == 0) sov_remaster_tile_copied(&records[(i + 1) % 512], &records[i]);
            // The shift keeps only the low 8 bits of 0x20 + i, so over 512 rounds the top byte
            // takes each of its 256 values twice.
            std::uint32_t prim[9] = {std::uint32_t(0x20 + i) << 24, 0, 0};
            sov_remaster_tile(prim, &records[i]);
        }
        int left = 0, right = 0;
        for (int w = 0; w < 4; ++w) {
            sov_remaster_layer_shift(w * 3, 100, 320, 240);
            sov_remaster_room_extent(320 + w, 240, &left, &right);
        }
        static const std::uint16_t ramp[32] = {1, 2, 3, 0x7FFF};
        sov_remaster_map_ready(recolour ? ramp : nullptr);
    });

    sov_native_cd_use_resource_table(nullptr, 0);
    sov_hd_use_renderer_provider(nullptr);
    sov_remaster_use_files_provider(nullptr);
    return 0;
}
