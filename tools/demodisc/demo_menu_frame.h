#pragma once
// The field's menu-window frame: the corners, edges and scroll arrows that the shop, the talk
// windows and the other field menus draw around their windows.
struct TestUnitImage;

namespace demo_disc {

/// Writes the frame's two palettes and its 64 x 32 picture into the FIELD image.
void put_demo_menu_frame(TestUnitImage& field);

}  // namespace demo_disc
