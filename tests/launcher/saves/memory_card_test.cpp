// Memory-card images: sizes and wrappers, the header, chain walks over broken directories, and
// the save checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/temp_folder.h"
#include "save_fixture.h"
#include "saves/memory_card.h"

namespace {

using sov::launcher::MemoryCard;
using sov::launcher::SovSave;
using Status = MemoryCard::Status;
using save_fixture::Card;

// Pads the text with zeros up to the requested size. The size must be at least the text's length,
// because the copy writes the whole text without a bound; the 11-byte DexDrive case uses that
// limit exactly.
std::vector<std::uint8_t> bytes_of(const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// Each row pins the order of the checks as well as a text: a known wrapper signature is reported
// before the size is judged, and the size is judged before the header.
TEST(MemoryCardTest, RefusesWrappersAndWrongSizesWithTheirTexts) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        Status status;
        std::string error;
    };
    const std::string size_text = "a raw memory card must be exactly 131072 bytes";
    // The 11-byte and 10-byte rows mark where the DexDrive signature is complete: all of
    // "123-456-STD" is recognised at any length, while one character less falls through to the
    // size check. "Sony PS" has the right size for a raw card and is still refused as a wrapper.
    // The two full-size rows reach the header check: for "MC" the XOR of the first 127 bytes is
    // 0x4D ^ 0x43 = 0x0E, but byte 127 holds 0.
    const std::vector<Case> cases = {
        {bytes_of("123-456-STD", 134976), Status::UnsupportedWrapper,
         "this is a DexDrive (.gme) card, which is not supported yet"},
        {bytes_of("123-456-STD", 11), Status::UnsupportedWrapper,
         "this is a DexDrive (.gme) card, which is not supported yet"},
        {bytes_of("123-456-ST", 10), Status::WrongSize, size_text},
        {bytes_of("VgsM", 131200), Status::UnsupportedWrapper, "this is a VGS (.mem/.vgs) card, which is not supported yet"},
        {bytes_of(std::string("\0VSP", 4), 8356), Status::UnsupportedWrapper,
         "this is a PS3 single-save export (.psv), which is not supported yet"},
        {bytes_of("Sony PS", 131072), Status::UnsupportedWrapper,
         "this is a Smart Link card (.psm), which is not supported yet"},
        {bytes_of("Sony P", 6), Status::WrongSize, size_text},
        {bytes_of("MC", 131071), Status::WrongSize, size_text},
        {bytes_of("MC", 131073), Status::WrongSize, size_text},
        {bytes_of("MC", 3), Status::WrongSize, size_text},
        {{}, Status::WrongSize, size_text},
        {bytes_of("MC", 131072), Status::BadHeader, "the card header is missing or damaged"},
        {bytes_of("XC", 131072), Status::BadHeader, "the card header is missing or damaged"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh card for each row, so a status, text or file list left by the previous row can't
        // satisfy the checks.
        MemoryCard card;
        EXPECT_EQ(card.parse(cases[i].bytes), cases[i].status) << "case " << i;
        EXPECT_EQ(card.error(), cases[i].error) << "case " << i;
        EXPECT_TRUE(card.files().empty());
    }
}

TEST(MemoryCardTest, EmptyCardAndSoundSaves) {
    Card image;
    MemoryCard card;
    // The constructor of the image seals the header and marks all 15 frames free, so this parse
    // succeeds with no files. The same card object parses again below, which also shows that a
    // later parse replaces the earlier result.
    ASSERT_EQ(card.parse(image.bytes()), Status::Ok);
    EXPECT_TRUE(card.files().empty());
    EXPECT_TRUE(card.error().empty());

    std::vector<std::uint8_t> one(8192, 0x11);
    image.add_file(0, "BASLUS-04729ONE", one);
    const auto save = save_fixture::make_save(3);
    // The save is 16384 bytes, so it takes two blocks, 4 and 5, with frame 4 linking to 5 and
    // frame 5 closing the chain.
    image.add_file(4, "BASLUS-04729TWO", save);
    // A two-block file whose chain runs backwards across the card.
    image.set_frame(12, 0x51, 16384, 9, "BACKWARDS");
    // The closing frame has size 0 and no name; the first frame of the chain carries both for the
    // whole file.
    image.set_frame(9, 0x53, 0, 0xFFFF);
    std::fill(image.block(12), image.block(12) + 8192, 0xC1);
    std::fill(image.block(9), image.block(9) + 8192, 0xC2);

    ASSERT_EQ(card.parse(image.bytes()), Status::Ok);
    ASSERT_EQ(card.files().size(), 3u);
    // Files come in the order of their first blocks, here 0, 4 and 12. Frames 5 and 9 continue a
    // chain and give no entry of their own.
    EXPECT_EQ(card.files()[0].name, "BASLUS-04729ONE");
    EXPECT_EQ(card.files()[0].blocks, 1);
    EXPECT_EQ(card.files()[0].bytes, one);
    EXPECT_EQ(card.files()[1].first_block, 4);
    EXPECT_EQ(card.files()[1].bytes, save);
    EXPECT_EQ(SovSave::validate(card.files()[1].bytes), SovSave::Status::Valid);
    const auto& backwards = card.files()[2];
    EXPECT_EQ(backwards.first_block, 12);
    ASSERT_EQ(backwards.bytes.size(), 16384u);
    // The data follows the chain and not the position on the card: block 12 comes first with 0xC1,
    // then block 9 with 0xC2, although 9 lies earlier in the image.
    EXPECT_EQ(backwards.bytes.front(), 0xC1);
    EXPECT_EQ(backwards.bytes.back(), 0xC2);
    for (const auto& file : card.files()) EXPECT_EQ(file.problem, "") << file.name;

    // A full 20-byte name has no terminator.
    Card full;
    full.add_file(0, "BASLUS-04729ABCDEFGH", one);
    ASSERT_EQ(card.parse(full.bytes()), Status::Ok);
    EXPECT_EQ(card.files().at(0).name, "BASLUS-04729ABCDEFGH");
}

// A broken file doesn't fail the card: parse still returns Ok, and the fault is told in the
// problem text of that one entry.
TEST(MemoryCardTest, BrokenEntriesAreReportedPerFile) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the builders capture nothing; a builder that
        // captures would not convert to it.
        void (*build)(Card&);
        // The name as listed. An unusable name is replaced by the position of its first block
        // counted from 1, so frame 2 becomes "(block 3)".
        std::string name;
        // Blocks accepted before the walk stopped: 0 when the first frame itself is damaged, 1
        // when the link out of it is bad, 2 when the second block was reached.
        int blocks;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"second frame is middle, chain ends",
         [](Card& c) {
             // Block 1 has the state of a middle block (0x52) but no successor. A proper last
             // block has 0x53, so the end marker comes too soon.
             c.set_frame(0, 0x51, 16384, 1, "SAVE");
             c.set_frame(1, 0x52, 0, 0xFFFF);
         },
         "SAVE", 2, "block chain ends early"},
        {"chain points back to its first block",
         [](Card& c) {
             c.set_frame(0, 0x51, 16384, 1, "SAVE");
             c.set_frame(1, 0x52, 0, 0);
         },
         "SAVE", 2, "block chain loops"},
        {"a first block pointing to itself",
         [](Card& c) { c.set_frame(0, 0x51, 8192, 0, "SAVE"); }, "SAVE", 1, "block chain loops"},
        {"next frame is free",
         [](Card& c) { c.set_frame(0, 0x51, 16384, 5, "SAVE"); }, "SAVE", 1, "broken block chain"},
        {"next beyond the card",
         [](Card& c) { c.set_frame(0, 0x51, 16384, 15, "SAVE"); }, "SAVE", 1, "block chain points outside the card"},
        {"damaged first frame",
         [](Card& c) {
             c.set_frame(0, 0x51, 8192, 0xFFFF, "SAVE");
             // Flips the stored checksum after set_frame has sealed the frame. The name bytes are
             // intact, which is why the entry is still listed as "SAVE".
             c.frame(0)[127] ^= 1;
         },
         "SAVE", 0, "damaged directory entry"},
        {"damaged second frame",
         [](Card& c) {
             c.set_frame(0, 0x51, 16384, 1, "SAVE");
             c.set_frame(1, 0x53, 0, 0xFFFF);
             // Here a covered byte changes and the checksum stays. The change must come after
             // set_frame, which would otherwise seal it in and make the frame valid again.
             c.frame(1)[50] ^= 1;
         },
         "SAVE", 1, "damaged directory entry"},
        {"size field says two blocks", [](Card& c) { c.set_frame(0, 0x51, 16384, 0xFFFF, "SAVE"); }, "SAVE", 1,
         "file size does not match its blocks"},
        {"colon in name in frame 3", [](Card& c) { c.set_frame(2, 0x51, 8192, 0xFFFF, "BAD:NAME"); }, "(block 3)", 1,
         "invalid file name"},
        {"high byte in name", [](Card& c) { c.set_frame(4, 0x51, 8192, 0xFFFF, "BAD\x80"); }, "(block 5)", 1,
         "invalid file name"},
        {"empty name", [](Card& c) { c.set_frame(0, 0x51, 8192, 0xFFFF, ""); }, "(block 1)", 1, "invalid file name"},
        {"dot name", [](Card& c) { c.set_frame(0, 0x51, 8192, 0xFFFF, ".."); }, "(block 1)", 1, "invalid file name"},
        {"slash name", [](Card& c) { c.set_frame(0, 0x51, 8192, 0xFFFF, "a/b"); }, "(block 1)", 1, "invalid file name"},
        {"bad name and a loop: the later problem wins",
         [](Card& c) { c.set_frame(0, 0x51, 8192, 0, "A?"); }, "(block 1)", 1, "block chain loops"},
    };
    for (const Case& test : cases) {
        Card image;
        test.build(image);
        MemoryCard card;
        ASSERT_EQ(card.parse(image.bytes()), Status::Ok) << test.what;
        ASSERT_EQ(card.files().size(), 1u) << test.what;
        const auto& file = card.files()[0];
        EXPECT_EQ(file.name, test.name) << test.what;
        EXPECT_EQ(file.blocks, test.blocks) << test.what;
        EXPECT_EQ(file.problem, test.problem) << test.what;
        // A file with a problem carries no data, so a partly read chain can't be taken for a save.
        EXPECT_TRUE(file.bytes.empty()) << test.what;
    }
}

