// The system report: build, machine, disc folder, remastered edition, settings, and after a
// successful start the graphics, displays, audio and controllers.
#include <sys/stat.h>
#include <sys/utsname.h>

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "core/build_info.h"
#include "core/diagnostics.h"
#include "core/edition.h"
#include "core/session.h"
#include "core/user_folders.h"
#include "remaster/remaster.h"

namespace {

// A variable that is set but empty counts as unset. The result points into the environment, so
// callers must not free it or keep it across a change to that variable.
const char* nonempty_env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Null when there is no report path or the file won't open; the callers then skip their part of
// the report without a message. Mode "w" starts a new report and "a" adds to it.
FILE* open_report(const char* mode) {
    const char* path = sov_native_diagnostics_system_path();
    return path ? std::fopen(path, mode) : nullptr;
}

// "os:" from os-release and the kernel; "cpu:" from the processor's model name.
void write_os_lines(FILE* f) {
    char pretty[512] = "";
    if (FILE* os = std::fopen("/etc/os-release", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, os)) {
            // 12 is the length of "PRETTY_NAME=", so the value starts at line + 12. The loop reads
            // on after a match, so a later entry would replace an earlier one.
            if (std::strncmp(line, "PRETTY_NAME=", 12) != 0) continue;
            const char* v = line + 12;
            if (*v == '"') ++v;
            std::snprintf(pretty, sizeof pretty, "%s", v);
            // Cuts at the closing quote or, for an unquoted value, at the newline: the text Name
            // 1" followed by a newline becomes Name 1. With neither present, strcspn gives the
            // length and the terminator is rewritten in place.
            pretty[std::strcspn(pretty, "\"\n")] = '\0';
        }
        std::fclose(os);
    }
    utsname u{};
    // Without a pretty name the separator is dropped too, so the line starts directly with the
    // kernel's name.
    if (uname(&u) == 0)
        std::fprintf(f, "os: %s%s%s %s %s\n", pretty, *pretty ? ", " : "", u.sysname, u.release, u.machine);
    // Where this file doesn't exist or has no "model name" line, the report has no "cpu:" line.
    if (FILE* cpu = std::fopen("/proc/cpuinfo", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, cpu)) {
            if (std::strncmp(line, "model name", 10) != 0) continue;
            const char* colon = std::strchr(line, ':');
            if (!colon) break;
            const char* v = colon + 1;
            while (*v == ' ' || *v == '\t') ++v;
            // fgets keeps the newline of the source line, so the format adds none. The first match
            // is enough, because the file repeats the name for each logical processor.
            std::fprintf(f, "cpu: %s", v);
            break;
        }
        std::fclose(cpu);
    }
}

// The first match wins: the package variables are tested before the program folder's path, and
// whatever matches none of them falls to the plain folder case. `base` may be null.
void write_install_line(FILE* f, const char* base) {
    if (const char* appimage = nonempty_env("APPIMAGE"))
        std::fprintf(f, "install: AppImage (%s)\n", appimage);
    else if (const char* flatpak = nonempty_env("FLATPAK_ID"))
        std::fprintf(f, "install: Flatpak (%s)\n", flatpak);
    else if (base && std::strstr(base, ".app/Contents/"))
        std::fprintf(f, "install: macOS app\n");
    else
        std::fprintf(f, "install: folder (a Windows zip or a build)\n");
}

void write_disc_section(FILE* f, const char* disc_root) {
    // The caller's folder wins over the environment variable. With neither, the report says "the
    // default" and the files below are looked up relative to the working directory.
    const char* root = disc_root ? disc_root : nonempty_env("SOV_DISC_PATH");
    std::fprintf(f, "\n[disc]\nroot: %s\n", root ? root : "the default");
    for (const char* name : {sov_edition_boot_executable, "BIN/FIELD.BIN", "BIN/TITLE.BIN"}) {
        char path[4200];
        std::snprintf(path, sizeof path, "%s/%s", root ? root : ".", name);
        struct stat st {};
        // A failed stat for any reason, including a folder that can't be searched, is reported as
        // missing.
        if (stat(path, &st) == 0)
            std::fprintf(f, "%s: %lld bytes\n", name, static_cast<long long>(st.st_size));
        else
            std::fprintf(f, "%s: missing\n", name);
    }
}

// Tells three cases apart: no path given, a path whose file can't be opened, and a file whose text
// is copied in unchanged.
void write_settings_section(FILE* f, const char* settings_path) {
    std::fprintf(f, "\n[settings]\n");
    if (!settings_path) {
        std::fprintf(f, "no settings file\n");
        return;
    }
    std::fprintf(f, "file: %s\n", settings_path);
    FILE* settings = std::fopen(settings_path, "r");
    if (!settings) {
        std::fprintf(f, "not written yet\n");
        return;
    }
    // A line longer than the buffer arrives in pieces of up to 511 characters; fputs adds no
    // newline, so the pieces join up again in the report.
    char line[512];
    while (std::fgets(line, sizeof line, settings)) std::fputs(line, f);
    std::fclose(settings);
}

void write_displays(FILE* f) {
    std::fprintf(f, "\n[displays]\n");
    int count = 0;
    // SDL returns null on failure, which the loop condition checks before indexing. The array
    // belongs to the caller, and SDL_free accepts null, so one call at the end covers both cases.
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    for (int i = 0; displays && i < count; ++i) {
        const char* name = SDL_GetDisplayName(displays[i]);
        std::fprintf(f, "%s: ", name && *name ? name : "unnamed");
        // Width and height are in the mode's own units, and the scale turns them into pixels:
        // 1920x1080 at scale 2.00 is 3840x2160 pixels.
        if (const SDL_DisplayMode* mode = SDL_GetCurrentDisplayMode(displays[i]))
            std::fprintf(f, "%dx%d at %.2f Hz, scale %.2f\n", mode->w, mode->h, mode->refresh_rate,
                         mode->pixel_density);
        else
            std::fprintf(f, "mode unknown\n");
    }
    SDL_free(displays);
}

