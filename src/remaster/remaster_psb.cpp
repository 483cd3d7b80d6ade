// Every offset is checked against the data size before it is read, and sums and products are
// checked before they are formed: containers are outside input.
#include "remaster/remaster_psb.h"

#include <cstdlib>
#include <cstring>

#include "remaster/remaster_bytes.h"

namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::uint8_t kTypeTrue = 3;
constexpr std::uint8_t kTypeIntFirst = 5;     // 5 to 12: 1 to 8 bytes
constexpr std::uint8_t kTypeArrayFirst = 13;  // 13 to 20: count width 1 to 8 bytes
constexpr std::uint8_t kTypeArrayLast = 20;
constexpr std::uint8_t kTypeStringFirst = 21;  // 21 to 24: index of 1 to 4 bytes
constexpr std::uint8_t kTypeChunkFirst = 25;   // 25 to 28: index of 1 to 4 bytes
constexpr std::uint8_t kTypeFloat = 30;
constexpr std::uint8_t kTypeDouble = 31;
constexpr std::uint8_t kTypeList = 32;
constexpr std::uint8_t kTypeObject = 33;
constexpr std::size_t kNameBytesPerWalk = 256;
constexpr std::size_t kPathSegmentMax = 127;

// An integer array as the reader walks it: element n is item_size bytes at items + n * item_size.
struct IntArray {
    std::uint64_t count;
    unsigned item_size;
    std::size_t items;
    std::size_t end;
};

bool in_data(const SovPsb* psb, std::size_t pos, std::size_t n) { return pos <= psb->size && n <= psb->size - pos; }

// A little-endian number of 1 to 8 bytes at pos; false when it runs past the data.
bool le(const SovPsb* psb, std::size_t pos, unsigned n, std::uint64_t* out) {
    if (!in_data(psb, pos, n)) return false;
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v |= std::uint64_t(psb->data[pos + i]) << (8 * i);
    *out = v;
    return true;
}

// The type byte of the value, or false when the handle is past the data.
bool type_at(const SovPsb* psb, std::size_t value, std::uint8_t* type) {
    if (value >= psb->size) return false;
    *type = psb->data[value];
    return true;
}

// The numeric bytes that a type byte announces, read unsigned.
bool value_number(const SovPsb* psb, std::size_t value, unsigned n, std::uint64_t* out) {
    return le(psb, value + 1, n, out);
}

bool int_array(const SovPsb* psb, std::size_t pos, IntArray* a) {
    std::uint8_t type = 0;
    if (!type_at(psb, pos, &type) || type < kTypeArrayFirst || type > kTypeArrayLast) return false;
    const unsigned count_width = type - 12u;
    std::uint64_t count = 0;
    if (!le(psb, pos + 1, count_width, &count)) return false;
    const std::size_t width_at = pos + 1 + count_width;
    std::uint8_t width = 0;
    if (!type_at(psb, width_at, &width) || width < kTypeArrayFirst || width > kTypeArrayLast) return false;
    const unsigned item_size = width - 12u;
    const std::size_t items = width_at + 1;
    // Divided, not multiplied: an 8-byte count times 8-byte elements could wrap back into range.
    if (count > (psb->size - items) / item_size) return false;
    *a = IntArray{count, item_size, items, items + std::size_t(count) * item_size};
    return true;
}

// Element n of a valid array; the caller has checked n against the count.
std::uint64_t array_at(const SovPsb* psb, const IntArray& a, std::uint64_t n) {
    std::uint64_t v = 0;
    le(psb, a.items + std::size_t(n) * a.item_size, a.item_size, &v);
    return v;
}

// The handle `offset` bytes after `base`, when it lies inside the data.
bool handle_after(const SovPsb* psb, std::size_t base, std::uint64_t offset, std::size_t* handle) {
    if (base > psb->size || offset >= psb->size - base) return false;
    *handle = base + std::size_t(offset);
    return true;
}

bool list_items(const SovPsb* psb, std::size_t list, IntArray* items) {
    std::uint8_t type = 0;
    return type_at(psb, list, &type) && type == kTypeList && int_array(psb, list + 1, items);
}

// An object's name and offset arrays; an object with no members or unequal counts has none.
bool object_arrays(const SovPsb* psb, std::size_t object, IntArray* names, IntArray* offsets) {
    std::uint8_t type = 0;
    return type_at(psb, object, &type) && type == kTypeObject && int_array(psb, object + 1, names) &&
           int_array(psb, names->end, offsets) && names->count == offsets->count && names->count != 0;
}

std::int64_t truncate_real(double real) {
    // The conversion is undefined outside int64's range; such reals saturate and NaN reads as 0.
    if (real != real) return 0;
    if (real >= 0x1p63) return INT64_MAX;
    if (real <= -0x1p63) return INT64_MIN;
    return std::int64_t(real);
}

