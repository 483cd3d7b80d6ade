// The remastered edition's switches are kept here until its discovery is built: stored as given,
// all on but arranged music (10), and English text.
#include "settings/remaster_switches.h"

namespace {
constexpr int kSwitches = 18;
int s_switches[kSwitches] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1};
int s_text_language = 1;
}  // namespace

void sov_native_remaster_set_switch(int which, int on) {
    if (which >= 0 && which < kSwitches) s_switches[which] = on != 0 ? 1 : 0;
}

int sov_native_remaster_switch(int which) { return which >= 0 && which < kSwitches ? s_switches[which] : 0; }

void sov_native_remaster_set_text_language(int language) {
    if (language >= 1 && language <= 8) s_text_language = language;
}

int sov_native_remaster_text_language(void) { return s_text_language; }
