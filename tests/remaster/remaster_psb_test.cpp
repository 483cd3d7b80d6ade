// The PSB reader on containers made by the test writer, and on hand-broken ones.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "remaster/psb_writer.h"
#include "remaster/remaster_psb.h"

namespace {

namespace w = psb_test;
using w::Value;
using Bytes = std::vector<std::uint8_t>;

// An opened container that closes itself; the bytes live beside it.
struct Opened {
    // The bytes move into the member first, because the reader is then given a pointer into that
    // buffer and works on it until the destructor runs. Passing by value means a caller's
    // container stays unchanged.
    explicit Opened(Bytes data) : bytes(std::move(data)) { status = sov_psb_open(&psb, bytes.data(), bytes.size()); }
    // A copied psb would be closed by both destructors. Deleting the copy also leaves no implicit
    // move, so an Opened stays where it was built.
    Opened(const Opened&) = delete;
    ~Opened() { sov_psb_close(&psb); }

    // The walk starts at the root. ASSERT can't be used in a function that returns a value, so a
    // failed lookup is recorded and SIZE_MAX goes back to the caller.
    std::size_t at(const char* path) const {
        std::size_t value = SIZE_MAX;
        EXPECT_EQ(sov_psb_path(&psb, psb.root, path, &value), 0) << path;
        return value;
    }

    Bytes bytes;
    SovPsb psb{};
    int status = -1;
};

// Overwrites four bytes with the lowest first: 40 becomes 28 00 00 00. The caller must keep pos +
// 3 inside the buffer. The tests use it to redirect header offsets after the writer has finished.
void set_le32(Bytes& b, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = std::uint8_t(v >> (8 * i));
}

// Packs one root object with a member for each encoding, then reads each back by path. For sized
// values the type byte is a base plus the width n: 4 for integers, 12 for integer arrays, 20 for
// strings and 24 for chunks.
TEST(RemasterPsb, EveryTypeByteRoundTrips) {
    // Indexed by byte width, so entry 0 only fills the gap. The negative entries prove sign
    // extension: -300 is 0xFED4 in two bytes and must not come back as 65236.
    const std::int64_t by_width[9] = {0, -2, -300, 0x123456, -0x12345678, 0x7F12345678, -0x123456789A,
                                      0x12345678ABCDEF, INT64_MIN};
    std::vector<w::Member> members = {
        {"n0", w::null(0)},       {"n1", w::null(1)},         {"f", w::boolean(false)},
        {"t", w::boolean(true)},  {"z", w::integer(0)},       {"r0", w::real_zero()},
        {"r4", w::real32(1.5f)},  {"r8", w::real64(-7.75)},
        {"list", w::list({w::integer(10), w::string("x"), w::list({})})},
    };
    std::vector<Value> arrays;
    for (int n = 1; n <= 8; ++n) {
        members.push_back({"i" + std::to_string(n), w::integer(by_width[n], n)});
        // The largest unsigned value of n bytes, 65535 for n = 2. Eight bytes are a case of their
        // own because shifting a 64-bit value by 64 is undefined.
        const std::uint64_t top = n == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1;
        arrays.push_back(w::ints({0, 1, top}, n, n));
    }
    members.push_back({"arrays", w::list(arrays)});
    // "alpha" stands at both ends, so a text that occurs twice must be readable through both
    // members.
    const char* texts[4] = {"alpha", "beta", "gamma", "alpha"};
    for (int n = 1; n <= 4; ++n) {
        members.push_back({"s" + std::to_string(n), w::string(texts[n - 1], n)});
        // Length and content both depend on n (c2 is six bytes of 2), so a chunk answered with
        // another one's offset or length shows up.
        members.push_back({"c" + std::to_string(n), w::chunk(Bytes(std::size_t(n) * 3, std::uint8_t(n)), n)});
    }
    Opened c(w::write(w::object(members)).bytes);
    ASSERT_EQ(c.status, 0);
    const SovPsb* p = &c.psb;

    // The number is what the integer reader must make of each kind. Nulls read as 0, and reals are
    // cut toward zero: -7.75 gives -7, where rounding down would give -8.
    const struct {
        const char* path;
        SovPsbKind kind;
        std::int64_t number;
    } scalars[] = {{"n0", SOV_PSB_NONE, 0},  {"n1", SOV_PSB_NONE, 0},  {"f", SOV_PSB_BOOL, 0},
                   {"t", SOV_PSB_BOOL, 1},   {"z", SOV_PSB_INT, 0},    {"r0", SOV_PSB_FLOAT, 0},
                   {"r4", SOV_PSB_FLOAT, 1}, {"r8", SOV_PSB_FLOAT, -7}};
    for (const auto& s : scalars) {
        EXPECT_EQ(sov_psb_kind(p, c.at(s.path)), s.kind) << s.path;
        EXPECT_EQ(sov_psb_int(p, c.at(s.path)), s.number) << s.path;
    }
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "i" + std::to_string(n);
        EXPECT_EQ(p->data[c.at(name.c_str())], 4 + n);
        EXPECT_EQ(sov_psb_int(p, c.at(name.c_str())), by_width[n]) << name;
        const std::size_t array = c.at(("arrays/" + std::to_string(n - 1)).c_str());
        EXPECT_EQ(p->data[array], 12 + n);
        EXPECT_EQ(sov_psb_kind(p, array), SOV_PSB_INT_ARRAY);
        EXPECT_EQ(sov_psb_array_item(p, array, 1), 1);
        // Array elements are unsigned, so the comparison is made on unsigned 64-bit values. At n =
        // 8 all the bits are set, which a signed view would show as -1.
        EXPECT_EQ(std::uint64_t(sov_psb_array_item(p, array, 2)),
                  n == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1);
        EXPECT_EQ(sov_psb_array_item(p, array, 3), 0);  // past the count
    }
    for (int n = 1; n <= 4; ++n) {
        const std::size_t s = c.at(("s" + std::to_string(n)).c_str());
        EXPECT_EQ(p->data[s], 20 + n);
        EXPECT_EQ(sov_psb_kind(p, s), SOV_PSB_STRING);
        EXPECT_STREQ(sov_psb_string(p, s), texts[n - 1]);
        const std::size_t k = c.at(("c" + std::to_string(n)).c_str());
        EXPECT_EQ(p->data[k], 24 + n);
        EXPECT_EQ(sov_psb_kind(p, k), SOV_PSB_CHUNK);
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
        ASSERT_EQ(sov_psb_chunk(p, k, &bytes, &size), 0);
        // A chunk comes back as pointer and length with no terminator to rely on, so both ends of
        // the range come from the call.
        EXPECT_EQ(Bytes(bytes, bytes + size), Bytes(std::size_t(n) * 3, std::uint8_t(n)));
    }
    EXPECT_EQ(sov_psb_kind(p, c.at("list")), SOV_PSB_LIST);
    EXPECT_EQ(sov_psb_kind(p, p->root), SOV_PSB_OBJECT);
    // The size is the first offset outside the data. It must be answered as a bad value and not
    // read.
    EXPECT_EQ(sov_psb_kind(p, p->size), SOV_PSB_BAD);

