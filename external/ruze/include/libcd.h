#pragma once
// CD-ROM library (SDK names).

/// CD audio mix: val0 left to left, val1 left to right, val2 right to right, val3 right to left;
/// 128 is unity.
struct CdlATV {
    unsigned char val0;
    unsigned char val1;
    unsigned char val2;
    unsigned char val3;
};

/// Sets the CD audio mix matrix.
int CdMix(CdlATV* vol);
