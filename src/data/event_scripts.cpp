// Follows control flow from the script directory, decoding each reachable position once, then
// sorts, resolves and summarises what was decoded.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/event_scripts_private.h"

namespace {

// Every target lies within one s16 delta of a byte of the section, so outside positions fall in
// this band on either side and one seen table covers them all, inside and out.
constexpr std::int64_t k_band = 32768;

/// Positions waiting to be decoded; the smallest is always taken first.
struct WorkList {
    // A binary min-heap in one array: the children of slot i are at 2i + 1 and 2i + 2, and no
    // parent is greater than its children. The struct has no destructor; Reader frees the array.
    std::int64_t* items = nullptr;
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;

    // Moves larger parents down until the new value fits. Pushing 2 onto [4, 9] moves 4 to slot 2
    // and gives [2, 9, 4]. Equal values may be stored more than once; visit drops the repeats. On
    // a failed growth the count is left as it was.
    bool push(std::int64_t value) {
        if (!sov_event_grow(&items, &capacity, count + 1)) return false;
        std::uint32_t i = count++;
        while (i > 0 && items[(i - 1) / 2] > value) {
            items[i] = items[(i - 1) / 2];
            i = (i - 1) / 2;
        }
        items[i] = value;
        return true;
    }

    // The list must not be empty. The last item fills the hole left at the top and sinks below
    // smaller children: [2, 9, 4] returns 2 and leaves [4, 9].
    std::int64_t pop() {
        const std::int64_t top = items[0];
        const std::int64_t last = items[--count];
        std::uint32_t i = 0;
        for (;;) {
            std::uint32_t child = 2 * i + 1;
            if (child >= count) break;
            if (child + 1 < count && items[child + 1] < items[child]) ++child;
            if (items[child] >= last) break;
            items[i] = items[child];
            i = child;
        }
        // When the only item was taken there is no slot left to fill.
        if (count > 0) items[i] = last;
        return top;
    }
};

// Scratch state for one read. The destructor frees the working arrays on every return path but
// leaves the results behind decoder.out, which belong to the caller. Pass it by pointer or
// reference, since a copy would free the same arrays twice.
struct Reader {
    SovEventDecoder decoder{};
    WorkList work;
    std::int32_t* owner = nullptr;  ///< per section byte: the instruction covering it, or -1
    std::uint8_t* seen = nullptr;   ///< per position of the band around the section
    std::uint32_t instruction_capacity = 0;
    std::uint32_t diagnostic_capacity = 0;

