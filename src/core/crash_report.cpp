// Crash reporting: the report prefix, the handlers and the crash report. Everything that runs
// inside a crash writes with raw descriptors and fixed buffers, allocates nothing and takes no
// locks.
#include <link.h>
#include <signal.h>
#include <sys/ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/build_info.h"
#include "core/crash_dump.h"
#include "core/diagnostics.h"
#include "core/output_bound.h"
#include "core/report_write.h"
#include "core/session.h"
#include "core/user_folders.h"

namespace {

constexpr int kMaxModules = 256;
// Limits the lines printed; the walk itself holds 32 more, leaving space for the handler's own
// frames that are skipped.
constexpr int kMaxFrames = 64;

// Filled in while the program is healthy, so that a handler only has to read it. The three game
// pointers refer to live values, which are read at the moment of the crash.
struct CrashState {
    bool have_prefix = false;
    char prefix[4096] = {};
    char crash_path[4128] = {};
    char system_path[4128] = {};
    char dump_path[4128] = {};
    std::uint64_t image_base = 0;
    const std::uint32_t* game_state = nullptr;
    const std::uint16_t* land = nullptr;
    const std::int32_t* field_scene = nullptr;
    SovCrashModule modules[kMaxModules] = {};
    int module_count = 0;
    char exception_reason[19] = "exception 00000000";
};

CrashState s_crash;
// Set by the first crash and never cleared. A later signal, even one raised while reporting, skips
// the report and goes straight to the system's handling.
std::atomic<int> s_crashing{0};
alignas(16) unsigned char s_alt_stack[65536 + 32768];

// Indexed by the game state's number, 0 to 10, so the order matters.
constexpr const char* kStateNames[] = {"field",       "world map",       "title",
                                       "name entry",  "return to title", "world select",
                                       "unknown",     "load menu",       "intro movie",
                                       "attract movie 1", "attract movies 2 to 4"};

// Called by the loader once for each module; a nonzero return stops the listing, here when the
// table is full. A module's range runs from its lowest loaded segment to the end of its highest:
// at load address 0x10000, segments at 0 (size 0x500) and 0x2000 (size 0x300) give 0x10000 to
// 0x12300.
int capture_module(dl_phdr_info* info, std::size_t, void*) {
    if (s_crash.module_count >= kMaxModules) return 1;
    std::uint64_t lo = UINT64_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
        const std::uint64_t start = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
        lo = start < lo ? start : lo;
        const std::uint64_t end = start + info->dlpi_phdr[i].p_memsz;
        hi = end > hi ? end : hi;
    }
    if (hi == 0) return 0;
    SovCrashModule& m = s_crash.modules[s_crash.module_count++];
    m.base = lo;
    m.end = hi;
    const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : nullptr;
    if (!name) {
        // The program itself has no name in the loader's list.
        char exe[261];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        // readlink adds no terminator, so it is placed here; on failure the name becomes empty.
        exe[n > 0 ? n : 0] = '\0';
        std::memcpy(m.name, exe, sizeof m.name);
        if (s_crash.image_base == 0) s_crash.image_base = lo;
    } else {
        // The last byte is left alone and is still zero from the table's initialisation, so a
        // longer path is cut but stays terminated.
        std::strncpy(m.name, name, sizeof m.name - 1);
    }
    return 0;
}

const SovCrashModule* module_of(std::uint64_t address) {
    for (int i = 0; i < s_crash.module_count; ++i)
        if (address >= s_crash.modules[i].base && address < s_crash.modules[i].end) return &s_crash.modules[i];
    return nullptr;
}

