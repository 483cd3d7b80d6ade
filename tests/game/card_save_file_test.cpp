// The save file: built byte for byte against bytes computed here from a fixture game, finished and
// stored through the real card folders, and checked by the game's and the launcher's rules.
#include "common/card_save_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "card/card_host.h"
#include "core/frame_wait.h"
#include "core/game_random.h"
#include "game/card_kit_fixtures.h"
#include "main/main_globals.h"
#include "saves/memory_card.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets in the file: the title's 64 bytes start at 4, the 288 icon bytes at 96, and the saved
// game at 384, straight after the icon.
constexpr std::size_t k_title = 4;
constexpr std::size_t k_game = 384;

// Ten icon sets of a palette and two frames, each filled with its own bytes.
struct IconTable {
    Bytes bytes = Bytes(40 + 10 * 288);
    IconTable() {
        for (int k = 0; k < 10; ++k) {
            const std::int32_t offset = 40 + k * 288 + 4;
            // The stored offset points 4 bytes past the start of its set: set 1 starts at 328 and
            // its entry holds 332. The tests expect the copy to begin at the set's start, as set()
            // returns it.
            std::memcpy(bytes.data() + 4 * k, &offset, 4);
            for (int i = 0; i < 288; ++i)
                bytes[static_cast<std::size_t>(40 + k * 288 + i)] = static_cast<std::uint8_t>(k * 31 + i);
        }
    }
    const std::uint8_t* set(int k) const { return bytes.data() + 40 + k * 288; }
};

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 24; ++i) title_template[i] = static_cast<std::uint8_t>(0x90 + i);
        title_template[22] = 0;
        // No byte here is zero, and none of the first 18 equals its counterpart in title_template,
        // so it is clear which template a title came from.
        for (int i = 0; i < 28; ++i) bad_template[i] = static_cast<std::uint8_t>(0xC0 + i);
        // The sources point into the fixture's own arrays, so a test that edits icons.bytes
        // changes what the next build reads.
        sources = {title_template, bad_template, icons.bytes.data(), icons.bytes.size(), charts.charts()};

        SavedGameLayout& g = game->layout;
        // bytes and layout are two views of the same storage. The pattern goes in first, so a byte
        // copied from the wrong place shows up, and the fields set below overwrite parts of it.
        for (std::size_t i = 0; i < 12904; ++i) game->bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
        std::memset(g.characters[0].name, 0, sizeof g.characters[0].name);
        std::memcpy(g.characters[0].name, "HERO", 4);
        // At 60 frames a second an hour is 216000 frames and a minute 3600, so this is 3:05. The
        // 17 extra frames must not show in the title.
        g.play_time = 3 * 216000 + 5 * 3600 + 17;
        g.options.game_cleared = 1;
        g.control.artifact_count = 25;
        g.spawn.id = 1234;
        g.characters[0].info.kind.type = 0;
        g.characters[1].name[0] = 'P';
        g.characters[1].info.kind.type = FIELD_CHARACTER_PET;
        g.characters[1].info.actions.variant = 5;
        g.characters[2].name[0] = 'G';
        g.characters[2].info.kind.type = FIELD_CHARACTER_GOLEM;
        g.characters[2].info.actions.variant = 2;
        g.joined_golem = 1;
        // Wider than a byte on purpose: the summary takes just the low byte, 0xC3.
        g.golem_records[1].palette = 0x1C3;
        g.characters[0].progress.level = 12;
        reinterpret_cast<std::uint8_t*>(&g.characters[0].equipment[0])[36] = 77;
        // With all names cleared, the two set below give a count of 2. They sit in slots 1 and 3,
        // so a count that stopped at the first empty slot would give 0.
        for (FieldItemRecord& item : g.pending_items) item.name[0] = 0;
        g.pending_items[1].name[0] = 'X';
        g.pending_items[3].name[0] = 'Y';
        g_playtime_vsync_origin = static_cast<std::uint32_t>(sov_time_frames());
    }

    /// Builds with fixed random numbers; returns the two the builder drew.
    std::pair<std::uint32_t, std::uint32_t> Build(Bytes& file, std::int32_t number) {
        sov_native_srand(0x5EED);
        const auto r1 = static_cast<std::uint32_t>(sov_native_rand());
        const auto r2 = static_cast<std::uint32_t>(sov_native_rand());
        // Seeding a second time rewinds the generator, so the builder draws the same two numbers
        // just read.
        sov_native_srand(0x5EED);
        card_build_save_file(file.data(), *game, number, sources);
        return {r1, r2};
    }
    /// The title text from byte 18 on.
    static Bytes TitleTail(const Bytes& file) {
        Bytes out;
        // The loop has no other bound than a zero byte, so the file must hold one after byte 22.
        for (std::size_t i = k_title + 18; file[i] != 0; ++i) out.push_back(file[i]);
        return out;
    }
    Bytes NameCodes() const {
        Bytes out;
        for (char c : std::string("HERO")) {
            const auto a = static_cast<std::uint8_t>(c);
            // A chart row is 33 bytes: sixteen two-byte codes and one byte more. 'H' (0x48) is in
            // row 2, column 8, so its code is at 33 * 2 + 2 * 8 = 82.
            const auto code = charts.at(33 * ((a - 0x20u) / 16u) + 2u * (a % 16u));
            out.insert(out.end(), code.begin(), code.end());
        }
        return out;
    }

    std::uint8_t title_template[24];
    std::uint8_t bad_template[28];
    IconTable icons;
    SyntheticCharts charts;
    SaveFileSources sources{};
    std::unique_ptr<SavedGame> game = std::make_unique<SavedGame>();
};