    ~Reader() {
        std::free(work.items);
        std::free(owner);
        std::free(seen);
    }
};

// Returns false only when the list can't grow. Offsets are signed because a bad target may lie
// before the start of the file.
bool add_diagnostic(Reader* reader, std::int64_t offset, const char* reason, std::int16_t opcode,
                    std::int64_t instruction_offset) {
    SovEventScripts* out = reader->decoder.out;
    if (!sov_event_grow(&out->diagnostics, &reader->diagnostic_capacity, out->diagnostic_count + 1)) {
        return false;
    }
    SovEventDiagnostic& diagnostic = out->diagnostics[out->diagnostic_count++];
    diagnostic = SovEventDiagnostic{};
    diagnostic.offset = offset;
    // The reason is copied into the record, so it does not depend on the decoder's own string;
    // longer text is cut to fit.
    std::snprintf(diagnostic.reason, sizeof diagnostic.reason, "%s", reason);
    diagnostic.opcode = opcode;
    diagnostic.instruction_offset = instruction_offset;
    return true;
}

/// Drops what a discarded instruction appended.
void cut_back(SovEventScripts* out, const SovEventInstruction& instruction) {
    // The first_ indexes are the array counts from before the instruction was decoded, so
    // restoring them removes exactly its entries. This holds only for the instruction decoded
    // last, and it relies on the decoder setting them even when it fails.
    out->operand_count = instruction.first_operand;
    out->case_count = instruction.first_case;
    out->successor_count = instruction.first_successor;
}

/// Decodes the position `p` taken from the work list; false only when out of memory.
bool visit(Reader* reader, std::int64_t p) {
    SovEventDecoder* d = &reader->decoder;
    SovEventScripts* out = d->out;
    const std::int64_t size = d->size;
    const std::int64_t offset = std::int64_t(d->base) + p;
    // Must precede the lookup in seen. With a section of 100 bytes, positions -32768 to 32867 map
    // to cells 0 to 65635, which is the whole array.
    if (p < -k_band || p >= size + k_band) return add_diagnostic(reader, offset, "target_outside_code", -1, -1);
    std::uint8_t& seen = reader->seen[p + k_band];
    // Repeated targets end here, so a position is decoded or reported once and loops in a script
    // come to an end.
    if (seen) return true;
    seen = 1;
    if (p < out->directory_size || p >= size) return add_diagnostic(reader, offset, "target_outside_code", -1, -1);
    // An owned position is always in the middle of an instruction here, because a start would
    // already have been marked as seen.
    if (reader->owner[p] >= 0) {
        return add_diagnostic(reader, offset, "target_inside_instruction", -1, std::int64_t(d->base) + reader->owner[p]);
    }
    SovEventInstruction instruction;
    // A false result has two meanings: running out of memory ends the whole read, while
    // undecodable bytes become a diagnostic and the walk goes on.
    if (!sov_event_decode_one(d, static_cast<std::uint32_t>(p), &instruction)) {
        if (d->out_of_memory) return false;
        cut_back(out, instruction);
        return add_diagnostic(reader, offset, d->reason, d->bytes[p], -1);
    }
    // The first byte is free, but later ones may not be, since a backward jump can bring up a
    // lower position after higher ones were decoded. If 20 is taken and a three-byte instruction
    // at 18 follows, it reaches 20 and is dropped whole, so each byte keeps a single owner.
    for (std::uint32_t i = 0; i < instruction.size; ++i) {
        if (reader->owner[p + i] >= 0) {
            cut_back(out, instruction);
            return add_diagnostic(reader, offset, "overlapping_instruction", -1, -1);
        }
    }
    if (!sov_event_grow(&out->instructions, &reader->instruction_capacity, out->instruction_count + 1)) {
        return false;
    }
    out->instructions[out->instruction_count++] = instruction;
    for (std::uint32_t i = 0; i < instruction.size; ++i) reader->owner[p + i] = static_cast<std::int32_t>(p);
    for (std::uint32_t i = 0; i < instruction.successor_count; ++i) {
        const SovEventSuccessor& successor = out->successors[instruction.first_successor + i];
        // Targets are file offsets, while the work list holds positions relative to the section.
        // Only the successor list is followed, so a case's target has to appear there as well to
        // be decoded.
        if (successor.has_target && !reader->work.push(successor.target - d->base)) return false;
    }
    return true;
}

// True only for the first byte of an accepted instruction, whose owner cell holds its own
// position. The range tests come first because targets may lie outside the section.
bool starts_instruction(const Reader& reader, std::int64_t relative) {
    return relative >= 0 && relative < reader.decoder.size && reader.owner[relative] == relative;
}

void resolve(const Reader& reader, SovEventSuccessor* successor) {
    // A successor without a target counts as resolved. The answer is final only once the work list
    // is empty, because until then owner is incomplete.
    successor->resolved = !successor->has_target || starts_instruction(reader, successor->target - reader.decoder.base);
}

/// The script variables named anywhere, ascending and without repeats.
bool collect_variables(SovEventScripts* out) {
    if (out->operand_count == 0) return true;
    // Sized for the worst case, in which every operand names a variable.
    out->variables = sov_data_array<std::uint16_t>(out->operand_count);
    if (!out->variables) return false;
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < out->operand_count; ++i) {
        if (out->operands[i].flags & SOV_OPERAND_REFERENCE) out->variables[count++] = out->operands[i].reference;
    }
    std::sort(out->variables, out->variables + count);
    // unique removes only neighbouring repeats, hence the sort: references 7, 3, 7 become 3, 7
    // with a count of 2.
    out->variable_count = static_cast<std::uint32_t>(std::unique(out->variables, out->variables + count) - out->variables);
    return true;
}

