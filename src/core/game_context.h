#pragma once
#include <cstddef>

/// Stack of the game fiber: 16 MiB.
constexpr std::size_t sov_game_fiber_stack_bytes = 0x1000000;

/// A cooperative execution context of the main thread with its own stack. The stack has an
/// inaccessible guard page below it, so an overflow faults instead of corrupting memory.
struct SovFiber;

/// The context of the calling thread, made once on first use.
SovFiber* sov_fiber_current_thread(void);
/// A new fiber that runs body(arg) when first switched to; nullptr when the stack can't be made.
/// The body must never return: it ends by switching away for good.
SovFiber* sov_fiber_create(void (*body)(void* arg), void* arg, std::size_t stack_bytes);
/// Frees a fiber that is not running.
void sov_fiber_destroy(SovFiber* fiber);
/// Saves the running context into `from` and continues `to`.
void sov_fiber_switch(SovFiber* from, SovFiber* to);
/// Leaves `from` for good (it is never switched to again) and continues `to`.
void sov_fiber_leave(SovFiber* from, SovFiber* to);
/// The context running now (the thread's own one when no fiber was switched to).
SovFiber* sov_fiber_running(void);

/// The game context: the host fiber (the main thread) and the game fiber running `body`.
int game_context_create(void (*body)(void), std::size_t stack_bytes);
void game_context_to_host(void);
/// Leaves the game fiber for good (the game has ended).
void game_context_leave_to_host(void);
void game_context_to_game(void);
/// While a nested context runs the game's code, the host's switches must reach that context: puts
/// `replacement` in place of the game fiber when it is `current`; true when it did.
bool game_context_replace_game(SovFiber* current, SovFiber* replacement);
/// Frees the game fiber (only from the host side).
void game_context_destroy(void);
