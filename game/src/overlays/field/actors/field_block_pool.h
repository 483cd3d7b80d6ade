#pragma once
// A first-fit pool of tagged blocks inside one byte area (the actor heap). Each block is a 32-bit
// header (bits 0-19 payload size, 20-30 owner tag, 31 used) followed by its payload; the last header
// is the end marker (used, tag 0x7FF). Blocks are freed only all of one tag together.
#include <cstdint>

/// Makes the area one free block followed by the end marker.
void field_block_pool_init(void* pool, std::uint32_t size);
/// Payload of a new block of at least `size` bytes under `tag`; null when no free block fits.
void* field_block_alloc(void* pool, std::int32_t size, std::int32_t tag);
/// Frees every block of `tag` and merges free neighbours.
void field_block_free_tag(void* pool, std::int32_t tag);
