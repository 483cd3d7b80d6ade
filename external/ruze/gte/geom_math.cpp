// Table-driven integer trigonometry and roots, with the console library's truncations.
#include "geom_tables.h"
#include "gte_internal.h"
#include "ruze/log.h"

namespace {

std::int32_t shift_to_index(std::int32_t a, int s) {
    // Left shifts are done unsigned: negative arguments go through here too.
    return s >= 24 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << (s - 24)) : a >> (24 - s);
}

std::int32_t square_root(std::int32_t a, const char* name, int final_shift) {
    if (a == 0) return 0;
    if (a < 0) ruze_log(RUZE_LOG_WARN, __FILE__, __LINE__, name, "%s(%d) negative value", name, a);
    const auto folded = static_cast<std::uint32_t>(a ^ (a >> 31));
    const int lz = folded ? __builtin_clz(folded) : 0;
    const int s = lz & ~1;
    std::int32_t i = shift_to_index(a, s) - 64;
    if (i < 0 || i > 191) {
        ruze_log(RUZE_LOG_WARN, __FILE__, __LINE__, name, "%s(%d) out of bounds", name, a);
        i %= 192;
        if (i < 0) i += 192;
    }
    const auto root = static_cast<std::int32_t>(static_cast<std::uint32_t>(SQRT[static_cast<std::size_t>(i)])
                                                << ((30 - s) >> 1));
    return root >> final_shift;
}

struct Normalised {
    std::int32_t f;      // reciprocal root, 0 for a zero or wrapped sum
    int shift;           // right shift of each product
};

Normalised normaliser(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t* sum) {
    const std::uint32_t q = static_cast<std::uint32_t>(x * x) + static_cast<std::uint32_t>(y * y) +
                            static_cast<std::uint32_t>(z * z);
    *sum = static_cast<std::int32_t>(q);
    const auto e = static_cast<std::uint32_t>(*sum ^ (*sum >> 31));
    const int g = e ? __builtin_clz(e) & ~1 : 32;
    const auto i = static_cast<std::uint32_t>(shift_to_index(*sum, g) - 64);
    if (i >= 192) return {0, 0};
    return {s_rsqrt_table[i], (30 - g) >> 1};
}

std::int32_t scale(std::int32_t c, const Normalised& n) { return n.f ? (c * n.f) >> n.shift : 0; }

}  // namespace

int rsin(int a) {
    if (a < 0) return -rcossin_tbl[2 * ((0u - static_cast<unsigned>(a)) & 0xFFF)];
    return rcossin_tbl[2 * (static_cast<unsigned>(a) & 0xFFF)];
}

int rcos(int a) {
    const unsigned m = a < 0 ? 0u - static_cast<unsigned>(a) : static_cast<unsigned>(a);
    return rcossin_tbl[2 * (m & 0xFFF) + 1];
}

sdk_long ratan2(sdk_long dx, sdk_long dy) {
    // Magnitudes are unsigned so that -2^31 has one (the console's routine has no answer for it);
    // every other input gives the console's result.
    std::uint32_t ax = dx < 0 ? 0u - static_cast<std::uint32_t>(dx) : static_cast<std::uint32_t>(dx);
    std::uint32_t ay = dy < 0 ? 0u - static_cast<std::uint32_t>(dy) : static_cast<std::uint32_t>(dy);
    if (ax == 0 && ay == 0) return 0;
    constexpr std::uint32_t kHigh = 0xFFE00000u;
    std::int32_t r;
    if (ax < ay) {
        if (ax & kHigh)
            ay >>= 10;
        else
            ax <<= 10;
        r = ratan_tbl[ax / ay];
    } else {
        if (ay & kHigh)
            ax >>= 10;
        else
            ay <<= 10;
        r = 1024 - ratan_tbl[ay / ax];
    }
    if (dy < 0) r = 2048 - r;
    return dx < 0 ? -r : r;
}

sdk_long SquareRoot0(sdk_long a) { return square_root(a, "SquareRoot0", 12); }

sdk_long SquareRoot12(sdk_long a) { return square_root(a, "SquareRoot12", 6); }

void InvSquareRoot(sdk_long value, sdk_long* mantissa, sdk_long* exponent) {
    Ruze_GteDataWrite(30, static_cast<std::uint32_t>(value));
    const auto lzcr = static_cast<int>(g_gte.lzcr);
    if (lzcr == 32) {
        // 0 and -1 have no reciprocal root; the console left the outputs as they were, which made
        // callers depend on their own initial values.
        *mantissa = 0;
        *exponent = 0;
        return;
    }
    const int s = lzcr & ~1;
    const std::int32_t n = shift_to_index(value, s);
    *mantissa = static_cast<std::int16_t>(sov_inv_sqrt_lookup(n - 64));
    *exponent = (30 - s) >> 1;
}

namespace {

// The low 16 bits of each component, scaled to length 4096 into `out`; returns the squared length.
template <class In, class Out>
std::int32_t normalise(const In* v, Out* out) {
    const std::int32_t x = static_cast<std::int16_t>(v->vx), y = static_cast<std::int16_t>(v->vy),
                       z = static_cast<std::int16_t>(v->vz);
    std::int32_t q;
    const Normalised n = normaliser(x, y, z, &q);
    out->vx = static_cast<decltype(out->vx)>(scale(x, n));
    out->vy = static_cast<decltype(out->vy)>(scale(y, n));
    out->vz = static_cast<decltype(out->vz)>(scale(z, n));
    return q;
}

}  // namespace

void VectorNormal(VECTOR* v0, VECTOR* v1) { normalise(v0, v1); }

sdk_long VectorNormalS(VECTOR* v0, SVECTOR* v1) { return normalise(v0, v1); }

sdk_long VectorNormalSS(SVECTOR* v0, SVECTOR* v1) { return normalise(v0, v1); }
