#pragma once

struct RenderContext;

/// Native entry points of the title, world-select and name-entry overlays.
using SovNativeTitleEntry = int (*)(void* menu_context);
using SovNativeWselEntry = int (*)(RenderContext* render);
using SovNativeGnameEntry = int (*)(RenderContext* render, const char* initial, char* active, int source_mode,
                                    int history_index, const char* custom_name, int allow_empty_cancel);

void sov_native_overlay_set_title_entry(SovNativeTitleEntry entry);
void sov_native_overlay_set_wsel_entry(SovNativeWselEntry entry);
void sov_native_overlay_set_gname_entry(SovNativeGnameEntry entry);

int sov_native_run_title(void* menu_context);
int sov_native_run_wsel(RenderContext* render);
int sov_native_run_gname(RenderContext* render, const char* initial, char* active, int source_mode,
                         int history_index, const char* custom_name, int allow_empty_cancel);

/// Resets the title screen's test state.
void sov_native_title_test_reset(void);
