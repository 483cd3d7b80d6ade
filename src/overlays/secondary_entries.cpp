// Secondary overlays that the field opens are checked by their id word before their entry runs; a
// mismatch or a read error stops the field.
#include "overlays/secondary_entries.h"

#include "cd/cd_disc.h"
#include "core/unit.h"
#include "field/field_host.h"
#include "gpu/draw_labels.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"
#include "overlays/screens/screens.h"

namespace {

constexpr std::uint32_t k_gname_id = 5;
constexpr std::uint32_t k_shop_id = 7;
constexpr std::uint32_t k_gover_id = 10;
constexpr std::uint32_t k_niki_id = 19;
constexpr std::uint32_t k_addhero_id = 20;

bool read_failed(void) { return sov_native_cd_get_last_error() != SOV_NATIVE_CD_ERROR_NONE; }

}  // namespace

int secondary_overlay_entry(void* work, std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t a3, std::uintptr_t a4,
                            std::uintptr_t a5, std::uintptr_t a6) {
    if (read_failed()) sov_native_field_fail("secondary overlay read failed");
    const std::uint32_t id = sov_overlay_secondary_id();
    // The id word picks the screen only together with the image streamed there: another image
    // carrying the name entry's or the shop's id runs neither.
    if (id == k_gname_id && sov_unit_is_loaded("gname"))
        return sov_native_run_gname(static_cast<RenderContext*>(work), reinterpret_cast<const char*>(a1),
                                    reinterpret_cast<char*>(a2), static_cast<int>(a3), static_cast<int>(a4),
                                    reinterpret_cast<const char*>(a5), static_cast<int>(a6));
    if (id != k_shop_id || !sov_unit_is_loaded("shop")) sov_native_field_fail("secondary overlay entry unavailable");
    const int buying = static_cast<int>(a1);
    // Selling takes no entry list: the console code read those registers only when buying.
    if (!buying && (a2 != 0 || a3 != 0 || a4 != 0)) sov_native_field_fail("invalid original SHOP sell entry");
    if (!work) sov_native_field_fail("SHOP work missing");
    shop_init(work, buying, buying ? static_cast<int>(a2) : 0, buying ? reinterpret_cast<void*>(a3) : nullptr,
              buying ? reinterpret_cast<void*>(a4) : nullptr, static_cast<int>(a5));
    return 0;
}

void sov_native_gover_entry(void* work, int image, int music, int sound) {
    sov_overlay_require(k_gover_id, "GOVER");
    gover_show_screen(work, image, music, sound);
}

void niki_addhero_init(void* work, int mode) {
    const std::uint32_t id = sov_overlay_secondary_id();
    if (read_failed() || (id != k_niki_id && id != k_addhero_id))
        sov_native_field_fail("NIKI/ADDHERO overlay unavailable or invalid");
    if (id == k_addhero_id) {
        sov_draw_cards_end();
        sov_native_addhero_init(work, mode);
    } else {
        niki_init(work, mode);
    }
}
