#pragma once
// The geometry coprocessor: register access, command words, and the routines that stand for the
// SDK's inline coprocessor macros. Included by libgte.h after the records.
#include <cstdint>

struct MATRIX;
struct VECTOR;
struct SVECTOR;
struct CVECTOR;
struct POLY_F3;
struct POLY_F4;
struct POLY_FT3;
struct POLY_FT4;
struct POLY_G3;
struct POLY_G4;
struct POLY_GT3;
struct POLY_GT4;

// Register access by index (data registers 0-31, control registers 0-31).
/// Reads data register idx.
std::uint32_t Ruze_GteDataRead(std::uint32_t idx);
/// Writes data register idx.
void Ruze_GteDataWrite(std::uint32_t idx, std::uint32_t v);
/// Reads control register idx.
std::uint32_t Ruze_GteCtrlRead(std::uint32_t idx);
/// Writes control register idx.
void Ruze_GteCtrlWrite(std::uint32_t idx, std::uint32_t v);
/// Returns FLAG.
std::uint32_t Ruze_GteReadflg(void);
/// Power-on register file (all zero, LZCR 32) and an empty matrix stack; for tests and tools.
void Ruze_GteReset(void);

/// Runs one coprocessor command word.
void Ruze_GteCommand(std::uint32_t cmd);
/// RTPS with sf = 1, lm = 0.
void Ruze_GteRtps(void);
/// RTPT with sf = 1, lm = 0.
void Ruze_GteRtpt(void);

// Loads (no command runs, FLAG untouched).
/// V0 = v.
void Ruze_GteLdv0(const SVECTOR* v);
/// V0, V1, V2.
void Ruze_GteLdv3(const SVECTOR* v0, const SVECTOR* v1, const SVECTOR* v2);
/// V0, V1 from two consecutive records.
void Ruze_GteLdv01c(const SVECTOR* v);
/// V0, V1, V2 from three consecutive records.
void Ruze_GteLdv3c(const SVECTOR* v);
/// V0 = low 16 bits of a VECTOR.
void Ruze_GteLdlv0(const VECTOR* v);
/// RGBC.
void Ruze_GteLdRgb(const CVECTOR* c);
/// RGB0-2 and RGBC from the third.
void Ruze_GteLdRgb3(const CVECTOR* c0, const CVECTOR* c1, const CVECTOR* c2);
/// RGB0-2 and RGBC from three consecutive records.
void Ruze_GteLdRgb3c(const CVECTOR* c);
/// IR0.
void Ruze_GteLdDp(std::int32_t p);
/// SZ1-3.
void Ruze_GteLdSz3(std::int32_t sz1, std::int32_t sz2, std::int32_t sz3);
/// SZ0-3.
void Ruze_GteLdSz4(std::int32_t sz0, std::int32_t sz1, std::int32_t sz2, std::int32_t sz3);
/// IR1-3 from one matrix column (16-bit values 6 bytes apart).
void Ruze_GteLdClmv(const void* column);
/// RT words 0, 2, 4 = the components whole.
void Ruze_GteLdopv1(const VECTOR* v);
/// IR1-3 = low 16 bits of the components.
void Ruze_GteLdopv2(const VECTOR* v);
/// IR1, IR2 = two unsigned bytes.
void Ruze_GteLdbv(const void* bytes);
/// IR1-3 = three unsigned bytes.
void Ruze_GteLdcv(const void* bytes);
/// TR.
void Ruze_GteLdTr(std::int32_t tx, std::int32_t ty, std::int32_t tz);
/// TR x.
void Ruze_GteLdTx(std::int32_t tx);
/// TR y.
void Ruze_GteLdTy(std::int32_t ty);
/// TR z.
void Ruze_GteLdTz(std::int32_t tz);
/// FC.
void Ruze_GteLdfc(const VECTOR* v);
/// SXY0 (no push).
void Ruze_GteLdsxy0(std::uint32_t sxy);
/// SXY1 (no push).
void Ruze_GteLdsxy1(std::uint32_t sxy);
/// SXY2 (no push).
void Ruze_GteLdsxy2(std::uint32_t sxy);
/// SXY0-2.
void Ruze_GteLdsxy3(std::uint32_t sxy0, std::uint32_t sxy1, std::uint32_t sxy2);
/// SXY0-2 from three consecutive words.
void Ruze_GteLdsxy3c(const std::uint32_t* sxy);
/// RT words 0 and 1 from the record's 8 bytes.
void Ruze_GteLdsvrtrow0(const SVECTOR* v);
/// LLM words 0 and 1 from the record's 8 bytes.
void Ruze_GteLdsvllrow0(const SVECTOR* v);
/// LCM words 0 and 1 from the record's 8 bytes.
void Ruze_GteLdsvlcrow0(const SVECTOR* v);