    // Members come back in stored order with their names.
    ASSERT_EQ(sov_psb_members(p, p->root), members.size());
    // Access by index and access by name have to agree: each member's value offset must equal the
    // one its path finds.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const char* name = nullptr;
        std::size_t value = 0;
        ASSERT_EQ(sov_psb_member_at(p, p->root, i, &name, &value), 0);
        EXPECT_EQ(name, members[i].name);
        EXPECT_EQ(value, c.at(members[i].name.c_str()));
    }
}

TEST(RemasterPsb, PathForms) {
    // 127 characters is the longest path segment that is accepted; the checks after the table try
    // one more.
    const std::string long_name(127, 'k');
    Opened c(w::write(w::object({
                          {"list", w::list({w::integer(10), w::integer(11), w::list({w::integer(12)})})},
                          {"obj", w::object({{"", w::integer(5)}, {"inner", w::object({{"leaf", w::integer(7)}})}})},
                          {long_name, w::integer(127)},
                          {"int", w::integer(1)},
                      }))
                 .bytes);
    ASSERT_EQ(c.status, 0);
    // One final slash adds no step, so "list//" holds a single empty segment. That segment means
    // item 0 in a list and the member named "" in an object. An index may have leading blanks and
    // a plus sign, but needs at least one digit, nothing after the digits and a value inside the
    // list. Names are matched with their case, and an integer can't be entered.
    const struct {
        const char* path;
        std::int64_t found;  // -1: the walk fails
    } cases[] = {
        {"list/0", 10},       {"list/ +1", 11},  {"list/2/0", 12},  {"list/2/0/", 12},  {"list//", 10},
        {"obj/inner/leaf", 7}, {"obj//", 5},     {"list/x", -1},    {"list/1x", -1},    {"list/3", -1},
        {"list/-1", -1},      {"list/ ", -1},    {"missing", -1},   {"int/x", -1},      {"Obj", -1},
        {"list/99999999999999999999999", -1},
    };
    for (const auto& k : cases) {
        // Preset so that the failing cases can also prove that a failed walk leaves the output as
        // it was.
        std::size_t v = SIZE_MAX;
        const int r = sov_psb_path(&c.psb, c.psb.root, k.path, &v);
        if (k.found < 0) {
            EXPECT_EQ(r, -1) << k.path;
            EXPECT_EQ(v, SIZE_MAX) << k.path;
        } else {
            ASSERT_EQ(r, 0) << k.path;
            EXPECT_EQ(sov_psb_int(&c.psb, v), k.found) << k.path;
        }
    }
    EXPECT_EQ(c.at("list/"), c.at("list"));
    EXPECT_EQ(sov_psb_int(&c.psb, c.at(long_name.c_str())), 127);
    std::size_t v = 0;
    // Cutting this 128-character segment to 127 would find the stored member, so the failure shows
    // that long segments are refused and not shortened.
    EXPECT_EQ(sov_psb_path(&c.psb, c.psb.root, (long_name + "k").c_str(), &v), -1);
    EXPECT_EQ(sov_psb_path(&c.psb, c.psb.root, nullptr, &v), -1);
}

