// The game's resource decompression. Every command is measured before it runs, so hostile input
// can neither read past its source nor write past its destination, nor copy from before the
// start of the output; valid streams decode exactly as the console's decoder does.
#include "cd/cd_decompress.h"

#include <cstring>

#include "cd/cd_internal.h"
#include "core/ps1_memory.h"

namespace {

struct Command {
    std::size_t length;    // bytes of the command, opcode included
    std::size_t output;    // bytes it emits
    std::size_t distance;  // copy distance, 0 for other commands
};

// Needs the opcode and, for 0xF0 to 0xFE, n; for 0xFC and 0xFD also b2.
inline Command measure(const uint8_t* p) {
    const uint8_t op = p[0];
    if (op < 0xF0) return {std::size_t(op) + 2, std::size_t(op) + 1, 0};
    const std::size_t n = p[1];
    switch (op) {
    case CD_DECOMPRESS_REPEAT_NIBBLE: return {2, (n & 0x0F) + 3, 0};
    case CD_DECOMPRESS_REPEAT_BYTE: return {3, n + 4, 0};
    case CD_DECOMPRESS_REPEAT_NIBBLE_PAIR: return {3, 2 * n + 4, 0};
    case CD_DECOMPRESS_REPEAT_PAIR: return {4, 2 * n + 4, 0};
    case CD_DECOMPRESS_REPEAT_TRIPLET: return {5, 3 * n + 6, 0};
    case CD_DECOMPRESS_INTERLEAVE_BYTE: return {n + 7, 2 * n + 8, 0};
    case CD_DECOMPRESS_INTERLEAVE_PAIR: return {n + 7, 3 * n + 9, 0};
    case CD_DECOMPRESS_INTERLEAVE_TRIPLET: return {n + 7, 4 * n + 8, 0};
    case CD_DECOMPRESS_ASCENDING_RUN:
    case CD_DECOMPRESS_DESCENDING_RUN: return {3, n + 4, 0};
    case CD_DECOMPRESS_STEPPED_RUN: return {4, n + 5, 0};
    case CD_DECOMPRESS_PAIR_DELTA_RUN: return {5, 2 * n + 6, 0};
    case CD_DECOMPRESS_COPY_12_BIT: return {3, std::size_t(p[2] >> 4) + 4, std::size_t(p[2] & 0x0F) * 256 + n + 1};
    case CD_DECOMPRESS_COPY_8_BIT: return {3, std::size_t(p[2]) + 20, n + 1};
    case CD_DECOMPRESS_COPY_NIBBLE: return {2, (n & 0x0F) + 3, (n >> 4) * 8 + 8};
    default: return {1, 0, 0};
    }
}

// Bytes of the command's operands that must be present before it can be measured.
inline std::size_t measure_needs(uint8_t op) {
    if (op < 0xF0) return 1;
    return (op == CD_DECOMPRESS_COPY_12_BIT || op == CD_DECOMPRESS_COPY_8_BIT) ? 3 : 2;
}

// Output byte i is output byte i - distance, byte by byte; a short distance repeats the last
// `distance` bytes. The output is periodic, so once 16 bytes exist the copy goes 16 at a time
// from a distance that is a multiple of the period.
inline void copy_back(uint8_t* d, std::size_t distance, std::size_t count) {
    if (distance >= count) {
        std::memcpy(d, d - distance, count);
        return;
    }
    uint8_t* out = d;
    const uint8_t* in = d - distance;
    std::size_t remaining = count;
    if (distance < 16) {
        const std::size_t step = distance * ((16 + distance - 1) / distance);
        const std::size_t head = step < count ? step : count;
        for (std::size_t i = 0; i < head; ++i) d[i] = in[i];
        if (head == count) return;
        out = d + step;
        in = d;
        remaining = count - step;
    }
    std::size_t k = 0;
    for (; k + 16 <= remaining; k += 16) std::memcpy(out + k, in + k, 16);
    for (; k < remaining; ++k) out[k] = in[k];
}

// Writes `unit` bytes of pattern, then repeats them up to count (count is a multiple of unit).
inline void fill_pattern(uint8_t* d, const uint8_t* pattern, std::size_t unit, std::size_t count) {
    std::memcpy(d, pattern, unit);
    copy_back(d + unit, unit, count - unit);
}

inline void interleave(uint8_t* d, const uint8_t* lead, std::size_t unit, const uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(d, lead, unit);
        d[unit] = data[i];
        d += unit + 1;
    }
}