void write_audio(FILE* f) {
    // Null until SDL's audio has been initialized, which the report shows as "none".
    const char* driver = SDL_GetCurrentAudioDriver();
    std::fprintf(f, "\n[audio]\ndriver: %s\n", driver ? driver : "none");
    int count = 0;
    SDL_AudioDeviceID* devices = SDL_GetAudioPlaybackDevices(&count);
    for (int i = 0; devices && i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(devices[i]);
        std::fprintf(f, "playback device: %s\n", name && *name ? name : "unnamed");
    }
    SDL_free(devices);
}

void write_controllers(FILE* f) {
    std::fprintf(f, "\n[controllers]\n");
    int count = 0;
    SDL_JoystickID* sticks = SDL_GetJoysticks(&count);
    // A failed query and an empty list both print this line, so it doesn't prove that nothing was
    // plugged in.
    if (!sticks || count == 0) std::fprintf(f, "none connected at startup\n");
    for (int i = 0; sticks && i < count; ++i) {
        const char* name = SDL_GetJoystickNameForID(sticks[i]);
        // Vendor and product are padded to four hex digits, so 0x12 prints as 0012. The lookups go
        // by instance ID and don't need the device to be opened.
        std::fprintf(f, "%s (%04x:%04x)%s\n", name && *name ? name : "unnamed", SDL_GetJoystickVendorForID(sticks[i]),
                     SDL_GetJoystickProductForID(sticks[i]), SDL_IsGamepad(sticks[i]) ? ", gamepad" : "");
    }
    SDL_free(sticks);
}

}  // namespace

// Starts the report afresh, discarding any earlier one, so it has to run before the two functions
// that append to it. It needs no window or graphics device. `disc_root` and `settings_path` may be
// null.
void sov_native_diagnostics_describe_system(const char* disc_root, const char* settings_path) {
    FILE* f = open_report("w");
    if (!f) return;
    char written[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(written, sizeof written, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(f, "Song of Veyl Native system report\nwritten: %s\n\n[build]\n", written);
    // SDL packs its version into one number: 3002000 / 1000000 is 3, 3002000 / 1000 % 1000 is 2
    // and 3002000 % 1000 is 0, printed as 3.2.0.
    const int v = SDL_GetVersion();
    std::fprintf(f, "revision: %s%s\ntype: %s\npsy-z: %s\nsdl: %d.%d.%d\n", sov_build_revision, sov_build_dirty,
                 sov_build_type, sov_ruze_pin, v / 1000000, v / 1000 % 1000, v % 1000);
    std::fprintf(f, "\n[system]\nplatform: %s\n", SDL_GetPlatform());
    write_os_lines(f);
    std::fprintf(f, "logical cpu cores: %d\nram: %d MB\n", SDL_GetNumLogicalCPUCores(), SDL_GetSystemRAM());
    const char* base = SDL_GetBasePath();
    write_install_line(f, base);
    std::fprintf(f, "program folder: %s\n", base ? base : "unknown");
    std::fprintf(f, "portable mode: %s\n", sov_native_portable_folder() ? "yes" : "no");
    // The folder is known only once a recording has started, so a call made before that writes
    // "not recording" even if one follows.
    const char* session = sov_native_session_folder();
    std::fprintf(f, "session: %s\n", session ? session : "not recording");
    write_disc_section(f, disc_root);
    std::fprintf(f, "\n[remaster]\n%s\n", sov_native_remaster_found() ? sov_native_remaster_root() : "not found");
    write_settings_section(f, settings_path);
    // Closing here puts the first half on disk, so it survives if the graphics start later fails
    // or crashes.
    std::fclose(f);
}

// Appends the parts that depend on SDL's subsystems, so those should be running by now; otherwise
// the drivers read "none" and the lists stay empty. A null device still gives a graphics section,
// with one line in place of the backend.
void sov_native_diagnostics_describe_platform(SDL_GPUDevice* device) {
    FILE* f = open_report("a");
    if (!f) return;
    const char* video = SDL_GetCurrentVideoDriver();
    std::fprintf(f, "\n[graphics]\nvideo driver: %s\n", video ? video : "none");
    if (device) {
        const char* backend = SDL_GetGPUDeviceDriver(device);
        std::fprintf(f, "backend: %s\n", backend && *backend ? backend : "unknown");
        // SDL 3.2 has no device identity properties: the name and driver stay unknown.
        std::fprintf(f, "device: unknown\ndriver: unknown\ndriver version: unknown\ndriver info: none\n");
    } else {
        std::fprintf(f, "device: not available to the report\n");
    }
    write_displays(f);
    write_audio(f);
    write_controllers(f);
    std::fclose(f);
}

// Stands in for the platform part when graphics didn't start: the same [graphics] heading, but
// with the error text and then only the displays, without audio or controllers.
void sov_native_diagnostics_describe_graphics_failure(const char* error) {
    FILE* f = open_report("a");
    if (!f) return;
    const char* video = SDL_GetCurrentVideoDriver();
    std::fprintf(f, "\n[graphics]\nvideo driver: %s\nfailed to start: %s\n", video ? video : "none",
                 error ? error : "no reason given");
    write_displays(f);
    std::fclose(f);
}