// The trie walk gives every name back, whatever bytes and shared prefixes it holds.
TEST(RemasterPsb, NameTrieRoundTrips) {
    // The set holds names that are prefixes of others, the empty name, and bytes above 0x7F that
    // would turn negative in a signed char.
    std::vector<std::string> names = {"", "a", "ab", "abc", "b", "offset", "offsets", "\xff\x80", "zz"};
    std::vector<w::Member> members;
    // The value is the name's length, so mixing up "offset" and "offsets" would read 7 for 6.
    for (const std::string& n : names) members.push_back({n, w::integer(std::int64_t(n.size()))});
    const w::Container written = w::write(w::object(members));
    Opened c(written.bytes);
    ASSERT_EQ(c.status, 0);
    ASSERT_EQ(c.psb.name_count, written.names.size());
    // Objects refer to names by index, so the order of the table has to match the writer's as well
    // as its content.
    for (std::size_t i = 0; i < written.names.size(); ++i) EXPECT_EQ(c.psb.names[i], written.names[i]);
    for (const std::string& n : names) {
        std::size_t v = 0;
        ASSERT_EQ(sov_psb_member(&c.psb, c.psb.root, n.c_str(), &v), 0) << n;
        EXPECT_EQ(sov_psb_int(&c.psb, v), std::int64_t(n.size()));
    }
}

