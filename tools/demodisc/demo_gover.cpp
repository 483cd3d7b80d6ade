#include "demodisc/demo_gover.h"

#include <cstring>

#include "cd/cd_test_compressor.h"
#include "demo_sound.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_files.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "support/unit_image.h"
#include "title/title_image.h"

extern const SovUnit sov_unit_gover;

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace op = zemo_fixture::op;

constexpr std::uint32_t k_gover_id = 10;
constexpr int k_picture_resource = 4092, k_song_resource = 23, k_effect_set_resource = 81;

// The effect bank's instruments: a sound-RAM place and articulation slots of their own, clear of
// the effect, song and world-map banks.
constexpr std::uint32_t k_bank_address = 0x14000, k_first_slot = 40, k_bank_key = 0x00060001;

// The room's battle event, a jump on the event argument. As the battle starts (0) the script waits
// until the battle is set up (the party's count, variable 0x4280, is no longer 0; it is this
// session's first battle) and then fells the hero's record (miscellaneous command 56 on record 0);
// once the battle is lost (1) it is ended and the passage to the game-over screen begins; 2 and 3
// return.
Bytes battle_event_script(void) {
    using demo_field::script::k_branch_if_false, demo_field::script::k_byte_operand, demo_field::script::k_end_battle,
        demo_field::script::k_event_argument, demo_field::script::k_jump_on_variable, demo_field::script::k_test_range,
        demo_field::script::k_two_byte_bounds, demo_field::script::k_wait_frames;
    constexpr std::uint8_t k_game_over = 0x88, k_return = 0x00;
    constexpr std::uint16_t k_party_count = 0x4280;
    constexpr std::uint8_t started_at = 11, branch_at = 20, lost_at = 28;
    constexpr auto back = static_cast<std::uint16_t>(started_at - branch_at);
    return {k_jump_on_variable, static_cast<std::uint8_t>(k_event_argument),
            static_cast<std::uint8_t>(k_event_argument >> 8), static_cast<std::uint8_t>(started_at - 3), 0,
            static_cast<std::uint8_t>(lost_at - 5), 0, 0, 0, 0, 0,
            // started: wait a frame; the party's count from 1 to 255, else again; then command 56
            // (byte operands) on record 0; return
            k_wait_frames, k_byte_operand, 1, k_test_range, k_two_byte_bounds,
            static_cast<std::uint8_t>(k_party_count), static_cast<std::uint8_t>(k_party_count >> 8), 1, 255,
            k_branch_if_false, static_cast<std::uint8_t>(back), static_cast<std::uint8_t>(back >> 8), 0x44, 0x00, 56, 0,
            k_return,
            // lost: end the battle, then game over with picture, song and effect set (byte operands)
            k_end_battle, k_game_over, 0x00, 0x00, k_demo_gover_picture, k_demo_gover_song, k_demo_gover_effects, 0,
            k_return};
}

// The picture: an 8-bit 320 x 224 TIM, a dusk ground with the words GAME OVER, its palette a
// ramp from night blue to ember red.
Bytes picture(void) {
    Canvas c(320, 224, 8);
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 320; ++x) c.put(x, y, 16 + (y * 180) / 224 + ((x / 8 + y / 8) % 2) * 4);
    const std::string words = "GAME OVER";
    c.text((320 - Canvas::text_width(words, 5)) / 2 + 3, 83, words, 1, 5);
    c.text((320 - Canvas::text_width(words, 5)) / 2, 80, words, 255, 5);
    std::vector<std::uint16_t> palette(256, 0);
    palette[1] = rgb15(1, 1, 2);
    for (int i = 2; i < 255; ++i)
        palette[static_cast<std::size_t>(i)] = rgb15(2 + i * 20 / 255, 2 + i * 4 / 255, 10 - i * 8 / 255);
    palette[255] = rgb15(31, 28, 20);
    return canvas_tim(c, opaque(palette), 256, 320, 0, 0, 480);
}

// The effect set: one table with one effect (a low falling note on the bank's first instrument),
// then its bank. The set's word 0 counts its tables, word 1 places the first; a table's word 0
// counts its offsets and its last offset is the table's size.
Bytes effect_set(void) {
    zemo_test::SfxProgram knell;
    knell.first = {op::kSetArticulation,
                   static_cast<std::uint8_t>(k_first_slot),
                   op::kSetOctave,
                   3,
                   op::kSetVolume,
                   0x7F,
                   op::kSetPitchSlide,
                   60,
                   0xF4,
                   static_cast<std::uint8_t>(0 * 11 + 9),
                   op::kEnd};
    const Bytes list = zemo_test::make_effect_list({knell}, static_cast<std::int32_t>(k_bank_key));
    Bytes table;
    title_test::put32(table, 2);
    title_test::put32(table, 12);
    title_test::put32(table, static_cast<std::uint32_t>(12 + list.size()));
    table.insert(table.end(), list.begin(), list.end());
    const Bytes bank = demo_sound::instrument_bank(k_bank_key, k_bank_address, k_first_slot);
    Bytes set;
    title_test::put32(set, 1);
    title_test::put32(set, 8);
    set.insert(set.end(), table.begin(), table.end());
    set.insert(set.end(), bank.begin(), bank.end());
    return set;
}

}  // namespace

void add_demo_cursed_battle(demo_field::Room& room) {
    room.resources.push_back(demo_battle_resource());
    room.battle_script = static_cast<int>(room.event_scripts.size());
    room.event_scripts.push_back(battle_event_script());
    demo_field::RoomActor monster =
        demo_monster_actor(k_demo_cursed_monster_at, k_demo_monster_template, rgb15(20, 4, 22));
    monster.width = 28;
    monster.height = 24;
    room.actors.push_back(monster);
    room.triggers.push_back({k_demo_cursed_region, k_demo_battle_group});
}

std::vector<std::uint8_t> demo_gover_image(void) {
    TestUnitImage image(sov_unit_gover);
    std::memcpy(image.bytes.data(), &k_gover_id, sizeof k_gover_id);
    return image.bytes;
}

bool write_demo_gover(const std::filesystem::path& disc_root) {
    return write_disc_file(disc_root, "BIN/GOVER.BIN", cd_test::compress(demo_gover_image())) &&
           write_disc_resource(disc_root, k_picture_resource + k_demo_gover_picture, picture()) &&
           write_disc_resource(disc_root, k_song_resource + k_demo_gover_song,
                               demo_sound::song_file(k_demo_gover_song_id)) &&
           write_disc_resource(disc_root, k_effect_set_resource + k_demo_gover_effects, effect_set());
}

}  // namespace demo_disc
