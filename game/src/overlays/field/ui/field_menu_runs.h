#pragma once
// The secondary overlay area of the console-memory image: every secondary overlay is streamed to
// one place, and the screens' work areas and render buffers lie above it.
#include <cstdint>

/// Offsets into the console-memory window.
enum FieldSecondaryArea : std::uint32_t {
    FIELD_SECONDARY_IMAGE = 0x500000,  ///< console address 0x80140000
    FIELD_GOLEM_BUFFERS = 0x540000,    ///< also the shop's work area
    FIELD_NAME_ENTRY_WORK = 0x580000,  ///< also the encyclopedia's
    FIELD_SCREEN_BUFFERS = 0x5C0000,   ///< pause menu, memory card, diary, add partner
    FIELD_GOSUB_WORK = 0x5D4000,
};

/// The area at `offset` of the console-memory window.
void* field_secondary_area(std::uint32_t offset);
/// Streams `resource` into the secondary overlay area and waits for the disc queue.
void field_stream_secondary_overlay(std::int32_t resource);
