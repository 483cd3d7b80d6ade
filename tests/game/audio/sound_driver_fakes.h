#pragma once
// Link-time stand-ins for the driver's public functions and the remastered effect hooks that the
// game's sound calls use: each call is logged as "name arg arg ..." beside the sound boundary
// events, and the ones with a result return fake_result.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace sound_fakes {

/// Calls and events in the order they happened.
extern std::vector<std::string> log;
/// What every faked driver function with a result returns.
extern std::intptr_t fake_result;

/// "name a b ..." with each argument in decimal (pointers as their address).
std::string call(const char* name, std::initializer_list<std::intptr_t> args);
/// Empties the log, sets the result and records the sound boundary events into the log as
/// "event what a b".
void start(std::intptr_t result);
/// Stops recording boundary events.
void stop(void);

}  // namespace sound_fakes
