#pragma once
// Native versions of the library routines that the field calls, bit-exact with the console's, and
// the field's answers to services it does not have.
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"

/// Console addresses of the resident image's sine-and-cosine table (4,096 pairs of 16-bit values)
/// and normalisation table (16-bit factors by index), which no listed global holds: index 0 for the
/// NTSC-U disc, 1 for the NTSC-J disc.
struct SovResidentGeometryTables {
    std::uint32_t sine_cosine;
    std::uint32_t normal;
};
inline constexpr SovResidentGeometryTables sov_resident_geometry_tables[2] = {{0x800372E0, 0x80036DC4},
                                                                             {0x8003744C, 0x80036F30}};

/// Multiplies a 32-bit vector by a matrix through the geometry engine in two 16-bit halves.
VECTOR* ApplyMatrixLV(MATRIX* matrix, VECTOR* input, VECTOR* output);
/// Normalises a vector to 1.0 = 4,096 with the resident normalisation table; the length sum.
std::int32_t sov_native_vector_normal(VECTOR* input, SVECTOR* output);
/// Rotation matrix of three angles (4,096 per turn) from the resident sine and cosine table.
MATRIX* RotMatrix_gte(SVECTOR* angles, MATRIX* matrix);
/// The graphics library's MoveImage.
int MoveImage2(RECT* rect, int x, int y);
/// No clock card is ever present: 0.
int sov_native_field_clock_card_type(int port);
/// The field's script handler installation: nothing to install on the host.
void sov_native_field_script_handler(void* handler);
/// PocketStation services: unported, they stop the field.
int sov_native_card_mcx_sync(int mode, int command, int* result);
int sov_native_card_mcx_get_time(int port, void* time);