// Works out the checksum apart from the game's code: the sum of the first 13280 bytes, doubled,
// plus a constant. The sum is far too small to overflow 32 bits.
std::uint32_t sum_checksum(const Bytes& f) {
    std::uint32_t s = 0;
    for (std::size_t i = 0; i < 13280; ++i) s += f[i];
    return 2 * s + 0x414E410;
}

// The expected file is put together in the builder's order, because later steps depend on earlier
// ones: the summary is refreshed in the running game, the game is copied, the copy alone is
// patched, the checksum is taken, and the title is spoiled last.
TEST_F(SaveFileTest, BuildsTheSaveByteForByte) {
    const Bytes original_game(game->bytes, game->bytes + 12904);
    // Both buffers start as 0xAB, so the final comparison also proves that the builder leaves the
    // bytes from 13288 on alone.
    Bytes file(16384, 0xAB);
    const auto [r1, r2] = Build(file, 4);

    Bytes want(16384, 0xAB);
    const std::uint32_t header_word = 0x02124353;
    std::memcpy(want.data(), &header_word, 4);
    std::fill(want.begin() + 4, want.begin() + 512, 0);
    // 25 artifacts select icon set 25 * 9 / 26 = 8.
    std::memcpy(want.data() + 96, icons.set(25 * 9 / 26), 288);
    std::memcpy(want.data() + k_title, title_template, 23);
    // A cleared game has this two-byte character in place of bytes 8 and 9 of the template.
    want[k_title + 8] = 0x81;
    want[k_title + 9] = 0xF4;
    Bytes tail = {0x82, 0x53, 0x81, 0x7C, 0x82, 0x52, 0x81, 0x46, 0x82, 0x4F, 0x82, 0x54};  // ４－３：０５
    const Bytes name = NameCodes();
    tail.insert(tail.end(), name.begin(), name.end());
    tail.push_back(0);
    std::memcpy(want.data() + k_title + 18, tail.data(), tail.size());

    // The running game's summary, refreshed before the copy.
    Bytes g = original_game;
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(g.data() + at, &v, 4); };
    std::uint32_t spawn;
    std::memcpy(&spawn, g.data() + 24, 4);
    // The low 25 bits stay as they were and the top 7 take the hero's type.
    put32(24, (spawn & 0x1FFFFFF) | 0u << 25);  // the hero's type 0
    std::uint32_t location;
    std::memcpy(&location, g.data() + 32, 4);
    // Three fields share this word: 18 bits that are kept, then 7 bits for the pet (5 + 2 = 7) and
    // 7 for the golem (2 + 79 = 81).
    put32(32, (location & 0x3FFFF) | (5u + 2) << 18 | (2u + 79) << 25);
    g[31] = 0xC3;
    // The summary opens with 21 bytes of the hero's name, followed by level, an equipment byte and
    // the number of pending items.
    std::memcpy(g.data(), original_game.data() + 1520, 21);
    g[21] = 12;
    g[22] = 77;
    g[23] = 2;
    EXPECT_EQ(Bytes(game->bytes, game->bytes + 12904), g) << "the running game after the build";
    EXPECT_EQ(game->layout.spawn.id, 1234u) << "the running game keeps its spawn";

    std::memcpy(want.data() + k_game, g.data(), 12904);
    std::memcpy(&spawn, want.data() + k_game + 24, 4);
    // The new spawn number 6 goes into the file's copy alone. The top 7 bits, the hero's type,
    // have to survive.
    spawn = (spawn & ~0x1FFFFFFu) | 6;
    std::memcpy(want.data() + k_game + 24, &spawn, 4);
    // The cast keeps 16 bits, so of r2 just the lowest bit counts: r1 = 0x1234 and r2 = 3 give
    // 0x9234.
    const auto save_id = static_cast<std::uint16_t>(r1 | r2 << 15);
    std::memcpy(want.data() + k_game + 214, &save_id, 2);
    const std::uint32_t checksum = sum_checksum(want), magic = 0x00414E41;
    std::memcpy(want.data() + 13280, &checksum, 4);
    std::memcpy(want.data() + 13284, &magic, 4);
    // Comes after the checksum, which was summed over the proper title. The file therefore fails
    // validation until restore_save_title puts those 18 bytes back.
    std::memcpy(want.data() + k_title, bad_template, 18);

    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(file[i], want[i]) << "byte " << i;
    EXPECT_EQ(validate_save_file(file.data()), 0) << "an unfinished save";
}

