#pragma once
// What the world map shows as the scripted player places land 3 and walks there: the arrival
// event, the tutorial's prompt, the ring, the pointer carrying the artifact, the land effect and
// the party on its way.
namespace wmap_script {

/// The world map runs its frames.
bool on_world_map(void);
/// The map reads the player's buttons this frame: no script, lock, scroll or sequence holds them.
bool map_takes_input(void);
/// The arrival event's spirits fade in at a quarter of their brightness, drawn semi-transparent.
bool arrival_fading_in(void);
/// The arrival event's spirits close in on land 10 (about half their way).
bool arrival_closing_in(void);
/// The tutorial shows its prompt; its input script has ended.
bool tutorial_prompt(void);
bool tutorial_over(void);
/// The ring is open with the pointer at rest by it.
bool ring_open(void);
/// The pointer is back on the map carrying land 3's artifact.
bool carrying_artifact(void);
/// The cursor is on land 3's cell (column 2, row 2 of the window).
bool cursor_right_done(void);
bool cursor_on_placed_cell(void);
/// The drop has started counting down.
bool dropping(void);
/// Land effect 03's timeline is past its fountains' start (its frame 100).
bool land_effect_midway(void);
/// The land effect is over and the map is the player's again, land 3 on its cell.
bool map_handed_back(void);
/// The party walks; it stands on land 31 halfway; it has reached land 3.
bool party_moving(void);
bool party_halfway(void);
bool party_arrived(void);

}  // namespace wmap_script
