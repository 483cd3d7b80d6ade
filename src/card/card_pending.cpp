/*
 * Reports that there is no card root, without looking for one.
 */
#include "card/card_root.h"

const char* sov_native_card_root(void) { return nullptr; }
