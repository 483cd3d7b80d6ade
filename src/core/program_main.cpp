/*
 * Takes the program from its command line to its exit code. The output bound starts before
 * anything can print, and the diagnostics and quit signals come next. The menu, mods, remaster and
 * recording services are then started before the game itself. One status drives the rest: zero
 * keeps the step loop going, and any other value ends it and is mapped to an end reason and an
 * exit code.
 */
#include "core/program_main.h"

#include <cstdio>

#include "core/diagnostics.h"
#include "core/edition.h"
#include "core/game_lifecycle.h"
#include "core/output_bound.h"
#include "core/quit_signals.h"
#include "core/session.h"
#include "core/user_folders.h"
#include "mods/mods_host.h"
#include "remaster/remaster.h"
#include "settings/settings_menu.h"

namespace {

// Indexed by status + 3.
constexpr SovExitMapping kExitTable[] = {
    {"graphics-unavailable", graphics_unavailable_exit_code},
    {"unsupported-state", unsupported_exit_code},
    {"error", 1},
    {"error", 1},
    {"quit", 0},
};

}  // namespace

SovExitMapping sov_native_exit_mapping(int status) {
    // Guards the table index: -3 reads entry 0 and 1 reads entry 4. Status 0 has an entry only to
    // keep the indexes aligned, as the step loop never ends with it.
    if (status < -3 || status > 1) return {"error", 1};
    return kExitTable[status + 3];
}

int sov_program_main(int argc, char** argv) {
    // First: a log file of the run never grows without bound, whatever writes into it.
    sov_native_output_bound_start();
    if (argc > maximum_argument_count) {
        std::fprintf(stderr, "usage: %s [extracted-disc-root]\n", argc > 0 ? argv[0] : "sov");
        return usage_exit_code;
    }
    sov_native_diagnostics_start();
    sov_native_quit_signals_install();

    static char preferences_path[4200];
    const char* path = nullptr;
    if (const char* portable = sov_native_portable_folder()) {
        const int n = std::snprintf(preferences_path, sizeof preferences_path, "%s/%s", portable, "preferences.ini");
        // snprintf returns the length it wanted, so a path that was cut short leaves `path` null.
        if (n > 0 && static_cast<std::size_t>(n) < sizeof preferences_path) path = preferences_path;
    }
    sov_native_menu_enable(path);
    sov_native_menu_set_circle_confirms(sov_native_game_circle_confirms() != 0);
    const char* settings_path = sov_native_menu_settings_path();
    const char* disc_root = argc == 2 ? argv[1] : nullptr;

    sov_native_mods_start(sov_edition_catalogue_number);
    sov_native_remaster_initialize();
    sov_native_session_record_start(disc_root);
    sov_native_diagnostics_describe_system(disc_root, settings_path);

    int status = sov_native_game_initialize(disc_root);
    if (status == 0) {
        sov_native_diagnostics_describe_platform(sov_native_menu_gpu_device());
        do {
            status = sov_native_game_step();
        } while (status == 0);
    }
    // Also runs when initialization failed and no step was taken.
    sov_native_game_shutdown();

    const SovExitMapping exit = sov_native_exit_mapping(status);
    sov_native_session_finish(exit.end_reason);
    return exit.exit_code;
}
