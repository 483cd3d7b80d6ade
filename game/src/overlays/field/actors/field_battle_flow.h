#pragma once
// Battles fought in the field scene: their start, suspension and end, the active battle group, the
// quiet-frame wait that closes a battle, and the gameplay switches that skip or win battles.
#include <cstdint>

struct FieldObjectState;

/// The group restored when a battle closes.
extern std::int32_t g_field_restore_group;
/// Consecutive quiet frames of the closing wait.
extern std::int32_t g_field_battle_idle_checks;
/// Taken at battle start for the results: each member's experience and the money.
extern std::int32_t g_field_experience_snapshot[3];
extern std::uint32_t g_field_money_snapshot;

// field_battle_flow.cpp
void field_battle_start(std::int32_t group);
/// Ends the running battle without a result (an escape or a scripted end).
void field_battle_suspend(void);
/// Hands control back after the party's reload, runs the end events and the mods' hook.
void field_battle_end(void);
/// Switches the active group; 0 clears it and starts the closing wait. `actor_data` is not read.
void field_set_battle_group(std::int32_t mode, const void* actor_data);
/// Get-up HP under the healing switches: 1, or a quarter of the maximum.
void field_get_up_without_healing(FieldObjectState* state);
/// Wins the running battle under the gameplay switches.
void field_skip_battle(void);
/// Looks up the object states of records 3 and up; changes nothing.
void field_battle_scan_actor_objects(void);

// field_battle_close.cpp
/// The closing wait and the results, each frame while actions are limited.
void field_update_battle_end(void);
/// While the scene fades: cancels the bound animations and what they hold.
void field_cancel_animation_bindings(void);
/// 256 + the index of the first present actor in a defeat command; 0 none.
std::int32_t field_find_defeating_actor(void);
/// In a duel, 1 while a hero's defeat animation plays.
std::int32_t field_defeat_animation_playing(void);

/// The service that stops an animation slot (`force` non-zero whatever it plays).
struct FieldActor;
struct FieldActorSlot;
void field_stop_actor_slot(FieldActor* actor, FieldActorSlot* slot, std::int32_t force);
/// Opens the battle or duel results.
void field_show_battle_results(void);
void field_set_global_color_scale(std::int32_t red, std::int32_t green, std::int32_t blue);
/// Starts the duel introduction screen.
void field_begin_duel_intro(void);
