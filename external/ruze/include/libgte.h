#pragma once
// Geometry library (SDK names): fixed-point records and the library calls on the coprocessor.
// Matrix elements and unit vectors carry 12 fraction bits (4096 = 1.0); angles are 4096 per turn.
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

#include "ruze/types.h"

struct MATRIX {
    short m[3][3];
    sdk_long t[3];
};

struct VECTOR {
    sdk_long vx, vy, vz, pad;
};

struct SVECTOR {
    short vx, vy, vz, pad;
};

struct DVECTOR {
    short vx, vy;
};

struct CVECTOR {
    u_char r, g, b, cd;
};

// The same layout natively and in emulated console memory.
static_assert(sizeof(MATRIX) == 32, "MATRIX is 32 bytes");
static_assert(offsetof(MATRIX, t) == 20, "MATRIX::t starts at byte 20");
static_assert(sizeof(VECTOR) == 16, "VECTOR is 16 bytes");
static_assert(sizeof(SVECTOR) == 8, "SVECTOR is 8 bytes");
static_assert(sizeof(DVECTOR) == 4, "DVECTOR is 4 bytes");
static_assert(sizeof(CVECTOR) == 4, "CVECTOR is 4 bytes");

// Settings and registers.
/// Loads the library defaults into the coprocessor (depth scales, projection, depth cue, offset).
void InitGeom(void);
/// Sets the screen offset in pixels (held as 16.16).
void SetGeomOffset(sdk_long ofx, sdk_long ofy);
/// Sets the projection distance H.
void SetGeomScreen(sdk_long h);
/// Reads the screen offset as held (16.16).
void ReadGeomOffset(sdk_long* ofx, sdk_long* ofy);
/// Returns H sign-extended.
sdk_long ReadGeomScreen(void);
/// Loads the rotation matrix (the translation is kept).
void SetRotMatrix(MATRIX* m);
/// Loads the light matrix.
void SetLightMatrix(MATRIX* m);
/// Loads the colour matrix.
void SetColorMatrix(MATRIX* m);
/// Loads the translation from the matrix's vector.
void SetTransMatrix(MATRIX* m);
/// Loads the translation from a vector.
void SetTransVector(VECTOR* v);
/// Copies the rotation matrix and translation out.
MATRIX* ReadRotMatrix(MATRIX* m);
/// Copies the light matrix and back colour out.
MATRIX* ReadLightMatrix(MATRIX* m);
/// Copies the colour matrix and far colour out.
MATRIX* ReadColorMatrix(MATRIX* m);
/// Sets the back colour from 8-bit channels.
void SetBackColor(sdk_long rbk, sdk_long gbk, sdk_long bbk);
/// Sets the far colour from 8-bit channels.
void SetFarColor(sdk_long rfc, sdk_long gfc, sdk_long bfc);
/// Sets the depth cue for a fog start distance.
void SetFogNear(sdk_long a, sdk_long h);
/// Sets the depth cue for a fog range.
void SetFogNearFar(sdk_long a, sdk_long b, sdk_long h);
/// Saves the rotation matrix and translation on the 20-deep stack.
void PushMatrix(void);
/// Restores the rotation matrix and translation from the stack.
void PopMatrix(void);

// Matrix operations.
/// Rotation matrix for angles applied X, then Y, then Z.
MATRIX* RotMatrix(SVECTOR* r, MATRIX* m);
/// Rotation matrix in the Y, X, Z order.
MATRIX* RotMatrixYXZ(SVECTOR* r, MATRIX* m);
/// Rotation matrix in the Z, Y, X order.
MATRIX* RotMatrixZYX(SVECTOR* r, MATRIX* m);
/// Rotates the matrix about X (applied on the left).
MATRIX* RotMatrixX(sdk_long r, MATRIX* m);
/// Rotates the matrix about Y (applied on the left).
MATRIX* RotMatrixY(sdk_long r, MATRIX* m);
/// Rotates the matrix about Z (applied on the left).
MATRIX* RotMatrixZ(sdk_long r, MATRIX* m);
/// Sets the matrix's translation.
MATRIX* TransMatrix(MATRIX* m, VECTOR* v);
/// Scales each column by the matching component.
MATRIX* ScaleMatrix(MATRIX* m, VECTOR* v);
/// m0 = m0 × m1 through the coprocessor.
MATRIX* MulMatrix(MATRIX* m0, MATRIX* m1);
/// RT = m0 × m1.
MATRIX* SetMulMatrix(MATRIX* m0, MATRIX* m1);
/// m2 = m0 composed with m1, rotation and translation.
MATRIX* CompMatrix(MATRIX* m0, MATRIX* m1, MATRIX* m2);
/// m1 = transpose of m0 (the two may be the same).
MATRIX* TransposeMatrix(MATRIX* m0, MATRIX* m1);
/// Re-orthonormalises the rotation rows.
MATRIX* MatrixNormal(MATRIX* input, MATRIX* output);

