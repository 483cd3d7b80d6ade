#pragma once
// The record of the message windows' glyphs behind the HD dialog text.

/// Empties every window's lines.
void sov_remaster_dialog_text_reset(void);
/// Glyphs recorded on `line` of `window`; 0 outside the record.
int sov_remaster_dialog_text_glyphs(int window, int line);