void free_names(SovPsb* psb) {
    if (psb->names) {
        for (std::size_t i = 0; i < psb->name_count; ++i) std::free(psb->names[i]);
        std::free(psb->names);
    }
    psb->names = nullptr;
    psb->name_count = 0;
}

// The name table is a trie stored as three arrays: tree[node] is the node's parent, and a node's
// byte is its index minus chars[parent]. ends[i] leads to the node after name i's last byte, so a
// name is walked from its last byte to its first.
bool read_names(SovPsb* psb, std::size_t offset) {
    IntArray chars{}, tree{}, ends{};
    if (!int_array(psb, offset, &chars) || !int_array(psb, chars.end, &tree) || !int_array(psb, tree.end, &ends))
        return false;
    const std::size_t count = std::size_t(ends.count);
    psb->names = static_cast<char**>(std::calloc(count ? count : 1, sizeof(char*)));
    if (!psb->names) return false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t end = array_at(psb, ends, i);
        if (end >= tree.count) return false;
        std::uint64_t chr = array_at(psb, tree, end);
        char walked[kNameBytesPerWalk];
        std::size_t length = 0;
        while (chr != 0) {
            if (chr >= tree.count) return false;
            const std::uint64_t code = array_at(psb, tree, chr);
            if (code >= chars.count) return false;
            walked[length++] = char(std::uint8_t(chr - array_at(psb, chars, code)));
            if (code == 0 || length == kNameBytesPerWalk) break;
            chr = code;
        }
        // Cyclic walks make 256 bytes per name; the total keeps a large file from asking for gigabytes.
        total += length;
        if (total > kSovPsbNameBytesMax) return false;
        char* name = static_cast<char*>(std::malloc(length + 1));
        if (!name) return false;
        for (std::size_t k = 0; k < length; ++k) name[k] = walked[length - 1 - k];
        name[length] = '\0';
        psb->names[i] = name;
        psb->name_count = i + 1;
    }
    return true;
}

}  // namespace

int sov_psb_open(SovPsb* psb, const void* data, std::size_t size) {
    *psb = SovPsb{};
    psb->data = static_cast<const std::uint8_t*>(data);
    psb->size = size;
    const std::uint8_t* d = psb->data;
    if (!d || size < kHeaderSize || std::memcmp(d, "PSB", 4) != 0) return -1;
    if ((d[6] | d[7]) != 0) return -1;  // encrypted header
    psb->strings = sov_remaster_le32(d + 16);
    psb->strings_data = sov_remaster_le32(d + 20);
    psb->chunk_offsets = sov_remaster_le32(d + 24);
    psb->chunk_lengths = sov_remaster_le32(d + 28);
    psb->chunk_data = sov_remaster_le32(d + 32);
    psb->root = sov_remaster_le32(d + 36);
    if (!read_names(psb, sov_remaster_le32(d + 12)) || psb->root >= size) {
        free_names(psb);
        return -1;
    }
    return 0;
}

void sov_psb_close(SovPsb* psb) { free_names(psb); }

SovPsbKind sov_psb_kind(const SovPsb* psb, std::size_t value) {
    std::uint8_t type = 0;
    if (!type_at(psb, value, &type)) return SOV_PSB_BAD;
    if (type <= 1) return SOV_PSB_NONE;
    if (type <= kTypeTrue) return SOV_PSB_BOOL;
    if (type < kTypeArrayFirst) return SOV_PSB_INT;
    if (type < kTypeStringFirst) return SOV_PSB_INT_ARRAY;
    if (type < kTypeChunkFirst) return SOV_PSB_STRING;
    if (type < 29) return SOV_PSB_CHUNK;
    if (type <= kTypeDouble) return SOV_PSB_FLOAT;
    if (type == kTypeList) return SOV_PSB_LIST;
    if (type == kTypeObject) return SOV_PSB_OBJECT;
    return SOV_PSB_BAD;
}

std::int64_t sov_psb_int(const SovPsb* psb, std::size_t value) {
    std::uint8_t type = 0;
    if (!type_at(psb, value, &type)) return 0;
    if (type == kTypeTrue) return 1;
    std::uint64_t bits = 0;
    if (type >= kTypeIntFirst && type < kTypeArrayFirst) {
        const unsigned n = type - 4u;
        if (!value_number(psb, value, n, &bits)) return 0;
        if (n < 8 && (bits >> (8 * n - 1)) & 1) bits |= ~std::uint64_t(0) << (8 * n);
        return std::int64_t(bits);
    }
    if (type == kTypeFloat && value_number(psb, value, 4, &bits)) {
        float real;
        const std::uint32_t word = std::uint32_t(bits);
        std::memcpy(&real, &word, sizeof real);
        return truncate_real(real);
    }
    if (type == kTypeDouble && value_number(psb, value, 8, &bits)) {
        double real;
        std::memcpy(&real, &bits, sizeof real);
        return truncate_real(real);
    }
    return 0;
}