// The order here must match the names in the crash report and the layout of the dump. Other code
// relies on index 0 being rip and index 1 rsp. Without a context the registers keep the zeros they
// were given.
void context_registers(const ucontext_t* uc, SovCrashContext& out) {
    if (!uc) return;
    const greg_t* g = uc->uc_mcontext.gregs;
    const int order[sov_crash_register_count] = {REG_RIP, REG_RSP, REG_RBP, REG_RAX, REG_RBX, REG_RCX,
                                                 REG_RDX, REG_RSI, REG_RDI, REG_R8,  REG_R9,  REG_R10,
                                                 REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (int i = 0; i < sov_crash_register_count; ++i) out.registers[i] = static_cast<std::uint64_t>(g[order[i]]);
}

struct FrameWalk {
    std::uint64_t frames[kMaxFrames + 32];
    int count;
};

_Unwind_Reason_Code collect_frame(_Unwind_Context* context, void* arg) {
    auto* walk = static_cast<FrameWalk*>(arg);
    // A full array ends the walk, so very deep recursion can't write past it.
    if (walk->count >= static_cast<int>(sizeof walk->frames / sizeof walk->frames[0])) return _URC_END_OF_STACK;
    int before_instruction = 0;
    const std::uint64_t ip = _Unwind_GetIPInfo(context, &before_instruction);
    if (ip == 0) return _URC_END_OF_STACK;
    walk->frames[walk->count++] = ip;
    return _URC_NO_REASON;
}

void write_backtrace(int fd, std::uint64_t rip) {
    // The unwinder walks through the signal frame into the code that crashed; the report starts
    // at the crashing instruction.
    static FrameWalk walk;
    walk.count = 0;
    _Unwind_Backtrace(collect_frame, &walk);
    // The walk begins inside this function and the handler, so frames are skipped until one equals
    // the crashing instruction.
    int first = 0;
    while (first < walk.count && walk.frames[first] != rip) ++first;
    // Counts printed lines, including the extra one for rip below, so the limit of 64 covers them
    // all.
    int index = 0;
    auto line = [fd, &index](std::uint64_t address) {
        sov_report_text(fd, "  #");
        sov_report_decimal(fd, index++);
        sov_report_text(fd, " ");
        sov_report_hex(fd, address);
        sov_report_text(fd, " ");
        if (const SovCrashModule* m = module_of(address)) {
            const char* base = m->name;
            for (const char* p = m->name; *p; ++p)
                if (*p == '/' || *p == '\\') base = p + 1;
            sov_report_text(fd, base);
            sov_report_text(fd, "+");
            // The offset doesn't depend on where the module was loaded: 0x7001234 in a module
            // based at 0x7000000 gives 0x1234, which can be looked up in the module's file.
            sov_report_hex(fd, address - m->base);
        } else {
            sov_report_text(fd, "?");
        }
        sov_report_text(fd, "\n");
    };
    if (first == walk.count) {
        // The crashing frame was not found on the walk (an abort raised from here): report what
        // the walk gave, preceded by the context's instruction.
        if (rip != 0) line(rip);
        // Start from the first frame, so the whole walk is printed.
        first = 0;
    }
    for (int i = first; i < walk.count && index < kMaxFrames; ++i) line(walk.frames[i]);
}

// The path was formed at startup. If the file can't be opened this returns quietly, and the
// handler still goes on to the dump.
void write_crash_report(const char* what, const SovCrashContext& context) {
    const int fd = sov_report_open(s_crash.crash_path);
    if (fd < 0) return;
    sov_report_text(fd, "Song of Veyl Native crash report\n\nbuild: ");
    sov_report_text(fd, sov_build_revision);
    sov_report_text(fd, sov_build_dirty);
    sov_report_text(fd, ", ");
    sov_report_text(fd, sov_build_type);
    sov_report_text(fd, "\ncrash: ");
    sov_report_text(fd, what);
    sov_report_text(fd, "\n");
    sov_report_field(fd, "image base", s_crash.image_base);
    // Holds the signal number, or 0 for an abort, whose handler leaves the field unset.
    sov_report_field(fd, "exception code", static_cast<std::uint32_t>(context.signal));
    sov_report_field(fd, "exception address", context.address);
    sov_report_text(fd, "\nregisters\n");
    const char* names[sov_crash_register_count] = {"  rip", "  rsp", "  rbp", "  rax", "  rbx", "  rcx",
                                                   "  rdx", "  rsi", "  rdi", "  r8",  "  r9",  "  r10",
                                                   "  r11", "  r12", "  r13", "  r14", "  r15"};
    for (int i = 0; i < sov_crash_register_count; ++i) sov_report_field(fd, names[i], context.registers[i]);
    sov_report_text(fd, "\nbacktrace (address, then module and offset)\n");
    write_backtrace(fd, context.registers[0]);
    sov_report_text(fd, "\ngame\n");
    // This pointer alone decides whether the section is printed; a missing land or scene is shown
    // as 0.
    if (!s_crash.game_state) {
        sov_report_text(fd, "  not started\n");
    } else {
        const std::uint32_t state = *s_crash.game_state;
        sov_report_text(fd, "  state: ");
        sov_report_decimal(fd, state);
        sov_report_text(fd, " (");
        sov_report_text(fd, sov_native_diagnostics_state_name(state));
        sov_report_text(fd, ")\n  land: ");
        sov_report_decimal(fd, s_crash.land ? *s_crash.land : 0);
        sov_report_text(fd, "\n  field scene: ");
        sov_report_hex(fd, static_cast<std::uint32_t>(s_crash.field_scene ? *s_crash.field_scene : 0));
        sov_report_text(fd, "\n");
    }
    close(fd);
}

// Overwrites the eight digits at positions 10 to 17, lowest digit last, without any formatting
// call. Signal 11 gives "exception 0000000b".
void fill_exception_reason(std::uint32_t code) {
    for (int i = 0; i < 8; ++i) s_crash.exception_reason[17 - i] = "0123456789abcdef"[(code >> (4 * i)) & 0xF];
}

// Handles the four fault signals: text report first, then the dump, the session's note and the
// output flush. With that order the readable report is already written if a later step fails.
void on_fault(int signal, siginfo_t* info, void* uc) {
    if (s_crashing.exchange(1) == 0) {
        SovCrashContext context{};
        context.signal = signal;
        context_registers(static_cast<const ucontext_t*>(uc), context);
        // This is the address of the crashing instruction, not of the memory it tried to reach.
        context.address = context.registers[0];
        write_crash_report("exception", context);
        sov_crash_write_dump(s_crash.dump_path, context, s_crash.modules, s_crash.module_count);
        fill_exception_reason(static_cast<std::uint32_t>(signal));
        sov_native_session_crashed(s_crash.exception_reason);
        sov_native_output_bound_flush();
    }
    (void)info;
    // Let the system's own handling end the process.
    struct sigaction dfl {};
    // The default action must be back before the raise, or this handler would be entered again.
    // The signal is blocked while its handler runs, so the raised one takes effect on return and
    // ends the process with the original signal.
    dfl.sa_handler = SIG_DFL;
    sigaction(signal, &dfl, nullptr);
    raise(signal);
}

// Follows the same steps as on_fault, but leaves the context's signal and address at 0, which is
// how the dump marks an abort.
void on_abort(int signal, siginfo_t*, void* uc) {
    if (s_crashing.exchange(1) == 0) {
        SovCrashContext context{};
        context_registers(static_cast<const ucontext_t*>(uc), context);
        write_crash_report("abort", context);
        sov_crash_write_dump(s_crash.dump_path, context, s_crash.modules, s_crash.module_count);
        sov_native_session_crashed("abort");
        sov_native_output_bound_flush();
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(signal, &dfl, nullptr);
    raise(signal);
}

bool form(char* out, std::size_t size, const char* suffix) {
    const int n = std::snprintf(out, size, "%s%s", s_crash.prefix, suffix);
    // snprintf returns the length it needed, so a value of size or more means the path was cut,
    // and a cut path is refused.
    return n >= 0 && static_cast<std::size_t>(n) < size;
}

void install_handlers() {
    // Listed now because walking the loader's list takes a lock, which a handler must not wait
    // for. A library loaded later is missing from the table, and its frames are printed with "?".
    dl_iterate_phdr(capture_module, nullptr);
    // Warm the unwinder up now, so its first use is not inside a crash.
    static FrameWalk warm;
    _Unwind_Backtrace(collect_frame, &warm);

    // Faults from a stack overflow still have room to report.
    stack_t alt{};
    // An alternate stack belongs to the thread that sets it, so this one serves the thread that
    // runs the startup.
    alt.ss_sp = s_alt_stack;
    alt.ss_size = sizeof s_alt_stack;
    sigaltstack(&alt, nullptr);

    struct sigaction fault {};
    fault.sa_sigaction = on_fault;
    // SA_SIGINFO passes the handler the saved registers; SA_ONSTACK runs it on the alternate
    // stack. Without the latter, a stack overflow would leave the handler no stack to run on.
    fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&fault.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(signal, &fault, nullptr);
    struct sigaction abort_action {};
    abort_action.sa_sigaction = on_abort;
    abort_action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&abort_action.sa_mask);
    sigaction(SIGABRT, &abort_action, nullptr);
}

}  // namespace