// Stores.
/// SXY2.
void Ruze_GteStsxy(std::uint32_t* sxy);
/// SXY2.
void Ruze_GteStsxy2(std::uint32_t* sxy);
/// SXY0.
void Ruze_GteStsxy0(std::uint32_t* sxy);
/// SXY1.
void Ruze_GteStsxy1(std::uint32_t* sxy);
/// SXY0, SXY1.
void Ruze_GteStsxy01(std::uint32_t* sxy0, std::uint32_t* sxy1);
/// SXY0, SXY1 into two consecutive words.
void Ruze_GteStsxy01c(std::uint32_t* sxy);
/// SXY0-2.
void Ruze_GteStsxy3(std::uint32_t* sxy0, std::uint32_t* sxy1, std::uint32_t* sxy2);
/// SXY0-2 into three consecutive words.
void Ruze_GteStsxy3c(std::uint32_t* sxy);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3F3(POLY_F3* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3F4(POLY_F4* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3Ft3(POLY_FT3* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3Ft4(POLY_FT4* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3G3(POLY_G3* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3G4(POLY_G4* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3Gt3(POLY_GT3* p);
/// SXY0-2 into a primitive's first three vertices.
void Ruze_GteStsxy3Gt4(POLY_GT4* p);
/// RGB2.
void Ruze_GteStRgb(CVECTOR* c);
/// RGB0-2.
void Ruze_GteStRgb3(CVECTOR* c0, CVECTOR* c1, CVECTOR* c2);
/// RGB0-2 into a primitive's first three colour words (RGB0's code byte included).
void Ruze_GteStRgb3G3(POLY_G3* p);
/// RGB0-2 into a primitive's first three colour words.
void Ruze_GteStRgb3Gt3(POLY_GT3* p);
/// RGB0-2 into a primitive's first three colour words.
void Ruze_GteStRgb3G4(POLY_G4* p);
/// RGB0-2 into a primitive's first three colour words.
void Ruze_GteStRgb3Gt4(POLY_GT4* p);
/// MAC1-3.
void Ruze_GteStlvnl(VECTOR* v);
/// IR1-3 sign-extended.
void Ruze_GteStlvl(VECTOR* v);
/// IR1-3 (pad untouched).
void Ruze_GteStsv(SVECTOR* v);
/// IR1-3 into one matrix column.
void Ruze_GteStClmv(void* column);
/// TR.
void Ruze_GteSttr(VECTOR* v);
/// SZ3.
void Ruze_GteStsz(std::uint32_t* sz);
/// SZ1-3.
void Ruze_GteStsz3(std::uint32_t* sz1, std::uint32_t* sz2, std::uint32_t* sz3);
/// SZ0-3.
void Ruze_GteStsz4(std::uint32_t* sz0, std::uint32_t* sz1, std::uint32_t* sz2, std::uint32_t* sz3);
/// SZ1-3 into three consecutive words.
void Ruze_GteStsz3c(std::uint32_t* sz);
/// SZ0-3 into four consecutive words.
void Ruze_GteStsz4c(std::uint32_t* sz);
/// SZ3 >> 2.
void Ruze_GteStszotz(std::uint32_t* otz);
/// OTZ.
void Ruze_GteStotz(std::uint32_t* otz);
/// MAC0.
void Ruze_GteStopz(std::int32_t* opz);
/// IR0 sign-extended.
void Ruze_GteStdp(std::int32_t* p);

// One-command shorthands (FLAG cleared, command run, bit-31 rule).
/// RT · V0 + TR.
void Ruze_GteRt(void);
/// RT · V0 + TR.
void Ruze_GteRtv0tr(void);
/// RT · V1 + TR.
void Ruze_GteRtv1tr(void);
/// RT · V2 + TR.
void Ruze_GteRtv2tr(void);
/// RT · V0 + BK.
void Ruze_GteRtv0bk(void);
/// RT · V1 + BK.
void Ruze_GteRtv1bk(void);
/// RT · V2 + BK.
void Ruze_GteRtv2bk(void);
/// RT · V0.
void Ruze_GteRtv0(void);
/// RT · V1.
void Ruze_GteRtv1(void);
/// RT · V2.
void Ruze_GteRtv2(void);
/// RT · IR.
void Ruze_GteRtir(void);
/// LCM · IR.
void Ruze_GteLcir(void);
/// NCLIP.
void Ruze_GteNclip(void);
/// AVSZ3.
void Ruze_GteAvsz3(void);
/// AVSZ4.
void Ruze_GteAvsz4(void);
/// OP with sf = 1.
void Ruze_GteOp12(void);
/// GPL with sf = 0.
void Ruze_GteGpl0(void);
/// GPL with sf = 1.
void Ruze_GteGpl12(void);
/// DPCS with sf = 1, lm = 0.
void Ruze_GteDpcs(void);
/// NCCS with sf = 1, lm = 1.
void Ruze_GteNccs(void);

// Multi-command macros of the geometry library.
/// m2 = m0 composed with m1 through the registers (RT and TR left loaded).
void Ruze_GteCompMatrix(MATRIX* m0, MATRIX* m1, MATRIX* m2);
/// RTPT and NCLIP; otz = SZ3 >> 2.
void Ruze_GteRotNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, std::int32_t* sxy0, std::int32_t* sxy1,
                       std::int32_t* sxy2, std::int32_t* p, std::int32_t* otz, std::int32_t* flag,
                       std::int32_t* opz);
/// RTPT, NCLIP and AVSZ3.
void Ruze_GteRotAverageNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, std::int32_t* sxy0, std::int32_t* sxy1,
                              std::int32_t* sxy2, std::int32_t* p, std::int32_t* otz, std::int32_t* flag,
                              std::int32_t* opz);
/// NCS of one normal.
void Ruze_GteNormalColor(SVECTOR* n0, CVECTOR* out);
/// NCT of three normals.
void Ruze_GteNormalColor3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2);
/// NCCS of one normal and a base colour.
void Ruze_GteNormalColorCol(SVECTOR* n0, CVECTOR* rgb, CVECTOR* out);
/// NCCT of three normals and a base colour.
void Ruze_GteNormalColorCol3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* rgb, CVECTOR* out0, CVECTOR* out1,
                             CVECTOR* out2);
/// NCDS of one normal, a base colour and a depth-cue factor.
void Ruze_GteNormalColorDpq(SVECTOR* n0, CVECTOR* rgb, std::int32_t p, CVECTOR* out);
/// NCDT of three normals.
void Ruze_GteNormalColorDpq3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* rgb, std::int32_t p, CVECTOR* out0,
                             CVECTOR* out1, CVECTOR* out2);
/// CDP of an intensity vector.
void Ruze_GteColorDpq(VECTOR* ir, CVECTOR* rgb, std::int32_t p, CVECTOR* out);
/// CC of an intensity vector.
void Ruze_GteColorCol(VECTOR* ir, CVECTOR* rgb, CVECTOR* out);
/// RTPS, then NCDS of a normal.
void Ruze_GteRotColorDpq(SVECTOR* v0, SVECTOR* n0, CVECTOR* rgb, std::int32_t* sxy, CVECTOR* out,
                         std::int32_t* flag, std::int32_t* otz);
/// RTPT, then NCDT of three normals.
void Ruze_GteRotColorDpq3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1, SVECTOR* n2,
                          CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1, std::int32_t* sxy2, CVECTOR* out0,
                          CVECTOR* out1, CVECTOR* out2, std::int32_t* flag, std::int32_t* otz);
