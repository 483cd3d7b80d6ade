#pragma once
// What the play-through's observer notes of the card screens: at every presented frame, the texts
// each window and row of the save and continue screens shows, read from the screen's card text
// table at the numbers of their roles. The results write "card_texts.txt": a line "<role>\t<texts
// joined by |>" for each role the run met, in the order met.
namespace demo_play {

/// Starts noting the card screens' texts.
void watch_card_texts(void);

}  // namespace demo_play
