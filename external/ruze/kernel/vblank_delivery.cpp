/*
 * Delivers one vertical blank in fixed order: new pad frame, optional hook, pad buffers, then the
 * kernel's blank.
 */
#include "ruze/pads.h"
#include "ruze/vblank.h"

namespace {
RuzeVSyncCb g_RuzeVsyncCb = nullptr;
}

void Ruze_DeliverVBlank(void) {
    Ruze_PadsNewBlank();
    if (g_RuzeVsyncCb) g_RuzeVsyncCb();
    Ruze_PadsDeliverBuffers();
    Ruze_KernelVBlank();
}

RuzeVSyncCb Ruze_SetVSyncCb(RuzeVSyncCb hook) {
    const RuzeVSyncCb previous = g_RuzeVsyncCb;
    g_RuzeVsyncCb = hook;
    return previous;
}
