// Where the rows of a manifest lie. A row's address is stated, packed after the rows before it
// ("auto"), or stated as another row's address and an offset. Stated and relative rows keep their
// places and the packed rows go around them, so that a row placed where the image has it needs no
// filler to reach its address. Rows never overlap unless a row says so: an image may lay one table
// over the tail of another, and a lookup then takes the first row in address order.
#include <algorithm>
#include <map>

#include "unitgen.h"

namespace unitgen {
namespace {

struct Range {
    std::uint64_t start;
    std::uint64_t end;
};

std::uint64_t align_up(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// The first address from `at` (aligned) where `bytes` fit between the taken ranges.
std::uint64_t first_free(std::uint64_t at, std::uint64_t bytes, std::uint64_t align, const std::vector<Range>& taken) {
    at = align_up(at, align);
    for (bool moved = true; moved;) {
        moved = false;
        for (const Range& r : taken) {
            if (at < r.end && r.start < at + std::max<std::uint64_t>(bytes, 1)) {
                at = align_up(r.end, align);
                moved = true;
            }
        }
    }
    return at;
}

Shape classify(const Global& g, const Manifest& m) {
    if (g.address >= m.vram + m.image_size) return Shape::None;
    if (g.state) return Shape::State;
    if (g.plain) return Shape::Copy;
    switch (g.type.kind) {
    case Kind::Code:
    case Kind::CodeSmall: return Shape::Code;
    case Kind::Ptr:
    case Kind::UPtr: return Shape::Data;
    case Kind::Record: return g.type.record->packet ? Shape::Packet : Shape::Member;
    default: return Shape::Member;
    }
}

bool holds(const TypeRef& t, Kind a, Kind b) {
    if (t.kind == a || t.kind == b) return true;
    if (t.kind != Kind::Record) return false;
    for (const Member& m : t.record->members)
        if (holds(m.type, a, b)) return true;
    return false;
}

Shape family(const Global& g) {
    if (g.shape != Shape::Member) return g.shape;
    if (holds(g.type, Kind::Code, Kind::CodeSmall)) return Shape::Code;
    if (holds(g.type, Kind::Ptr, Kind::UPtr) || holds(g.type, Kind::Label, Kind::Label)) return Shape::Data;
    return Shape::Member;
}

void sort_rows(Manifest& m) {
    std::stable_sort(m.globals.begin(), m.globals.end(), [](const Global& a, const Global& b) {
        return a.address != b.address ? a.address < b.address : a.order < b.order;
    });
    // Rows of another edition alone follow the rows already at their address.
    std::stable_sort(m.functions.begin(), m.functions.end(), [](const Function& a, const Function& b) {
        if (a.address != b.address) return a.address < b.address;
        if (a.added != b.added) return b.added;
        return a.order < b.order;
    });
}

void place_globals(Manifest& m) {
    std::vector<Range> taken;
    std::map<std::string, const Global*> placed;
    for (const Global& g : m.globals) {
        if (g.place != Place::Fixed) continue;
        taken.push_back({g.address, std::uint64_t{g.address} + g.size});
        placed[g.name] = &g;
    }
    std::uint64_t cursor = 0;
    for (Global& g : m.globals) {
        if (g.reset_cursor) cursor = g.cursor;
        if (g.place == Place::Auto) {
            const std::uint64_t at = first_free(cursor, g.size, std::max<std::uint32_t>(4, ps1_align(g.type)), taken);
            if (at + g.size > 0x100000000ull) fail(m.path, g.line, g.name + " runs past the end of the address space");
            g.address = static_cast<std::uint32_t>(at);
            cursor = at + g.size;
        } else if (g.place == Place::Relative) {
            const auto base = placed.find(g.base);
            if (base == placed.end()) fail(m.path, g.line, g.name + " counts from " + g.base + ", which is not placed before it");
            const std::int64_t at = static_cast<std::int64_t>(base->second->address) + g.offset;
            if (at < 0 || at + g.size > 0x100000000ll) fail(m.path, g.line, g.name + " lies outside the address space");
            g.address = static_cast<std::uint32_t>(at);
            taken.push_back({g.address, std::uint64_t{g.address} + g.size});
        }
        placed[g.name] = &g;
    }
}

void place_functions(Manifest& m) {
    std::vector<Range> taken;
    for (const Function& f : m.functions)
        if (f.fixed) taken.push_back({f.address, std::uint64_t{f.address} + 1});
    std::uint64_t cursor = 0;
    for (Function& f : m.functions) {
        if (f.reset_cursor) cursor = f.cursor;
        if (f.fixed) continue;
        // Entry points are 0x20 apart; one never takes a stated entry's address.
        std::uint64_t at = cursor;
        while (std::any_of(taken.begin(), taken.end(), [&](const Range& r) { return r.start == at; })) at += 0x20;
        if (at > 0xFFFFFFFFull) fail(m.path, 0, f.name + " runs past the end of the address space");
        f.address = static_cast<std::uint32_t>(at);
        cursor = at + 0x20;
    }
}

}  // namespace

void lay_out(Manifest& m) {
    place_globals(m);
    place_functions(m);
    sort_rows(m);
}

void order_and_check(Manifest& m) {
    sort_rows(m);
    const Global* reach = nullptr;  // the row that reaches furthest so far
    for (Global& g : m.globals) {
        if (g.address < m.vram) fail(m.path, g.line, g.name + " lies below the image's load address");
        if (std::uint64_t{g.address} + g.size > 0x100000000ull)
            fail(m.path, g.line, g.name + " runs past the end of the address space");
        if (reach != nullptr && g.address < std::uint64_t{reach->address} + reach->size && !g.overlap)
            fail(m.path, g.line, g.name + " overlaps " + reach->name);
        if (reach == nullptr || std::uint64_t{g.address} + g.size > std::uint64_t{reach->address} + reach->size)
            reach = &g;
        if (g.table && std::uint64_t{g.address} + g.size > std::uint64_t{m.vram} + m.image_size)
            fail(m.path, g.line, g.name + ": a table lies wholly in the image");
        g.shape = classify(g, m);
        g.family = family(g);
        if (g.shape != Shape::None && g.type.kind == Kind::Blob)
            fail(m.path, g.line, g.name + " lies in the image but has no console layout");
    }
    for (std::size_t i = 1; i < m.functions.size(); ++i) {
        const Function& a = m.functions[i - 1];
        const Function& b = m.functions[i];
        if (a.address == b.address && !a.added && !b.added)
            fail(m.path, 0, a.name + " and " + b.name + " share an entry address");
    }
}

}  // namespace unitgen
