#pragma once
// Synthetic art of the field's menu windows for golden tests: the frame texture (a gold outline
// and orange arrows), the digit sheet (green) and the text palette (white on dark).

namespace text_test {

/// Loads the frame texture, the digit sheet and the text palette into VRAM.
void load_menu_art(void);

}  // namespace text_test
