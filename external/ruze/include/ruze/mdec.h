#pragma once
// The MDEC: the console's motion decoder, which turns run-length coded DCT data into 4-, 8-, 15-
// or 24-bit pixels. Reached through its two registers, DMA channels 0 and 1, or directly.
#include <cstddef>
#include <cstdint>

#include "ruze/types.h"

/// Quantisation tables (zig-zag order) and the IDCT scale table split for the two passes.
struct MdecTables {
    std::uint8_t luma[64];
    std::uint8_t chroma[64];
    std::int16_t vertical[64];    ///< scale table >> 3
    std::int16_t horizontal[64];  ///< scale table >> 4
};

/// Words one decode command can carry (its count is 16 bits).
inline constexpr std::size_t RUZE_MDEC_INPUT_WORDS = 65535;

/// Zig-zag position to natural position (row by row) in an 8 x 8 block: the order coefficients
/// are coded in.
inline constexpr std::uint8_t RUZE_MDEC_ZIGZAG[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

/// The default quantisation table of both planes, in zig-zag order: the MPEG-1 default intra
/// matrix with the DC entry 2 in place of 8.
inline constexpr std::uint8_t RUZE_MDEC_DEFAULT_QUANT[64] = {
    2,  16, 16, 19, 16, 19, 22, 22, 22, 22, 22, 22, 26, 24, 26, 27, 27, 27, 26, 26, 26, 26,
    27, 27, 27, 29, 29, 29, 34, 34, 34, 29, 29, 29, 27, 27, 29, 29, 32, 32, 34, 34, 37, 38,
    37, 35, 35, 34, 35, 38, 38, 40, 40, 40, 48, 48, 46, 46, 56, 56, 58, 69, 69, 83,
};

/// The whole unit; `Ruze_MdecResetState` clears it for tests.
struct RuzeMdecState {
    MdecTables tables;
    MdecTables transfer_tables;  ///< copy taken when a decode command starts; decoding reads only this
    std::uint8_t input[RUZE_MDEC_INPUT_WORDS * 4];
    std::size_t input_pos;   ///< bytes
    std::size_t input_size;  ///< bytes
    std::uint32_t command;
    bool decode_error;
    std::uint32_t io_command;
    bool io_pending;
    std::uint32_t io_control;  ///< bits 29-30: data-out and data-in requests enabled
    std::uint8_t macroblock[768];
    std::size_t pixel_pos;
    std::size_t pixel_size;
    std::size_t data_scan_from;  ///< cache of the padding scan: `data_scan_at` is valid from this position
    std::size_t data_scan_at;    ///< first non-padding halfword at or after `data_scan_from`, or `input_size`
};

/// The unit's state.
extern RuzeMdecState g_ruze_mdec;

/// Clears everything but the tables.
void Ruze_MdecReset(void);
/// Clears everything, tables included (tests).
void Ruze_MdecResetState(void);
/// Register write: offset 0 the command register, 4 the control register; others are ignored.
void Ruze_MdecWrite(std::uint32_t offset, std::uint32_t value);
/// The status register.
std::uint32_t Ruze_MdecReadStatus(void);
/// Runs command `value` with exactly its `words` data words: 0, or -1 with the error flag set.
int Ruze_MdecCommand(std::uint32_t value, const std::uint32_t* data, std::size_t words);
/// Fills `words` words with decoded pixels: 0, or -1 with the rest zero-filled.
int Ruze_MdecRead(std::uint32_t* data, std::uint64_t words);
/// The data words command `value` takes, or -1 for a word that is no command.
int Ruze_MdecCommandWords(std::uint32_t value);
/// Pixel bytes one macroblock of decode command `value` gives: 32, 64, 768 or 512.
std::size_t Ruze_MdecMacroblockBytes(std::uint32_t value);
/// The command word DecDCTin sends for `mode` (bit 0: 24-bit, bit 1: bit 15 of 15-bit pixels).
std::uint32_t Ruze_MdecInCommand(std::uint32_t word, int mode);

/// Takes `words` command or macroblock words at `address`: 0 accepted, -1 not now.
int Ruze_MdecDmaIn(u_long address, std::uint32_t words);
/// Delivers `words` decoded pixel words to `address`: 0 delivered, -1 no output ready.
int Ruze_MdecDmaOut(u_long address, std::uint32_t words);
