#pragma once

/// The memory-card root folder (holding "slot0" and "slot1"), set up on first use; nullptr when
/// there is none.
const char* sov_native_card_root(void);
