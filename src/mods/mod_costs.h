#pragma once
// What a mod's scripts are charged for work the virtual machine's count doesn't see: the library
// functions that loop in C, the memory they allocate and the collector's work on it, the readers
// of the game's data. Each charge is the processor time the work took when mods_budget_benchmark
// measured it (its "costs/..." cases, named beside each charge), in picoseconds; the budget gives
// each instruction 100 ns of it, so ten million instructions with their charges come to about a
// second on the machine that measured them, whatever a script does (docs/mod-script-limits.md).
#include <cstddef>
#include <cstdint>
#include <limits>

namespace sov::mods::cost {

/// Picoseconds of charged work one instruction of the budget pays for.
constexpr std::int64_t k_per_instruction = 100000;

/// Every new object but a string (a table, function, buffer, coroutine, upvalue): its allocation,
/// marking and sweeping it later (costs/objects).
constexpr std::int64_t k_object = 150000;
/// Every new string: its allocation, hashing and interning, marking and sweeping it later, and the
/// conversion of the number it is often made from (costs/objects/strings).
constexpr std::int64_t k_string = 1000000;
/// Every other new block of memory: a table's parts, a stack, a buffer's bytes (costs/blocks).
constexpr std::int64_t k_block = 50000;
/// A byte allocated or grown: clearing or copying it, and the collector going over it
/// (costs/allocated_bytes).
constexpr std::int64_t k_allocated_byte = 300;
/// A byte of the heap a whole collection goes through: collectgarbage(), and the collection Lua
/// makes before it reports a script out of memory (costs/collected_bytes).
constexpr std::int64_t k_collected_byte = 400;
/// A repetition of string.rep beyond the bytes it copies: repeating an empty string still loops
/// (costs/repetitions).
constexpr std::int64_t k_repetition = 5000;
/// A byte a byte-wise loop in C reads: case conversion, reversal, conversion of a string to a
/// number, packing, decoding (costs/scanned_bytes).
constexpr std::int64_t k_scanned_byte = 1300;
/// A byte utf8.len decodes (costs/scanned_bytes/utf8_len).
constexpr std::int64_t k_utf8_byte = 2500;
/// A byte %q of string.format escapes (costs/quoted_bytes).
constexpr std::int64_t k_quoted_byte = 3500;
/// A byte two strings share from their start, which comparing them reads (costs/compared_bytes).
constexpr std::int64_t k_compared_byte = 100;
/// One value string.pack packs or string.unpack unpacks, beyond the bytes (costs/packed_values).
constexpr std::int64_t k_packed_value = 30000;
/// One element a table function reads or writes (costs/elements).
constexpr std::int64_t k_element = 12000;
/// One table of an __index or __newindex chain an element goes through (costs/chain_links).
constexpr std::int64_t k_chain_link = 11000;
/// One comparison of table.sort with what it reads and writes around it (costs/sort_comparisons).
constexpr std::int64_t k_sort_comparison = 150000;
/// A call of a library function, beyond the instructions that make it (costs/library_calls).
constexpr std::int64_t k_call = 50000;
/// A library call that does more than a plain one: a protected call (pcall, xpcall), a switch of
/// coroutine (resume, the function wrap makes), one step of an iterator written in C
/// (costs/switches).
constexpr std::int64_t k_switch = 120000;
/// Raising an error: its position, and unwinding the stack to what catches it (costs/errors).
constexpr std::int64_t k_error = 200000;
/// One conversion of string.format, or of a number by tostring, beyond the bytes it copies
/// (costs/format_items).
constexpr std::int64_t k_format_item = 600000;
/// One line written to the log by print (costs/log_lines), and a byte of it (costs/log_bytes).
constexpr std::int64_t k_log_line = 2500000;
constexpr std::int64_t k_log_byte = 5000;
/// A byte of a script's source compiled, by start-up or by require (costs/compiled_bytes).
constexpr std::int64_t k_compiled_byte = 40000;
/// Reading a file of the disc or of the mod: finding it, opening, reading and closing it
/// (costs/disc_reads), and a byte it copies (costs/read_bytes).
constexpr std::int64_t k_disc_read = 30000000;
constexpr std::int64_t k_read_byte = 150;
/// One path sov.disc_files lists: reading it from its folder and sorting it in (costs/listed_paths).
constexpr std::int64_t k_listed_path = 3500000;
/// A byte sov.unpack (or a data table reading a packed image) produces (costs/unpacked_bytes).
constexpr std::int64_t k_unpacked_byte = 700;
/// A step of the pattern matcher: one position tried, one character of a repetition, one byte
/// of a balance (costs/pattern_steps).
constexpr std::int64_t k_pattern_step = 15000;
/// A byte a back-reference of a pattern (%1) compares (costs/captured_bytes).
constexpr std::int64_t k_captured_byte = 50;
/// Calling one function registered for a hook (costs/hook_calls).
constexpr std::int64_t k_hook_call = 150000;
/// The readers of the game's data: an event-script instruction decoded (costs/decoded_instructions),
/// an instruction a reach walk visits (costs/walked_instructions), an element a loop of the
/// readers goes over (costs/scanned_elements) and a byte of the reached array cleared before a
/// walk (costs/cleared_bytes).
constexpr std::int64_t k_decoded_instruction = 300000;
constexpr std::int64_t k_walked_instruction = 50000;
constexpr std::int64_t k_scanned_element = 2500;
constexpr std::int64_t k_cleared_byte = 50;

constexpr std::int64_t k_unpayable = std::numeric_limits<std::int64_t>::max();

inline std::int64_t product(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    return __builtin_mul_overflow(a, b, &result) ? k_unpayable : result;
}

inline std::int64_t sum(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    return __builtin_add_overflow(a, b, &result) ? k_unpayable : result;
}

/// `count` things at `each` picoseconds.
inline std::int64_t times(std::size_t count, std::int64_t each) {
    return count > static_cast<std::size_t>(k_unpayable) ? k_unpayable : product(static_cast<std::int64_t>(count), each);
}

/// Whole instructions of the budget: the coroutines' lost counts, in what charges are made in.
constexpr std::int64_t instructions(std::int64_t count) { return count * k_per_instruction; }

}  // namespace sov::mods::cost
