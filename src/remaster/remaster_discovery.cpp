// Finding the edition's data folder at start-up, the environment overrides, and the hooks through
// which the disc and GPU layers reach the edition once it is found.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "cd/cd_disc.h"
#include "gpu/hd_renderer.h"
#include "remaster/remaster.h"
#include "remaster/remaster_edition.h"
#include "remaster/remaster_files.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_lookup.h"
#include "ruze/gpu.h"

namespace fs = std::filesystem;

namespace {

// Paths are handed to the files provider as text of at most this many bytes with the terminator;
// a longer one could not be the data folder text either.
constexpr std::size_t kPathBytes = 4096;

// The first GPU commands of the HD background cells: sprites 20-23, polygons 24-27. The low two
// bits carry the replaced primitive's semi-transparency (bit 1) and raw-texture (bit 0) bits.
constexpr int kSpriteCommand = 20;
constexpr int kQuadCommand = 24;

bool s_found_once = false;

const char* env_value(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// A decimal value read as atoi reads it, kept inside int: leading blanks and a sign, no digits 0.
int env_number(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool is_directory(const fs::path& path) {
    const std::string text = path.string();
    if (text.size() >= kPathBytes) return false;
    const SovRemasterFilesProvider* files = sov_remaster_files_provider();
    return files->is_folder && files->is_folder(files->context, text.c_str()) != 0;
}

std::optional<std::string> read_file(const fs::path& path) {
    const std::string text = path.string();
    const SovRemasterFilesProvider* files = sov_remaster_files_provider();
    if (text.size() >= kPathBytes || !files->read) return std::nullopt;
    std::size_t size = 0;
    void* data = files->read(files->context, text.c_str(), &size);
    if (!data) return std::nullopt;
    std::string bytes(static_cast<const char*>(data), size);
    std::free(data);
    return bytes;
}

// The data folder of one candidate folder: its "windata" when that holds "hdmap", else itself.
std::optional<fs::path> use_root(const fs::path& folder) { return sov::remaster::data_folder(folder, is_directory); }

#ifdef _WIN32
constexpr const char* steam_folders[] = {"C:/Program Files (x86)/Steam", "C:/Program Files/Steam"};
#endif

// SOV_REMASTER_ROOT when it is set (empty: not found, and no store search); else the Steam libraries.
std::optional<fs::path> find_root() {
    if (const char* root = std::getenv("SOV_REMASTER_ROOT")) {
        if (!*root) return std::nullopt;
        return use_root(root);
    }
#ifdef _WIN32
    for (const char* steam : steam_folders) {
        if (std::optional<fs::path> data = use_root(sov::remaster::install_folder(steam))) return data;
    }
    return std::nullopt;
#else
    const char* home = env_value("HOME");
    const std::vector<fs::path> roots = sov::remaster::steam_roots(env_value("SOV_STEAM_ROOT"), home ? home : "");
    std::optional<sov::remaster::Found> found = sov::remaster::find(roots, is_directory, read_file);
    if (!found) return std::nullopt;
    return std::move(found->data);
#endif
}

struct Override {
    const char* variable;
    void (*apply)(int value);
};

// In the order they are applied; the master switch and the effects have none here.
constexpr Override kOverrides[] = {
    {"SOV_REMASTER_TEXT", sov_native_remaster_set_text},
    {"SOV_REMASTER_HD", sov_native_remaster_set_hd_backgrounds},
    {"SOV_REMASTER_UI", sov_native_remaster_set_hd_ui},
    {"SOV_REMASTER_MOVIES", sov_native_remaster_set_hd_movies},
    {"SOV_REMASTER_MUSIC", sov_native_remaster_set_music},
};

void apply_overrides() {
    for (const Override& o : kOverrides) {
        if (const char* value = env_value(o.variable)) o.apply(env_number(value));
    }
}

void install_hooks() {
    sov_native_cd_set_replacement(sov_remaster_replace_map);
    for (int i = 0; i < 4; ++i) {
        Ruze_GpuRegisterCommandHandler(kSpriteCommand + i, sov_remaster_draw_sprite, nullptr);
        Ruze_GpuRegisterCommandHandler(kQuadCommand + i, sov_remaster_draw_quad, nullptr);
        sov_ruze_gpu_command_is_packet(kSpriteCommand + i, 1);
        sov_ruze_gpu_command_is_packet(kQuadCommand + i, 1);
    }
    sov_remaster_ui_initialize();
}

}  // namespace

int sov_native_remaster_initialize(void) {
    sov_remaster_edition_initialize();
    if (s_found_once) return 1;
    const std::optional<fs::path> root = find_root();
    if (!root) {
        sov_remaster_set_found(nullptr);
        return 0;
    }
    s_found_once = true;
    sov_remaster_set_found(root->string().c_str());
    apply_overrides();
    std::fprintf(stderr, "[sov-native] Using the Remaster's files in %s.\n", sov_native_remaster_root());
    install_hooks();
    return 1;
}

void sov_native_remaster_start_music(void) {
    if (!sov_native_remaster_found()) return;
    sov_remaster_music_start();
    sov_remaster_effects_start();
}

void sov_remaster_reset(void) {
    s_found_once = false;
    sov_remaster_reset_state();
}

int sov_native_remaster_hd_supported(void) {
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    return hd->texture_create && hd->texture_upload && hd->texture_release && hd->quad ? 1 : 0;
}

int sov_native_remaster_hd_ui_supported(void) {
    return sov_native_remaster_hd_supported() && sov_hd_renderer_provider()->texture_mipmaps ? 1 : 0;
}

int sov_native_remaster_hd_movies_supported(void) { return 1; }
