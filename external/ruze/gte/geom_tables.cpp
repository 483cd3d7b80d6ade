// The tables are built at compile time from their defining rules; no floating point runs at run
// time.
#include "geom_tables.h"

#include <array>

namespace {

// Computes the sine, arctangent, root and reciprocal-root tables in constexpr functions, then
// answers two kinds of lookup from them. Series and Newton steps supply doubles, which are rounded
// or floored to 16-bit entries, and static_asserts pin the end points so that a changed rule stops
// the build. sov_angle_sincos serves the rotation builders and sov_inv_sqrt_lookup serves row
// normalisation, both on the scale where 4096 is 1.0.
constexpr double kPi = 3.14159265358979323846;

// sin and cos on |x| <= pi/4 by their series.
constexpr double series_sin(double x) {
    // Each term is derived from the previous one, so no factorial or power is computed separately.
    double term = x, sum = x;
    for (int k = 1; k < 13; ++k) {
        term *= -x * x / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

constexpr double series_cos(double x) {
    double term = 1, sum = 1;
    for (int k = 1; k < 13; ++k) {
        term *= -x * x / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

constexpr double const_sqrt(double v) {
    // Newton's method from a start at or above the root; the limit of 64 rounds ends the loop even
    // if the last bit keeps alternating.
    double x = v > 1 ? v : 1;
    for (int k = 0; k < 64; ++k) {
        const double next = 0.5 * (x + v / x);
        if (next == x) break;
        x = next;
    }
    return x;
}

// atan on 0..1: halve the angle once so the series converges fast.
constexpr double const_atan(double x) {
    // Uses atan(x) = 2 atan(x / (1 + sqrt(1 + x²))). At x = 1, h is about 0.414, so each power
    // shrinks by a factor of about 0.17.
    const double h = x / (1 + const_sqrt(1 + x * x));
    double term = h, sum = h;
    for (int k = 1; k < 24; ++k) {
        term *= -h * h;
        sum += term / (2 * k + 1);
    }
    return 2 * sum;
}

// Rounds halves away from zero, which keeps positive and negative table entries mirror images.
constexpr std::int16_t nearest(double v) {
    return static_cast<std::int16_t>(v >= 0 ? static_cast<long long>(v + 0.5) : -static_cast<long long>(-v + 0.5));
}

// sin(2 pi i / 4096) for every angle from the first octant's series by symmetry.
constexpr std::array<std::int16_t, 8192> make_rcossin() {
    double sin_oct[513]{}, cos_oct[513]{};
    for (int r = 0; r <= 512; ++r) {
        sin_oct[r] = series_sin(2 * kPi * r / 4096);
        cos_oct[r] = series_cos(2 * kPi * r / 4096);
    }
    // Beyond 45 degrees sin(r) equals cos(1024 - r), so the series is never evaluated outside its
    // stated range.
    auto quarter_sin = [&](int r) { return r <= 512 ? sin_oct[r] : cos_oct[1024 - r]; };  // r = 0..1024
    auto full_sin = [&](int i) {
        // Index 1025 is quadrant 1 with r = 1, so it reads quarter_sin(1023), which is cos_oct[1].
        const int r = i % 1024;
        switch ((i / 1024) & 3) {
        case 0: return quarter_sin(r);
        case 1: return quarter_sin(1024 - r);
        case 2: return -quarter_sin(r);
        default: return -quarter_sin(1024 - r);
        }
    };
    std::array<std::int16_t, 8192> t{};
    for (int i = 0; i < 4096; ++i) {
        t[2 * i] = nearest(4096 * full_sin(i));
        // The cosine is the sine a quarter turn (1024 steps) ahead, wrapped at 4096.
        t[2 * i + 1] = nearest(4096 * full_sin((i + 1024) % 4096));
    }
    return t;
}

// The console table is one above the nearest value at these indexes.
constexpr std::array<int, 189> kRatanPlusOne = {
    2,   7,   10,  13,  18,  21,  24,  29,  32,  35,  40,  43,  46,  51,  54,  62,  65,  70,  73,  76,  81,
    84,  92,  95,  100, 103, 111, 114, 119, 122, 127, 130, 135, 138, 143, 146, 151, 154, 159, 162, 167, 172,
    175, 180, 183, 188, 193, 196, 201, 206, 211, 214, 219, 224, 229, 234, 239, 242, 244, 247, 252, 257, 259,
    262, 264, 269, 274, 279, 284, 289, 291, 296, 301, 306, 308, 313, 318, 320, 325, 332, 339, 346, 353, 360,
    367, 369, 376, 383, 385, 392, 394, 401, 403, 412, 414, 423, 425, 434, 436, 438, 447, 449, 451, 464, 466,
    468, 483, 485, 487, 489, 491, 520, 522, 524, 526, 528, 530, 532, 534, 536, 538, 540, 542, 544, 546, 548,
    550, 579, 581, 583, 585, 587, 602, 604, 606, 619, 621, 632, 634, 645, 647, 656, 665, 667, 674, 676, 683,
    685, 692, 699, 706, 708, 715, 720, 722, 727, 734, 741, 746, 758, 763, 768, 780, 785, 790, 795, 808, 813,
    818, 826, 831, 839, 844, 852, 860, 868, 871, 879, 890, 901, 904, 915, 918, 935, 938, 941, 1013, 1016, 1019,
};

constexpr std::array<std::int16_t, 1025> make_ratan() {
    std::array<std::int16_t, 1025> t{};
    // The factor 2048 / pi turns radians into 4096ths of a turn. Entry 2 is about 1.27 and rounds
    // to 1, then the index list raises it to 2.
    for (int i = 0; i <= 1024; ++i) t[i] = nearest(const_atan(i / 1024.0) * 2048 / kPi);
    for (int i : kRatanPlusOne) ++t[i];
    return t;
}

constexpr std::uint64_t isqrt_fast(std::uint64_t v) {
    // The double root is only an estimate; the two integer loops step it down, then up, to the
    // exact floor.
    std::uint64_t r = static_cast<std::uint64_t>(const_sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

constexpr std::array<std::int16_t, 192> make_sqrt() {
    std::array<std::int16_t, 192> t{};
    // The shift by 18 multiplies the root by 512: entry 0 is 512 × 8 = 4096.
    for (int i = 0; i < 192; ++i) t[i] = static_cast<std::int16_t>(isqrt_fast(static_cast<std::uint64_t>(i + 64) << 18));
    return t;
}

constexpr std::array<std::int16_t, 192> make_rsqrt() {
    std::array<std::int16_t, 192> t{};
    // Entry 0 is the root of 2^30 / 64 = 2^24, which is 4096; the quotient is floored before the
    // root is taken.
    for (int i = 0; i < 192; ++i) t[i] = static_cast<std::int16_t>(isqrt_fast((std::uint64_t{1} << 30) / (i + 64)));
    return t;
}

}  // namespace

// The extern declarations in the header give these tables external linkage; constexpr alone would
// make them private to this translation unit.
constexpr std::array<std::int16_t, 8192> rcossin_tbl = make_rcossin();
constexpr std::array<std::int16_t, 1025> ratan_tbl = make_ratan();
constexpr std::array<std::int16_t, 192> SQRT = make_sqrt();
constexpr std::array<std::int16_t, 192> s_rsqrt_table = make_rsqrt();

static_assert(rcossin_tbl[2 * 1024] == 4096 && rcossin_tbl[2 * 1024 + 1] == 0);
static_assert(rcossin_tbl[2] == 6 && rcossin_tbl[2 * 2048 + 1] == -4096);
// Also guards the index list: if it held fewer than 189 values, the zero-filled rest would raise
// entry 0.
static_assert(ratan_tbl[0] == 0 && ratan_tbl[1024] == 512);
static_assert(SQRT[0] == 4096 && SQRT[191] == 8175);
static_assert(s_rsqrt_table[0] == 4096 && s_rsqrt_table[191] == 2052);

const SovInvSqrtLookup sov_inv_sqrt_lookup = {{511, 0, 302, 0, 159, 0, 81, 0, 41, 0, 20, 0}};

std::int32_t SovInvSqrtLookup::operator()(std::int32_t index) const {
    // mn_normalize passes 0..191 for a non-zero row and -64 for a zero row, where the value found
    // is multiplied by zeros.
    if (index >= 0) return index < 192 ? s_rsqrt_table[static_cast<std::size_t>(index)] : 0;
    if (index >= -202) return SQRT[static_cast<std::size_t>(202 + index)];
    // The bounds match the twelve words: -226 reads word 0 and -215 reads word 11. Indexes
    // -214..-203 fall through to the zero below.
    if (index >= -226 && index <= -215) return angle_words[226 + index];
    if (index >= -233) return 0;
    const std::int32_t pair = 1258 + index;
    return pair >= 0 ? rcossin_tbl[static_cast<std::size_t>(2 * pair)] : 0;
}

SovSinCos sov_angle_sincos(std::int32_t angle) {
    // A negative angle is looked up by its magnitude and the sine negated: -1024 gives index 1024
    // and returns (-4096, 0). The mask drops whole turns, and unsigned subtraction keeps every
    // input defined.
    if (angle & 0x8000) {
        const std::size_t i = (0u - static_cast<std::uint32_t>(angle)) & 0xFFF;
        return {-rcossin_tbl[2 * i], rcossin_tbl[2 * i + 1]};
    }
    const std::size_t i = static_cast<std::uint32_t>(angle) & 0xFFF;
    return {rcossin_tbl[2 * i], rcossin_tbl[2 * i + 1]};
}
