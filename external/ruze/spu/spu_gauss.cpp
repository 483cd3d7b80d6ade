// The SPU's Gaussian interpolation table, generated at build time from the console's documented
// 512-entry table.
#include "ruze/spu_dsp.h"

const std::int16_t spu_gauss_tbl[256][4] = {
#include "spu_gauss_table.inc"
};