/// RTPT, NCLIP, NCDT and AVSZ3.
void Ruze_GteRotAverageNclipColorDpq3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1,
                                      SVECTOR* n2, CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1,
                                      std::int32_t* sxy2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2,
                                      std::int32_t* otz, std::int32_t* flag, std::int32_t* opz);
/// RTPT, NCLIP, NCCT and AVSZ3.
void Ruze_GteRotAverageNclipColorCol3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1,
                                      SVECTOR* n2, CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1,
                                      std::int32_t* sxy2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2,
                                      std::int32_t* otz, std::int32_t* flag, std::int32_t* opz);
/// OP with sf = 1 from RT words 0, 2, 4 = v0 whole and IR = low 16 bits of v1.
void Ruze_GteOuterProduct12(VECTOR* v0, VECTOR* v1, VECTOR* v2);
/// OP with sf = 1 on SVECTOR inputs; MAC1-3 out.
void Ruze_GteOuterProduct12SVL(SVECTOR* v0, SVECTOR* v1, VECTOR* v2);
/// OP with sf = 0 on SVECTOR inputs; MAC1-3 out.
void Ruze_GteOuterProduct0SVL(SVECTOR* v0, SVECTOR* v1, VECTOR* v2);
/// OP with sf = 1 on SVECTOR inputs; IR1-3 out.
void Ruze_GteOuterProduct12SV(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2);
/// OP with sf = 0 on SVECTOR inputs; IR1-3 out.
void Ruze_GteOuterProduct0SV(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2);
