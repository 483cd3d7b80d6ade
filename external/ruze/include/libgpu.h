#pragma once
// Graphics library (SDK names).

int SetGraphDebug(int level);
