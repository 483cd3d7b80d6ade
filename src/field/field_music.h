#pragma once

/// Completes whatever the field's music stream can do now; called before every CD call of a field run.
void sov_native_field_music_drain(void);
