// The diary overlay's text and card-directory routines.
#include <cstring>

#include "card/card_host.h"
#include "overlays/secondary_entries.h"

namespace {

// Joins and copies text in the caller's buffers and hands card directory matches over as DIRENTRY
// records. Both searches go through one fill step.
constexpr std::size_t k_concat_limit = 20;

bool fill(const SovNativeCardEntry* found, DIRENTRY* entry) {
    if (!found || !entry) return false;
    std::memcpy(entry->name, found->name, sizeof entry->name);
    entry->attr = found->attr;
    entry->size = found->size;
    entry->next = nullptr;
    entry->head = found->head;
    std::memcpy(entry->system, found->system, sizeof entry->system);
    return true;
}

}  // namespace

int sov_native_niki_concat(char* dst, const char* src) {
    const std::size_t length = std::strlen(dst);
    // A source of 25 characters adds 20, so the destination needs up to 21 free bytes with the
    // terminator.
    const std::size_t count = strnlen(src, k_concat_limit);
    std::memcpy(dst + length, src, count);
    dst[length + count] = '\0';
    return 0;
}

int sov_native_niki_string_copy(char* dst, const char* src) {
    // memmove lets the two texts overlap, and the extra byte carries the terminator.
    std::memmove(dst, src, std::strlen(src) + 1);
    return 0;
}

int sov_native_niki_card_type(int) { return 0; }

int sov_native_niki_first(const char* pattern, DIRENTRY* entry) {
    SovNativeCardEntry found{};
    // Without a match the card call's null makes this 0 and leaves the entry untouched.
    return fill(sov_native_card_first(pattern, &found), entry) ? 1 : 0;
}

int sov_native_niki_next(DIRENTRY* entry) {
    SovNativeCardEntry found{};
    return fill(sov_native_card_next(&found), entry) ? 1 : 0;
}
