// Fibers on POSIX ucontext. The game's stacks are mapped with a guard page below them.
#include "core/game_context.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <new>

#include "core/output_bound.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOV_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOV_ASAN_FIBERS 1
#endif
#endif

#if SOV_ASAN_FIBERS
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A stack left for good keeps the sanitizer's marks of its last frames; memory mapped later at the
// same place must not inherit them.
void forget_stack_marks(void* stack, std::size_t bytes) {
#if SOV_ASAN_FIBERS
    __asan_unpoison_memory_region(stack, bytes);
#else
    (void)stack;
    (void)bytes;
#endif
}

}  // namespace

struct SovFiber {
    ucontext_t context{};
    void (*body)(void*) = nullptr;
    void* arg = nullptr;
    void* mapping = nullptr;  ///< guard page + stack; null for a thread's own context
    std::size_t mapping_bytes = 0;
    const void* stack_bottom = nullptr;
    std::size_t stack_bytes = 0;
};

namespace {

thread_local SovFiber* t_thread_fiber = nullptr;
thread_local SovFiber* t_running = nullptr;

#if SOV_ASAN_FIBERS
thread_local SovFiber* t_switched_from = nullptr;

// On arrival in a context, tell the sanitizer; it reports the stack we came from, which for the
// thread's own context is only known this way.
void asan_arrived(void* fake_stack) {
    const void* bottom = nullptr;
    std::size_t size = 0;
    __sanitizer_finish_switch_fiber(fake_stack, &bottom, &size);
    if (t_switched_from && !t_switched_from->mapping) {
        t_switched_from->stack_bottom = bottom;
        t_switched_from->stack_bytes = size;
    }
}
#endif

void fiber_entry(unsigned int hi, unsigned int lo) {
    auto* self = reinterpret_cast<SovFiber*>((static_cast<std::uintptr_t>(hi) << 32) | lo);
#if SOV_ASAN_FIBERS
    asan_arrived(nullptr);
#endif
    self->body(self->arg);
    std::fprintf(stderr, "[sov-native] a fiber's body returned\n");
    sov_native_output_bound_flush();
    _exit(3);
}

// makecontext replaces the stack and entry, so the context only needs to be captured once; doing
// it out of line keeps getcontext's second return away from the caller's locals.
[[gnu::noinline]] int capture_context(ucontext_t* context) { return getcontext(context); }

}  // namespace

SovFiber* sov_fiber_current_thread(void) {
    if (!t_thread_fiber) {
        t_thread_fiber = new SovFiber();
        t_running = t_thread_fiber;
    }
    return t_thread_fiber;
}

SovFiber* sov_fiber_create(void (*body)(void*), void* arg, std::size_t stack_bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    stack_bytes = (stack_bytes + page - 1) / page * page;
    const std::size_t total = stack_bytes + page;
    void* mapping = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, total);
        return nullptr;
    }
    auto* fiber = new (std::nothrow) SovFiber();
    if (!fiber || capture_context(&fiber->context) != 0) {
        delete fiber;
        munmap(mapping, total);
        return nullptr;
    }
    fiber->body = body;
    fiber->arg = arg;
    fiber->mapping = mapping;
    fiber->mapping_bytes = total;
    fiber->stack_bottom = static_cast<char*>(mapping) + page;
    fiber->stack_bytes = stack_bytes;
    forget_stack_marks(static_cast<char*>(mapping) + page, stack_bytes);
    fiber->context.uc_stack.ss_sp = static_cast<char*>(mapping) + page;
    fiber->context.uc_stack.ss_size = stack_bytes;
    fiber->context.uc_link = nullptr;
    const auto bits = reinterpret_cast<std::uintptr_t>(fiber);
    makecontext(&fiber->context, reinterpret_cast<void (*)()>(fiber_entry), 2,
                static_cast<unsigned int>(bits >> 32), static_cast<unsigned int>(bits & 0xFFFFFFFFu));
    return fiber;
}

void sov_fiber_destroy(SovFiber* fiber) {
    if (!fiber || fiber == t_running || fiber == t_thread_fiber) return;
    forget_stack_marks(const_cast<void*>(fiber->stack_bottom), fiber->stack_bytes);
    munmap(fiber->mapping, fiber->mapping_bytes);
    delete fiber;
}

SovFiber* sov_fiber_running(void) {
    if (!t_running) sov_fiber_current_thread();
    return t_running;
}

namespace {

// `leaving` is true when `from` is left for good: the sanitizer then forgets its frames.
void switch_fiber(SovFiber* from, SovFiber* to, bool leaving) {
    t_running = to;
#if SOV_ASAN_FIBERS
    void* fake_stack = nullptr;
    t_switched_from = from;
    __sanitizer_start_switch_fiber(leaving ? nullptr : &fake_stack, to->stack_bottom, to->stack_bytes);
    swapcontext(&from->context, &to->context);
    asan_arrived(fake_stack);
#else
    (void)leaving;
    swapcontext(&from->context, &to->context);
#endif
}

}  // namespace

void sov_fiber_switch(SovFiber* from, SovFiber* to) { switch_fiber(from, to, false); }

void sov_fiber_leave(SovFiber* from, SovFiber* to) { switch_fiber(from, to, true); }

namespace {

SovFiber* s_host = nullptr;
SovFiber* s_game = nullptr;
void (*s_body)(void) = nullptr;

void game_fiber_body(void*) { s_body(); }

}  // namespace

int game_context_create(void (*body)(void), std::size_t stack_bytes) {
    s_body = body;
    s_host = sov_fiber_current_thread();
    s_game = sov_fiber_create(game_fiber_body, nullptr, stack_bytes);
    if (!s_host || !s_game) {
        std::fprintf(stderr, "[sov-native] couldn't make the game's fiber\n");
        return -1;
    }
    return 0;
}

void game_context_to_host(void) { sov_fiber_switch(s_game, s_host); }

void game_context_leave_to_host(void) { sov_fiber_leave(s_game, s_host); }

void game_context_to_game(void) { sov_fiber_switch(s_host, s_game); }

bool game_context_replace_game(SovFiber* current, SovFiber* replacement) {
    if (!s_game || s_game != current) return false;
    s_game = replacement;
    return true;
}

void game_context_destroy(void) {
    sov_fiber_destroy(s_game);
    s_game = nullptr;
}
