/*
 * Checks the calls that project vertices, cull faces, average depths, apply matrices, form cross
 * products and light colours. The fixtures load a fixed camera, and for lighting a fixed light,
 * into the shared registers; the tests then pass vertices or normals and compare outputs with
 * hand-derived numbers. Calls that issue several coprocessor commands get special attention,
 * because g_gte.flag describes the last command while the returned flag may cover earlier ones.
 * Other tests fix which outputs a back face leaves unwritten.
 */
#include "gte_test_support.h"

namespace {

using namespace ruze_gte;

// Screen step of 100 units at depth 400 with H = 256: (quotient × 100) >> 16.
const std::int32_t kStep = static_cast<std::int32_t>((std::uint64_t{divide(256, 400)} * 100) >> 16);

class GeomTransform : public GteTest {
protected:
    // InitGeom sets H to 1000, so the screen distance of 256 has to be loaded after it. With H =
    // 256 a vertex at depth 400 is scaled by 0.64.
    void SetUp() override {
        GteTest::SetUp();
        InitGeom();
        identity_rt();
        SetGeomOffset(160, 120);
        SetGeomScreen(256);
    }
};

TEST_F(GeomTransform, RotTransPersAtTheEye) {
    SVECTOR v{1, -1, 0, 0};
    sdk_long sxy = 0, p = -1, flag = 0;
    // The return value is SZ3 >> 2, which is 0 for a vertex at the eye. The division by zero depth
    // saturates at 0x1FFFF, just under 2.0, and raises its flag.
    EXPECT_EQ(RotTransPers(&v, &sxy, &p, &flag), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(flag) & (kFlagDivide | kFlagError), kFlagDivide | kFlagError);
    // The low half of the packed result is x and the high half is y. Here x is 160 + 1 = 161.
    EXPECT_EQ(static_cast<std::int16_t>(sxy), 160 + ((0x1FFFF * 1) >> 16));
    v = {1000, 0, 0, 0};
    RotTransPers(&v, &sxy, &p, &flag);
    // 1000 × almost 2 + 160 is far beyond the screen range, so x clamps to 1023.
    EXPECT_EQ(static_cast<std::int16_t>(sxy), 0x3FF);
}

TEST_F(GeomTransform, RotTransPersProjects) {
    SVECTOR v{64, -32, 512, 0};
    // The outputs start at -1 so that the expected 0 in p proves a write.
    sdk_long sxy = 0, p = -1, flag = -1;
    EXPECT_EQ(RotTransPers(&v, &sxy, &p, &flag), 512 >> 2);
    EXPECT_EQ(flag, static_cast<sdk_long>(kFlagIr0));  // InitGeom's depth cue is always negative
    EXPECT_EQ(p, 0);
    // H / z is 256 / 512 = 0.5, so 64 becomes 32 and -32 becomes -16.
    EXPECT_EQ(static_cast<std::int16_t>(sxy), 160 + 32);
    EXPECT_EQ(static_cast<std::int16_t>(sxy >> 16), 120 - 16);
}

TEST_F(GeomTransform, RotTransPers4OrsTheFlags) {
    SVECTOR a{0, 0, 400, 0}, b{10, 0, 400, 0}, c{0, 10, 400, 0}, d{5, 5, 0, 0};
    sdk_long s[4], p = 0, flag = 0;
    // Three vertices go through one command and the fourth through another, so d at depth 0 sets
    // the depth result and raises the divide flag in the second.
    const sdk_long otz = RotTransPers4(&a, &b, &c, &d, &s[0], &s[1], &s[2], &s[3], &p, &flag);
    EXPECT_EQ(otz, 0);  // SZ3 >> 2 of the fourth vertex
    EXPECT_TRUE(flag & kFlagDivide);
    EXPECT_EQ(static_cast<std::int16_t>(s[1]), 160 + (10 * 256) / 400);

    SVECTOR near{0, 0, 1, 0};
    // Now the vertex at depth 1 is in the first command and the fourth lies at depth 400. The
    // divide bit survives in the returned flag because both flags are ORed, while the register
    // shows the second command alone.
    RotTransPers4(&near, &b, &c, &a, &s[0], &s[1], &s[2], &s[3], &p, &flag);
    EXPECT_TRUE(flag & kFlagDivide);  // from the first call only
    EXPECT_FALSE(g_gte.flag & kFlagDivide);
}

TEST_F(GeomTransform, RotAverageNclip3CullsBackFaces) {
    SVECTOR a{0, 0, 400, 0}, b{100, 0, 400, 0}, c{0, 100, 400, 0};
    // Starting every output at 1 makes it visible which ones the early return for a back face
    // leaves unwritten. The flag is written even then.
    sdk_long s0 = 1, s1 = 1, s2 = 1, p = 1, otz = 1, flag = 1;
    // a, c, b runs counter-clockwise on screen (y down): a back face.
    const sdk_long n = RotAverageNclip3(&a, &c, &b, &s0, &s1, &s2, &p, &otz, &flag);
    EXPECT_LE(n, 0);
    EXPECT_EQ(flag, static_cast<sdk_long>(kFlagIr0));
    EXPECT_EQ(s0, 1);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(otz, 1);

    const sdk_long front = RotAverageNclip3(&a, &b, &c, &s0, &s1, &s2, &p, &otz, &flag);
    EXPECT_EQ(front, 341 * 1200);  // the depth average's product, not the cross product
    // ZSF3 = 341 is about 4096 / 12, so the result is near a quarter of the mean depth: 409200 >>
    // 12 = 99, just under 400 / 4.
    EXPECT_EQ(otz, (341 * 1200) >> 12);
    EXPECT_EQ(s1 & 0xFFFF, static_cast<sdk_long>(160 + kStep));
}

TEST_F(GeomTransform, RotAverage4AndNclip4) {
    SVECTOR a{0, 0, 400, 0}, b{100, 0, 400, 0}, c{0, 100, 400, 0}, d{100, 100, 800, 0};
    sdk_long s[4], p = 0, flag = 0, otz = 0;
    const sdk_long avg = RotAverage4(&a, &b, &c, &d, &s[0], &s[1], &s[2], &s[3], &p, &flag);
    // 256 × 2000 >> 12 = 125, a quarter of the mean depth of 500.
    EXPECT_EQ(avg, (256 * (400 * 3 + 800)) >> 12);
    EXPECT_EQ(static_cast<std::int16_t>(s[3]), 160 + static_cast<std::int32_t>((std::uint64_t{divide(256, 800)} * 100) >> 16));
    EXPECT_EQ(static_cast<std::int16_t>(s[0]), 160);

    const sdk_long front = RotAverageNclip4(&a, &b, &c, &d, &s[0], &s[1], &s[2], &s[3], &p, &otz, &flag);
    EXPECT_EQ(front, 256 * 2000);
    EXPECT_EQ(otz, avg);
    // Swapping b and c reverses the winding, so the return value is the non-positive cross product
    // instead of the depth product.
    EXPECT_EQ(RotAverageNclip4(&a, &c, &b, &d, &s[0], &s[1], &s[2], &s[3], &p, &otz, &flag) <= 0, true);
}

TEST_F(GeomTransform, RotNclipMacros) {
    SVECTOR a{0, 0, 400, 0}, b{100, 0, 400, 0}, c{0, 100, 400, 0};
    std::int32_t s0, s1, s2, p, otz, flag, opz;
    // The face points away, yet otz is still filled in, here with SZ3 >> 2 = 400 >> 2 = 100.
    Ruze_GteRotNclip3(&a, &c, &b, &s0, &s1, &s2, &p, &otz, &flag, &opz);
    EXPECT_LT(opz, 0);  // no early stop
    EXPECT_EQ(otz, 100);
    Ruze_GteRotAverageNclip3(&a, &b, &c, &s0, &s1, &s2, &p, &otz, &flag, &opz);
    // Unlike the function of similar name, this form reports the cross product in opz: two screen
    // edges of kStep at right angles.
    EXPECT_EQ(opz, kStep * kStep);
    EXPECT_EQ(otz, (341 * 1200) >> 12);
}

TEST_F(GeomTransform, AverageZ3ReturnsTheUnclampedValue) {
    // A scale of 4096 is 1.0, so the result is the plain sum 3 × 65535 = 196605. OTZ clamps to 16
    // bits and sets bits 18 and 31, while the return value stays whole.
    g_gte.zsf3 = 4096;
    EXPECT_EQ(AverageZ3(0xFFFF, 0xFFFF, 0xFFFF), 196605);
    EXPECT_EQ(g_gte.otz, 0xFFFF);
    EXPECT_EQ(g_gte.flag, 0x80040000u);
    EXPECT_EQ(AverageZ4(100, 100, 100, 100), (256 * 400) >> 12);
}

TEST_F(GeomTransform, ApplyMatrixLeavesTheRegistersAlone) {
    MATRIX id{};
    id.m[0][0] = id.m[1][1] = id.m[2][2] = 4096;
    g_gte.mac1 = 11;
    g_gte.ir2 = 22;
    // A nonzero flag register is planted along with MAC1 and IR2, so a call that cleared or
    // recomputed any of them would change the snapshot.
    Ruze_GteCtrlWrite(31, 0x00400000);
    const GteSnapshot before = gte_snapshot();
    SVECTOR v{-5, 300, 0x7FFF, 0};
    VECTOR out{};
    EXPECT_EQ(ApplyMatrix(&id, &v, &out), &out);
    EXPECT_EQ(out.vx, -5);
    EXPECT_EQ(out.vz, 0x7FFF);
    g_gte.m.m[1][1] = 8192;
    ApplyRotMatrix(&v, &out);
    EXPECT_EQ(out.vy, 600);
    // The doubled element was the test's own change and must be undone before the snapshots are
    // compared.
    g_gte.m.m[1][1] = 4096;
    EXPECT_EQ(gte_snapshot(), before);
}

TEST_F(GeomTransform, RotTransWritesTheAccumulators) {
    g_gte.m.t[0] = 1000;
    SVECTOR v{7, 8, 9, 0};
    VECTOR out{};
    sdk_long flag = -1;
    // This is a rotation plus TR with no projection, so x is 7 + 1000 and the flag ends at 0
    // without a depth cue bit.
    RotTrans(&v, &out, &flag);
    EXPECT_EQ(out.vx, 1007);
    EXPECT_EQ(out.vz, 9);
    EXPECT_EQ(flag, 0);
}

TEST_F(GeomTransform, NormalClip) {
    // Points are packed with y in the high half: (0,0), (10,0), (0,10) give 10 × 10 = 100.
    // Reversing the order flips the sign.
    EXPECT_EQ(NormalClip(0, 0x0000000A, 0x000A0000), 100);
    EXPECT_EQ(NormalClip(0x000A0000, 0x0000000A, 0), -100);
    EXPECT_EQ(g_gte.flag, 0u);
}

TEST_F(GeomTransform, OuterProducts) {
    VECTOR x{0x4000, 0, 0, 0}, y{0, 0x4000, 0, 0}, out{};
    OuterProduct0(&x, &y, &out);
    // Without the shift, 0x4000 × 0x4000 is 0x10000000. The accumulator holds it, but IR3
    // saturates and sets its flag.
    EXPECT_EQ(out.vz, 0x10000000);
    EXPECT_EQ(g_gte.ir3, 0x7FFF);
    EXPECT_EQ(g_gte.flag, kFlagIr[2]);
    OuterProduct12(&x, &y, &out);
    // The 12 form shifts right by 12 bits, giving 0x10000.
    EXPECT_EQ(out.vz, 0x10000);

    const MATRIX rt_before = g_gte.m;
    OuterProduct12(&y, &x, &out);
    EXPECT_EQ(out.vz, -0x10000);
    // The first operand travels through the diagonal of the rotation matrix, which this call puts
    // back.
    EXPECT_EQ(g_gte.m.m[0][0], rt_before.m[0][0]);

    SVECTOR a{0x1000, 0, 0, 0}, b{0, -0x1000, 0, 0}, sv{};
    Ruze_GteOuterProduct12SV(&a, &b, &sv);
    EXPECT_EQ(sv.vz, -0x1000);
    EXPECT_EQ(g_gte.m.m[0][0], 0x1000);  // left loaded
    VECTOR lv{};
    Ruze_GteOuterProduct0SVL(&a, &b, &lv);
    // The unshifted product of 0x1000 and -0x1000 is -0x1000000; the shifted form above gave
    // -0x1000.
    EXPECT_EQ(lv.vz, -0x1000000);
    Ruze_GteOuterProduct12(&x, &y, &lv);
    EXPECT_EQ(lv.vz, 0x10000);
}

// Adds one light to the camera setup. Normals pass through the light matrix, then the colour
// matrix, and the back colour is added last.
class GeomLighting : public GeomTransform {
protected:
    void SetUp() override {
        GeomTransform::SetUp();
        // Light from +z at full strength, white light colour, dark back colour.
        MATRIX light{}, colour{};
        // Row 0 describes the first light, so its intensity is the z component of the normal.
        light.m[0][2] = 4096;
        // Column 0 spreads that intensity equally over red, green and blue.
        colour.m[0][0] = colour.m[1][0] = colour.m[2][0] = 4096;
        SetLightMatrix(&light);
        SetColorMatrix(&colour);
        SetBackColor(16, 16, 16);
        SetFarColor(0, 0, 0);
    }
};

TEST_F(GeomLighting, DpqColorWithoutFadeReturnsTheInput) {
    CVECTOR in{12, 34, 56, 0x2C}, out{};
    // The second argument is the fade: 0 keeps the input colour and 0x1000 replaces it with the
    // far colour, black here. The cd byte is carried through.
    DpqColor(&in, 0, &out);
    EXPECT_EQ(out.r, 12);
    EXPECT_EQ(out.b, 56);
    EXPECT_EQ(out.cd, 0x2C);
    DpqColor(&in, 0x1000, &out);
    EXPECT_EQ(out.r, 0);
}

TEST_F(GeomLighting, NormalColours) {
    SVECTOR facing{0, 0, 2048, 0}, away{0, 0, -4096, 0};
    CVECTOR base{200, 100, 50, 0x30}, out{};
    NormalColorCol(&facing, &base, &out);
    // Intensity 0.5 + back 16/4096·16 ... per channel: IR = 2048 + 256 = 2304; 200 × 2304 >> 12 = 112.
    EXPECT_EQ(out.r, (200 * 2304 * 16 >> 12) >> 4);
    EXPECT_EQ(out.cd, 0x30);
    NormalColorCol(&away, &base, &out);
    // Back colour alone remains, 16 << 4 = 256, giving 200 × 256 × 16 >> 12 = 200 and then 200 >>
    // 4 = 12.
    EXPECT_EQ(out.r, (200 * 256 * 16 >> 12) >> 4);  // lm = 1: negative light clamps to 0

    CVECTOR plain{};
    Ruze_GteNormalColor(&facing, &plain);
    // No base colour takes part, so the light result is simply 2304 >> 4 = 144.
    EXPECT_EQ(plain.r, 2304 >> 4);

    CVECTOR dpq{};
    NormalColorDpq(&facing, &base, 0, &dpq);
    EXPECT_EQ(dpq.r, (200 * 2304 * 16 >> 12) >> 4);  // IR0 = 0: no fade toward the far colour

    CVECTOR o0, o1, o2;
    SVECTOR n1{0, 0, 4096, 0};
    // Three different normals show that the outputs follow the input order: the first is half lit,
    // the last has back colour only.
    Ruze_GteNormalColorCol3(&facing, &n1, &away, &base, &o0, &o1, &o2);
    EXPECT_EQ(o0.r, (200 * 2304 * 16 >> 12) >> 4);
    EXPECT_EQ(o2.r, (200 * 256 * 16 >> 12) >> 4);
}

TEST_F(GeomLighting, RotColorDpqReportsTheProjectionFlag) {
    SVECTOR eye{0, 0, 0, 0}, n{0, 0, 4096, 0};
    CVECTOR base{10, 20, 30, 0x34}, out{};
    std::int32_t sxy, flag, otz;
    Ruze_GteRotColorDpq(&eye, &n, &base, &sxy, &out, &flag, &otz);
    // The divide bit comes from the projection and must be saved before the lighting command
    // overwrites the register, as the next check shows.
    EXPECT_TRUE(static_cast<std::uint32_t>(flag) & kFlagDivide);
    EXPECT_FALSE(g_gte.flag & kFlagDivide);
    EXPECT_EQ(otz, 0);
    EXPECT_EQ(out.cd, 0x34);

    SVECTOR a{0, 0, 400, 0}, b{100, 0, 400, 0}, c{0, 100, 400, 0};
    std::int32_t s0, s1, s2, opz;
    CVECTOR c0, c1, c2;
    Ruze_GteRotAverageNclipColorDpq3(&a, &b, &c, &n, &n, &n, &base, &s0, &s1, &s2, &c0, &c1, &c2, &otz, &flag,
                                     &opz);
    EXPECT_EQ(opz, kStep * kStep);
    EXPECT_EQ(otz, (341 * 1200) >> 12);
    // The vertices share one normal and one depth, so their colours must match.
    EXPECT_EQ(c0.r, c2.r);
    Ruze_GteRotColorDpq3(&a, &b, &c, &n, &n, &n, &base, &s0, &s1, &s2, &c0, &c1, &c2, &flag, &otz);
    // This form returns SZ3 >> 2 = 100, where the averaging form above gave 99.
    EXPECT_EQ(otz, 100);
}

}  // namespace
