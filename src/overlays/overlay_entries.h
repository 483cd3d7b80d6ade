#pragma once
// The registry of the overlays' native entry points and the dispatch to them.
#include <cstddef>
#include <cstdint>

struct RenderContext;

/// Native entry points of the title, world-select and name-entry overlays.
using SovNativeTitleEntry = int (*)(void* menu_context);
using SovNativeWselEntry = int (*)(RenderContext* render);
using SovNativeGnameEntry = int (*)(RenderContext* render, const char* initial, char* active, int source_mode,
                                    int history_index, const char* custom_name, int allow_empty_cancel);

enum SovNativeOverlayKind : std::int32_t {
    SOV_NATIVE_OVERLAY_UNKNOWN = 0,
    SOV_NATIVE_OVERLAY_TITLE = 2,
    SOV_NATIVE_OVERLAY_GNAME = 3,
    SOV_NATIVE_OVERLAY_WSEL = 4,
};

struct SovNativeOverlayInfo {
    SovNativeOverlayKind kind;
    std::int32_t resource_id;
    std::int32_t overlay_id;  ///< the id word found
    const char* name;
};

enum SovNativeOverlayDispatchStatus : std::int32_t {
    SOV_NATIVE_OVERLAY_DISPATCH_OK = 0,
    SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE = -1,
    SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED = -2,
};

/// Overlay id words the program knows as constants.
constexpr std::uint32_t g_title_overlay_id = 16;
constexpr std::uint32_t g_wsel_overlay_id = 13;
constexpr std::uint32_t g_gname_overlay_id = 5;

void sov_native_overlay_set_title_entry(SovNativeTitleEntry entry);
void sov_native_overlay_set_wsel_entry(SovNativeWselEntry entry);
void sov_native_overlay_set_gname_entry(SovNativeGnameEntry entry);

/// Identifies an image by its resource and first word: 0 and `info` filled, or -1.
int sov_native_overlay_identify(std::int32_t resource, const void* image, std::size_t image_size,
                                SovNativeOverlayInfo* info);
/// Runs the title or world-select entry of an identified image with `argument`.
SovNativeOverlayDispatchStatus sov_native_overlay_run(const SovNativeOverlayInfo* info, void* argument, int* result);
/// Runs the name-entry entry of an identified image.
SovNativeOverlayDispatchStatus sov_native_overlay_run_gname(const SovNativeOverlayInfo* info, RenderContext* render,
                                                            const char* initial, char* active, int source_mode,
                                                            int history_index, const char* custom_name,
                                                            int allow_empty_cancel, int* result);
/// The name of the last secondary overlay required ("" at start).
const char* sov_native_overlay_last_name(void);

// The entry points installed at start-up.
int sov_native_run_title(void* menu_context);
int sov_native_run_wsel(RenderContext* render);
int sov_native_run_gname(RenderContext* render, const char* initial, char* active, int source_mode,
                         int history_index, const char* custom_name, int allow_empty_cancel);

/// Resets the title screen's test state.
void sov_native_title_test_reset(void);
