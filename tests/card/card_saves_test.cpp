// Saves: the mods' blocks inside a save, where the card root comes from, and that a killed writer
// never leaves a damaged card file.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "card/card_host.h"
#include "card/card_test_support.h"

namespace {
// A save is shorter than the two blocks of its file; the bytes after it stay zero.
constexpr int kSave = SOV_CARD_SAVE_SIZE;

// Builds a save that the card code recognises: the game id in two bytes, low byte first (0x1234 is
// stored as 0x34, 0x12), and the magic at 13284. All other bytes hold fill, so byte 0 tells which
// fill was used.
std::vector<std::uint8_t> make_save(std::uint16_t game_id, std::uint8_t fill) {
    std::vector<std::uint8_t> save(kSave, fill);
    save[596] = static_cast<std::uint8_t>(game_id);
    save[597] = static_cast<std::uint8_t>(game_id >> 8);
    std::uint32_t magic = SOV_CARD_SAVE_MAGIC;
    std::memcpy(save.data() + 13284, &magic, 4);
    return save;
}

// 32-bit FNV-1a: XOR first, then multiply, wrapping at 32 bits. The test computes the check
// itself, so a wrong sum in the card code cannot confirm itself.
std::uint32_t fnv1a(const std::uint8_t* p, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// Copies the bytes because the offset need not be aligned. They are taken in the host's order,
// which matches the file on a little-endian machine.
std::uint32_t le32(const std::vector<std::uint8_t>& v, std::size_t at) {
    std::uint32_t x;
    std::memcpy(&x, v.data() + at, 4);
    return x;
}

// Creates a file of two blocks, or opens an existing one for reading and writing, and writes the
// save in a single call. Returns the bytes written, or -1 if the open or the write fails.
int write_save(const char* path, const std::vector<std::uint8_t>& save, bool create) {
    int h = sov_native_card_open(path, create ? (2 << 16) | 0x200 : 3);
    if (h < 0) return -1;
    int n = sov_native_card_write(h, save.data(), kSave);
    sov_native_card_close(h);
    return n;
}

// Sets a variable for the length of a scope and then unsets it. Only the pointer to the name is
// kept, so the name must outlive the object, as a literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    const char* name_;
};
}  // namespace

TEST(CardModBlocks, SeedAndOptionsAreWrittenIntoTheFileNotIntoTheCallersBuffer) {
    CardRoot root;
    g_fake_mods.has_seed = true;
    g_fake_mods.seed = 0xC0FFEE11;
    g_fake_mods.choices = "speed=2\nhard=on\n";
    auto save = make_save(0x1234, 0x5A);
    // The copy is compared after the write, so blocks that were patched into the caller's buffer
    // would be noticed.
    const auto original = save;
    ASSERT_EQ(write_save("bu00:GAME-A", save, true), kSave);
    EXPECT_EQ(save, original);

    auto file = root.get(0, "GAME-A");
    ASSERT_EQ(file.size(), 2u * SOV_CARD_BLOCK_SIZE);
    // The seed block is an 8-byte tag at 13288, the game id at 13296, the seed at 13300 and the
    // check at 13304. The check covers the 16 bytes before it.
    EXPECT_EQ(std::memcmp(file.data() + 13288, "SOVSEED1", 8), 0);
    EXPECT_EQ(file[13296] | (file[13297] << 8), 0x1234);
    EXPECT_EQ(le32(file, 13300), 0xC0FFEE11u);
    EXPECT_EQ(le32(file, 13304), fnv1a(file.data() + 13288, 16));
    // The options block has its tag at 13320, the text length at 13330 and the text at 13332,
    // followed directly by the check. The text here is 16 bytes, so the check covers 12 + 16 = 28
    // bytes and sits at 13348.
    EXPECT_EQ(std::memcmp(file.data() + 13320, "SOVOPTS1", 8), 0);
    std::size_t n = g_fake_mods.choices.size();
    EXPECT_EQ(file[13330] | (file[13331] << 8), static_cast<int>(n));
    EXPECT_EQ(std::memcmp(file.data() + 13332, g_fake_mods.choices.data(), n), 0);
    EXPECT_EQ(le32(file, 13332 + n), fnv1a(file.data() + 13320, 12 + n));
    // Everything the game wrote outside the blocks is as it wrote it.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 13288, file.begin()));

    std::vector<std::uint8_t> back(kSave);
    int h = sov_native_card_open("bu00:GAME-A", 1);
    ASSERT_EQ(sov_native_card_read(h, back.data(), kSave), kSave);
    sov_native_card_close(h);
    // One read reports the seed once, together with the game id of the save it came from, and the
    // choices as the same text.
    ASSERT_EQ(g_fake_mods.loaded_seeds.size(), 1u);
    EXPECT_EQ(g_fake_mods.loaded_seeds[0], std::make_pair(0x1234u, 0xC0FFEE11u));
    EXPECT_EQ(g_fake_mods.loaded_choices, std::vector<std::string>{g_fake_mods.choices});
}

