/*
 * Forwards InitGeom to Ruze_NotBuilt, naming the geometry library.
 */
#include "libgte.h"
#include "ruze/pending.h"

void InitGeom(void) { Ruze_NotBuilt("the geometry library"); }