TEST_F(SaveFileTest, TheFinishedSaveValidatesInTheCardFolders) {
    Bytes file(16384, 0);
    Build(file, 1);
    // The restored title must equal the one the checksum was summed over, cleared mark included,
    // or the file stays invalid.
    restore_save_title(file.data(), title_template, true);
    EXPECT_EQ(file[k_title + 8], 0x81);
    EXPECT_EQ(file[k_title + 9], 0xF4);
    EXPECT_EQ(validate_save_file(file.data()), 1);

    const std::filesystem::path root = fresh_test_folder("sov-card-kit-save");
    std::filesystem::create_directories(root / "slot0");
    sov_native_card_reset_state();
    ASSERT_EQ(sov_native_card_set_root(root.c_str()), 0);
    const int handle = sov_native_card_open_libapi("bu00:BASLUS-047291-1", 0x20200);
    ASSERT_GE(handle, 1);
    ASSERT_EQ(sov_native_card_write_libapi(handle, file.data(), 16384), 16384);
    sov_native_card_close_libapi(handle);
    Bytes stored(16384);
    ASSERT_EQ(sov_native_card_peek("bu00:BASLUS-047291-1", stored.data(), 16384), 16384);
    EXPECT_EQ(validate_save_file(stored.data()), 1);
    // The game's check and the launcher's are separate functions, and both must accept the bytes
    // read back from the folder.
    EXPECT_EQ(sov::launcher::SovSave::validate(stored), sov::launcher::SovSave::Status::Valid);
    sov_native_card_reset_state();
    std::filesystem::remove_all(root);

    // A game that is not cleared, or a save screen mode that does not mark it, keeps the template.
    restore_save_title(file.data(), title_template, false);
    EXPECT_EQ(file[k_title + 8], title_template[8]);
    EXPECT_EQ(validate_save_file(file.data()), 0);
}

