#pragma once
// What the disc edition of the build changes in the use of the remastered edition.

/// The text language (1 to 8) of per-language HD art and words while no revised text is in use:
/// English in the NTSC-U build, Japanese in the NTSC-J build.
int sov_remaster_default_language(void);
/// The edition's first step of every initialisation: the NTSC-J build keeps its disc's own text,
/// so the edition's fonts and revised texts are marked unsupported there.
void sov_remaster_edition_initialize(void);
