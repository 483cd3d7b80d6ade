#pragma once
// What a mod's scripts are charged for work the virtual machine's count doesn't see: the library
// functions that loop in C, the memory they allocate and the collector's work on it, the readers
// of the game's data, and what single instructions do that the patched Lua counts. Each charge is the processor time the work took when mods_budget_benchmark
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
// named, the least and the middle of eight runs on this project's machine of 15 cores shared with
// other builds, load average 10 to 60): each charge is the work's time, so that its cases'
// "ratio" lies from 0.5 to 2. The instructions themselves keep their count of one.

/// Every new object but a string (a table, function, buffer, coroutine, upvalue): its allocation,
/// marking and sweeping it later. Measured 37-46 ns a table made and dropped, 92-102 ns one kept,
/// 87-89 ns a closure with its upvalue (costs/objects/*).
constexpr std::int64_t k_object = 65000;
/// Every new string: its allocation, hashing and interning, marking and sweeping it later.
/// Measured 283-312 ns for two made and dropped (the text of a number, then the string made of
/// it), 621-838 ns for two of which one is kept (costs/objects/strings, kept_strings).
constexpr std::int64_t k_string = 250000;
/// Every other new block of memory: a table's parts, a stack, a buffer's bytes. Measured with the
/// table they belong to: 131-136 ns a record of two fields, 203-249 ns one kept, 122-127 ns an
/// array of four (costs/blocks/*).
constexpr std::int64_t k_block = 140000;
/// A byte allocated or grown: clearing or copying it, and the collector going over it. Measured
/// 0.07-0.09 ns a byte of a string (costs/allocated_bytes/strings; the array case also moves its
/// elements).
constexpr std::int64_t k_allocated_byte = 60;
/// A byte of the heap a whole collection goes through: collectgarbage(), and the collection Lua
/// makes before it reports a script out of memory. Measured 0.27-0.33 ns a byte of small tables,
/// 0.14-0.34 ns of strings (costs/collected_bytes/*).
constexpr std::int64_t k_collected_byte = 250;
/// A repetition of string.rep beyond the bytes it copies: repeating an empty string still loops.
/// Measured 4.4-4.9 ns (costs/repetitions).
constexpr std::int64_t k_repetition = 4500;
/// A byte a byte-wise loop in C reads: case conversion, reversal, conversion of a string to a
/// number by tonumber or arithmetic. Measured 0.53-0.84 ns (costs/scanned_bytes/*).
constexpr std::int64_t k_scanned_byte = 650;
/// A byte utf8.len decodes. Measured 1.73-1.86 ns (costs/scanned_bytes/utf8_len).
constexpr std::int64_t k_utf8_byte = 1800;
/// A byte %q of string.format escapes. Measured 3.1-3.4 ns (costs/quoted_bytes).
constexpr std::int64_t k_quoted_byte = 3200;
/// A byte a back-reference of a pattern (%1) compares, or a plain find may compare at a position
/// it tries. Measured 0.007-0.009 ns (costs/captured_bytes, by the bytes it compares).
constexpr std::int64_t k_compared_byte = 15;
/// One value string.pack packs or string.unpack unpacks, beyond the bytes. Measured 36-39 ns with
/// its two bytes of format (costs/packed_values).
constexpr std::int64_t k_packed_value = 30000;
/// One byte of a format of string.pack, string.unpack or string.packsize, every one of which is
/// read as part of an option. Measured 7.7-8.6 ns a byte of sizes, 10-12.5 ns of padding, 15-16 ns
/// unpacking padding, 7.8-8.3 ns of alignments (costs/format_bytes/*).
constexpr std::int64_t k_format_byte = 11000;
/// One element a table function reads or writes. Measured 4.0-7.4 ns for unpack, move and insert;
/// concat, charged as six elements each, 13.5-14.3 ns an element and its separator
/// (costs/elements/*).
constexpr std::int64_t k_element = 6000;
/// One table of an __index or __newindex chain a lookup goes through, where Lua makes it (counted
/// by the patched Lua, also for the library's lookups). Measured 8.3-9.6 ns through 100 tables
/// with table.move, 8.0-8.3 ns with an instruction (costs/chain_links, chain_links/index).
constexpr std::int64_t k_chain_link = 11000;
/// One table of such a chain measured, to know what the lookups through it cost: a library
/// function measures the chain before each element, or before each slice of them. Measured
/// 24-30 ns with ipairs, 33-38 ns with gsub (costs/chain_measures/*).
constexpr std::int64_t k_chain_measure = 30000;
/// One comparison of table.sort with what it reads and writes around it. Measured 80-84 ns for
/// numbers, 88-95 ns for strings, 121-145 ns calling a comparator (costs/sort_comparisons/*).
constexpr std::int64_t k_sort_comparison = 80000;
/// A call of a library function, beyond the instructions that make it. Measured 48-55 ns with the
/// work of math.abs (costs/library_calls).
constexpr std::int64_t k_call = 50000;
/// A protected call (pcall, xpcall) or one step of an iterator written in C. Measured 46-90 ns a
/// pcall (costs/switches/pcall).
constexpr std::int64_t k_switch = 70000;
/// A switch of coroutine (resume, the function wrap makes), with its yield. Measured 141-251 ns
/// (costs/switches/coroutine).
constexpr std::int64_t k_resume = 150000;
/// Raising an error: its position, and unwinding the stack to what catches it. Measured
/// 125-193 ns with its pcall (costs/errors).
constexpr std::int64_t k_error = 200000;
/// One conversion of string.format, or of a number by tostring or print, beyond the bytes it
/// copies and the digits below. Measured 468-520 ns a fraction by %.14g, 482-576 ns by tostring,
/// both with their string (costs/format_items/*).
constexpr std::int64_t k_format_item = 350000;
/// A digit a conversion of a float writes, worked out exactly: its precision, and twice the digits
/// of the whole part of %f. Measured 25-29 ns a digit of %99.99f of 1e308 (408 digits, with those
/// of the whole part once), 9.9-11.8 ns of %.99e (costs/format_digits/*).
constexpr std::int64_t k_format_digit = 17000;
/// One line print (sov.log) writes, and a byte of it, escaped, all the way into the log file:
/// through the bounded output's pipe, read and written out by its thread. Measured 443-676 ns a
/// line, 6.4-7.3 ns a byte, with the process's processor time (costs/log_lines/bounded,
/// log_bytes/bounded).
constexpr std::int64_t k_log_line = 500000;
constexpr std::int64_t k_log_byte = 7000;
/// A byte of a script's source compiled, by start-up or by require. Measured 25-29 ns a byte of
/// ordinary code (costs/compiled_bytes).
constexpr std::int64_t k_compiled_byte = 38000;
/// Reading a file of the disc or of the mod: finding it, opening, reading and closing it, and a
/// byte it copies (besides the string it is made into). Measured 18.5-20.4 us a file of 4 KB,
/// 0.09-0.10 ns a byte with its string (costs/disc_reads, read_bytes).
constexpr std::int64_t k_disc_read = 20000000;
constexpr std::int64_t k_read_byte = 20;
/// One path sov.disc_files lists: reading it from its folder and sorting it in. Measured
/// 2.4-2.7 us (costs/listed_paths).
constexpr std::int64_t k_listed_path = 3000000;
/// A byte sov.unpack (or a data table reading a packed image) produces. Measured 0.47-0.52 ns
/// (costs/unpacked_bytes).
constexpr std::int64_t k_unpacked_byte = 470;
/// A byte of packed data sov.unpack (or a data table) reads to learn what it unpacks to, which it
/// does before it knows whether the data unpacks at all. Measured 1.1-1.3 ns, failing at the end
/// (costs/packed_bytes).
constexpr std::int64_t k_packed_byte = 1100;
/// A step of the pattern matcher: one position tried, one character of a repetition, one byte of a
/// balance (costs/pattern_steps/*, whose cases' ratios are 0.6 to 1.3 at this charge).
constexpr std::int64_t k_pattern_step = 13000;
/// Calling one function registered for a hook. Measured 82-92 ns (costs/hook_calls).
constexpr std::int64_t k_hook_call = 120000;
/// The readers of the game's data: an event-script instruction decoded (measured 140-154 ns with
/// the walk of a long run), an instruction a reach walk visits (42-46 ns), an element a loop of the
/// readers goes over (1.6-1.9 ns) and a byte of the reached array cleared before a walk
/// (0.013 ns) (costs/decoded_instructions, walked_instructions, scanned_elements, cleared_bytes).
constexpr std::int64_t k_decoded_instruction = 140000;
constexpr std::int64_t k_walked_instruction = 45000;
constexpr std::int64_t k_scanned_element = 1700;
constexpr std::int64_t k_cleared_byte = 13;
/// A stored edit sov.edit looks at before it adds one (an overlap of another mod's edit, whose
/// report names the first one in their order). An estimate: a comparison of two ranges.
constexpr std::int64_t k_walked_edit = 5000;
/// A basic step of the collector (collectgarbage("step", 0) in the incremental mode), as much as
/// the settings allow; no more than a whole collection of the heap. Measured 0.53-0.63 ms a step
/// over a heap of 150,000 tables, with the collections the steps finish (costs/collector_steps).
constexpr std::int64_t k_collector_step = 200000000;
/// A byte of the heap a young collection of the generational mode may go over: every old table
/// written to since the last one. Measured 0.06 ns a byte of one big table of numbers written to
/// (costs/collector_steps/generational).
constexpr std::int64_t k_young_byte = 100;