TEST_F(SaveFileTest, PlayTimeNumbersAndIconSets) {
    const struct {
        std::int32_t frames;
        std::int32_t number;
        Bytes tail;  // number, dash, hours, colon, minutes
    } cases[] = {
        {0, 1, {0x82, 0x50, 0x81, 0x7C, 0x82, 0x4F, 0x81, 0x46, 0x82, 0x4F, 0x82, 0x4F}},
        {215999, 7, {0x82, 0x56, 0x81, 0x7C, 0x82, 0x4F, 0x81, 0x46, 0x82, 0x54, 0x82, 0x58}},
        {216000, 12, {0x82, 0x50, 0x82, 0x51, 0x81, 0x7C, 0x82, 0x50, 0x81, 0x46, 0x82, 0x4F, 0x82, 0x4F}},
        {60, 1000000, {0x82, 0x6C, 0x82, 0x60, 0x82, 0x77, 0x81, 0x7C, 0x82, 0x4F, 0x81, 0x46, 0x82, 0x4F, 0x82, 0x4F}},
    };
    for (const auto& c : cases) {
        // Hours and minutes are rounded down: 215999 frames is one short of an hour and reads
        // 0:59, and 60 frames still reads 0:00.
        game->layout.play_time = c.frames;
        Bytes file(16384);
        Build(file, c.number);
        Bytes want = c.tail;
        const Bytes name = NameCodes();
        want.insert(want.end(), name.begin(), name.end());
        EXPECT_EQ(TitleTail(file), want) << c.frames;
    }
    // The set is artifacts * 9 / 26 with a ceiling of 9: 26 gives exactly 9, and 255 would give 88
    // without the limit.
    for (const auto& [artifacts, set] : std::vector<std::pair<int, int>>{{0, 0}, {25, 8}, {26, 9}, {255, 9}}) {
        game->layout.control.artifact_count = static_cast<std::uint8_t>(artifacts);
        Bytes file(16384);
        Build(file, 1);
        EXPECT_EQ(std::memcmp(file.data() + 96, icons.set(set), 288), 0) << artifacts;
    }
    // An offset pointing outside the table leaves the icon blank.
    const std::int32_t bad = 1 << 20;
    // Entry 9 is the one that matters, because the loop above leaves the artifact count at 255.
    // The table is 2920 bytes long, far short of this offset.
    std::memcpy(icons.bytes.data() + 4 * 9, &bad, 4);
    // The 0xFF fill shows that the blank icon is written as zeros and not merely skipped.
    Bytes file(16384, 0xFF);
    Build(file, 1);
    for (std::size_t i = 96; i < 384; ++i) ASSERT_EQ(file[i], 0) << i;
}

TEST_F(SaveFileTest, ALongHeroNameEndsInsideTheTitle) {
    std::memset(game->layout.characters[0].name, 'W', sizeof game->layout.characters[0].name);  // no NUL
    game->layout.play_time = 99 * 216000;
    std::memset(game->bytes + 1520 + 24, 0x7E, 8);  // what follows the name must not be read as name
    Bytes file(16384, 0xEE);
    Build(file, 123456);
    restore_save_title(file.data(), title_template, true);
    const Bytes tail = TitleTail(file);
    // These 24 bytes and the 18 before them leave 63 - 42 = 21 bytes ahead of the last NUL. That
    // holds ten two-byte characters, and the odd byte stays zero.
    const std::size_t numbers = 12 + 2 + 4 + 2 + 4;  // １２３４５６－９９：００
    ASSERT_LE(18 + tail.size(), 63u);
    EXPECT_EQ((tail.size() - numbers) % 2, 0u) << "whole characters only";
    EXPECT_EQ(tail.size() - numbers, 20u) << "ten characters fill the room before the NUL";
    for (std::size_t i = k_title + 18 + tail.size(); i < k_title + 64; ++i) EXPECT_EQ(file[i], 0) << i;
    EXPECT_EQ(validate_save_file(file.data()), 1);
}

TEST(SaveFileChecksumTest, EveryCheckedByteCountsAndTheTailDoesNot) {
    Bytes zero(16384, 0);
    EXPECT_EQ(compute_save_checksum(zero.data()), 0x0414E410);
    const struct {
        std::uint32_t checksum, magic;
        std::int32_t valid;
    } cases[] = {{0x0414E410, 0x00414E41, 1}, {0, 0x00414E41, 0}, {0x0414E410, 0, 0}, {0x0414E411, 0x00414E41, 0}};
    // After the one valid pair, each case spoils a single word: the checksum missing, the magic
    // missing, the checksum off by one.
    for (const auto& c : cases) {
        std::memcpy(zero.data() + 13280, &c.checksum, 4);
        std::memcpy(zero.data() + 13284, &c.magic, 4);
        EXPECT_EQ(validate_save_file(zero.data()), c.valid) << std::hex << c.checksum << " " << c.magic;
    }
    // Back to the valid words, then flip one byte at a time.
    const std::uint32_t checksum = 0x0414E410, magic = 0x00414E41;
    std::memcpy(zero.data() + 13280, &checksum, 4);
    std::memcpy(zero.data() + 13284, &magic, 4);
    for (std::size_t i = 0; i < 16384; ++i) {
        // The checksum and magic themselves are left out, since changing either always invalidates
        // the file.
        if (i >= 13280 && i < 13288) continue;
        // The byte was zero, so it becomes 0x5A and moves the expected checksum by 0xB4. The
        // second XOR puts it back for the next round.
        zero[i] ^= 0x5A;
        ASSERT_EQ(validate_save_file(zero.data()), i < 13280 ? 0 : 1) << "byte " << i;
        zero[i] ^= 0x5A;
    }
}

}  // namespace
