#pragma once
// Reader of the edition's PSB containers: a tree of typed values addressed by byte offset, with a
// shared member-name table (decoded once at open) and shared string and resource-chunk tables.
// The reader never copies or changes the data and refuses encrypted containers.
#include <cstddef>
#include <cstdint>

enum SovPsbKind {
    SOV_PSB_NONE = 0,
    SOV_PSB_BOOL = 1,
    SOV_PSB_INT = 2,
    SOV_PSB_FLOAT = 3,
    SOV_PSB_INT_ARRAY = 4,
    SOV_PSB_STRING = 5,
    SOV_PSB_CHUNK = 6,
    SOV_PSB_LIST = 7,
    SOV_PSB_OBJECT = 8,
    SOV_PSB_BAD = 9,  ///< also the kind of a handle at or past the end of the data
};

/// One opened container. `data` stays the caller's and must outlive the SovPsb; the names are
/// owned here. Values are named by their byte offset into `data`.
struct SovPsb {
    const std::uint8_t* data;
    std::size_t size;
    char** names;
    std::size_t name_count;
    std::size_t strings;
    std::size_t strings_data;
    std::size_t chunk_offsets;
    std::size_t chunk_lengths;
    std::size_t chunk_data;
    std::size_t root;
};

/// Most bytes all decoded member names may take together; a container whose name walks would
/// make more is refused.
constexpr std::size_t kSovPsbNameBytesMax = std::size_t(16) << 20;

/// Checks the header and decodes the name table; 0 when usable, -1 otherwise (no names kept).
int sov_psb_open(SovPsb* psb, const void* data, std::size_t size);
/// Frees the names; the data stays the caller's.
void sov_psb_close(SovPsb* psb);
/// The kind of the value, SOV_PSB_BAD for an unknown type byte or a handle past the data.
SovPsbKind sov_psb_kind(const SovPsb* psb, std::size_t value);
/// Integers, booleans and reals (truncated toward zero); 0 for anything else.
std::int64_t sov_psb_int(const SovPsb* psb, std::size_t value);
/// The NUL-terminated text inside the data, or nullptr.
const char* sov_psb_string(const SovPsb* psb, std::size_t value);
/// 0 with the resource chunk's bytes inside the data, or -1.
int sov_psb_chunk(const SovPsb* psb, std::size_t value, const std::uint8_t** data, std::size_t* size);
/// Element `index` of an integer array (unsigned), or 0.
std::int64_t sov_psb_array_item(const SovPsb* psb, std::size_t array, std::size_t index);
/// Number of items of a list; 0 for anything else, integer arrays included.
std::size_t sov_psb_count(const SovPsb* psb, std::size_t list);
/// 0 with the handle of a list's item `index`, or -1.
int sov_psb_item(const SovPsb* psb, std::size_t list, std::size_t index, std::size_t* item);
/// 0 with the handle of the first member called `name` (case matters), or -1.
int sov_psb_member(const SovPsb* psb, std::size_t object, const char* name, std::size_t* member);
/// Number of members of an object, 0 for anything else.
std::size_t sov_psb_members(const SovPsb* psb, std::size_t object);
/// 0 with member `index`'s name (inside the name table) and handle, or -1.
int sov_psb_member_at(const SovPsb* psb, std::size_t object, std::size_t index, const char** name,
                      std::size_t* member);
/// 0 with the value reached from `from` by a slash-separated path of member names and list
/// indexes, or -1. An empty path is `from` itself.
int sov_psb_path(const SovPsb* psb, std::size_t from, const char* path, std::size_t* value);
