// The HD pages of a room: found in the edition's picture set of the map pack, kept in a small cache
// of whole sets so that walking between rooms that share pages does not reload them, and prepared
// for the page array (recoloured with the room's colour ramp, premultiplied).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster_pages.h"
#include "remaster/remaster_rooms.h"

namespace sov_rooms {
namespace {

constexpr int kCacheEntries = 8;
constexpr std::size_t kCacheNameBytes = 64;
constexpr std::size_t kCacheBytes = std::size_t(256) << 20;

// An entry is free when data is null. A filled one owns its bytes, and `used` holds the stamp of
// its last use, so the smallest stamp marks the set to evict.
struct CachedImages {
    char name[kCacheNameBytes];
    std::uint8_t* data;
    std::size_t size;
    std::uint64_t used;
};

CachedImages s_cache[kCacheEntries];
std::uint64_t s_stamp = 0;

// Frees the least recently used sets until an entry is free and `size` more bytes fit. The size
// must not exceed kCacheBytes: then an empty cache ends the loop, and `oldest` is a real entry
// whenever the free is reached. Eight sets of 20 MiB total just 160 MiB, yet one still goes
// because no entry is free.
void make_cache_room(std::size_t size) {
    for (;;) {
        std::size_t total = 0;
        int free_entry = -1, oldest = -1;
        for (int i = 0; i < kCacheEntries; ++i) {
            if (s_cache[i].data == nullptr) {
                if (free_entry < 0) free_entry = i;
                continue;
            }
            total += s_cache[i].size;
            if (oldest < 0 || s_cache[i].used < s_cache[oldest].used) oldest = i;
        }
        if (free_entry >= 0 && total + size <= kCacheBytes) return;
        std::free(s_cache[oldest].data);
        s_cache[oldest] = CachedImages{};
    }
}

/// The picture set's bytes (cached or owned) opened as `psb`, or nullptr.
std::uint8_t* open_images(const char* name, SovPsb* psb, bool* owned) {
    for (CachedImages& entry : s_cache) {
        if (entry.data == nullptr || std::strcmp(entry.name, name) != 0) continue;
        // A hit decodes the names again into the caller's psb, so the caller closes it for cached
        // sets too.
        if (sov_psb_open(psb, entry.data, entry.size) != 0) return nullptr;
        entry.used = ++s_stamp;
        *owned = false;
        return entry.data;
    }
    std::size_t size = 0;
    std::uint8_t* bytes = sov_remaster_open_psb("hdmapimg", name, psb, &size);
    if (bytes == nullptr) return nullptr;
    *owned = std::strlen(name) >= kCacheNameBytes || size > kCacheBytes;
    // A name that would not fit an entry with its NUL, or a set above the whole cache limit, stays
    // out of the cache and is the caller's to free.
    if (*owned) return bytes;
    make_cache_room(size);
    for (CachedImages& entry : s_cache) {
        if (entry.data != nullptr) continue;
        std::strcpy(entry.name, name);
        entry.data = bytes;
        entry.size = size;
        entry.used = ++s_stamp;
        break;
    }
    return bytes;
}

// The first item with this label and a texture image decides: its pixels must be exactly one RGBA8
// page, since later steps copy kPageBytes without asking again. The result points into the set's
// bytes.
const std::uint8_t* page_pixels(const SovPsb* images, std::size_t list, const char* label) {
    const std::size_t count = sov_psb_count(images, list);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t item = 0, value = 0, image = 0;
        if (sov_psb_item(images, list, i, &item) != 0 || sov_psb_member(images, item, "label", &value) != 0) continue;
        const char* text = sov_psb_string(images, value);
        if (text == nullptr || std::strcmp(text, label) != 0) continue;
        if (sov_psb_path(images, item, "texture/0/image", &image) != 0) continue;
        std::size_t pixel = 0, type = 0;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        if (sov_psb_member(images, image, "pixel", &pixel) != 0 || sov_psb_chunk(images, pixel, &data, &size) != 0 ||
            size != kPageBytes || sov_psb_member(images, image, "type", &type) != 0)
            return nullptr;
        const char* kind = sov_psb_string(images, type);
        return kind != nullptr && std::strcmp(kind, "RGBA8") == 0 ? data : nullptr;
    }
    return nullptr;
}

bool find_pages(const SovPsb* pack, const SovPsb* images, std::size_t tex, int count) {
    std::size_t list = 0;
    if (sov_psb_member(images, images->root, "imageList", &list) != 0) return false;
    RoomState& room = room_state();
    for (int p = 0; p < count; ++p) {
        std::size_t item = 0, value = 0;
        if (sov_psb_item(pack, tex, std::size_t(p), &item) != 0 || sov_psb_member(pack, item, "label", &value) != 0)
            return false;
        const char* label = sov_psb_string(pack, value);
        if (label == nullptr || (room.pages[p] = page_pixels(images, list, label)) == nullptr) return false;
    }
    // Reached once every page was found, so a failed lookup leaves the page array as it was.
    return sov_remaster_pages_set(count, kPageSize) == 0;
}

}  // namespace

