// The fuzz targets' first inputs: real-shaped files from the demo disc's writers and the tests'
// builders, each behind the bytes its target reads first (mode and parameters). Writes
// <folder>/<target>/seed-<n> for the targets of the game's disc files; scripts/fuzz.sh starts each
// target's corpus from them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/card_save_file.h"
#include "demo_field.h"
#include "demo_movie.h"
#include "demo_sound.h"
#include "demo_wmap.h"
#include "field/field_actor_resource_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

fs::path s_root;

void put_u16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void set_u32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

bool seed(const char* target, int n, const Bytes& prefix, const Bytes& file) {
    const fs::path folder = s_root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / ("seed-" + std::to_string(n)), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// An effect table: one effect list of a single sequence (a note and the end), then a bank.
Bytes effect_table(void) {
    Bytes list;
    put_u32(list, 0x4F4D455Au);  // "ZEMO"
    put_u32(list, 1);            // one entry
    put_u32(list, 0x10009);      // bank key
    put_u32(list, 0);
    put_u32(list, 0);  // entry 0 at byte 32
    put_u32(list, 0);
    put_u32(list, 0);
    put_u32(list, 0);
    put_u16(list, 0);       // first sequence right after the entry
    put_u16(list, 0xFFFF);  // no second
    for (const std::uint8_t b : {0xA2, 0x80, 0xA3, 0x04, 0x2A, 0xA0}) list.push_back(b);
    while (list.size() % 4) list.push_back(0xA0);
    Bytes table;
    put_u32(table, 2);   // n: one effect, then the end
    put_u32(table, 12);  // effect 0
    put_u32(table, static_cast<std::uint32_t>(12 + list.size()));
    table.insert(table.end(), list.begin(), list.end());
    const Bytes bank = demo_sound::instrument_bank(0x10009, 0x43100, 128);
    table.insert(table.end(), bank.begin(), bank.end());
    return table;
}

// An effect set file: the table count, each table's offset, then the tables.
Bytes effect_set(void) {
    const Bytes table = effect_table();
    Bytes set;
    put_u32(set, 1);
    put_u32(set, 8);
    set.insert(set.end(), table.begin(), table.end());
    return set;
}

// A land image pack: the offsets by land (land 0 and 3 have pictures), then the pictures, each
// followed 8,196 bytes on by an animation of one frame of one quad.
Bytes land_pack(void) {
    Bytes pack(4 * 37, 0xFF);
    for (const int land : {0, 3}) {
        set_u32(pack, 4 * land, static_cast<std::uint32_t>(pack.size()));
        Bytes picture(8196, 0x11);
        const Bytes animation = {4, 0, 8, 0, 1, 0, 0, 0, 0xF0, 0xF0, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        picture.insert(picture.end(), animation.begin(), animation.end());
        pack.insert(pack.end(), picture.begin(), picture.end());
    }
    return pack;
}

// An encyclopedia page: head, two sprites, twelve lines, the links and a small 4-bit TIM.
Bytes encyclopedia_page(void) {
    Bytes page(20, 0);
    const auto at = [&] { return static_cast<std::uint32_t>(page.size()); };
    set_u32(page, 0, 5);
    set_u32(page, 4, at());
    put_u16(page, 2);
    put_u16(page, 0);
    for (int s = 0; s < 2; ++s)
        for (const std::uint16_t w : {std::uint16_t(10 + 40 * s), std::uint16_t(20), std::uint16_t(0), std::uint16_t(0),
                                      std::uint16_t(16), std::uint16_t(16), std::uint16_t(1), std::uint16_t(0)})
            put_u16(page, w);
    set_u32(page, 8, at());
    const std::uint32_t text = at();
    page.resize(text + 24);
    for (int line = 0; line < 12; ++line) {
        const auto offset = static_cast<std::uint16_t>(at() - text);
        std::memcpy(page.data() + text + 2 * line, &offset, 2);
        const std::string words = "line" + std::to_string(line);
        page.insert(page.end(), words.begin(), words.end());
        page.push_back(0);
    }
    while (page.size() % 4) page.push_back(0);
    set_u32(page, 16, at());
    put_u16(page, 0);
    put_u16(page, 2);
    set_u32(page, 12, at());
    const Bytes tim = demo_wmap::plain_picture(896, 256, 8, 8, 0x7C00, 0);
    page.insert(page.end(), tim.begin(), tim.end());
    return page;
}

// The unlock names: word 1 the ability table, word 2 the technique table, each of u16 offsets from
// its own start to the names.
Bytes unlock_names(void) {
    Bytes file(12, 0);
    for (int word = 1; word <= 2; ++word) {
        const auto table = static_cast<std::uint32_t>(file.size());
        set_u32(file, 4 * static_cast<std::size_t>(word), table);
        file.resize(table + 4);
        for (int n = 0; n < 2; ++n) {
            const auto offset = static_cast<std::uint16_t>(file.size() - table);
            std::memcpy(file.data() + table + 2 * n, &offset, 2);
            const std::string name = (word == 1 ? "SKILL" : "ARTS") + std::to_string(n);
            file.insert(file.end(), name.begin(), name.end());
            file.push_back(0);
        }
    }
    return file;
}

// A scene's records section with a shop list (resource 10: the lists' offsets, then list 0 of a
// stackable item and an item record) and the item templates (resource 5: the count, then records).
Bytes shop_records(void) {
    Bytes r;
    put_u32(r, 8);
    put_u32(r, 0);
    put_u16(r, 10);
    put_u16(r, 0);
    put_u32(r, 8);  // list 0, from the resource's start
    put_u32(r, 2);
    put_u32(r, 3 | 50u << 9);
    put_u32(r, 0x100 | 20u << 9);
    set_u32(r, 4, static_cast<std::uint32_t>(r.size()));
    put_u16(r, 5);
    put_u16(r, 1);
    r.resize(r.size() + 64, 0x41);
    return r;
}

// A save of this game with its checksum and magic.
Bytes card_save(void) {
    Bytes save(sizeof(SaveFile), 0);
    const std::uint32_t head = SAVE_HEADER_WORD;
    std::memcpy(save.data(), &head, 4);
    const std::int32_t checksum = compute_save_checksum(save.data());
    std::memcpy(save.data() + offsetof(SaveFile, checksum), &checksum, 4);
    std::memcpy(save.data() + offsetof(SaveFile, magic), &SAVE_FILE_MAGIC, 4);
    return save;
}

// A short movie of one grey frame.
Bytes movie(void) {
    demo_movie::Clip clip;
    clip.frames = 1;
    clip.rgb.assign(320 * 240 * 3, 0x80);
    clip.pcm.assign(2940 * 2, 0);
    return demo_movie::str_movie(clip, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s seeds-folder\n", argv[0]);
        return 2;
    }
    s_root = argv[1];
    const demo_field::Room room = demo_field::first_room();
    const Bytes song = demo_sound::song_file(demo_sound::kFieldSongId);
    resource_fixture::Spec animation;
    animation.texture = true;
    animation.parts = 2;
    animation.curves = {{2, 0, 100, 0, 0, 0}};
    animation.segments = {0x7C10, 0x0410};
    animation.meshes = {resource_fixture::Mesh{1, {{0, 0, 4, 4}}}};
    animation.tracks = Bytes(16, 0);
    resource_fixture::Spec plain;
    bool ok = true;
    for (int mode = 0; mode < 4; ++mode) ok = ok && seed("zemo_song_fuzzer", mode, {std::uint8_t(mode), 0, 0, 0xFF}, song);
    ok = ok && seed("field_sound_effect_fuzzer", 0, {0, 128}, effect_set()) &&
         seed("field_sound_effect_fuzzer", 1, {1, 128}, effect_table()) &&
         seed("field_actor_resource_fuzzer", 0, {0, 1}, resource_fixture::build(animation)) &&
         seed("field_actor_resource_fuzzer", 1, {5, 0}, resource_fixture::build(plain)) &&
         seed("field_package_fuzzer", 0, {0, 0, 1}, demo_field::party_package(demo_field::hero_look())) &&
         seed("field_scene_fuzzer", 0, {}, room.scene_file()) && seed("field_map_fuzzer", 0, {}, room.map_file()) &&
         seed("field_map_build_fuzzer", 0, {0}, room.map_file()) &&
         seed("field_map_build_fuzzer", 1, {3}, room.map_file()) &&
         seed("wmap_image_fuzzer", 0, {0, 64}, demo_wmap::map_picture()) &&
         seed("wmap_image_fuzzer", 1, {3, 64}, land_pack()) &&
         seed("zukan_page_fuzzer", 0, {0, 0}, encyclopedia_page()) &&
         seed("card_save_fuzzer", 0, {1}, card_save()) && seed("movie_source_fuzzer", 0, {}, movie()) &&
         seed("field_results_fuzzer", 0, {3, 0, 0, 1, 0, 0, 0x80}, unlock_names()) &&
         seed("shop_list_fuzzer", 0, {0, 16, 1}, shop_records());
    // Each read of an effect's loader takes a piece: a 16-bit length, then the bytes.
    Bytes pieces;
    const Bytes picture = demo_wmap::plain_picture(320, 0, 16, 16, 0x03E0, 4);
    for (int read = 0; read < 13; ++read) {
        put_u16(pieces, static_cast<std::uint16_t>(picture.size()));
        pieces.insert(pieces.end(), picture.begin(), picture.end());
    }
    for (const std::uint8_t effect : {0, 6, 14})
        ok = ok && seed("wmap_effect_resource_fuzzer", effect, {effect}, pieces);
    if (!ok) std::fprintf(stderr, "fuzz seeds: could not write below %s\n", argv[1]);
    return ok ? 0 : 1;
}