inline void emit(const uint8_t* p, uint8_t* d, const Command& c) {
    const uint8_t op = p[0];
    if (op < 0xF0) {
        std::memcpy(d, p + 1, c.output);
        return;
    }
    const std::size_t n = p[1];
    switch (op) {
    case CD_DECOMPRESS_REPEAT_NIBBLE: std::memset(d, p[1] >> 4, c.output); break;
    case CD_DECOMPRESS_REPEAT_BYTE: std::memset(d, p[2], c.output); break;
    case CD_DECOMPRESS_REPEAT_NIBBLE_PAIR: {
        const uint8_t pair[2] = {uint8_t(p[2] & 0x0F), uint8_t(p[2] >> 4)};
        fill_pattern(d, pair, 2, c.output);
        break;
    }
    case CD_DECOMPRESS_REPEAT_PAIR: fill_pattern(d, p + 2, 2, c.output); break;
    case CD_DECOMPRESS_REPEAT_TRIPLET: fill_pattern(d, p + 2, 3, c.output); break;
    case CD_DECOMPRESS_INTERLEAVE_BYTE: interleave(d, p + 2, 1, p + 3, n + 4); break;
    case CD_DECOMPRESS_INTERLEAVE_PAIR: interleave(d, p + 2, 2, p + 4, n + 3); break;
    case CD_DECOMPRESS_INTERLEAVE_TRIPLET: interleave(d, p + 2, 3, p + 5, n + 2); break;
    case CD_DECOMPRESS_ASCENDING_RUN:
        for (std::size_t i = 0; i < c.output; ++i) d[i] = uint8_t(p[2] + i);
        break;
    case CD_DECOMPRESS_DESCENDING_RUN:
        for (std::size_t i = 0; i < c.output; ++i) d[i] = uint8_t(p[2] - i);
        break;
    case CD_DECOMPRESS_STEPPED_RUN:
        for (std::size_t i = 0; i < c.output; ++i) d[i] = uint8_t(p[2] + i * p[3]);
        break;
    case CD_DECOMPRESS_PAIR_DELTA_RUN: {
        uint16_t v = uint16_t(p[2] | (p[3] << 8));
        const uint16_t delta = uint16_t(int16_t(int8_t(p[4])));
        for (std::size_t i = 0; i < n + 3; ++i) {
            d[2 * i] = uint8_t(v);
            d[2 * i + 1] = uint8_t(v >> 8);
            v = uint16_t(v + delta);
        }
        break;
    }
    default: copy_back(d, c.distance, c.output); break;
    }
}

// Runs commands from src; floor is the first output byte a copy may reach. With stop_when_full
// it stops after any command that leaves either cursor at its end (the console decoder's rule).
int run(const uint8_t*& src, const uint8_t* src_end, const uint8_t* floor, uint8_t*& dst, uint8_t* dst_end,
        bool stop_when_full) {
    const uint8_t* s = src;
    uint8_t* d = dst;
    int status = 1;
    while (s < src_end) {
        const std::size_t avail = std::size_t(src_end - s);
        if (*s == CD_DECOMPRESS_END) {
            ++s;
            status = 0;
            break;
        }
        if (avail < measure_needs(*s)) break;
        const Command c = measure(s);
        if (c.length > avail || c.output > std::size_t(dst_end - d) || c.distance > std::size_t(d - floor)) break;
        emit(s, d, c);
        s += c.length;
        d += c.output;
        if (stop_when_full && (s >= src_end || d >= dst_end)) break;
    }
    src = s;
    dst = d;
    return status;
}

bool in_ram(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return b >= sov_native_ram && b < sov_native_ram + 4 * std::size_t(sov_ps1_ram_bytes);
}

}  // namespace

int decompressed_length(const uint8_t* data, std::size_t bytes, std::size_t* length) {
    if (!data || bytes < 2) return -1;
    std::size_t position = 1;
    std::size_t produced = 0;
    while (position < bytes) {
        const uint8_t* p = data + position;
        if (*p == CD_DECOMPRESS_END) {
            if (length) *length = produced;
            return 0;
        }
        const std::size_t avail = bytes - position;
        if (avail < measure_needs(*p)) return -1;
        const Command c = measure(p);
        if (c.length > avail || c.distance > produced || produced + c.output > sov_cd_decompressed_max) return -1;
        produced += c.output;
        position += c.length;
    }
    return -1;
}

int cdrom_decompress_data(const uint8_t*& src, uint8_t*& dst, const uint8_t* src_end, uint8_t* dst_end) {
    if (!src || !dst || src >= src_end || dst >= dst_end) return 1;
    // A resumed decode into emulated RAM may copy from what an earlier call wrote there; anywhere
    // else only from what this call writes.
    const uint8_t* floor = in_ram(dst) ? sov_native_ram : dst;
    return run(src, src_end, floor, dst, dst_end, true);
}

void cdrom_decompress_buffer(const uint8_t* source, uint8_t* destination) {
    if (!source || !destination) return;
    // The console trusted the caller for room; here both ends must lie in known memory.
    const std::size_t source_room = sov_cd::known_room(source);
    std::size_t room = sov_cd::known_room(destination);
    if (source_room < 2 || room == 0) return;
    if (room > sov_cd_decompressed_max) room = sov_cd_decompressed_max;
    const uint8_t* s = source + 1;
    uint8_t* d = destination;
    run(s, source + source_room, destination, d, destination + room, false);
}

void cdrom_clear_data_ready(uint8_t* data_ready) {
    if (data_ready) *data_ready = 0;
}

int sov_cd_unpack(const uint8_t* file, std::size_t file_size, uint8_t* destination, std::size_t room,
                  std::size_t* length) {
    std::size_t expected = 0;
    if (decompressed_length(file, file_size, &expected) != 0 || expected > room) return -1;
    if (expected > 0 && !destination) return -1;
    const uint8_t* s = file + 1;
    uint8_t* d = destination;
    if (run(s, file + file_size, destination, d, destination + expected, false) != 0) return -1;
    if (std::size_t(d - destination) != expected) return -1;
    if (length) *length = expected;
    return 0;
}