// The page pointers lead into the set, so both are cleared together. A cached set is merely
// forgotten here; the cache still owns it.
void drop_pages() {
    RoomState& room = room_state();
    if (room.set_owned) std::free(room.set);
    room.set = nullptr;
    room.set_owned = false;
    room.page_count = 0;
    std::memset(room.pages, 0, sizeof room.pages);
}

int load_pages(const char* name, const SovPsb* pack) {
    // Must come before open_images, whose eviction could free the set that the room still points
    // to.
    drop_pages();
    std::size_t tex = 0;
    if (sov_psb_member(pack, pack->root, "tex", &tex) != 0 || sov_psb_kind(pack, tex) != SOV_PSB_LIST) return -1;
    const std::size_t count = sov_psb_count(pack, tex);
    if (count < 1 || count > std::size_t(kMaxPages)) return -1;
    SovPsb images{};
    bool owned = false;
    std::uint8_t* bytes = open_images(name, &images, &owned);
    if (bytes == nullptr) return -1;
    RoomState& room = room_state();
    const bool found = find_pages(pack, &images, tex, int(count));
    // Closing frees the decoded names alone; the page pointers lead into `bytes` and stay valid.
    sov_psb_close(&images);
    if (!found) {
        if (owned) std::free(bytes);
        std::memset(room.pages, 0, sizeof room.pages);
        return -1;
    }
    room.set = bytes;
    room.set_owned = owned;
    room.page_count = int(count);
    return 0;
}

void recolor(std::uint8_t* page, const std::uint16_t* ramp) {
    // The new colour depends only on the pixel's brightest component: one table for the page.
    std::uint8_t table[256][3];
    for (int level = 0; level < 256; ++level) {
        // Scales 0 to 255 onto the ramp's 32 entries. Level 128 gives 3968, so low is 15 and part
        // 143: entry 16 weighs 143 and entry 15 weighs 112. Level 255 lands on entry 31 with part
        // 0, and `upper` stays at 31 to keep the read inside the ramp.
        const int low = level * 31 / 255;
        const int part = level * 31 % 255;
        const int upper = level == 255 ? 31 : low + 1;
        for (int b = 0; b < 3; ++b) {
            // Byte 0 takes bits 10 to 14 of the ramp colour, byte 2 bits 0 to 4.
            const int shift = 10 - 5 * b;
            const int hi = (ramp[upper] >> shift) & 31;
            const int lo = (ramp[low] >> shift) & 31;
            const int c = (hi * part + lo * (255 - part)) / 255;
            // Widens 5 bits to 8: 31 becomes 255 and 16 becomes 131.
            table[level][b] = std::uint8_t(c * 255 / 31);
        }
    }
    for (std::size_t i = 0; i < kPageBytes; i += 4) {
        std::uint8_t* px = page + i;
        const std::uint8_t level = std::max(px[0], std::max(px[1], px[2]));
        px[0] = table[level][0];
        px[1] = table[level][1];
        px[2] = table[level][2];
    }
}

void premultiply(std::uint8_t* page) {
    for (std::size_t i = 0; i < kPageBytes; i += 4) {
        std::uint8_t* px = page + i;
        const unsigned a = px[3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 201 at alpha 128 is 100.9 and becomes 101. Alpha 255 would
        // change nothing, hence the skip above.
        for (int b = 0; b < 3; ++b) px[b] = std::uint8_t((px[b] * a + 127) / 255);
    }
}

void reset_cache_for_tests() {
    for (CachedImages& entry : s_cache) {
        std::free(entry.data);
        entry = CachedImages{};
    }
    s_stamp = 0;
}

}  // namespace sov_rooms
