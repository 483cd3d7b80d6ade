// The memory-card image reader: size and wrapper checks, the header, then one chain walk per
// first-block directory frame. A card is 16 blocks, so every walk ends within 15 steps.
#include "saves/memory_card.h"

#include <array>
#include <cstring>
#include <istream>
#include <system_error>

#include "common/files_provider.h"

namespace sov::launcher {
namespace {

// Tested in this order; a signature is only compared when the file is long enough to hold it.
constexpr std::array<MemoryCard::Wrapper, 4> wrappers{{
    {std::string_view("123-456-STD", 11), 0, "a DexDrive (.gme) card"},
    {std::string_view("VgsM", 4), 0, "a VGS (.mem/.vgs) card"},
    {std::string_view("\0VSP", 4), 0, "a PS3 single-save export (.psv)"},
    {std::string_view("Sony PS", 7), 0, "a Smart Link card (.psm)"},
}};

constexpr std::string_view unreadable_text = "cannot read the memory card file";

// The checksum byte itself stays out of the XOR, so a frame is intact when the result equals that
// byte.
std::uint8_t frame_xor(const std::uint8_t* frame) {
    std::uint8_t value = 0;
    for (std::size_t i = 0; i < MemoryCard::checksum_offset; ++i) value ^= frame[i];
    return value;
}

// Built low byte first from single bytes, so neither host byte order nor alignment matters: 0x34
// 0x12 reads as 0x1234.
std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t read_u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// The game opens saves by name, so a name it would refuse (or that could step out of a slot
// folder once it becomes a host file name) is not handed out.
bool read_name(const std::uint8_t* frame, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < MemoryCard::name_max_bytes; ++i) {
        const std::uint8_t byte = frame[MemoryCard::name_offset + i];
        if (byte == 0) break;
        // strchr would also match the terminating zero, but a zero byte has already ended the
        // loop.
        if (byte < 0x20 || byte > 0x7E || std::strchr("*/:?\\", byte) != nullptr) return false;
        name.push_back(static_cast<char>(byte));
    }
    // Refusing a leading dot also rules out "." and "..".
    return !name.empty() && name.front() != '.';
}

}  // namespace

MemoryCard::Status MemoryCard::fail(Status status, std::string message) {
    error_ = std::move(message);
    return status;
}

MemoryCard::Status MemoryCard::load(const std::filesystem::path& path) {
    files_.clear();
    error_.clear();
    FilesProvider& files = files_provider();
    std::error_code code;
    const std::uint64_t size = files.file_size(path, code);
    if (code) return fail(Status::Unreadable, std::string(unreadable_text));
    // Checked before the buffer is allocated, so a huge file costs no memory. The exact size is
    // left to parse, which can name a wrapped card first.
    if (size > max_card_file_bytes) return fail(Status::WrongSize, "the file is too large to be a memory card");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
    const auto stream = files.open_read(path, std::ios::binary);
    if (!stream || !*stream) return fail(Status::Unreadable, std::string(unreadable_text));
    stream->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the fail state, so a file that shrank after it was measured is refused
    // instead of being parsed with zeros at its end.
    if (stream->fail() || stream->bad()) return fail(Status::Unreadable, std::string(unreadable_text));
    return parse(bytes);
}

