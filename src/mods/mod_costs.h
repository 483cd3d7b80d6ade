#pragma once
// What a mod's scripts are charged, in instructions of their budget, for work the virtual
// machine's count doesn't see: the library functions that loop in C, the memory they allocate and
// the collector's work on it. The rates are set from measurements of the heaviest ordinary
// scripts (docs/mod-script-limits.md), so that such a script spends its whole budget well inside
// the time limit; a rate errs on the side of charging too much.
#include <cstddef>
#include <cstdint>
#include <limits>

namespace sov::mods::cost {

/// Every new object (a string, table, function, buffer, coroutine, upvalue): its allocation,
/// marking and sweeping it later, and for a string the hashing and interning, for a table the
/// lookups that miss the cache once it is big.
constexpr std::int64_t k_object = 24;
/// Every other new block of memory (a table's parts, a stack, a buffer's bytes).
constexpr std::int64_t k_block = 4;
/// Bytes allocated, or grown, per instruction.
constexpr std::int64_t k_allocated_bytes = 32;
/// Bytes of the heap a whole collection goes through per instruction: collectgarbage(), and the
/// collection Lua makes before it reports a script out of memory.
constexpr std::int64_t k_collected_bytes = 16;
/// Repetitions of string.rep per instruction beyond the bytes they copy: repeating an empty
/// string still loops.
constexpr std::int64_t k_repetitions = 8;
/// Bytes a byte-wise loop in C reads per instruction: case conversion, reversal, conversion of a
/// string to a number, escaping, decoding.
constexpr std::int64_t k_scanned_bytes = 16;
/// Bytes of two strings compared per instruction, counted from their shared start.
constexpr std::int64_t k_compared_bytes = 32;
/// One value string.pack packs or string.unpack unpacks, beyond the bytes.
constexpr std::int64_t k_packed_value = 4;
/// One element a table function reads or writes, plus one per table of the __index or
/// __newindex chain it goes through.
constexpr std::int64_t k_element = 1;
/// One comparison of table.sort with what it reads and writes around it.
constexpr std::int64_t k_sort_comparison = 6;
/// A call of a library function, beyond the instructions that make it.
constexpr std::int64_t k_call = 2;
/// A library call that does more than a plain one: a protected call (pcall, xpcall), a switch of
/// coroutine (resume, the function wrap makes), one step of an iterator written in C.
constexpr std::int64_t k_switch = 4;
/// Raising an error: its position, and unwinding the stack to what catches it.
constexpr std::int64_t k_error = 16;
/// One conversion of a number to text, or of string.format, beyond the bytes it copies.
constexpr std::int64_t k_format_item = 12;
/// One line written to the log by print.
constexpr std::int64_t k_log_line = 128;
/// Reading a file of the disc or of the mod: finding it, opening, reading and closing it, beyond the
/// bytes it copies.
constexpr std::int64_t k_disc_read = 1024;
/// One path sov.disc_files lists: reading it from its folder and sorting it in.
constexpr std::int64_t k_listed_path = 128;
/// Bytes sov.unpack (or a data table reading a packed image) produces per instruction.
constexpr std::int64_t k_unpacked_bytes = 4;
/// Instructions per byte of a module's source that require compiles.
constexpr std::int64_t k_compiled_byte = 2;

constexpr std::int64_t k_unpayable = std::numeric_limits<std::int64_t>::max();

inline std::int64_t product(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    return __builtin_mul_overflow(a, b, &result) ? k_unpayable : result;
}

inline std::int64_t sum(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    return __builtin_add_overflow(a, b, &result) ? k_unpayable : result;
}

inline std::int64_t bytes(std::size_t count, std::int64_t per_instruction) {
    return static_cast<std::int64_t>(count / static_cast<std::size_t>(per_instruction));
}

}  // namespace sov::mods::cost