/// Every maximal run of code-area bytes that no instruction covers.
bool collect_undecoded(const Reader& reader, SovEventScripts* out) {
    std::uint32_t capacity = 0;
    // Starts after the directory, whose bytes are not code. With a directory of 4 bytes, a size of
    // 12 and instructions on 4 to 6 and 9 to 11, the one span starts at 7 and has 2 bytes.
    std::uint32_t p = out->directory_size;
    while (p < out->size) {
        if (reader.owner[p] >= 0) {
            ++p;
            continue;
        }
        const std::uint32_t start = p;
        while (p < out->size && reader.owner[p] < 0) ++p;
        if (!sov_event_grow(&out->undecoded, &capacity, out->undecoded_count + 1)) {
            return false;
        }
        out->undecoded[out->undecoded_count++] = {out->offset + start, p - start};
    }
    return true;
}

const char* k_out_of_memory = "out of memory";

// Instructions decoded between two payments to the meter: a whole section is far too long a stretch.
constexpr std::uint32_t k_paid_visits = 1024;

}  // namespace

// Returns null on success, otherwise a message. Code that can't be decoded is no failure; it is
// recorded in the diagnostics. After an error the arrays may be partly filled.
const char* sov_event_scripts_read(const std::uint8_t* data, const SovSceneHeader* header, SovEventScripts* scripts) {
    *scripts = SovEventScripts{};
    const SovSceneSection& section = header->sections[SOV_SCENE_EVENT_SCRIPTS];
    scripts->offset = section.start;
    scripts->size = section.end - section.start;
    if (scripts->size == 0) return nullptr;
    if (scripts->size < 2) return "truncated event-script directory";
    const std::uint8_t* bytes = data + section.start;
    // The first directory word is both entry 0 and the directory's size, as the first script
    // starts right behind it. A value of 6 means three entries, with entry 0 at position 6.
    const std::uint32_t directory_size = sov_data_u16(bytes);
    if (directory_size < 2 || directory_size % 2 != 0 || directory_size > scripts->size) {
        return "invalid event-script directory size";
    }
    scripts->directory_size = directory_size;

    Reader reader;
    reader.decoder.out = scripts;
    reader.decoder.bytes = bytes;
    reader.decoder.size = scripts->size;
    reader.decoder.base = scripts->offset;

    scripts->entry_count = directory_size / 2;
    scripts->entries = sov_data_array<SovEventEntry>(scripts->entry_count, true);
    if (!scripts->entries) return k_out_of_memory;
    for (std::uint32_t j = 0; j < scripts->entry_count; ++j) {
        SovEventEntry& entry = scripts->entries[j];
        entry.index = j;
        entry.relative_offset = sov_data_u16(bytes + 2 * j);
        // With a directory of 6 bytes and a size of 100, offsets 6 to 99 are code, 100 is empty,
        // and 4 or 101 is not code.
        if (entry.relative_offset >= directory_size && entry.relative_offset < scripts->size) {
            entry.kind = SOV_ENTRY_CODE;
            entry.target = scripts->offset + entry.relative_offset;
            if (!reader.work.push(entry.relative_offset)) return k_out_of_memory;
        } else {
            entry.kind = entry.relative_offset == scripts->size ? SOV_ENTRY_EMPTY : SOV_ENTRY_NOT_CODE;
        }
    }

    reader.owner = sov_data_array<std::int32_t>(scripts->size);
    reader.seen = sov_data_array<std::uint8_t>(scripts->size + 2 * k_band, true);
    if (!reader.owner || !reader.seen) return k_out_of_memory;
    // The fill is -1 because visit takes any value from 0 up as covered.
    std::fill(reader.owner, reader.owner + scripts->size, -1);

    std::uint32_t unpaid = 0;
    while (reader.work.count > 0) {
        if (!visit(&reader, reader.work.pop())) return k_out_of_memory;
        // Every position taken counts, even a repeat or a failed decode. For 2500 positions the
        // payments are 1024, 1024 and, after the loop, 452.
        if (++unpaid == k_paid_visits) {
            if (!sov_data_work(SOV_DATA_DECODED, unpaid)) return SOV_DATA_STOPPED;
            unpaid = 0;
        }
    }
    if (!sov_data_work(SOV_DATA_DECODED, unpaid)) return SOV_DATA_STOPPED;

    // Backward jumps leave the instructions out of order, and the binary search in
    // sov_event_instruction_at needs them sorted. Moving them is harmless to their operands, cases
    // and successors, which are found by index in arrays that stay put.
    std::sort(scripts->instructions, scripts->instructions + scripts->instruction_count,
              [](const SovEventInstruction& a, const SovEventInstruction& b) { return a.offset < b.offset; });
    for (std::uint32_t i = 0; i < scripts->successor_count; ++i) resolve(reader, &scripts->successors[i]);
    for (std::uint32_t i = 0; i < scripts->case_count; ++i) resolve(reader, &scripts->cases[i].successor);
    for (std::uint32_t j = 0; j < scripts->entry_count; ++j) {
        SovEventEntry& entry = scripts->entries[j];
        // Entries that are not code are marked resolved too, so this flag alone does not show that
        // a script exists; sov_event_reach checks the kind as well.
        entry.resolved = entry.kind != SOV_ENTRY_CODE || starts_instruction(reader, entry.relative_offset);
    }
    if (!collect_variables(scripts) || !collect_undecoded(reader, scripts)) return k_out_of_memory;
    return nullptr;
}

