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
#include "demo_battle.h"
#include "demo_field.h"
#include "demo_movie.h"
#include "demo_sound.h"
#include "demo_wmap.h"
#include "demo_wmap_canvas.h"
#include "fuzz_image_seeds.h"
#include "fuzz_seeds_files.h"
#include "field/field_actor_resource_builder.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A 16-bit TIM of w x h pixels at VRAM (x, y) in `colour`, with a darker grid every `cell` pixels
// (0: none).
Bytes plain_picture(int x, int y, int w, int h, std::uint16_t colour, int cell) {
    demo_wmap::Canvas c(w, h, colour);
    const auto grid = static_cast<std::uint16_t>(colour >> 1 & 0x3DEF);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (cell > 0 && (row % cell == 0 || col % cell == 0)) c.set(col, row, grid);
    return demo_wmap::tim(16, x, y, c);
}

fs::path s_root;

void put_u16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void set_u32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

bool write_input(const char* target, const std::string& name, const Bytes& prefix, const Bytes& file) {
    const fs::path folder = s_root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

bool seed(const char* target, int n, const Bytes& prefix, const Bytes& file) {
    return write_input(target, "seed-" + std::to_string(n), prefix, file);
}

// A song of two channels on the fixture's opcodes: one plays through key map 0 (two key ranges),
// the other drum notes from the note table; with the instrument bank.
Bytes mapped_song(void) {
    namespace op = zemo_fixture::op;
    Bytes area(32, 0);
    const ZemoKeyMapEntry ranges[2] = {{128, 0, 47, 0x7F, 0, 1, 4, 0x40}, {129, 48, 127, 0x7F, 0, 1, 4, 0x40}};
    area.insert(area.end(), reinterpret_cast<const std::uint8_t*>(ranges), reinterpret_cast<const std::uint8_t*>(ranges + 2));
    std::vector<ZemoNoteArticulationSlot> drums(24, ZemoNoteArticulationSlot{128, 60, 0x7F, 0, 1, 4, 0x40, 0x40});
    const Bytes sequence = zemo_test::SongBuilder(7)
                               .channel(0, {op::kSelectKeyMap, 0, op::kSetOctave, 3, 0x2A, 0x50, op::kLoopStart, 0x16, 0x21,
                                            op::kLoopEnd, 2, op::kEnd})
                               .channel(1, {op::kEnableDrums, op::kSetOctave, 1, 0x00, 0x2C, 0x37, op::kDisableDrums, op::kEnd})
                               .key_map_area(area)
                               .note_table(drums)
                               .build();
    return demo_sound::sound_container(sequence, demo_sound::instrument_bank(0x10009, 0x43100, 128));
}

// An effect table: one effect list of a single sequence (a note and the end), then a bank.
Bytes effect_table(void) {
    namespace op = zemo_fixture::op;
    const Bytes list =
        zemo_test::make_effect_list({{{op::kSetArticulation, 0x80, op::kSetOctave, 0x04, 0x2A, op::kEnd}, {}, 0}}, 0x10009);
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
    const Bytes tim = plain_picture(896, 256, 8, 8, 0x7C00, 0);
    page.insert(page.end(), tim.begin(), tim.end());
    return page;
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

// The inputs of the faults the targets found, rebuilt from their shapes (finding-<what>): the
// regression folders keep them.
namespace finding {

// A song file whose sequence is `code` on channel 0 behind a bare head, with a bank of no samples.
Bytes song_of(const Bytes& code) {
    Bytes bank(64, 0);
    set_u32(bank, 0, 0x4F4D455Au);
    set_u32(bank, 16, 0x10000);
    return demo_sound::sound_container(zemo_test::SongBuilder(9).channel(0, code).build(), bank);
}

bool songs(void) {
    namespace op = zemo_fixture::op;
    // A section table read past a 20-byte song; byte code running off the song's end; a key
    // 255 octaves above its root.
    // (Six short notes without an end fill the sequence to its 4-byte size.)
    const Bytes short_song = demo_sound::sound_container(Bytes(20, 0x5A), Bytes(64, 0));
    const Bytes runs_off = song_of(Bytes(6, 0x0A));
    return write_input("zemo_song_fuzzer", "finding-section-table-past-the-song", {2, 0, 7, 0xFF}, short_song) &&
           write_input("zemo_song_fuzzer", "finding-byte-code-past-the-song", {0, 0, 0, 0xFF}, runs_off) &&
           write_input("zemo_song_fuzzer", "finding-octave-shift-past-31", {0, 0, 0, 0xFF},
                       song_of({op::kSetOctave, 0xFF, 0x2A, op::kEnd}));
}

// A streamed animation of two parts, one curve of one segment, with `patch` applied to its bytes.
template <class Patch>
Bytes animation(Patch patch, std::uint16_t flags = 0) {
    resource_fixture::Spec spec;
    spec.parts = 2;
    spec.curves = {{1, 0, 100, 0, 0, 0}};
    spec.segments = {0x7C10};
    spec.flags = flags;
    Bytes bytes = resource_fixture::build(spec);
    patch(bytes, resource_fixture::placement());
    return bytes;
}

bool animations(void) {
    using resource_fixture::Placement;
    const auto put = [](const char* name, const Bytes& bytes) {
        return write_input("field_actor_resource_fuzzer", std::string("finding-") + name, {3, 1}, bytes);
    };
    return put("curve-past-the-slots", animation([](Bytes& b, const Placement& at) { b[at.parts + 12] = 5; })) &&
           put("segments-past-the-slots", animation([](Bytes& b, const Placement& at) { b[at.curves] = 10; })) &&
           put("sibling-part-past-the-parts",
               animation([](Bytes& b, const Placement& at) { set_u32(b, at.parts + 40, 25u << 18); })) &&
           put("hit-test-part-past-the-parts", animation(
                                                   [](Bytes& b, const Placement& at) {
                                                       b[at.base + 20] = 2;
                                                       b[at.base + 21] = 9;
                                                   },
                                                   0x8000));
}

bool others(void) {
    // Sprite data of two bytes behind a whole picture.
    Bytes package = demo_field::party_package(demo_field::hero_look());
    std::uint32_t first = 0, last = 0;
    std::memcpy(&first, package.data(), 4);
    std::memcpy(&last, package.data() + first - 4, 4);
    package.resize(last + 2);
    // A save whose name ends in a code that takes the terminator as its operand.
    Bytes save = card_save();
    save[offsetof(SaveFile, saved_game) + offsetof(SavedGameLayout, summary_name) + 20] = 0x0B;
    // A picture 32,768 halfwords wide (a negative RECT width), in a TIM file and in the archive.
    Bytes wide(8 + 12, 0);
    set_u32(wide, 0, 0x10);
    set_u32(wide, 8, 12 + 65536);
    set_u32(wide, 16, 0x00018000);
    wide.resize(wide.size() + 65536, 0x22);
    Bytes archive(20, 0);
    set_u32(archive, 4, 20);
    archive.insert(archive.end(), wide.begin(), wide.end());
    return write_input("field_package_fuzzer", "finding-sprite-data-shorter-than-its-head", {0, 0, 1}, package) &&
           write_input("card_save_fuzzer", "finding-name-ending-in-a-code", {1}, save) &&
           write_input("wmap_image_fuzzer", "finding-picture-wider-than-vram", {0, 1}, wide) &&
           write_input("zukan_page_fuzzer", "finding-archive-picture-wider-than-vram", {1, 0}, archive) &&
           write_input("field_map_build_fuzzer", "finding-map-breaking-the-format", {0}, Bytes(64, 0));
}

}  // namespace finding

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
    const Bytes mapped = mapped_song();
    for (int mode = 0; mode < 4; ++mode)
        ok = ok && seed("zemo_song_fuzzer", mode, {std::uint8_t(mode), 0, 0, 0xFF}, song) &&
             seed("zemo_song_fuzzer", 4 + mode, {std::uint8_t(mode), 0, 0, 0xFF}, mapped);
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
         seed("field_results_fuzzer", 0, {3, 0, 0, 1, 0, 0, 0x80}, demo_disc::unlock_names()) &&
         seed("shop_list_fuzzer", 0, {0, 16, 1}, shop_records());
    // Each read of an effect's loader takes a piece: a 16-bit length, then the bytes.
    Bytes pieces;
    const Bytes picture = plain_picture(320, 0, 16, 16, 0x03E0, 4);
    for (int read = 0; read < 13; ++read) {
        put_u16(pieces, static_cast<std::uint16_t>(picture.size()));
        pieces.insert(pieces.end(), picture.begin(), picture.end());
    }
    for (const std::uint8_t effect : {0, 6, 14})
        ok = ok && seed("wmap_effect_resource_fuzzer", effect, {effect}, pieces);
    ok = ok && fuzz_seeds::write_file_seeds(seed, card_save());
    ok = ok && finding::songs() && finding::animations() && finding::others();
    ok = fuzz_seeds::write_image_seeds(argv[1]) && ok;
    if (!ok) std::fprintf(stderr, "fuzz seeds: could not write below %s\n", argv[1]);
    return ok ? 0 : 1;
}
