#pragma once
// The remastered edition's 18 feature switches and its text language, as the settings apply and
// read them back.

/// Stores (on != 0) in switch 0 to 17; other numbers are ignored.
void sov_native_remaster_set_switch(int which, int on);
/// The stored switch, 0 or 1; 0 outside 0 to 17.
int sov_native_remaster_switch(int which);
/// Stores a text language 1 to 8; other values are ignored.
void sov_native_remaster_set_text_language(int language);
int sov_native_remaster_text_language(void);
