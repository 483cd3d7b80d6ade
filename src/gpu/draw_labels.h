#pragma once

/// Advances the debug draw labels to the next frame.
void sov_native_draw_labels_next_frame(void);
