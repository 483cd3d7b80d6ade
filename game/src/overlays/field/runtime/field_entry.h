#pragma once
// The field's set-up of the work area for a map object and its entry variants.
#include <cstdint>

struct FieldRenderHalf;

/// Prepares both render halves (the first of two adjacent ones) and the work area for a map object.
void field_init_ctx(FieldRenderHalf* buffers, std::uint16_t object_index);
/// Sizes the two primitive arenas from the built scene and places them above the work area's top.
void field_size_work_buffer(void);
/// Entry variants that play the opening movie first (kept for the image's function table).
void field_init_with_fmv(void* unused, FieldRenderHalf* buffers);
void field_init_with_fmv_alloc(void);