// Call once at startup, before anything that needs the system report's path. The handlers go in
// last, when the paths they write to are complete; without a usable prefix none are installed and
// crashes keep the system's default handling.
void sov_native_diagnostics_start(void) {
    const char* env = std::getenv("SOV_REPORT_PREFIX");
    // A prefix from the environment is used as given, and its folder isn't created here. An empty
    // value counts as unset.
    if (env && *env) {
        const int n = std::snprintf(s_crash.prefix, sizeof s_crash.prefix, "%s", env);
        s_crash.have_prefix = n >= 0 && static_cast<std::size_t>(n) < sizeof s_crash.prefix;
    } else {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        char folder[4064];
        if (sov_native_user_folder(SOV_NATIVE_USER_DATA, "logs", folder, sizeof folder) == 0 &&
            sov_native_make_folders(folder) == 0) {
            // The longest folder, 4,063 characters, plus "/game-" and the 15-character stamp makes
            // 4,084, which fits the prefix.
            const int n = std::snprintf(s_crash.prefix, sizeof s_crash.prefix, "%s/game-%s", folder, stamp);
            s_crash.have_prefix = n >= 0 && static_cast<std::size_t>(n) < sizeof s_crash.prefix;
        }
    }
    if (!s_crash.have_prefix) {
        std::fprintf(stderr, "[sov-native] No folder for crash reports, so a crash won't leave one.\n");
        return;
    }
    if (!form(s_crash.crash_path, sizeof s_crash.crash_path, "-crash.txt") ||
        !form(s_crash.system_path, sizeof s_crash.system_path, "-system.txt") ||
        !form(s_crash.dump_path, sizeof s_crash.dump_path, ".dmp")) {
        // Clearing the flag also makes sov_native_diagnostics_system_path return null.
        s_crash.have_prefix = false;
        return;
    }
    install_handlers();
}

// Keeps the pointers, not the values, so the variables must outlive any crash that could be
// reported. The game state, which the report tests first, is stored last.
void sov_native_diagnostics_watch_state(const void* game_state, const void* land, const void* field_scene) {
    s_crash.land = static_cast<const std::uint16_t*>(land);
    s_crash.field_scene = static_cast<const std::int32_t*>(field_scene);
    s_crash.game_state = static_cast<const std::uint32_t*>(game_state);
}

const char* sov_native_diagnostics_system_path(void) {
    return s_crash.have_prefix ? s_crash.system_path : nullptr;
}

const char* sov_native_diagnostics_state_name(std::uint32_t state) {
    // The table's length is the bound, so 10 gives the last name and 11 gives "other".
    return state < sizeof kStateNames / sizeof kStateNames[0] ? kStateNames[state] : "other";
}
