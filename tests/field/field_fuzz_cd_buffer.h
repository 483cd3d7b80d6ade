#pragma once
// The field's CD buffer for the fuzz targets of the files the field reads into it.
#include <cstddef>
#include <cstdint>

#include "core/ps1_memory.h"
#include "overlays/field/field_session.h"
#include "support/fuzz_support.h"

/// Places the field's CD buffer where the game has it (console address 0x80140000) and guards the
/// 64 KiB behind the `file_bytes` a read of the file leaves there, so that a read past the file is
/// caught.
inline void field_fuzz_place_cd_buffer(fuzz::Guards& guards, std::size_t file_bytes) {
    constexpr std::uint32_t k_cd_buffer = 0x80140000;
    constexpr std::size_t k_cd_guard = 0x10000;
    g_field_cd_buffer = static_cast<std::uint8_t*>(sov_native_fixed_address(k_cd_buffer));
    guards.guard(g_field_cd_buffer + file_bytes, k_cd_guard);
}