TEST(CardModBlocks, NothingFromTheModsWritesTheBufferUnchangedAndDamagedBlocksAreIgnored) {
    CardRoot root;
    auto save = make_save(7, 0x33);
    ASSERT_EQ(write_save("bu00:S", save, true), kSave);
    auto file = root.get(0, "S");
    EXPECT_TRUE(std::equal(save.begin(), save.end(), file.begin()));

    // Only a seed: the options area keeps the game's bytes.
    g_fake_mods.has_seed = true;
    g_fake_mods.seed = 99;
    ASSERT_EQ(write_save("bu00:S", save, false), kSave);
    file = root.get(0, "S");
    EXPECT_EQ(std::memcmp(file.data() + 13288, "SOVSEED1", 8), 0);
    EXPECT_TRUE(std::equal(save.begin() + 13320, save.end(), file.begin() + 13320));

    // A seed block of another game, a broken check, or a save without the magic is not reported.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {{"game id", 13296, 8}, {"check", 13304, 0}, {"magic", 13284, 0}};
    for (const Case& c : cases) {
        g_fake_mods.loaded_seeds.clear();
        auto damaged = file;
        damaged.resize(kSave);
        // The mask is never zero, so the byte always changes: a value of 0 flips all eight bits
        // and 8 flips seven of them.
        damaged[c.at] = static_cast<std::uint8_t>(damaged[c.at] ^ 0xFF ^ c.value);
        root.put(0, "D", 2 * SOV_CARD_BLOCK_SIZE);
        int h = sov_native_card_open("bu00:D", 3);
        // The seed is switched off so that the write below does not put a fresh, valid block over
        // the damaged one.
        g_fake_mods.has_seed = false;
        std::vector<std::uint8_t> raw = damaged;
        std::uint32_t no_magic = 0;
        std::memcpy(raw.data() + 13284, &no_magic, 4);  // written as plain bytes, not as a save
        ASSERT_EQ(sov_native_card_write(h, raw.data(), kSave), kSave);
        sov_native_card_close(h);
        // The magic goes back directly into the file, past the card code, so that the save is
        // recognised again and only the damage under test is left. In the magic case it stays
        // wrong on purpose.
        if (c.at != 13284) {
            auto f = root.get(0, "D");
            std::memcpy(f.data() + 13284, damaged.data() + 13284, 4);
            root.put(0, "D", 0);
            FILE* out = std::fopen((root.slot(0) / "D").c_str(), "wb");
            std::fwrite(f.data(), 1, f.size(), out);
            std::fclose(out);
        }
        std::vector<std::uint8_t> back(kSave);
        h = sov_native_card_open("bu00:D", 1);
        ASSERT_EQ(sov_native_card_read(h, back.data(), kSave), kSave);
        sov_native_card_close(h);
        EXPECT_TRUE(g_fake_mods.loaded_seeds.empty()) << c.what;
    }
}

TEST(CardRootSetup, ModCardFolderMustBeOneSafeNameInsideTheCardRoot) {
    CardRoot base;
    ScopedEnv env("SOV_CARD_ROOT", base.path().string());
    // Drops the root that was set, so the next request works it out again from the environment and
    // the mod's folder name.
    sov_native_card_set_root(nullptr);
    g_fake_mods.cards_name = "randomizer";
    ASSERT_NE(sov_native_card_root(), nullptr);
    EXPECT_EQ(std::string(sov_native_card_root()), (base.path() / "randomizer").string());
    EXPECT_TRUE(std::filesystem::is_directory(base.path() / "randomizer" / "slot0"));
    // Only slot 0 is created, so slot 1 starts as a missing card.
    EXPECT_FALSE(std::filesystem::exists(base.path() / "randomizer" / "slot1"));

    const std::string too_long(65, 'n');
    // Every one of these names falls back to the plain card root; a bad folder name does not leave
    // the game without cards. The root is dropped on each pass, or the earlier answer would be
    // kept.
    for (const char* unsafe : {"../escape", "a/b", "a\\b", "..", ".hidden", "x:y", "", too_long.c_str()}) {
        sov_native_card_set_root(nullptr);
        g_fake_mods.cards_name = unsafe;
        ASSERT_NE(sov_native_card_root(), nullptr) << unsafe;
        EXPECT_EQ(std::string(sov_native_card_root()), base.path().string()) << unsafe;
    }
    // Where the first name would have led: a folder beside the card root.
    EXPECT_FALSE(std::filesystem::exists(base.path().parent_path() / "escape"));
}