// Both files that reach block 2 are marked, not just the later one, since neither can be said to
// own it. A file whose own check fails first keeps that text instead.
TEST(MemoryCardTest, ChainsThatMeetShareBlocks) {
    Card image;
    image.set_frame(0, 0x51, 16384, 2, "FIRST");
    image.set_frame(1, 0x51, 16384, 2, "SECOND");
    image.set_frame(2, 0x53, 0, 0xFFFF);
    image.set_frame(5, 0x51, 16384, 2, "THIRD");  // also meets, but its size is wrong first
    // The size is little-endian at offset 4, so 16384 (0x4000) is stored as 00 40 00 00. Clearing
    // byte 5 makes it 0, which disagrees with the two blocks of the chain.
    image.frame(5)[5] = 0;
    // Without a new checksum the entry would be reported as damaged and the size check would not
    // be reached.
    image.seal(5);
    image.add_file(8, "ALONE", std::vector<std::uint8_t>(8192, 1));
    MemoryCard card;
    ASSERT_EQ(card.parse(image.bytes()), Status::Ok);
    ASSERT_EQ(card.files().size(), 4u);
    EXPECT_EQ(card.files()[0].problem, "blocks are shared with another file");
    EXPECT_EQ(card.files()[1].problem, "blocks are shared with another file");
    EXPECT_EQ(card.files()[2].problem, "file size does not match its blocks");
    EXPECT_EQ(card.files()[3].problem, "");
    EXPECT_EQ(card.files()[3].bytes.size(), 8192u);
}