// Transforms, projections and averages.
/// v1 = RT · v0 + TR.
void RotTrans(SVECTOR* v0, VECTOR* v1, sdk_long* flag);
/// Projects one vertex; returns SZ3 >> 2.
sdk_long RotTransPers(SVECTOR* v0, sdk_long* sxy, sdk_long* p, sdk_long* flag);
/// Projects three vertices; returns SZ3 >> 2.
sdk_long RotTransPers3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                       sdk_long* p, sdk_long* flag);
/// Projects four vertices; returns SZ3 >> 2 of the fourth.
sdk_long RotTransPers4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                       sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* flag);
/// Projects three vertices and returns their average depth index.
sdk_long RotAverage3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                     sdk_long* p, sdk_long* flag);
/// Projects four vertices and returns their average depth index.
sdk_long RotAverage4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                     sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* flag);
/// Projects three vertices, culls back faces and averages the depth of front faces.
sdk_long RotAverageNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                          sdk_long* p, sdk_long* otz, sdk_long* flag);
/// Four-vertex form of RotAverageNclip3.
sdk_long RotAverageNclip4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                          sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* otz, sdk_long* flag);
/// v1 = (m · v0) >> 12 without touching the coprocessor.
VECTOR* ApplyMatrix(MATRIX* m, SVECTOR* v0, VECTOR* v1);
/// v1 = (RT · v0) >> 12 without touching the coprocessor.
VECTOR* ApplyRotMatrix(SVECTOR* v0, VECTOR* v1);
/// Screen-space cross product of three SXY words.
sdk_long NormalClip(sdk_long sxy0, sdk_long sxy1, sdk_long sxy2);
/// Scaled average of three depths (before the clamp).
sdk_long AverageZ3(sdk_long sz0, sdk_long sz1, sdk_long sz2);
/// Scaled average of four depths (before the clamp).
sdk_long AverageZ4(sdk_long sz0, sdk_long sz1, sdk_long sz2, sdk_long sz3);

// Lighting and colour.
/// Lit colour of a normal times a base colour.
void NormalColorCol(SVECTOR* v0, CVECTOR* v1, CVECTOR* v2);
/// Lit colour of a normal times a base colour, faded toward the far colour by p.
void NormalColorDpq(SVECTOR* v0, CVECTOR* v1, sdk_long p, CVECTOR* v2);
/// Colour faded toward the far colour by p.
void DpqColor(CVECTOR* v0, sdk_long p, CVECTOR* v1);

// Outer products.
/// v2 = v0 × v1 unshifted, from the low 16 bits of the components.
VECTOR* OuterProduct0(VECTOR* v0, VECTOR* v1, VECTOR* v2);
/// v2 = v0 × v1 with each difference shifted right by 12.
VECTOR* OuterProduct12(VECTOR* v0, VECTOR* v1, VECTOR* v2);

// Fixed-point trigonometry and roots.
/// Sine of an angle (4096 per turn), 4096 = 1.0.
int rsin(int a);
/// Cosine of an angle (4096 per turn), 4096 = 1.0.
int rcos(int a);
/// Angle of (dy, dx), -2048..2048 in 4096ths of a turn.
sdk_long ratan2(sdk_long dx, sdk_long dy);
/// Integer square root from the root table.
sdk_long SquareRoot0(sdk_long a);
/// Square root of a 12-fraction-bit value.
sdk_long SquareRoot12(sdk_long a);
/// Reciprocal root as a 4096-based mantissa and a right-shift exponent.
void InvSquareRoot(sdk_long value, sdk_long* mantissa, sdk_long* exponent);
/// v1 = v0 scaled to length 4096.
void VectorNormal(VECTOR* v0, VECTOR* v1);
/// v1 = v0 scaled to length 4096; returns the squared length.
sdk_long VectorNormalS(VECTOR* v0, SVECTOR* v1);
/// v1 = v0 scaled to length 4096; returns the squared length.
sdk_long VectorNormalSS(SVECTOR* v0, SVECTOR* v1);

#include "ruze/gte.h"
