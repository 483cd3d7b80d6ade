/*
 * Hands out tagged blocks from one byte area by walking headers from its start, each header's size
 * leading to the next. The walk stops only at the end marker, so field_block_pool_init must run
 * first, and a payload written past its end breaks the chain.
 */
#include "overlays/field/actors/field_block_pool.h"

#include <cstring>

#include "overlays/field/field_bytes.h"
namespace {

constexpr std::uint32_t k_size_mask = 0xFFFFF;
constexpr std::uint32_t k_tag_shift = 20;
constexpr std::uint32_t k_tag_mask = 0x7FF;
constexpr std::uint32_t k_used = 1u << 31;
constexpr std::uint32_t k_end_bits = 0xFFF00000;

void store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
bool is_end(std::uint32_t h) { return (h & k_end_bits) == k_end_bits; }
bool is_used(std::uint32_t h) { return (h & k_used) != 0; }
std::uint32_t size_of(std::uint32_t h) { return h & k_size_mask; }
std::uint8_t* next(std::uint8_t* block, std::uint32_t h) { return block + 4 + size_of(h); }

}  // namespace

void field_block_pool_init(void* pool, std::uint32_t size) {
    auto* base = static_cast<std::uint8_t*>(pool);
    const std::uint32_t whole = size & ~3u;
    // Two headers take 8 bytes: a size of 64 gives a free block of 56 and the marker at offset 60.
    // The size must be at least 8, or the subtraction wraps.
    store(base, (size - 8) & ~3u);
    std::uint8_t* end = base + whole - 4;
    store(end, field_u32_at(end) | k_end_bits);
}

void* field_block_alloc(void* pool, std::int32_t size, std::int32_t tag) {
    std::uint32_t need = (static_cast<std::uint32_t>(size) + 3) & ~3u;
    auto* block = static_cast<std::uint8_t*>(pool);
    for (;;) {
        const std::uint32_t h = field_u32_at(block);
        if (is_end(h)) return nullptr;
        if (!is_used(h) && size_of(h) >= need) break;
        block = next(block, h);
    }
    const std::uint32_t s = size_of(field_u32_at(block));
    // A remainder of exactly 4 bytes would be a bare header: the block goes out whole.
    if (s == need + 4) {
        need = s;
    } else if (s > need + 4) {
        // The rest becomes a free block: 64 bytes with 16 needed leave 44 after the new header.
        store(block + 4 + need, s - need - 4);
    }
    // Tag 0x7FF must not be used, as the header would read as the end marker.
    store(block, need | ((static_cast<std::uint32_t>(tag) & k_tag_mask) << k_tag_shift) | k_used);
    return block + 4;
}

void field_block_free_tag(void* pool, std::int32_t tag) {
    const std::uint32_t wanted = static_cast<std::uint32_t>(tag) & k_tag_mask;
    auto* block = static_cast<std::uint8_t*>(pool);
    std::uint8_t* previous = nullptr;
    for (std::uint32_t h = field_u32_at(block); !is_end(h); h = field_u32_at(block)) {
        bool free_now = !is_used(h);
        if (is_used(h) && ((h >> k_tag_shift) & k_tag_mask) == wanted) {
            h = size_of(h);
            store(block, h);
            free_now = true;
        }
        // Merging goes backwards only, but a whole run folds up because the merged block stays the
        // previous one: 64 and 32 become 100, header included.
        if (free_now && previous && !is_used(field_u32_at(previous))) {
            const std::uint32_t merged = size_of(field_u32_at(previous)) + size_of(h) + 4;
            store(previous, merged);
            block = previous;
            h = merged;
        }
        previous = block;
        block = next(block, h);
    }
}
