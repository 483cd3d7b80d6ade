#pragma once
// What the play-through's observer does and sees on the continue screen. Card 2 holds a file no
// card can hold, so the screen shows its card error there; once it has shown it for a while the
// observer takes card 2 out, as a player pulls a card, and the screen says there is no card. At
// every presented frame it reads the picture's margin bands beside the backdrop (the 8 columns at
// each side of the drawing area): the results write "continue_bands.txt", a line "<state>
// <frames> <band pictures>" for each state met (listed, checking, card error, no card), the band
// pictures a comma-separated list of the distinct ones (as hashes), in the order met.
namespace demo_play {

/// Starts watching the continue screen.
void watch_continue_screen(void);

}  // namespace demo_play