// Each case is a container and a check on its opened root. The builders come first because some
// containers need bytes or header fields that are patched after writing.
TEST(RemasterPsb, EdgeCases) {
    using Check = std::function<void(const SovPsb&, std::size_t root)>;
    // An empty function marks a container that open must turn down; the loop at the end tests for
    // it before calling.
    const Check refused = nullptr;
    // One byte short of the 40-byte header. Copying four bytes takes the 0 after "PSB" along as
    // part of the signature.
    Bytes short_file(39, 0);
    std::memcpy(short_file.data(), "PSB", 4);

    Bytes empty_names(40, 0);
    std::memcpy(empty_names.data(), "PSB", 4);
    // The name table's offset sits at byte 12 of the header, and 40 places the table directly
    // behind the header.
    set_le32(empty_names, 12, 40);
    for (int a = 0; a < 3; ++a) {
        const Bytes empty = w::int_array({});
        empty_names.insert(empty_names.end(), empty.begin(), empty.end());
    }
    // The root's offset sits at byte 36. It is set only after the three empty arrays are in, since
    // their encoded length decides where the root lands.
    set_le32(empty_names, 36, std::uint32_t(empty_names.size()));
    empty_names.push_back(0);  // the root: a null

    const std::string long_name = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s.push_back(char('a' + i % 26));
        return s;
    }();

    Bytes no_terminator = w::write(w::object({{"s", w::string("abc")},
                                                            {"c", w::chunk({'x', 'y', 'z'})}}))
                              .bytes;
    // Byte 20 of the header holds the offset of the string data. The chunk's three bytes end the
    // file, so the string now starts at "x" and the data stops before any 0 byte.
    set_le32(no_terminator, 20, std::uint32_t(no_terminator.size() - 3));  // the text is the chunk's "xyz"

    w::Options encrypted;
    encrypted.encryption = 1;
    w::Options tree_past_end, walk_leaves_tree, walk_leaves_chars;
    // The arrays are the chars, the tree and the ends, in the words of the case labels. A name's
    // walk starts at tree[end] and goes on through the tree to 0. Here the end is 2, but the tree
    // has only entries 0 and 1.
    tree_past_end.names = w::NameArrays{{0, 0}, {0, 0}, {2}};
    // End 2 is valid and tree[2] gives node 5, which is outside a tree of three entries.
    walk_leaves_tree.names = w::NameArrays{{0, 0, 0}, {0, 0, 5}, {2}};
    // tree[2] gives node 1 and tree[1] gives 4, but chars has a single entry, so the character
    // can't be worked out.
    walk_leaves_chars.names = w::NameArrays{{0}, {0, 4, 1}, {2}};
    w::Options three_names;
    three_names.extra_names = {"a", "b", "c"};
    // An object by hand: type byte 33, three name indices, two value offsets, then two one-byte
    // zero integers (type 4). The names themselves come from three_names, so only the differing
    // counts can make the lookups fail.
    Bytes mismatched = {33};
    for (const Bytes& part : {w::int_array({0, 1, 2}), w::int_array({0, 1}), Bytes{4, 4}})
        mismatched.insert(mismatched.end(), part.begin(), part.end());

    const struct {
        const char* what;
        Bytes bytes;
        Check check;
    } cases[] = {
        {"39 bytes", short_file, refused},
        {"40-byte header, empty name table, root", empty_names,
         [](const SovPsb& p, std::size_t root) {
             EXPECT_EQ(p.name_count, 0u);
             EXPECT_EQ(sov_psb_kind(&p, root), SOV_PSB_NONE);
         }},
        {"encrypted header", w::write(w::integer(1), encrypted).bytes, refused},
        {"end past the tree", w::write(w::null(), tree_past_end).bytes, refused},
        {"walk leaves the tree", w::write(w::null(), walk_leaves_tree).bytes, refused},
        {"walk leaves chars", w::write(w::null(), walk_leaves_chars).bytes, refused},
        {"300-byte name keeps its last 256", w::write(w::object({{long_name, w::integer(3)}})).bytes,
         [&](const SovPsb& p, std::size_t root) {
             ASSERT_EQ(p.name_count, 1u);
             // Names are rebuilt from their last character backwards, so the 256-byte limit keeps
             // the tail: 300 - 256 = 44 characters are lost at the front. Lookups then work with
             // the shortened name.
             EXPECT_EQ(p.names[0], long_name.substr(44));
             std::size_t v = 0;
             EXPECT_EQ(sov_psb_member(&p, root, long_name.substr(44).c_str(), &v), 0);
         }},
        {"0xFF", w::write(w::list({w::integer(-1, 1), w::ints({0xFF})})).bytes,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             ASSERT_EQ(sov_psb_item(&p, root, 0, &v), 0);
             // The value starts with its type byte, so the payload is one further on. The same
             // 0xFF reads as -1 in an integer and as 255 in an array.
             EXPECT_EQ(p.data[v + 1], 0xFF);
             EXPECT_EQ(sov_psb_int(&p, v), -1);
             ASSERT_EQ(sov_psb_item(&p, root, 1, &v), 0);
             EXPECT_EQ(sov_psb_array_item(&p, v, 0), 255);
         }},
        {"reals 2.75 and -2.75", w::write(w::list({w::real32(2.75f), w::real32(-2.75f)})).bytes,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             ASSERT_EQ(sov_psb_item(&p, root, 0, &v), 0);
             EXPECT_EQ(sov_psb_int(&p, v), 2);
             ASSERT_EQ(sov_psb_item(&p, root, 1, &v), 0);
             EXPECT_EQ(sov_psb_int(&p, v), -2);
         }},
        {"counts", w::write(w::list({w::ints({1, 2, 3}), w::integer(1), w::null()})).bytes,
         [](const SovPsb& p, std::size_t root) {
             EXPECT_EQ(sov_psb_count(&p, root), 3u);
             std::size_t v = 0;
             ASSERT_EQ(sov_psb_item(&p, root, 0, &v), 0);
             // The count is for a list's items. An integer array answers 0 here although it holds
             // three elements.
             EXPECT_EQ(sov_psb_count(&p, v), 0u);
             EXPECT_EQ(sov_psb_item(&p, root, 3, &v), -1);
         }},
        {"3 names, 2 offsets", w::write(w::raw(mismatched), three_names).bytes,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             // "a" and "b" do have an offset each, yet they are refused too: differing counts make
             // the whole object unreadable and not just its tail.
             for (const char* name : {"a", "b", "c"}) EXPECT_EQ(sov_psb_member(&p, root, name, &v), -1);
             EXPECT_EQ(sov_psb_members(&p, root), 0u);
         }},
        {"duplicate members",
         w::write(w::object({{"a", w::integer(1)}, {"a", w::integer(2)}})).bytes,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             // A lookup by name stops at the first of two equal names, while both still count as
             // members.
             ASSERT_EQ(sov_psb_member(&p, root, "a", &v), 0);
             EXPECT_EQ(sov_psb_int(&p, v), 1);
             EXPECT_EQ(sov_psb_members(&p, root), 2u);
         }},
        {"paths", w::write(w::list({w::object({{std::string(128, 'n'), w::integer(1)}})})).bytes,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             // An empty path takes no step and returns the start offset as it was given.
             ASSERT_EQ(sov_psb_path(&p, 12345, "", &v), 0);
             EXPECT_EQ(v, 12345u);
             // The member exists under this very name, so the failure comes from the 127-character
             // limit on a segment.
             EXPECT_EQ(sov_psb_path(&p, root, ("0/" + std::string(128, 'n')).c_str(), &v), -1);
             EXPECT_EQ(sov_psb_path(&p, root, "first", &v), -1);
         }},
        {"string without its 0 byte", no_terminator,
         [](const SovPsb& p, std::size_t root) {
             std::size_t v = 0;
             // The member itself is still found; only fetching its text fails.
             ASSERT_EQ(sov_psb_member(&p, root, "s", &v), 0);
             EXPECT_EQ(sov_psb_string(&p, v), nullptr);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Opened takes a copy, so the table's bytes stay as they were built.
        Opened c(k.bytes);
        if (!k.check) {
            EXPECT_EQ(c.status, -1);
            // A refused container leaves no names behind, and the destructor still calls close on
            // it.
            EXPECT_EQ(c.psb.names, nullptr);
            EXPECT_EQ(c.psb.name_count, 0u);
            continue;
        }
        ASSERT_EQ(c.status, 0);
        // An ASSERT that fails inside a check leaves only that check, so the remaining cases still
        // run. The one above ends the whole test.
        k.check(c.psb, c.psb.root);
    }
}

