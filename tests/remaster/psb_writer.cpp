/*
 * Turns a Value tree into container bytes in two passes: the first gathers and sorts the member
 * names, the second serializes the values while filling the string and chunk tables. Values store
 * indexes into these tables, so the names must be complete before any object is serialized, and
 * the string and chunk sections can only be laid out afterwards. write() then appends section
 * after section and patches each position into the header once it is known. Numbers are stored
 * little-endian, and the offset and index tables use the same int_array form as array values.
 */
#include "remaster/psb_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace psb_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Zero still takes one byte; 255 takes one and 256 two. Testing n < 8 first avoids a shift by 64
// bits, which is undefined.
int unsigned_width(std::uint64_t v) {
    int n = 1;
    while (n < 8 && (v >> (8 * n)) != 0) ++n;
    return n;
}

// Counts the sign bit: -128 and 127 fit one byte, 128 needs two. Eight is returned without a test
// because its limit, 1 << 63, would not fit the type.
int signed_width(std::int64_t v) {
    for (int n = 1; n < 8; ++n) {
        const std::int64_t limit = std::int64_t(1) << (8 * n - 1);
        if (v >= -limit && v < limit) return n;
    }
    return 8;
}

// Writes the low n bytes, lowest first. A forced width that is too small drops the high bytes
// silently, and n = 0 writes nothing.
void put(Bytes& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void collect_names(const Value& v, std::vector<std::string>& names) {
    for (const auto& [name, member] : v.members) {
        names.push_back(name);
        collect_names(member, names);
    }
    for (const Value& item : v.list) collect_names(item, names);
}

struct Tables {
    std::vector<std::string> names;
    std::vector<std::string> strings;
    std::vector<Bytes> chunks;

    // The binary search needs sorted names and doesn't report a missing one: it would return the
    // index of the next name. write() therefore collects every member name beforehand.
    std::uint64_t name_index(const std::string& name) const {
        return std::uint64_t(std::lower_bound(names.begin(), names.end(), name) - names.begin());
    }
    std::uint64_t string_index(const std::string& text) {
        auto it = std::find(strings.begin(), strings.end(), text);
        if (it != strings.end()) return std::uint64_t(it - strings.begin());
        strings.push_back(text);
        return strings.size() - 1;
    }
};

// Item i's offset counts from the first byte after the offsets array.
void offsets_then_blobs(Bytes& out, const std::vector<Bytes>& blobs) {
    // Blobs of 3, 5 and 2 bytes get the offsets 0, 3 and 8.
    std::vector<std::uint64_t> offsets;
    std::uint64_t at = 0;
    for (const Bytes& b : blobs) {
        offsets.push_back(at);
        at += b.size();
    }
    append(out, int_array(offsets));
    for (const Bytes& b : blobs) append(out, b);
}

Bytes serialize(const Value& v, Tables& t) {
    Bytes out;
    switch (v.kind) {
    case Value::Kind::Null: out.push_back(std::uint8_t(v.number)); break;
    case Value::Kind::Bool: out.push_back(v.number ? 3 : 2); break;
    case Value::Kind::Int: {
        // The type byte carries the width: 300 needs two bytes, so it becomes 6, 0x2C, 0x01.
        const int n = v.width ? v.width : (v.number == 0 ? 0 : signed_width(v.number));
        out.push_back(std::uint8_t(4 + n));
        put(out, std::uint64_t(v.number), n);
        break;
    }
    case Value::Kind::RealZero: out.push_back(29); break;
    case Value::Kind::Real32: {
        const float f = float(v.real);
        std::uint32_t word;
        std::memcpy(&word, &f, 4);
        out.push_back(30);
        put(out, word, 4);
        break;
    }
    case Value::Kind::Real64: {
        std::uint64_t word;
        std::memcpy(&word, &v.real, 8);
        out.push_back(31);
        put(out, word, 8);
        break;
    }
    case Value::Kind::IntArray: out = int_array(v.items, v.width, v.count_width); break;
    case Value::Kind::String: {
        const std::uint64_t index = t.string_index(v.text);
        const int n = v.width ? v.width : unsigned_width(index);
        out.push_back(std::uint8_t(20 + n));
        put(out, index, n);
        break;
    }
    case Value::Kind::Chunk: {
        // Equal chunks are not merged, unlike strings: each one gets an index of its own.
        t.chunks.push_back(v.bytes);
        const std::uint64_t index = t.chunks.size() - 1;
        const int n = v.width ? v.width : unsigned_width(index);
        out.push_back(std::uint8_t(24 + n));
        put(out, index, n);
        break;
    }
    case Value::Kind::List: {
        std::vector<Bytes> blobs;
        // Items are serialized before the list's own bytes are written, since the offsets depend
        // on their sizes.
        for (const Value& item : v.list) blobs.push_back(serialize(item, t));
        out.push_back(32);
        offsets_then_blobs(out, blobs);
        break;
    }
    case Value::Kind::Object: {
        std::vector<std::uint64_t> indexes;
        std::vector<Bytes> blobs;
        for (const auto& [name, member] : v.members) {
            // Index i belongs to offset i, so both follow the member order of the tree, not the
            // order of the names.
            indexes.push_back(t.name_index(name));
            blobs.push_back(serialize(member, t));
        }
        out.push_back(33);
        append(out, int_array(indexes));
        offsets_then_blobs(out, blobs);
        break;
    }
    case Value::Kind::Raw: out = v.bytes; break;
    }
    return out;
}

// Overwrites four bytes in place; they must already exist in `out`.
void put_at(Bytes& out, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[pos + i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

using Kind = Value::Kind;

Value null(int type) { return Value{.kind = Kind::Null, .number = type}; }
Value boolean(bool value) { return Value{.kind = Kind::Bool, .number = value}; }
Value integer(std::int64_t value, int width) { return Value{.kind = Kind::Int, .number = value, .width = width}; }
Value real_zero() { return Value{.kind = Kind::RealZero}; }
Value real32(float value) { return Value{.kind = Kind::Real32, .real = value}; }
Value real64(double value) { return Value{.kind = Kind::Real64, .real = value}; }
Value ints(std::vector<std::uint64_t> items, int element_width, int count_width) {
    return Value{.kind = Kind::IntArray, .width = element_width, .count_width = count_width, .items = std::move(items)};
}
Value string(std::string text, int index_width) {
    return Value{.kind = Kind::String, .width = index_width, .text = std::move(text)};
}
Value chunk(std::vector<std::uint8_t> bytes, int index_width) {
    return Value{.kind = Kind::Chunk, .width = index_width, .bytes = std::move(bytes)};
}
Value list(std::vector<Value> items) { return Value{.kind = Kind::List, .list = std::move(items)}; }
Value object(std::vector<Member> members) { return Value{.kind = Kind::Object, .members = std::move(members)}; }
Value raw(std::vector<std::uint8_t> bytes) { return Value{.kind = Kind::Raw, .bytes = std::move(bytes)}; }

// {1, 300} gives 13, 2, 14, 1, 0, 0x2C, 1: a one-byte count, then elements all as wide as the
// largest needs. An empty array still writes both type bytes.
std::vector<std::uint8_t> int_array(const std::vector<std::uint64_t>& items, int element_width, int count_width) {
    std::uint64_t largest = 0;
    for (std::uint64_t item : items) largest = std::max(largest, item);
    const int e = element_width ? element_width : unsigned_width(largest);
    const int w = count_width ? count_width : unsigned_width(items.size());
    Bytes out;
    out.push_back(std::uint8_t(12 + w));
    put(out, items.size(), w);
    out.push_back(std::uint8_t(12 + e));
    for (std::uint64_t item : items) put(out, item, e);
    return out;
}

// Each trie node's children sit at chars[node] + byte; a name ends with a 0-byte child, whose
// index is what ends holds. Bases are chosen first-fit, breadth first, never 0.
NameArrays name_trie(const std::vector<std::string>& names) {
    struct Node {
        // Held by pointer so that a node's address stays valid for the queue and the terminals.
        std::map<std::uint8_t, std::unique_ptr<Node>> children;
        std::size_t index = 0;
    };
    Node root;
    std::vector<Node*> terminals;
    for (const std::string& name : names) {
        Node* n = &root;
        // Runs one step past the last character to add the 0-byte child, which keeps "a" apart
        // from "ab".
        for (std::size_t i = 0; i <= name.size(); ++i) {
            const auto byte = i < name.size() ? std::uint8_t(name[i]) : std::uint8_t(0);
            auto& child = n->children[byte];
            if (!child) child = std::make_unique<Node>();
            n = child.get();
        }
        terminals.push_back(n);
    }
    NameArrays a;
    // Slot 0 belongs to the root and is taken from the start.
    std::vector<bool> used(1, true);
    auto grow = [&](std::size_t size) {
        if (used.size() < size) used.resize(size, false);
        if (a.tree.size() < size) a.tree.resize(size, 0), a.chars.resize(size, 0);
    };
    grow(1);
    std::vector<Node*> queue{&root};
    // Goes by index because the loop body appends to the queue, which may move its storage.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        Node* n = queue[q];
        if (n->children.empty()) continue;
        std::size_t base = 1;
        for (;; ++base) {
            // Makes room for base + any byte value before the slots are tested.
            grow(base + 256);
            bool fits = true;
            for (const auto& [byte, child] : n->children) fits = fits && !used[base + byte];
            if (fits) break;
        }
        a.chars[n->index] = base;
        for (const auto& [byte, child] : n->children) {
            child->index = base + byte;
            used[child->index] = true;
            // Links back to the parent, so a reader recovers the byte as slot - chars[parent]. For
            // "a" alone the root's base is 1, 'a' (97) lands in slot 98, and 98 - 1 gives 97
            // again.
            a.tree[child->index] = n->index;
            queue.push_back(child.get());
        }
    }
    std::size_t last = 0;
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i]) last = i;
    // Drops the spare slots that the search for a base added past the last used one.
    a.tree.resize(last + 1);
    a.chars.resize(last + 1);
    for (Node* t : terminals) a.ends.push_back(t->index);
    return a;
}

