// Resource 1508: the continue screen's three pictures (backdrop and scroll arrows) and the party
// icons. Every offset and size in it comes from the disc and is checked before it is followed.
#include <cstdio>
#include <cstring>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "common/card_screen_services.h"
#include "libgpu.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"

CardScreen& cload_screen(void);

namespace {

constexpr std::int32_t k_resource = 1508;
// The field's shared picture buffer.
constexpr std::size_t k_buffer_bytes = 0x40000;
constexpr std::uint32_t k_tim_id = 0x10;
constexpr std::uint32_t k_tim_has_clut = 0x8;
constexpr std::size_t k_block_header = 12;

std::vector<std::uint8_t>& buffer() {
    static std::vector<std::uint8_t> b(k_buffer_bytes);
    return b;
}
bool s_loaded = false;

struct TimBlockView {
    std::uint16_t w, h;
    const std::uint8_t* pixels;
};

struct TimView {
    TimBlockView clut, image;
};

std::uint32_t read32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
std::uint16_t read16(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One block of a TIM at `at`: its stated length must hold its header and w x h 16-bit units.
bool read_block(const std::uint8_t* data, std::size_t size, std::size_t& at, TimBlockView& out) {
    if (at > size || size - at < k_block_header) return false;
    const std::uint32_t length = read32(data + at);
    out.w = read16(data + at + 8);
    out.h = read16(data + at + 10);
    const std::size_t pixels = static_cast<std::size_t>(out.w) * out.h * 2;
    if (length < k_block_header + pixels || length > size - at) return false;
    out.pixels = data + at + k_block_header;
    at += length;
    return true;
}

bool read_tim(const std::uint8_t* data, std::size_t size, std::int32_t offset, TimView& out) {
    if (offset < 0 || static_cast<std::size_t>(offset) > size || size - static_cast<std::size_t>(offset) < 8)
        return false;
    std::size_t at = static_cast<std::size_t>(offset);
    if (read32(data + at) != k_tim_id || (read32(data + at + 4) & k_tim_has_clut) == 0) return false;
    at += 8;
    return read_block(data, size, at, out.clut) && read_block(data, size, at, out.image);
}

void upload(std::int32_t x, std::int32_t y, const TimBlockView& block) {
    RECT area{static_cast<short>(x), static_cast<short>(y), static_cast<short>(block.w), static_cast<short>(block.h)};
    card_screen_services().upload(&area, block.pixels);
}

bool refuse(const char* why) {
    std::fprintf(stderr, "[sov-native] CLOAD pictures (resource %d) refused: %s\n", k_resource, why);
    CardScreen& s = cload_screen();
    s.icon_offsets = nullptr;
    s.icon_offsets_size = 0;
    return false;
}

bool load(std::size_t size) {
    const std::uint8_t* data = buffer().data();
    if (size < sizeof(CloadIconSetHeader)) return refuse("shorter than its header");
    CloadIconSetHeader header;
    std::memcpy(&header, data, sizeof header);
    // The icon table: a word, then an offset per icon from the table's start.
    const std::int64_t table = header.icon_table_offset;
    if (table < 0 || table + 4 > static_cast<std::int64_t>(size)) return refuse("icon table outside the file");
    TimView tims[CLOAD_PICTURES];
    for (std::int32_t i = 0; i < CLOAD_PICTURES; ++i)
        if (!read_tim(data, size, header.image_offsets[i], tims[i])) return refuse("picture outside the file");
    for (std::int32_t i = 0; i < CLOAD_PICTURES; ++i) {
        upload(512 + 64 * i, 0, tims[i].image);
        upload(0, 500 + i, tims[i].clut);
    }
    // The kit finds icon k's palette at its offset less 4, so it is handed the table's offsets.
    CardScreen& s = cload_screen();
    s.icon_offsets = data + table + 4;
    s.icon_offsets_size = size - static_cast<std::size_t>(table) - 4;
    return true;
}

}  // namespace

bool cload_pictures_loaded(void) { return s_loaded; }

std::int32_t cload_load_icon_resources(void) {
    s_loaded = false;
    std::vector<std::uint8_t>& b = buffer();
    sov_native_cd_declare_buffer(b.data(), b.size());
    std::int32_t got = cdrom_queue_read(k_resource, b.data());
    sov_native_cd_wait();
    sov_native_cd_forget_buffer(b.data());
    if (got <= 0) {
        refuse("not read");
        return 0;
    }
    if (static_cast<std::size_t>(got) > b.size()) got = static_cast<std::int32_t>(b.size());
    s_loaded = load(static_cast<std::size_t>(got));
    return s_loaded ? 1 : 0;
}