// The status judges the card as a whole, while damage to one save goes into that file's problem
// and leaves the others usable. The first pass walks the chains and counts block use; the second
// copies data, because sharing is only known once every chain has been walked.
MemoryCard::Status MemoryCard::parse(const std::vector<std::uint8_t>& bytes) {
    files_.clear();
    error_.clear();
    const std::size_t n = bytes.size();
    // Runs before the size test, which would otherwise turn a wrapped card away without saying
    // what it is.
    for (const Wrapper& wrapper : wrappers) {
        const std::size_t end = wrapper.offset + wrapper.signature.size();
        if (n >= end && std::memcmp(bytes.data() + wrapper.offset, wrapper.signature.data(), wrapper.signature.size()) == 0)
            return fail(Status::UnsupportedWrapper,
                        "this is " + std::string(wrapper.description) + ", which is not supported yet");
    }
    if (n != card_bytes) return fail(Status::WrongSize, "a raw memory card must be exactly 131072 bytes");

    const std::uint8_t* card = bytes.data();
    if (card[0] != 'M' || card[1] != 'C' || frame_xor(card) != card[checksum_offset])
        return fail(Status::BadHeader, "the card header is missing or damaged");

    // Blocks count from 0 here, and the + 1 steps over the header frame.
    const auto frame = [card](int block) { return card + frame_bytes * static_cast<std::size_t>(block + 1); };
    std::array<int, data_blocks> usage{};
    std::vector<std::vector<int>> chains;
    for (int d = 0; d < data_blocks; ++d) {
        if (frame(d)[0] != state_first) continue;
        File file;
        file.first_block = d;
        if (!read_name(frame(d), file.name)) {
            file.name = "(block " + std::to_string(d + 1) + ")";
            file.problem = "invalid file name";
        }
        const std::uint32_t size = read_u32(frame(d) + size_offset);

        std::vector<int> chain;
        for (int c = d;;) {
            const std::uint8_t* entry = frame(c);
            // Comes before any field of the entry is used; a damaged entry never joins the chain
            // or its block count.
            if (frame_xor(entry) != entry[checksum_offset]) {
                file.problem = "damaged directory entry";
                break;
            }
            // Must precede the state test: a link back to the first block would otherwise be
            // reported as a broken chain.
            bool seen = false;
            for (const int block : chain) seen = seen || block == c;
            if (seen) {
                file.problem = "block chain loops";
                break;
            }
            const std::uint8_t state = entry[0];
            if (chain.empty() ? state != state_first : (state != state_middle && state != state_last)) {
                file.problem = "broken block chain";
                break;
            }
            chain.push_back(c);
            const std::uint16_t next = read_u16(entry + next_offset);
            if (next == next_none) {
                // A one-block file ends in state_first, so only longer chains need a closing
                // state_last: three blocks run first, middle, last.
                if (chain.size() > 1 && state != state_last) file.problem = "block chain ends early";
                break;
            }
            // Keeps frame(c) within the directory on the next turn.
            if (next >= data_blocks || chain.size() >= static_cast<std::size_t>(data_blocks)) {
                file.problem = "block chain points outside the card";
                break;
            }
            c = next;
        }
        // Chains with a problem count too, so a sound file that shares a block with a damaged one
        // is also flagged.
        for (const int block : chain) ++usage[static_cast<std::size_t>(block)];
        file.blocks = static_cast<int>(chain.size());
        // Three blocks of 8192 bytes must come with a stored size of 24576. This test and the
        // sharing test only fill an empty problem, so a reason found earlier stays.
        if (file.problem.empty() && std::uint64_t{static_cast<std::uint32_t>(file.blocks)} * block_bytes != size)
            file.problem = "file size does not match its blocks";
        files_.push_back(std::move(file));
        chains.push_back(std::move(chain));
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
        File& file = files_[i];
        for (const int block : chains[i]) {
            if (usage[static_cast<std::size_t>(block)] >= 2 && file.problem.empty())
                file.problem = "blocks are shared with another file";
        }
        // A file with a problem stays listed with its name, block count and reason, but without
        // bytes.
        if (!file.problem.empty()) continue;
        file.bytes.reserve(chains[i].size() * block_bytes);
        for (const int block : chains[i]) {
            // The + 1 skips the card's first block, which holds the header and directory. Blocks
            // are joined in chain order, which need not be their order on the card.
            const std::uint8_t* data = card + block_bytes * static_cast<std::size_t>(block + 1);
            file.bytes.insert(file.bytes.end(), data, data + block_bytes);
        }
    }
    return Status::Ok;
}

// The first test that fails decides the status. Size and null come first because every later read
// relies on them; a null pointer reports WrongSize.
SovSave::Status SovSave::validate(const std::uint8_t* data, std::size_t size) {
    if (size != file_bytes || data == nullptr) return Status::WrongSize;
    if (data[0] != 'S' || data[1] != 'C') return Status::BadHeader;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < checksum_bytes; ++i) sum += data[i];
    // Unsigned arithmetic wraps modulo 2^32, so an overflowing product is well defined and
    // compares directly with the stored 32-bit value.
    const std::uint32_t expected = sum * checksum_multiplier + checksum_bias;
    if (read_u32(data + checksum_offset) != expected) return Status::BadChecksum;
    if (read_u32(data + magic_offset) != save_magic) return Status::BadMagic;
    return Status::Valid;
}

}  // namespace sov::launcher