// The work single instructions do that the count doesn't see, which the patched Lua counts
// (scripts/patches/lua-5.4.7/03-work-count.patch).

/// A byte two long strings of one length are compared by, for ==, ~= or a lookup. Measured
/// 0.020-0.021 ns (costs/equal_bytes/*).
constexpr std::int64_t k_equal_byte = 20;
/// A byte of the shorter of two strings compared by <, <=, math.max or table.sort, and each piece
/// between zero bytes, which is compared on its own. Measured 0.020-0.045 ns a byte, 10.5-10.9 ns
/// a piece (costs/ordered_bytes, ordered_pieces, compared_bytes/max).
constexpr std::int64_t k_ordered_byte = 30;
constexpr std::int64_t k_ordered_piece = 10000;
/// A byte of a long string hashed, the first time it is a key. Measured 1.26-1.31 ns
/// (costs/hashed_bytes).
constexpr std::int64_t k_hashed_byte = 1300;
/// A byte of a string an instruction turns into a number (a `for` limit, an argument a library
/// function reads as a number). Measured 0.70-0.77 ns, the limit converted twice each loop
/// (costs/converted_bytes).
constexpr std::int64_t k_converted_byte = 750;
/// An empty slot next goes over to find the next entry. Measured 0.42-0.45 ns (costs/skipped_slots).
constexpr std::int64_t k_skipped_slot = 700;
/// A slot of the array part that a rehash counts. Measured 0.72-0.76 ns beside a full hash part of
/// one node (costs/rehashed_slots).
constexpr std::int64_t k_rehashed_slot = 760;
/// A node of the hash part a rehash counts and moves. An estimate, a lookup and an insertion each:
/// its case (costs/rehashed_slots/nodes, new keys in a part of 4,096 nodes with one free) finds a
/// free node too often to time a rehash (99-104 ns a key).
constexpr std::int64_t k_rehashed_node = 20000;
/// A value moved from one place of the stack to another by varargs, a return of all results, a
/// tail call, a table constructor of all values, pcall or resume. Measured 0.34-0.71 ns
/// (costs/moved_values).
constexpr std::int64_t k_moved_value = 500;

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
