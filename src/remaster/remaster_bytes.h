#pragma once
// Little-endian fields of the edition's files; callers check the bounds first.
#include <cstdint>

inline unsigned sov_remaster_le16(const std::uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
inline std::int16_t sov_remaster_le16s(const std::uint8_t* p) { return static_cast<std::int16_t>(sov_remaster_le16(p)); }
inline std::uint32_t sov_remaster_le32(const std::uint8_t* p) {
    return std::uint32_t(sov_remaster_le16(p)) | std::uint32_t(sov_remaster_le16(p + 2)) << 16;
}
