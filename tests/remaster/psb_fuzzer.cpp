// Opens any input as a PSB container and walks every value it can reach, by handle and by path;
// nothing may read outside the data (the address sanitizer watches an exact-size copy), and every
// answer must lie inside it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/psb_writer.h"
#include "remaster/remaster_psb.h"

namespace {

// Depth bounds the recursion and the visit count bounds the total work of one input: at 64 entries
// a value, three levels alone could fan out to 64 x 64 x 64 = 262,144 visits.
constexpr int kDepthMax = 48;
constexpr int kVisitsMax = 1024;
constexpr std::size_t kItemsMax = 64;

struct Walk {
    const SovPsb* psb;
    int visits = 0;
};

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// sees a failure as a crash.
void check(bool ok) {
    if (!ok) std::abort();
}

// `value` is an offset into the data, and `path` is the chain of names and indexes that led to it
// from the root. The counter lives in Walk, so all branches of the recursion draw on the same
// allowance.
void visit(Walk& w, std::size_t value, const std::string& path, int depth) {
    const SovPsb* p = w.psb;
    if (++w.visits > kVisitsMax || depth > kDepthMax) return;
    // The path from the root may reach another value (names can hold slashes or repeat), but
    // never one outside the data.
    std::size_t by_path = 0;
    if (sov_psb_path(p, p->root, path.c_str(), &by_path) == 0) check(by_path < p->size);

    // Each accessor below is called whatever the kind is, so that reading a value as the wrong
    // type gets exercised too.
    const SovPsbKind kind = sov_psb_kind(p, value);
    check(kind <= SOV_PSB_BAD);
    (void)sov_psb_int(p, value);
    if (const char* text = sov_psb_string(p, value)) {
        const auto* t = reinterpret_cast<const std::uint8_t*>(text);
        // The order matters: the length given to memchr is only meaningful once the text is known
        // to start inside the data. The terminator must lie inside as well.
        check(t >= p->data && t < p->data + p->size && std::memchr(t, 0, std::size_t(p->data + p->size - t)));
    }
    const std::uint8_t* chunk = nullptr;
    std::size_t chunk_size = 0;
    // Compares the size with the bytes left after the chunk's start, as adding it to the pointer
    // could overflow.
    if (sov_psb_chunk(p, value, &chunk, &chunk_size) == 0)
        check(chunk >= p->data && chunk_size <= std::size_t(p->data + p->size - chunk));
    // Indexes past the array's end, SIZE_MAX included, must be refused without a stray read; the
    // results themselves don't matter here.
    for (std::size_t i = 0; i < 16; ++i) (void)sov_psb_array_item(p, value, i);
    (void)sov_psb_array_item(p, value, SIZE_MAX);

    const std::size_t count = sov_psb_count(p, value);
    for (std::size_t i = 0; i < count && i < kItemsMax; ++i) {
        std::size_t item = 0, again = 0;
        if (sov_psb_item(p, value, i, &item) != 0) continue;
        check(item < p->size);
        // A decimal path part selects an item by index, so both ways must reach the same offset.
        check(sov_psb_path(p, value, std::to_string(i).c_str(), &again) == 0 && again == item);
        visit(w, item, path + "/" + std::to_string(i), depth + 1);
    }
    const std::size_t members = sov_psb_members(p, value);
    for (std::size_t i = 0; i < members && i < kItemsMax; ++i) {
        const char* name = nullptr;
        std::size_t member = 0, found = 0;
        if (sov_psb_member_at(p, value, i, &name, &member) != 0) continue;
        check(member < p->size);
        // With repeated names the lookup may find another member than this one, so only its range
        // is checked.
        if (sov_psb_member(p, value, name, &found) == 0) check(found < p->size);
        visit(w, member, path + "/" + name, depth + 1);
    }
}

psb_test::Value seed_tree() {
    using namespace psb_test;
    return object({{"id", integer(7)},
                   {"offset", list({integer(-1, 1), integer(300), real32(2.75f), real64(-1e300)})},
                   {"pixels", chunk({1, 2, 3, 4, 5, 6, 7, 8})},
                   {"label", string("room")},
                   {"table", ints({1, 2, 0xFFFFFFFF}, 4, 2)},
                   {"flags", list({boolean(true), boolean(false), null(1), real_zero()})},
                   {"nested", object({{"", integer(1)}, {"deep", object({{"leaf", string("x", 4)}})}})}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    psb_test::Options options;
    // The 300-byte name gives the name table one very long chain to decode.
    options.extra_names = {"unused", std::string(300, 'n')};
    write_seeds_if_empty(*argc, *argv,
                         {psb_test::write(seed_tree()).bytes, psb_test::write(seed_tree(), options).bytes,
                          psb_test::write(psb_test::list({psb_test::integer(1), psb_test::chunk({})})).bytes});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    SovPsb psb;
    if (sov_psb_open(&psb, bytes.data(), bytes.size()) != 0) {
        // A failed open must leave no names behind, as this path returns without a close.
        check(psb.names == nullptr && psb.name_count == 0);
        return 0;
    }
    check(psb.root < psb.size);
    Walk walk{&psb};
    visit(walk, psb.root, "", 0);
    // The input's last bytes as a path of their own.
    const std::size_t tail = size < 64 ? size : 64;
    std::string path(reinterpret_cast<const char*>(data + size - tail), tail);
    // Cuts the path at its first zero byte.
    path = path.c_str();
    std::size_t value = 0;
    if (sov_psb_path(&psb, psb.root, path.c_str(), &value) == 0) check(value < psb.size);
    sov_psb_close(&psb);
    check(psb.names == nullptr && psb.name_count == 0);
    return 0;
}