// Counts and offsets from the file can't wrap back into range or reach outside the data.
TEST(RemasterPsb, HostileNumbersStayInside) {
    // 0x2000000000000001 eight-byte elements: the byte length wraps to 8 in 64 bits.
    Bytes wrapping = {20, 1, 0, 0, 0, 0, 0, 0, 0x20, 20, 0, 0, 0, 0, 0, 0, 0, 0};
    // Type byte 32 is a list. The same oversized array now serves as its offset table, so the
    // count and the item lookup have to reject it as well.
    Bytes wrapping_list = {32};
    wrapping_list.insert(wrapping_list.end(), wrapping.begin(), wrapping.end());
    Bytes far_item = {32};
    // The offset is 2^64 - 4. Added to a position it would wrap to four bytes before it, which is
    // inside the data again, so checking only the sum wouldn't catch it.
    const Bytes far_offsets = w::int_array({~std::uint64_t(0) - 3}, 8);
    far_item.insert(far_item.end(), far_offsets.begin(), far_offsets.end());
    w::Options one_name;
    one_name.extra_names = {"a"};
    Bytes far_name = {33};
    // An object with one member whose name index is 7, while the table holds the single name "a".
    for (const Bytes& part : {w::int_array({7}), w::int_array({0}), Bytes{4}})
        far_name.insert(far_name.end(), part.begin(), part.end());

    // The checks below address these values by their position in the list, so the order matters: 4
    // is the string and 5 the chunk.
    const w::Container c = w::write(
        w::list({w::raw(wrapping), w::raw(wrapping_list), w::raw(far_item),
                        w::raw(far_name), w::string("s"), w::chunk({1, 2, 3}),
                        w::raw({12, 1, 2})}),
        one_name);
    Opened o(c.bytes);
    ASSERT_EQ(o.status, 0);
    const SovPsb* p = &o.psb;
    // Returns a value, so it can only use EXPECT; a failed lookup gives offset 0.
    auto item = [&](std::size_t i) {
        std::size_t v = 0;
        EXPECT_EQ(sov_psb_item(p, p->root, i, &v), 0);
        return v;
    };
    std::size_t v = 0;
    const char* name = nullptr;
    EXPECT_EQ(sov_psb_array_item(p, item(0), 0), 0);
    EXPECT_EQ(sov_psb_count(p, item(1)), 0u);
    EXPECT_EQ(sov_psb_item(p, item(1), 0, &v), -1);
    // The offset table itself is sound, so the item is counted; only following its offset fails.
    EXPECT_EQ(sov_psb_count(p, item(2)), 1u);
    EXPECT_EQ(sov_psb_item(p, item(2), 0, &v), -1);
    EXPECT_EQ(sov_psb_member_at(p, item(3), 0, &name, &v), -1);  // name index 7 of 1
    EXPECT_EQ(sov_psb_int(p, item(6)), 0);                        // 8 bytes announced, 2 left
    EXPECT_EQ(sov_psb_kind(p, SIZE_MAX), SOV_PSB_BAD);

    // Tables whose offsets point past the data: the lookups answer "missing".
    Bytes broken = c.bytes;
    set_le32(broken, 20, std::uint32_t(broken.size()));      // strings data at the end
    // The chunk has three bytes and only two are left from here, so it overruns by one.
    set_le32(broken, 32, std::uint32_t(broken.size() - 2));  // chunk data runs past the end
    Opened b(broken);
    // Opening doesn't follow these two offsets, so the container is accepted and the bounds have
    // to hold at each lookup.
    ASSERT_EQ(b.status, 0);
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(sov_psb_item(&b.psb, b.psb.root, 4, &v), 0);
    EXPECT_EQ(sov_psb_string(&b.psb, v), nullptr);
    ASSERT_EQ(sov_psb_item(&b.psb, b.psb.root, 5, &v), 0);
    EXPECT_EQ(sov_psb_chunk(&b.psb, v, &bytes, &size), -1);

    // Header offsets at or past the end.
    Bytes names_past = c.bytes, root_past = c.bytes;
    // An offset equal to the size points at the first byte outside, the smallest value that has to
    // be refused.
    set_le32(names_past, 12, std::uint32_t(names_past.size()));
    set_le32(root_past, 36, std::uint32_t(root_past.size()));
    EXPECT_EQ(Opened(names_past).status, -1);
    EXPECT_EQ(Opened(root_past).status, -1);
}

// A cyclic walk makes 256 bytes per name; the names' total is capped, not the file's size.
TEST(RemasterPsb, CyclicNameWalksAreCapped) {
    // The number of 256-byte names that fit under the cap. One more goes over it.
    const std::size_t at_cap = kSovPsbNameBytesMax / 256;
    for (const std::size_t count : {at_cap, at_cap + 1}) {
        w::Options cyclic;
        // Each end is 1, and tree[1] is 1 again, so the walk never reaches 0. Every step yields
        // the character 1 - chars[1] = 1 until the 256-byte limit stops it.
        cyclic.names = w::NameArrays{{0, 0}, {0, 1}, std::vector<std::uint64_t>(count, 1)};
        Opened c(w::write(w::null(), cyclic).bytes);
        if (count == at_cap) {
            ASSERT_EQ(c.status, 0);
            ASSERT_EQ(c.psb.name_count, count);
            EXPECT_EQ(c.psb.names[count - 1], std::string(256, '\x01'));
        } else {
            // Going over the cap refuses the whole container; no shortened name table is kept.
            EXPECT_EQ(c.status, -1);
            EXPECT_EQ(c.psb.names, nullptr);
        }
    }
}

}  // namespace
