#pragma once
// Geometry library (SDK names).

void InitGeom(void);