TEST(MemoryCardTest, LongestChainEndsWithinTheCard) {
    // Fifteen chained blocks are the most a card holds; a sixteenth link points outside.
    Card image;
    image.add_file(0, "BIG", std::vector<std::uint8_t>(15 * 8192, 7));
    MemoryCard card;
    ASSERT_EQ(card.parse(image.bytes()), Status::Ok);
    ASSERT_EQ(card.files().size(), 1u);
    EXPECT_EQ(card.files()[0].problem, "");
    EXPECT_EQ(card.files()[0].blocks, 15);

    // Turns the last block into a middle one that links back to block 0. That block is on the card
    // and already visited, yet after fifteen blocks the length limit is expected to answer before
    // the loop check does.
    image.set_frame(14, 0x52, 0, 0);
    ASSERT_EQ(card.parse(image.bytes()), Status::Ok);
    EXPECT_EQ(card.files()[0].problem, "block chain points outside the card");
    EXPECT_EQ(card.files()[0].blocks, 15);
}

TEST(MemoryCardTest, LoadReadsThroughTheFilesProvider) {
    TempFolder folder;
    Card image;
    image.add_file(0, "BASLUS-04729X", save_fixture::make_save(1));
    image.write(folder / "card.mcr");
    MemoryCard card;
    ASSERT_EQ(card.load(folder / "card.mcr"), Status::Ok) << card.error();
    ASSERT_EQ(card.files().size(), 1u);

    // The same object held one file from the load above, so the empty list below proves that a
    // failed load drops the earlier result.
    EXPECT_EQ(card.load(folder / "missing.mcr"), Status::Unreadable);
    EXPECT_EQ(card.error(), "cannot read the memory card file");
    EXPECT_TRUE(card.files().empty());

    // One byte over the limit of 524288. The signature is a known wrapper, but the size limit
    // answers first; the next file, exactly at the limit, gets as far as the wrapper check.
    save_fixture::write_file(folder / "big.gme", bytes_of("123-456-STD", 524289));
    EXPECT_EQ(card.load(folder / "big.gme"), Status::WrongSize);
    EXPECT_EQ(card.error(), "the file is too large to be a memory card");
    save_fixture::write_file(folder / "max.gme", bytes_of("123-456-STD", 524288));
    EXPECT_EQ(card.load(folder / "max.gme"), Status::UnsupportedWrapper);

    std::filesystem::create_directories(folder / "dir.mcr");
    EXPECT_EQ(card.load(folder / "dir.mcr"), Status::Unreadable);
}