void sov_event_scripts_free(SovEventScripts* scripts) {
    std::free(scripts->entries);
    std::free(scripts->instructions);
    std::free(scripts->operands);
    std::free(scripts->cases);
    std::free(scripts->successors);
    std::free(scripts->diagnostics);
    std::free(scripts->undecoded);
    std::free(scripts->variables);
    *scripts = SovEventScripts{};
}

// A binary search, so it relies on the order set at the end of a successful read. An offset in the
// middle of an instruction gives -1, not the instruction around it.
std::int64_t sov_event_instruction_at(const SovEventScripts* scripts, std::int64_t offset) {
    const SovEventInstruction* begin = scripts->instructions;
    const SovEventInstruction* end = begin + scripts->instruction_count;
    const SovEventInstruction* found = std::lower_bound(
        begin, end, offset, [](const SovEventInstruction& instruction, std::int64_t at) { return instruction.offset < at; });
    if (found == end || found->offset != offset) return -1;
    return found - begin;
}

// A depth-first walk over the successors. An entry that is out of range, not code or unresolved
// gives 0 with reached cleared.
std::uint32_t sov_event_reach(const SovEventScripts* scripts, std::uint32_t entry, std::uint8_t* reached,
                              std::uint32_t* stack) {
    if (scripts->instruction_count > 0) std::memset(reached, 0, scripts->instruction_count);
    if (entry >= scripts->entry_count) return 0;
    const SovEventEntry& start = scripts->entries[entry];
    if (start.kind != SOV_ENTRY_CODE || !start.resolved) return 0;
    const std::int64_t first = sov_event_instruction_at(scripts, start.target);
    if (first < 0) return 0;
    std::uint32_t depth = 0;
    std::uint32_t count = 0;
    reached[first] = 1;
    stack[depth++] = static_cast<std::uint32_t>(first);
    while (depth > 0) {
        const SovEventInstruction& instruction = scripts->instructions[stack[--depth]];
        ++count;
        for (std::uint32_t i = 0; i < instruction.successor_count; ++i) {
            const SovEventSuccessor& successor = scripts->successors[instruction.first_successor + i];
            if (!successor.has_target) continue;
            const std::int64_t next = sov_event_instruction_at(scripts, successor.target);
            if (next >= 0 && !reached[next]) {
                // Marked when pushed, not when taken, so an instruction enters the stack at most
                // once. That is why one slot per instruction is enough, even with loops.
                reached[next] = 1;
                stack[depth++] = static_cast<std::uint32_t>(next);
            }
        }
    }
    return count;
}

const char* sov_operand_encoding_name(int encoding) {
    // The order must follow SovOperandEncoding. A surplus name fails to compile, but leaving one
    // out only makes the last slot null.
    static constexpr const char* k_names[SOV_ENCODING_COUNT] = {
        "reference", "variable", "u8", "u16", "s16", "s32", "u32", "u16_alt", "u16_high",
        "unchanged_6", "unchanged_7", "zero", "one", "owner_constant",
    };
    if (encoding < 0 || encoding >= SOV_ENCODING_COUNT) return nullptr;
    return k_names[encoding];
}

const char* sov_successor_kind_name(int kind) {
    static constexpr const char* k_names[SOV_SUCCESSOR_KIND_COUNT] = {
        "fallthrough", "return", "jump", "call", "branch_true", "branch_false",
        "case", "call_event", "stalled", "indexed_jump", "scene_change",
    };
    if (kind < 0 || kind >= SOV_SUCCESSOR_KIND_COUNT) return nullptr;
    return k_names[kind];
}
