// Library routines of the field, done through the geometry engine exactly as the console's code
// did them, so that every rounding and saturation matches.
#include "field/field_routines.h"

#include <cstdio>

#include "core/unit.h"
#include "field/field_host.h"
#include "ruze/gte.h"

namespace {

// Data registers of the geometry engine.
constexpr std::uint32_t k_ir0 = 8;
constexpr std::uint32_t k_ir1 = 9;
constexpr std::uint32_t k_mac1 = 25;
constexpr std::uint32_t k_lzcs = 30;
constexpr std::uint32_t k_lzcr = 31;

// Rotation matrix times IR1-3, no translation: without and with the 12-bit fraction shift.
constexpr std::uint32_t k_mvmva_rt_ir = 0x41E012;
constexpr std::uint32_t k_mvmva_rt_ir_sf = 0x49E012;
constexpr std::uint32_t k_sqr = 0xA00428;
constexpr std::uint32_t k_gpf = 0x190003D;
constexpr std::uint32_t k_gpf_sf = 0x198003D;

// Tables of the resident image.
constexpr std::uint32_t k_sin_cos_table = sov_resident_geometry_tables[SOV_JP ? 1 : 0].sine_cosine;
constexpr std::uint32_t k_normal_table = sov_resident_geometry_tables[SOV_JP ? 1 : 0].normal;

void set_ir(std::int32_t x, std::int32_t y, std::int32_t z) {
    Ruze_GteDataWrite(k_ir1, static_cast<std::uint32_t>(x));
    Ruze_GteDataWrite(k_ir1 + 1, static_cast<std::uint32_t>(y));
    Ruze_GteDataWrite(k_ir1 + 2, static_cast<std::uint32_t>(z));
}

std::int32_t ir(int i) { return static_cast<std::int32_t>(Ruze_GteDataRead(k_ir1 + static_cast<std::uint32_t>(i))); }
std::int32_t mac(int i) { return static_cast<std::int32_t>(Ruze_GteDataRead(k_mac1 + static_cast<std::uint32_t>(i))); }

// The tables lie in the boot executable's image, not in any listed global: they are read through
// the resident unit's window, as the console code read them by address.
std::int16_t table_entry(std::uint32_t address) {
    const auto* bytes = static_cast<const std::uint8_t*>(sov_unit_host_address(address, "a main executable table"));
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

// The sine and cosine of an angle; a negative angle negates the sine.
void sin_cos(std::int16_t angle, std::int32_t* sine, std::int32_t* cosine) {
    const int magnitude = angle < 0 ? -angle : angle;
    const std::uint32_t index = static_cast<std::uint16_t>(magnitude) & 0xFFF;
    *sine = table_entry(k_sin_cos_table + 4 * index);
    *cosine = table_entry(k_sin_cos_table + 4 * index + 2);
    if (angle < 0) *sine = -*sine;
}

// IR0 times (x, y, z) with the 12-bit shift; the results from IR1-3.
void scale(std::int32_t factor, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t out[3]) {
    Ruze_GteDataWrite(k_ir0, static_cast<std::uint32_t>(factor));
    set_ir(x, y, z);
    Ruze_GteCommand(k_gpf_sf);
    for (int i = 0; i < 3; ++i) out[i] = ir(i);
}

// Shifts as the console's variable shift instructions do: the count's low five bits.
std::int32_t shift_right(std::int32_t value, std::int32_t count) { return value >> (count & 31); }
std::int32_t shift_left(std::int32_t value, std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << (count & 31));
}

}  // namespace

VECTOR* ApplyMatrixLV(MATRIX* matrix, VECTOR* input, VECTOR* output) {
    SetRotMatrix(matrix);
    const std::int32_t in[3] = {input->vx, input->vy, input->vz};
    std::int32_t high[3];
    std::int32_t low[3];
    for (int i = 0; i < 3; ++i) {
        high[i] = in[i] / 32768;
        low[i] = in[i] - high[i] * 32768;
    }
    set_ir(high[0], high[1], high[2]);
    Ruze_GteCommand(k_mvmva_rt_ir);
    const std::int32_t high_result[3] = {mac(0), mac(1), mac(2)};
    set_ir(low[0], low[1], low[2]);
    Ruze_GteCommand(k_mvmva_rt_ir_sf);
    output->vx = static_cast<sdk_long>(mac(0) + static_cast<std::int32_t>(static_cast<std::uint32_t>(high_result[0]) * 8u));
    output->vy = static_cast<sdk_long>(mac(1) + static_cast<std::int32_t>(static_cast<std::uint32_t>(high_result[1]) * 8u));
    output->vz = static_cast<sdk_long>(mac(2) + static_cast<std::int32_t>(static_cast<std::uint32_t>(high_result[2]) * 8u));
    return output;
}

std::int32_t sov_native_vector_normal(VECTOR* input, SVECTOR* output) {
    set_ir(input->vx, input->vy, input->vz);
    Ruze_GteCommand(k_sqr);
    const std::int32_t sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(mac(0)) + static_cast<std::uint32_t>(mac(1)) +
                                                       static_cast<std::uint32_t>(mac(2)));
    Ruze_GteDataWrite(k_lzcs, static_cast<std::uint32_t>(sum));
    const std::int32_t c = static_cast<std::int32_t>(Ruze_GteDataRead(k_lzcr)) & ~1;
    const std::int32_t index = c >= 24 ? shift_left(sum, (c - 24) & 30) : shift_right(sum, (24 - c) & 30);
    Ruze_GteDataWrite(k_ir0, static_cast<std::uint32_t>(table_entry(k_normal_table + 2u * static_cast<std::uint32_t>(index))));
    set_ir(input->vx, input->vy, input->vz);
    Ruze_GteCommand(k_gpf);
    const std::int32_t shift = (30 - c) / 2;
    output->vx = static_cast<std::int16_t>(shift_right(mac(0), shift));
    output->vy = static_cast<std::int16_t>(shift_right(mac(1), shift));
    output->vz = static_cast<std::int16_t>(shift_right(mac(2), shift));
    return sum;
}

MATRIX* RotMatrix_gte(SVECTOR* angles, MATRIX* matrix) {
    std::int32_t sx, cx, sy, cy, sz, cz;
    sin_cos(angles->vx, &sx, &cx);
    sin_cos(angles->vy, &sy, &cy);
    sin_cos(angles->vz, &sz, &cz);
    std::int32_t a[3], b[3], c[3], d[3];
    scale(cx, sy, sz, cz, a);
    scale(sx, sy, sz, cz, b);
    scale(cz, cy, b[0], a[0], c);
    scale(sz, cy, b[0], a[0], d);
    const std::int32_t rows[3][3] = {
        {c[0], -d[0], sy},
        {c[1] + a[1], a[2] - d[1], -((sx * cy) >> 12)},
        {b[1] - c[2], d[2] + b[2], (cx * cy) >> 12},
    };
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) matrix->m[r][k] = static_cast<std::int16_t>(rows[r][k]);
    return matrix;
}

int MoveImage2(RECT* rect, int x, int y) { return MoveImage(rect, x, y); }

int sov_native_field_clock_card_type(int) { return 0; }

void sov_native_field_script_handler(void*) {}

namespace {
[[noreturn]] void unported(const char* service) {
    std::fprintf(stderr, "[sov-native] FIELD script reached unported service %s\n", service);
    sov_native_field_fail(service);
}
}  // namespace

int sov_native_card_mcx_sync(int, int, int*) { unported("PocketStation sync"); }

int sov_native_card_mcx_get_time(int, void*) { unported("PocketStation clock read"); }
