#pragma once
// The game's resource compression: a byte code of literal runs, repeats, patterns, arithmetic
// runs and copies from earlier output, ended by 0xFF. Byte 0 of a file is not part of it.
#include <cstddef>
#include <cstdint>

enum CdDecompressOpcode : uint8_t {
    CD_DECOMPRESS_REPEAT_NIBBLE = 0xF0,
    CD_DECOMPRESS_REPEAT_BYTE = 0xF1,
    CD_DECOMPRESS_REPEAT_NIBBLE_PAIR = 0xF2,
    CD_DECOMPRESS_REPEAT_PAIR = 0xF3,
    CD_DECOMPRESS_REPEAT_TRIPLET = 0xF4,
    CD_DECOMPRESS_INTERLEAVE_BYTE = 0xF5,
    CD_DECOMPRESS_INTERLEAVE_PAIR = 0xF6,
    CD_DECOMPRESS_INTERLEAVE_TRIPLET = 0xF7,
    CD_DECOMPRESS_ASCENDING_RUN = 0xF8,
    CD_DECOMPRESS_DESCENDING_RUN = 0xF9,
    CD_DECOMPRESS_STEPPED_RUN = 0xFA,
    CD_DECOMPRESS_PAIR_DELTA_RUN = 0xFB,
    CD_DECOMPRESS_COPY_12_BIT = 0xFC,
    CD_DECOMPRESS_COPY_8_BIT = 0xFD,
    CD_DECOMPRESS_COPY_NIBBLE = 0xFE,
    CD_DECOMPRESS_END = 0xFF,
};

/// The console's RAM: no resource decompresses to more.
constexpr std::size_t sov_cd_decompressed_max = 0x200000;

/// Checking pass over a whole file: 0 and the decompressed length, or -1 when malformed/too large.
int decompressed_length(const uint8_t* data, std::size_t bytes, std::size_t* length);
/// Decodes commands until the end command (0) or a bound (1); both cursors advance. A command that
/// would read past src_end or write past dst_end is not started.
int cdrom_decompress_data(const uint8_t*& src, uint8_t*& dst, const uint8_t* src_end, uint8_t* dst_end);
/// Decodes a whole file into emulated memory or a known destination, bounded by its room.
void cdrom_decompress_buffer(const uint8_t* source, uint8_t* destination);
/// Stores 0 at a data-ready byte.
void cdrom_clear_data_ready(uint8_t* data_ready);
/// Checks and decodes a whole file into `room` bytes; 0 and the length, or -1 with nothing
/// written beyond the room (and nothing at all when the file is malformed or too large).
int sov_cd_unpack(const uint8_t* file, std::size_t file_size, uint8_t* destination, std::size_t room,
                  std::size_t* length);

/// Where the next 2,048-byte sector of the resident image's streaming decompressor goes.
void* cdrom_handle_stream_data(uint32_t byte_count, uint32_t bytes_remaining);