TEST(SovSaveTest, ChecksRunInOrder) {
    const auto save = save_fixture::make_save(9);
    EXPECT_EQ(SovSave::validate(save), SovSave::Status::Valid);
    // One byte short is already refused. The null pointer below works because a size of 0 is
    // rejected before a byte is read.
    EXPECT_EQ(SovSave::validate(save.data(), 16383), SovSave::Status::WrongSize);
    EXPECT_EQ(SovSave::validate(nullptr, 0), SovSave::Status::WrongSize);

    auto header = save;
    // This also changes the sum, since the first two bytes are covered by it. Getting BadHeader
    // shows that the header is checked before the checksum.
    header[1] = 'D';
    EXPECT_EQ(SovSave::validate(header), SovSave::Status::BadHeader);
    // The first byte after "SC", one in the middle and the last one covered: the sum runs over
    // bytes 0 to 13279.
    for (const std::size_t at : {2u, 6000u, 13279u}) {
        auto changed = save;
        changed[at] ^= 0x40;
        EXPECT_EQ(SovSave::validate(changed), SovSave::Status::BadChecksum) << at;
    }
    auto magic = save;
    // The magic starts at 13284, outside the summed range, so the checksum still matches and the
    // magic is the one thing wrong.
    magic[13284] ^= 1;
    EXPECT_EQ(SovSave::validate(magic), SovSave::Status::BadMagic);
    // Bytes after the magic are not covered.
    auto tail = save;
    tail[16383] ^= 0xFF;
    EXPECT_EQ(SovSave::validate(tail), SovSave::Status::Valid);
    // The checksum wraps modulo 2^32: all 0xFF bytes give a sum past 2^31 once doubled.
    std::vector<std::uint8_t> wrap(16384, 0xFF);
    wrap[0] = 'S';
    wrap[1] = 'C';
    std::uint32_t sum = 0;
    // Same formula as make_save. The two header letters must be in place before this loop because
    // they are part of the sum; the two words written after it lie beyond byte 13279 and don't
    // affect it.
    for (std::size_t i = 0; i < 13280; ++i) sum += wrap[i];
    save_fixture::put_u32(wrap.data() + 13280, sum * 2u + 0x414E410u);
    save_fixture::put_u32(wrap.data() + 13284, 0x414E41);
    EXPECT_EQ(SovSave::validate(wrap), SovSave::Status::Valid);
}

}  // namespace