Container write(const Value& root, const Options& options) {
    Tables t;
    collect_names(root, t.names);
    t.names.insert(t.names.end(), options.extra_names.begin(), options.extra_names.end());
    std::sort(t.names.begin(), t.names.end());
    // unique only removes neighbours, hence the sort before it.
    t.names.erase(std::unique(t.names.begin(), t.names.end()), t.names.end());
    // Serialized ahead of the sections it follows in the file, because this step fills the string
    // and chunk tables.
    const Bytes root_bytes = serialize(root, t);

    Bytes out(40, 0);
    std::memcpy(out.data(), "PSB", 4);
    out[4] = 3;
    out[6] = std::uint8_t(options.encryption);
    out[7] = std::uint8_t(options.encryption >> 8);
    put_at(out, 12, std::uint32_t(out.size()));
    // Replaces only the arrays written; objects keep their indexes into the sorted names.
    const NameArrays names = options.names ? *options.names : name_trie(t.names);
    append(out, int_array(names.chars));
    append(out, int_array(names.tree));
    append(out, int_array(names.ends));

    std::vector<std::uint64_t> string_offsets, chunk_offsets, chunk_lengths;
    Bytes strings_data, chunk_data;
    for (const std::string& s : t.strings) {
        string_offsets.push_back(strings_data.size());
        strings_data.insert(strings_data.end(), s.begin(), s.end());
        // The terminator counts towards the next offset: "ab" and "c" start at 0 and 3.
        strings_data.push_back(0);
    }
    for (const Bytes& c : t.chunks) {
        chunk_offsets.push_back(chunk_data.size());
        // Chunks are packed without padding, so an empty one shares its offset with the next and
        // only its length tells them apart.
        chunk_lengths.push_back(c.size());
        append(chunk_data, c);
    }
    put_at(out, 16, std::uint32_t(out.size()));
    append(out, int_array(string_offsets));
    put_at(out, 20, std::uint32_t(out.size()));
    append(out, strings_data);
    put_at(out, 24, std::uint32_t(out.size()));
    append(out, int_array(chunk_offsets));
    put_at(out, 28, std::uint32_t(out.size()));
    append(out, int_array(chunk_lengths));
    const std::size_t root_at = out.size();
    put_at(out, 36, std::uint32_t(root_at));
    append(out, root_bytes);
    put_at(out, 32, std::uint32_t(out.size()));
    append(out, chunk_data);
    put_at(out, 8, 40);
    return Container{std::move(out), root_at, t.names};
}

}  // namespace psb_test
