#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Program-image units: each PlayStation program image (the resident executable and every overlay)
// is data only; its globals are decoded into native storage by generated codecs, and console
// addresses are translated to native pointers and functions through the loaded units.

struct SovUnitDecodeContext;

/// A native function standing for a console code address (cast to its real type by the user).
using SovUnitCode = void (*)(void);
/// Fills a global's native storage from its console bytes.
using SovUnitDecodeFn = void (*)(const std::uint8_t* source, const SovUnitDecodeContext* context);
/// Writes a global's console image (its console size) from its native storage.
using SovUnitEncodeFn = void (*)(std::uint8_t* source);
/// Element codecs of native views: console bytes to a native record and back.
using SovUnitElementDecodeFn = void (*)(const std::uint8_t* source, void* destination);
using SovUnitElementEncodeFn = void (*)(const void* source, std::uint8_t* destination);

struct SovUnitGlobal {
    const char* name;
    std::uint32_t address;  ///< console address
    std::uint32_t size;     ///< console size in bytes
    void* host;             ///< native storage
    std::size_t host_size;  ///< native storage size in bytes
    int plain;              ///< native bytes are the console bytes
    std::uint32_t ps1_stride;
    std::uint32_t host_stride;
    SovUnitDecodeFn decode;  ///< null for a global wholly beyond its image's end
    SovUnitEncodeFn encode;  ///< null for a global wholly beyond its image's end
};

/// The native type of a function, as one tag per function pointer type: a code slot holds only
/// functions of its own kind (an image whose slot names a function of another signature is refused).
using SovUnitCodeKind = const void*;

namespace sov_unit_detail {
template <class F>
struct PlainFunction {
    using type = F;
};
template <class R, class... A>
struct PlainFunction<R (*)(A...) noexcept> {
    using type = R (*)(A...);
};
template <class F>
inline constexpr char kind_tag = 0;
}  // namespace sov_unit_detail

/// The kind of functions of pointer type F (noexcept or not, the same kind).
template <class F>
constexpr SovUnitCodeKind sov_unit_code_kind() {
    using Slot = std::remove_cv_t<std::remove_reference_t<F>>;
    static_assert(std::is_pointer_v<Slot> && std::is_function_v<std::remove_pointer_t<Slot>>,
                  "a code slot's kind is a function pointer type");
    return &sov_unit_detail::kind_tag<typename sov_unit_detail::PlainFunction<Slot>::type>;
}

struct SovUnitFunction {
    std::uint32_t address;
    SovUnitCode code;  ///< null when the function is not built natively
    const char* name;
    SovUnitCodeKind kind;  ///< the built function's kind (null when it isn't built)
};

struct SovUnit {
    const char* name;
    std::uint32_t vram;
    std::uint32_t image_size;
    const SovUnitGlobal* globals;  ///< sorted by console address, never overlapping
    std::size_t global_count;
    const SovUnitFunction* functions;  ///< sorted by console address
    std::size_t function_count;
};

struct SovUnitDecodeContext {
    const SovUnitGlobal* global;
};

/// A table of plain values that lies in a program image but that no global of its unit holds: the
/// game reads it from the loaded image itself (generated, one per table row of a manifest, named
/// sov_unit_<unit>_table_ plus the table's name without its g_).
struct SovUnitTable {
    const SovUnit* unit;
    const char* name;
    std::uint32_t address;  ///< console address, inside the image
    std::uint32_t size;     ///< console size in bytes
};

/// The resident executable's unit (generated).
extern const SovUnit sov_unit_slus;
/// Every generated unit of this edition, and their number (generated).
extern const SovUnit* const sov_unit_images[];
extern const std::size_t sov_unit_image_count;

/// Generated unit of an image by name, or null when this build has none.
const SovUnit* sov_unit_find(const char* name);

/// Places a unit in a slot (evicting overlapping units) and decodes every global from `image`.
void sov_unit_load(const SovUnit* unit, const std::uint8_t* image, std::uint8_t* window);
/// Loads and decodes the resident executable from the disc folder once: 0, or -1 on failure.
int sov_native_load_resident(const char* disc_root);
/// After a resource was streamed: loads the overlay's unit when the resource is an overlay image.
void sov_native_unit_streamed(std::int32_t resource, void* destination, std::size_t size);

/// Native pointer of a console data address (null for 0).
void* sov_unit_host_address(std::uint32_t address, const char* where);
/// The same translation as called by the decoders.
void* sov_unit_decode_pointer(const SovUnitDecodeContext* context, std::uint32_t address, const char* where);
/// Native function of a console code address (null for 0).
SovUnitCode sov_unit_host_code(std::uint32_t address, const char* where);
/// The same translation as called by the decoders, for a slot of functions of `kind`: a function of
/// another kind fails the decode (null in lenient calls), with a line naming the image, the slot and
/// the function.
SovUnitCode sov_unit_decode_code(const SovUnitDecodeContext* context, std::uint32_t address, SovUnitCodeKind kind,
                                 const char* where);
/// Console address of a native pointer into a loaded unit's globals or windows, or 0. Never fails.
std::uint32_t sov_unit_ps1_address(const void* host);
/// Console address of a native pointer (0 for null), used by the encoders.
std::uint32_t sov_unit_ps1_pointer(const void* host, const char* where);
/// Console entry address of a native function (0 for null), used by the encoders.
std::uint32_t sov_unit_ps1_code_address(SovUnitCode code, const char* where);
/// Bytes from a pointer to the end of the loaded global's storage that holds it, or 0.
std::size_t sov_unit_host_bytes_left(const void* host);
/// Bytes from a pointer to the end of the loaded global's storage or loaded image window that
/// holds it, or 0.
std::size_t sov_unit_image_bytes_left(const void* host);
/// Bytes from a pointer to the end of the place that holds it: a loaded global's storage, a loaded
/// image's window or a block of the fixed console memory; 0 when none does (host memory).
std::size_t sov_unit_place_bytes_left(const void* host);
/// 1 when a unit of this name occupies a slot.
int sov_unit_is_loaded(const char* name);
/// Copies a table's bytes from its unit's loaded image into `out` (`size` bytes). Bytes past the
/// table's end, or past the end of the image as streamed, read as 0; with the unit not loaded or the
/// table outside its image every byte is 0 and one line names the image and the table, as it does
/// when the image as streamed ends inside the table. 1 when all `size` bytes came from the image.
int sov_unit_read_table(const SovUnitTable* table, void* out, std::size_t size);
/// Empties the slots of the units whose image range holds `address` (an image that turned out not
/// to be the one expected).
void sov_unit_unload_at(std::uint32_t address);

/// Console bytes of the loaded globals at `address`: 1 when every byte was supplied (others are 0).
int sov_unit_read_ps1(std::uint32_t address, void* out, std::size_t size);
/// Stores console bytes into the loaded globals: 1 when every byte found a global.
int sov_unit_write_ps1(std::uint32_t address, const void* in, std::size_t size);
/// Runs an element codec with the lenient flag set.
void sov_unit_decode_lenient(SovUnitElementDecodeFn decode, const std::uint8_t* source, void* destination);
void sov_unit_encode_lenient(SovUnitElementEncodeFn encode, const void* source, std::uint8_t* destination);
/// Fails the decode unless all bytes are zero (run-time state globals).
void sov_unit_expect_zero(const std::uint8_t* bytes, std::size_t size, const char* name);

/// Empties the slots and forgets the resident load (tests).
void sov_unit_reset(void);
