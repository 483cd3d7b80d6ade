#pragma once
// Steps the world map's story events share: the event top script that loads, scrolls to the
// event's land, starts the timeline and exits, the scroll to a land's cell, and the spark shower
// over an array of its own. Sprite flashes, model fades and model flashes run on the sprite, model
// loop and flash steps of the other kits.
#include <cstddef>
#include <cstdint>
#include <span>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "overlays/wmap/wmap_records.h"

// ---- Scrolls to a land
/// The vehicle's cell (column, row), where a land's cell is looked up to.
extern std::int32_t g_wmap_vehicle_cell_x;
extern std::int32_t g_wmap_vehicle_cell_y;

/// Looks the land's cell up into the vehicle cell (column, then row); 1 when the land is on the map,
/// else 0 with the vehicle cell as it was.
std::int32_t wmap_effect_find_land(std::int32_t land_id);
/// Starts the view's scroll to the vehicle cell.
void wmap_effect_scroll_to_vehicle_cell(void);
/// True while the view scrolls.
bool wmap_effect_scrolling(void);

/// Packed screen positions (x low, y high) of sprites, beside g_wmap_effect_sprite_position_a to _c.
extern std::uint32_t g_wmap_effect_sprite_position_d;
extern std::uint32_t g_wmap_effect_sprite_position_e;
extern std::uint32_t g_wmap_effect_sprite_position_f;
extern std::uint32_t g_wmap_effect_sprite_position_g;
extern std::uint32_t g_wmap_effect_sprite_position_h;
extern std::uint32_t g_wmap_effect_sprite_position_i;

/// The placement of model a.
extern VECTOR g_wmap_effect_model_a_position;

// ---- Event resources
/// A queued read: its resource and where it goes (a pack 1 to 7, 0 the start of the load buffer,
/// wmap_event_bank_0 the animation bank 0).
struct WmapEventRead {
    std::int32_t resource, pack;
};
constexpr std::int32_t wmap_event_bank_0 = -1;
/// An event's loading: where packs 1 to 7 point in the load buffer (0 leaves the pack as it is),
/// the images uploaded at once (`images` of them from `first_image`) and the reads queued after.
struct WmapEventLoad {
    std::size_t pack_offsets[7];
    std::int32_t first_image, images;
    std::span<const WmapEventRead> reads;
};
void wmap_event_load(const WmapEventLoad& load);

// ---- Event top scripts (reset, load, wait for the scroll, start, wait for the timeline, exit)
/// An event's land, its loading, the start-up before its timeline and the exit mode it ends with.
struct WmapEventTop {
    std::int32_t land;
    void (*load)(void);
    void (*start_up)(void);
    WmapSequenceCallback timeline;
    std::int32_t exit_mode;
};
/// Entry 1: loads, scrolls to the land's cell (wherever the vehicle cell stands when the land is
/// not on the map) and advances.
void wmap_event_top_load(const WmapScript& top, const WmapEventTop& event);
/// Entry 2: once the scroll has ended, runs entry 3's start without its entry.
void wmap_event_top_wait_scroll(const WmapScript& top, const WmapEventTop& event);
/// Entry 3: the start-up, the timeline started with the busy flag set, and advances.
void wmap_event_top_start(const WmapScript& top, const WmapEventTop& event);
/// Entry 4: once the busy flag is clear, sets the exit and passes entry 5, ending the script.
void wmap_event_top_wait_idle(const WmapScript& top, const WmapEventTop& event);
/// Entry 5: the exit alone.
void wmap_event_top_exit(const WmapScript& top, const WmapEventTop& event);

// ---- Spark showers
/// Sparks `first` .. `end` - 1 falling by a configuration in the effect parameter area, their
/// records in the memory of a model pack.
struct WmapSparkShower {
    std::int32_t first, end, bank;
    std::int32_t config_offset;      ///< bytes into the parameter area
    WmapSparkConfig config;          ///< written but for `fade_frames`
    std::uint8_t* const* particles;  ///< the pack pointer whose memory holds the records
};
/// The story events' shower: sparks 20 to 119 from the configuration 30 words in, a new spark every
/// frame, falling without an impact sprite, their records in pack 4's memory.
extern const WmapSparkShower wmap_event_spark_shower;
/// Frees the motions, points the slots at the bank, writes the configuration, sets the phase's
/// timer and runs the body.
void wmap_effect_spark_shower_start(const WmapScript& script, const WmapSparkShower& shower, std::int32_t timer);
/// The effect camera, the sparks and their texture page; then the phase counts down.
void wmap_effect_spark_shower_body(const WmapScript& script, const WmapSparkShower& shower);
/// New sparks only every 9999th frame: those falling run out. The phase's timer, then the body.
void wmap_effect_spark_shower_stop(const WmapScript& script, const WmapSparkShower& shower, std::int32_t timer);