const char* sov_psb_string(const SovPsb* psb, std::size_t value) {
    std::uint8_t type = 0;
    std::uint64_t index = 0;
    IntArray table{};
    if (!type_at(psb, value, &type) || type < kTypeStringFirst || type >= kTypeChunkFirst ||
        !value_number(psb, value, type - 20u, &index) || !int_array(psb, psb->strings, &table) || index >= table.count)
        return nullptr;
    std::size_t text = 0;
    if (!handle_after(psb, psb->strings_data, array_at(psb, table, index), &text)) return nullptr;
    if (!std::memchr(psb->data + text, 0, psb->size - text)) return nullptr;
    return reinterpret_cast<const char*>(psb->data + text);
}

int sov_psb_chunk(const SovPsb* psb, std::size_t value, const std::uint8_t** data, std::size_t* size) {
    std::uint8_t type = 0;
    std::uint64_t index = 0;
    IntArray offsets{}, lengths{};
    if (!type_at(psb, value, &type) || type < kTypeChunkFirst || type > 28 ||
        !value_number(psb, value, type - 24u, &index) || !int_array(psb, psb->chunk_offsets, &offsets) ||
        !int_array(psb, psb->chunk_lengths, &lengths) || index >= offsets.count || index >= lengths.count)
        return -1;
    const std::uint64_t offset = array_at(psb, offsets, index);
    const std::uint64_t length = array_at(psb, lengths, index);
    if (psb->chunk_data > psb->size || offset > psb->size - psb->chunk_data) return -1;
    const std::size_t start = psb->chunk_data + std::size_t(offset);
    if (length > psb->size - start) return -1;
    *data = psb->data + start;
    *size = std::size_t(length);
    return 0;
}

std::int64_t sov_psb_array_item(const SovPsb* psb, std::size_t array, std::size_t index) {
    IntArray a{};
    if (!int_array(psb, array, &a) || index >= a.count) return 0;
    return std::int64_t(array_at(psb, a, index));
}

std::size_t sov_psb_count(const SovPsb* psb, std::size_t list) {
    IntArray items{};
    return list_items(psb, list, &items) ? std::size_t(items.count) : 0;
}

int sov_psb_item(const SovPsb* psb, std::size_t list, std::size_t index, std::size_t* item) {
    IntArray items{};
    if (!list_items(psb, list, &items) || index >= items.count) return -1;
    return handle_after(psb, items.end, array_at(psb, items, index), item) ? 0 : -1;
}

int sov_psb_member(const SovPsb* psb, std::size_t object, const char* name, std::size_t* member) {
    IntArray names{}, offsets{};
    if (!name || !object_arrays(psb, object, &names, &offsets)) return -1;
    for (std::uint64_t i = 0; i < names.count; ++i) {
        const std::uint64_t n = array_at(psb, names, i);
        if (n >= psb->name_count || std::strcmp(psb->names[n], name) != 0) continue;
        return handle_after(psb, offsets.end, array_at(psb, offsets, i), member) ? 0 : -1;
    }
    return -1;
}

std::size_t sov_psb_members(const SovPsb* psb, std::size_t object) {
    IntArray names{}, offsets{};
    return object_arrays(psb, object, &names, &offsets) ? std::size_t(names.count) : 0;
}

int sov_psb_member_at(const SovPsb* psb, std::size_t object, std::size_t index, const char** name,
                      std::size_t* member) {
    IntArray names{}, offsets{};
    if (!object_arrays(psb, object, &names, &offsets) || index >= names.count) return -1;
    const std::uint64_t n = array_at(psb, names, index);
    std::size_t handle = 0;
    if (n >= psb->name_count || !handle_after(psb, offsets.end, array_at(psb, offsets, index), &handle)) return -1;
    *name = psb->names[n];
    *member = handle;
    return 0;
}

int sov_psb_path(const SovPsb* psb, std::size_t from, const char* path, std::size_t* value) {
    if (!path) return -1;
    std::size_t current = from;
    const char* p = path;
    while (*p) {
        const char* slash = std::strchr(p, '/');
        const std::size_t length = slash ? std::size_t(slash - p) : std::strlen(p);
        if (length > kPathSegmentMax) return -1;
        char segment[kPathSegmentMax + 1];
        std::memcpy(segment, p, length);
        segment[length] = '\0';
        std::uint8_t type = 0;
        if (type_at(psb, current, &type) && type == kTypeList) {
            // Read as strtoul reads base 10: blanks and a sign are accepted, "" is 0, nothing may follow.
            char* rest = nullptr;
            const unsigned long long index = std::strtoull(segment, &rest, 10);
            if (*rest != '\0' || sov_psb_item(psb, current, std::size_t(index), &current) != 0)
                return -1;
        } else if (sov_psb_member(psb, current, segment, &current) != 0) {
            return -1;
        }
        p += length;
        if (*p == '/') ++p;
    }
    *value = current;
    return 0;
}