TEST(CardRootSetup, SetRootIsRefusedWhileAFileIsOpenOrThePathIsUnusable) {
    CardRoot root;
    root.put(0, "A", SOV_CARD_BLOCK_SIZE);
    int h = sov_native_card_open("bu00:A", 1);
    ASSERT_GT(h, 0);
    // Handles belong to files under the current root, so it cannot change while one is open.
    EXPECT_EQ(sov_native_card_set_root("/tmp"), -1);
    sov_native_card_close(h);
    EXPECT_EQ(sov_native_card_set_root(""), -1);
    // The longest path accepted is 259 characters. It is set as the root without having to exist,
    // and the next line returns to the test's own folder.
    EXPECT_EQ(sov_native_card_set_root(std::string(260, 'r').c_str()), -1);
    EXPECT_EQ(sov_native_card_set_root(std::string(259, 'r').c_str()), 0);
    EXPECT_EQ(sov_native_card_set_root(root.path().c_str()), 0);

    // On POSIX a backslash is an ordinary character, so y\z is one folder name, and the missing
    // parents are made along the way.
    std::string deep = (root.path() / "x" / "y\\z" / "w").string();
    EXPECT_EQ(sov_native_make_folders(deep.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    // Making a whole path that already exists succeeds, while making the single folder fails with
    // EEXIST.
    EXPECT_EQ(sov_native_make_folders(deep.c_str()), 0);
    EXPECT_EQ(sov_native_make_folder(deep.c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(sov_native_make_folders(std::string(4096, 'p').c_str()), -1);
}

// A writer killed at any moment leaves every card file whole: either the save it replaced or the new
// one, never a mixture or a short file.
TEST(CardCrashSafety, KilledWriterLeavesEveryFileOldOrNew) {
    CardRoot root;
    const char* names[] = {"bu00:SAVE-A", "bu00:SAVE-B", "bu00:SAVE-C"};
    for (const char* n : names) ASSERT_EQ(write_save(n, make_save(1, 0), true), kSave);
    // A fixed seed repeats the same delays on each run; only the scheduling of the processes
    // varies.
    std::mt19937 rng(1234);
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed. Every pass writes a new fill value, so two
            // versions of a file differ in nearly every byte. The counter starts at round * 16 +
            // 1, such as 33 in round 2, and wraps after 255.
            for (std::uint8_t generation = static_cast<std::uint8_t>(round * 16 + 1);; ++generation) {
                for (const char* n : names)
                    if (write_save(n, make_save(1, generation), false) != kSave) std::_Exit(9);
                // The new file is made and erased on every pass, so the kill can also hit a create
                // or an erase. _Exit leaves the child without running destructors for objects
                // copied from the parent.
                if (write_save("bu00:SAVE-NEW", make_save(1, generation), true) != kSave) std::_Exit(9);
                if (sov_native_card_erase("bu00:SAVE-NEW") != 1) std::_Exit(9);
            }
        }
        ::usleep(2000 + rng() % 40000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that failed on its own left with code 9 and not by a signal. It has been waited
        // for, so nothing writes to the folder any more.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own in round " << round;

        SovNativeCardEntry e;
        int listed = 0;
        // One short or broken file would make the whole slot unreadable and give a count of 0, so
        // the count also proves that every visible file obeys the card rules.
        for (SovNativeCardEntry* p = sov_native_card_first("bu00:*", &e); p; p = sov_native_card_next(&e)) ++listed;
        bool created = std::filesystem::exists(root.slot(0) / "SAVE-NEW");
        EXPECT_EQ(listed, created ? 4 : 3);
        if (created) {
            // A create killed after the rename: the whole new file, zero-filled or written.
            auto file = root.get(0, "SAVE-NEW");
            ASSERT_EQ(file.size(), 2u * SOV_CARD_BLOCK_SIZE);
            // Byte 0 tells which version the file claims to be, and the whole save is rebuilt from
            // it. In a mixture, some later bytes would not match.
            auto expect = make_save(1, file[0]);
            bool blank = std::all_of(file.begin(), file.end(), [](std::uint8_t b) { return b == 0; });
            EXPECT_TRUE(blank || std::equal(expect.begin(), expect.end(), file.begin()));
            // Erased so that the next child can create it; a create never replaces a file.
            EXPECT_EQ(sov_native_card_erase("bu00:SAVE-NEW"), 1);
        }
        for (const char* n : names) {
            // Skips the five characters of the device prefix to get the file name.
            std::string name = n + 5;
            auto file = root.get(0, name);
            ASSERT_EQ(file.size(), 2u * SOV_CARD_BLOCK_SIZE) << name;
            auto expect = make_save(1, file[0]);
            EXPECT_TRUE(std::equal(expect.begin(), expect.end(), file.begin())) << name << " round " << round;
            // The part of the two blocks behind the save is still zero from the create, so no
            // writer touched it.
            EXPECT_TRUE(std::all_of(file.begin() + kSave, file.end(), [](std::uint8_t b) { return b == 0; }));
        }
    }
}
