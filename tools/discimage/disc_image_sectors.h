#pragma once
// Raw CD-ROM XA sectors: the 2,352 bytes a disc image holds for each 2,048-byte data sector.
#include <array>
#include <cstddef>
#include <cstdint>

namespace disc_image {

inline constexpr std::size_t user_bytes = 2048;
inline constexpr std::size_t raw_bytes = 2352;
/// Submode bits of a Mode 2 sector's subheader.
inline constexpr std::uint8_t submode_end_of_record = 0x01;
inline constexpr std::uint8_t submode_data = 0x08;
inline constexpr std::uint8_t submode_end_of_file = 0x80;

using RawSector = std::array<std::uint8_t, raw_bytes>;

/// The Mode 2 Form 1 sector at `lba` holding `user` (2,048 bytes): sync, the header's address,
/// the subheader twice, the data, and its error detection and correction codes.
void mode2_form1(std::uint32_t lba, std::uint8_t submode, const std::uint8_t* user, RawSector& out);

/// The CD-ROM error detection code over `bytes`.
std::uint32_t edc(const std::uint8_t* bytes, std::size_t count);

}  // namespace disc_image
