#pragma once

/// Sets the extracted-disc root; 0, or -1 for an empty, missing or too long path.
int sov_native_cd_set_disc_root(const char* path);
/// The extracted-disc root ("disc" unless set).
const char* sov_native_cd_get_disc_root(void);
/// Empties the read queue and, unless a root was set, takes `SOV_DISC_PATH`.
void cdrom_init(void);
/// Empties the read queue (the title screen's stop).
void cdrom_stop(void);
/// Empties the read queue.
void cdrom_reset(void);
