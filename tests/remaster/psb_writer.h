#pragma once
// A writer of PSB containers for tests and fuzz seeds: values are described as a tree, every
// type byte and width can be forced, and hand-made bytes can stand in for any value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace psb_test {

struct Member;

struct Value {
    enum class Kind { Null, Bool, Int, RealZero, Real32, Real64, IntArray, String, Chunk, List, Object, Raw };
    Kind kind = Kind::Null;
    std::int64_t number = 0;  // Null: its type byte (0 or 1); Bool; Int
    double real = 0;
    int width = 0;        // Int: bytes; IntArray: element bytes; String, Chunk: index bytes (0: smallest)
    int count_width = 0;  // IntArray: count bytes (0: smallest)
    std::vector<std::uint64_t> items;
    std::string text;
    std::vector<std::uint8_t> bytes;  // Chunk contents, Raw value bytes
    std::vector<Value> list;
    std::vector<Member> members;
};

struct Member {
    std::string name;
    Value value;
};

Value null(int type = 0);
Value boolean(bool value);
/// Width 0 writes 0 as type 4 and anything else in the fewest two's complement bytes.
Value integer(std::int64_t value, int width = 0);
Value real_zero();
Value real32(float value);
Value real64(double value);
Value ints(std::vector<std::uint64_t> items, int element_width = 0, int count_width = 0);
Value string(std::string text, int index_width = 0);
Value chunk(std::vector<std::uint8_t> bytes, int index_width = 0);
Value list(std::vector<Value> items);
/// Members in the given order; names may repeat.
Value object(std::vector<Member> members);
/// Bytes written as they stand in place of a value.
Value raw(std::vector<std::uint8_t> bytes);

/// An integer array as the container stores it (type byte included).
std::vector<std::uint8_t> int_array(const std::vector<std::uint64_t>& items, int element_width = 0,
                                    int count_width = 0);

/// The three name arrays (chars, tree, ends) in the order the container stores them.
struct NameArrays {
    std::vector<std::uint64_t> chars, tree, ends;
};

/// A trie whose decode walk (from a name's last byte up to the root) gives `names` in order.
NameArrays name_trie(const std::vector<std::string>& names);

struct Options {
    std::uint16_t encryption = 0;
    std::vector<std::string> extra_names;  // in the table even when no object uses them
    std::optional<NameArrays> names;       // written in place of the trie of the names
};

struct Container {
    std::vector<std::uint8_t> bytes;
    std::size_t root = 0;
    std::vector<std::string> names;  // the name table, sorted; objects store indexes into it
};

/// The container holding `root`: names sorted and shared, strings shared, chunks in order.
Container write(const Value& root, const Options& options = {});

}  // namespace psb_test
