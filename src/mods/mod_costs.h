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

// Beside each charge, what mods_budget_benchmark measured of the work ("per_unit_ns" of the cases
// named) in runs on a machine of 15 cores shared with other builds, load average 20 to 57: the
// charge is the highest, rounded up, and "ratio" stays at or below 1.

/// Every new object but a string (a table, function, buffer, coroutine, upvalue): its allocation,
/// marking and sweeping it later. Measured 47-63 ns a table made and dropped, 87-187 ns one kept,
/// 86-98 ns a closure (costs/objects/*).
constexpr std::int64_t k_object = 65000;
/// Every new string: its allocation, hashing and interning, marking and sweeping it later, and the
/// conversion of the number it is often made from. Measured 314-508 ns a string made and
/// dropped, 783-1085 ns one kept (costs/objects/strings, kept_strings).
constexpr std::int64_t k_string = 250000;
/// Every other new block of memory: a table's parts, a stack, a buffer's bytes. Measured with the
/// table they belong to: 131-169 ns a record of two fields, 200-256 ns one kept, 120-139 ns an
/// array of four (costs/blocks/*).
constexpr std::int64_t k_block = 140000;
/// A byte allocated or grown: clearing or copying it, and the collector going over it. Measured
/// 0.08-0.40 ns a byte of a string, 0.90-1.68 ns with the elements that fill an array
/// (costs/allocated_bytes/*).
constexpr std::int64_t k_allocated_byte = 60;
/// A byte of the heap a whole collection goes through: collectgarbage(), and the collection Lua
/// makes before it reports a script out of memory. Measured 0.26-0.35 ns a byte of small tables,
/// 0.16-0.33 ns of strings (costs/collected_bytes/*).
constexpr std::int64_t k_collected_byte = 250;
/// A repetition of string.rep beyond the bytes it copies: repeating an empty string still loops.
/// Measured 4.6-5.6 ns (costs/repetitions).
constexpr std::int64_t k_repetition = 4500;
/// A byte a byte-wise loop in C reads: case conversion, reversal, conversion of a string to a
/// number, packing. Measured 0.54-1.22 ns (costs/scanned_bytes/*).
constexpr std::int64_t k_scanned_byte = 650;
/// A byte utf8.len decodes. Measured 1.86-2.28 ns (costs/scanned_bytes/utf8_len).
constexpr std::int64_t k_utf8_byte = 1800;
/// A byte %q of string.format escapes. Measured 3.06-3.31 ns (costs/quoted_bytes).
constexpr std::int64_t k_quoted_byte = 3200;
/// A byte two strings share from their start, which comparing them reads, or a back-reference of
/// a pattern (%1) compares. Measured 0.04 ns (costs/compared_bytes/max, captured_bytes).
constexpr std::int64_t k_compared_byte = 15;
/// One value string.pack packs or string.unpack unpacks, beyond the bytes. Measured 23-56 ns
/// (costs/packed_values).
constexpr std::int64_t k_packed_value = 30000;
/// One element a table function reads or writes. Measured 4.0-8.1 ns for unpack, move and insert;
/// concat, charged as three elements each, 13-16 ns (costs/elements/*).
constexpr std::int64_t k_element = 6000;
/// One table of an __index or __newindex chain an element goes through. Measured 8.6-10.5 ns
/// through 100 tables (costs/chain_links), up to 12 ns through the 1,990 of the attack tests.
constexpr std::int64_t k_chain_link = 11000;
/// One table of such a chain measured, to know what the lookups through it cost: a library
/// function measures the chain before each element, or before each slice of them. Measured
/// 30-47 ns (costs/chain_measures/*).
constexpr std::int64_t k_chain_measure = 30000;
/// One comparison of table.sort with what it reads and writes around it. Measured 80-108 ns for
/// numbers, 111-138 ns for strings, 117-170 ns calling a comparator (costs/sort_comparisons/*).
constexpr std::int64_t k_sort_comparison = 80000;
/// A call of a library function, beyond the instructions that make it. Measured 49-60 ns with the
/// work of math.abs (costs/library_calls).
constexpr std::int64_t k_call = 50000;
/// A library call that does more than a plain one: a protected call (pcall, xpcall), a switch of
/// coroutine (resume, the function wrap makes), one step of an iterator written in C. Measured
/// 69-99 ns a pcall, 129-206 ns a resume with its yield (costs/switches/*).
constexpr std::int64_t k_switch = 70000;
/// Raising an error: its position, and unwinding the stack to what catches it. Measured
/// 142-301 ns with its pcall (costs/errors).
constexpr std::int64_t k_error = 200000;
/// One conversion of string.format, or of a number by tostring, beyond the bytes it copies.
/// Measured 458-582 ns a fraction by %.14g, 538-834 ns by tostring (costs/format_items/*).
constexpr std::int64_t k_format_item = 350000;
/// One line written to the log by print, and a byte of it, escaped. Measured 1.8-2.1 us a line,
/// 4.1-4.5 ns a byte, with standard error a file (costs/log_lines, log_bytes).
constexpr std::int64_t k_log_line = 500000;
constexpr std::int64_t k_log_byte = 7000;
/// A byte of a script's source compiled, by start-up or by require. Measured 24-46 ns a byte of
/// ordinary code (costs/compiled_bytes).
constexpr std::int64_t k_compiled_byte = 38000;
/// Reading a file of the disc or of the mod: finding it, opening, reading and closing it, and a
/// byte it copies. Measured 19-23 us a file of 4 KB, 0.07-0.11 ns a byte (costs/disc_reads,
/// read_bytes).
constexpr std::int64_t k_disc_read = 20000000;
constexpr std::int64_t k_read_byte = 20;
/// One path sov.disc_files lists: reading it from its folder and sorting it in. Measured
/// 2.5-2.7 us (costs/listed_paths).
constexpr std::int64_t k_listed_path = 3000000;
/// A byte sov.unpack (or a data table reading a packed image) produces. Measured 0.46-0.72 ns
/// (costs/unpacked_bytes).
constexpr std::int64_t k_unpacked_byte = 470;
/// A step of the pattern matcher: one position tried, one character of a repetition, one byte of a
/// balance. Measured 9-14 ns backtracking (costs/pattern_steps/*).
constexpr std::int64_t k_pattern_step = 13000;
/// Calling one function registered for a hook. Measured 72-145 ns (costs/hook_calls).
constexpr std::int64_t k_hook_call = 120000;
/// The readers of the game's data: an event-script instruction decoded (measured 139-154 ns with
/// the walk of a long run, 267 ns for the mixed code of event_scripts_benchmark), an instruction a
/// reach walk visits (40-46 ns), an element a loop of the readers goes over (1.7-2.3 ns) and a byte
/// of the reached array cleared before a walk (0.012-0.016 ns) (costs/decoded_instructions,
/// walked_instructions, scanned_elements, cleared_bytes).
constexpr std::int64_t k_decoded_instruction = 140000;
constexpr std::int64_t k_walked_instruction = 45000;
constexpr std::int64_t k_scanned_element = 1700;
constexpr std::int64_t k_cleared_byte = 13;

/// Work the patched Lua counts inside single instructions (scripts/patches/lua-5.4.7/03-work-count.patch).
constexpr std::int64_t k_equal_byte = 20;
constexpr std::int64_t k_ordered_byte = 30;
constexpr std::int64_t k_ordered_piece = 10000;
constexpr std::int64_t k_hashed_byte = 1300;
constexpr std::int64_t k_converted_byte = 750;
constexpr std::int64_t k_skipped_slot = 700;
constexpr std::int64_t k_rehashed_slot = 760;
constexpr std::int64_t k_rehashed_node = 20000;
constexpr std::int64_t k_moved_value = 500;
constexpr std::int64_t k_walked_edit = 5000;
constexpr std::int64_t k_packed_byte = 1100;
constexpr std::int64_t k_format_byte = 11000;
constexpr std::int64_t k_format_digit = 17000;
constexpr std::int64_t k_collector_step = 200000000;
constexpr std::int64_t k_young_byte = 100;
constexpr std::int64_t k_resume = 150000;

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
