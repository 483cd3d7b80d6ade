// Drive commands: their results, interrupts and the CD-ROM event, and the library calls over them.
#include <cstring>

#include "cd/cd_state.h"
#include "libetc.h"
#include "ruze/audio_output.h"
#include "ruze/kernel.h"
#include "ruze/log.h"
#include "ruze/sound_link.h"

namespace {
// The drive at power-on: shell closed, the last interrupt Complete, the CD input passed through.
RuzeCdState initial_state(void) {
    RuzeCdState s = {};
    s.enable_passthrough = true;
    // 128 is unity gain, because the mixer divides by 128.
    s.ctx.cd_src_l_dst_l = s.ctx.cd_src_r_dst_r = 128;
    s.last_intr = CdlComplete;
    s.status = CdlStatStandby;
    return s;
}
}  // namespace

RuzeCdState g_ruze_cd = initial_state();

void Ruze_CdResetState(void) {
    Ruze_AudioLock();
    // Must precede the assignment below, which would overwrite track_file and leak the open file.
    // The assignment also drops the track table, the callbacks and the drive mode.
    cd_close_track();
    g_ruze_cd = initial_state();
    Ruze_AudioUnlock();
}

namespace {
constexpr int kPairTries = 4;
constexpr int kDiskPollTries = 10;
// Passed to VSync on each poll. Ten tries of 30 blanks come to 300, about five seconds at 60 Hz.
constexpr int kDiskPollBlanks = 30;
constexpr int kIsoVolumeSector = 16;

// Indexed by command number, so the order and the "?" placeholders must stay.
const char* const kComstr[32] = {
    "CdlSync",    "CdlNop",     "CdlSetloc",    "CdlPlay",    "CdlForward", "CdlBackward", "CdlReadN",  "CdlStandby",
    "CdlStop",    "CdlPause",   "CdlReset",     "CdlMute",    "CdlDemute",  "CdlSetfilter", "CdlSetmode", "CdlGetparam",
    "CdlGetlocL", "CdlGetlocP", "?",            "CdlGetTN",   "CdlGetTD",   "CdlSeekL",    "CdlSeekP",  "?",
    "?",          "?",          "?",            "CdlReadS",   "?",          "?",           "?",         "?"};
const char* const kIntstr[8] = {"NoIntr", "DataReady", "Complete", "Acknowledge", "DataEnd", "DiskError", "?", "?"};

// Keeps the last two decimal digits: 75 becomes 0x75 and 123 becomes 0x23.
std::uint8_t to_bcd(int v) { return static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }
// Digits are not checked, so 0x75 gives 75 but 0x0F gives 15.
int from_bcd(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

void set_result(const std::uint8_t* bytes, int length) {
    // Clears the whole buffer first, so that a short answer leaves no bytes of a longer one
    // behind; CdReadSync copies all of it. The length must fit last_result.
    std::memset(g_ruze_cd.last_result, 0, sizeof g_ruze_cd.last_result);
    std::memcpy(g_ruze_cd.last_result, bytes, static_cast<std::size_t>(length));
    g_ruze_cd.last_result_len = length;
}

void complete(const std::uint8_t* bytes, int length) {
    set_result(bytes, length);
    g_ruze_cd.last_intr = CdlComplete;
}

int fail(int code) {
    // Set before the result is built, so that its first byte already carries the error bit. The
    // code is handed back to let callers fail and return in one statement.
    g_ruze_cd.status |= CdlStatError;
    std::uint8_t r[2] = {g_ruze_cd.status, 0x80};
    set_result(r, 2);
    g_ruze_cd.last_intr = CdlDiskError;
    return code;
}

void complete_status(void) { complete(&g_ruze_cd.status, 1); }

void clear_error(void) { g_ruze_cd.status &= static_cast<std::uint8_t>(~CdlStatError); }

int disc_end_sector(void) {
    // Searches from the highest number down for the last valid track. If its file begins at disc
    // sector 10000 and holds 5000 sectors, the end is 15000. Without a valid track it is 0.
    for (int i = RUZE_CD_MAX_TRACKS - 1; i >= 0; --i) {
        const TrackEntry& t = g_ruze_cd.tracks[i];
        if (!t.is_valid) continue;
        // The end of the last track's file on the disc.
        return t.abs_sector - t.start_sector + cd_file_sectors(t.file_path);
    }
    return 0;
}

// One command as the drive runs it: 0 on success, negative on failure.
int drive_command(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result) {
    // Recorded before any check, so CdLastCom reports failed commands as well.
    g_ruze_cd.com = com;
    // An error lasts only until the next command. CdDiskReady depends on this when it polls with
    // CdlNop.
    clear_error();
    switch (com) {
    case CdlNop:
        if (g_ruze_cd.shell_is_open) return fail(-1);
        complete_status();
        return 0;
    case CdlSetloc:
        if (!param) {
            RUZE_LOG(RUZE_LOG_ERROR, "%s got NULL param", kComstr[com]);
            return fail(-2);
        }
        std::memcpy(&g_ruze_cd.pos, param, sizeof g_ruze_cd.pos);
        complete_status();
        return 0;
    case CdlPlay:
        // Without CdlModeDA the command still completes successfully; only the sound is missing.
        if (!(g_ruze_cd.mode & CdlModeDA)) {
            RUZE_LOG(RUZE_LOG_WARN, "CdlModeDA not active, audio will not be played");
        } else {
            Ruze_AudioLock();
            bool started = true;
            // A position, or no open file, starts playback at pos. Otherwise the file is still
            // open from a pause and reading goes on where it stopped. cd_cw has already stored a
            // given position through CdlSetloc.
            if (param || !g_ruze_cd.track_file) started = cd_start_audio(false);
            else g_ruze_cd.is_playing = true;
            Ruze_AudioUnlock();
            if (!started) return fail(-1);
        }
        complete_status();
        return 0;
    case CdlReadN:
    case CdlReadS:
        if (g_ruze_cd.mode & CdlModeRT) {
            Ruze_AudioLock();
            bool started = cd_start_audio(true);
            Ruze_AudioUnlock();
            if (!started) return fail(-1);
        } else {
            // Nothing is read yet: CdReady fetches the first sector when it is asked. Dropping the
            // valid flag and the take count keeps a half-used sector of an earlier read from being
            // handed out.
            g_ruze_cd.data_read_active = true;
            g_ruze_cd.data_sector_valid = false;
            g_ruze_cd.data_getsector_count = 0;
            g_ruze_cd.data_sector_number = CdPosToInt(&g_ruze_cd.pos);
            g_ruze_cd.status |= CdlStatRead;
        }
        complete_status();
        return 0;
    case CdlStop:
        Ruze_AudioLock();
        // Closing the file is what separates stop from pause: a later CdlPlay without a position
        // starts again at pos instead of resuming.
        cd_close_track();
        Ruze_AudioUnlock();
        g_ruze_cd.data_read_active = false;
        g_ruze_cd.status &= static_cast<std::uint8_t>(~CdlStatRead);
        complete_status();
        return 0;
    case CdlPause:
        Ruze_AudioLock();
        // The audio lock guards this flag against the audio thread. The file and its read position
        // are kept for resuming.
        g_ruze_cd.is_playing = false;
        Ruze_AudioUnlock();
        g_ruze_cd.data_read_active = false;
        g_ruze_cd.status &= static_cast<std::uint8_t>(~CdlStatRead);
        complete_status();
        return 0;
    case CdlMute:
    case CdlDemute:
        Ruze_AudioLock();
        g_ruze_cd.is_muted = com == CdlMute;
        Ruze_AudioUnlock();
        complete_status();
        return 0;
    case CdlSetfilter:
        if (param) {
            Ruze_AudioLock();
            g_ruze_cd.xa.filter_file = param[0];
            g_ruze_cd.xa.filter_channel = param[1];
            Ruze_AudioUnlock();
        }
        complete_status();
        return 0;
    case CdlSetmode:
        if (param) {
            // Sound output is started only for modes that can produce sound, and before the audio
            // lock is taken.
            if (param[0] & (CdlModeDA | CdlModeRT)) Ruze_AudioInit();
            Ruze_AudioLock();
            g_ruze_cd.mode = param[0];
            Ruze_AudioUnlock();
        }
        complete_status();
        return 0;
    case CdlGetlocL: {
        if (!result) {
            RUZE_LOG(RUZE_LOG_ERROR, "%s got NULL result", kComstr[com]);
            return fail(-2);
        }
        CdlLOC where = g_ruze_cd.pos;
        // During XA playback the position is the sector last read. Otherwise it is the last one
        // set by CdlSetloc.
        if (g_ruze_cd.xa.active) CdIntToPos(g_ruze_cd.xa.current_sector, &where);
        std::uint8_t r[8] = {where.minute, where.second, where.sector, 1, g_ruze_cd.xa.filter_file,
                             g_ruze_cd.xa.filter_channel, 0, 0};
        complete(r, 8);
        return 0;
    }
    case CdlGetTN: {
        if (g_ruze_cd.shell_is_open || !g_ruze_cd.is_disk_loaded) return fail(-1);
        // The first track is reported as 1 whatever the cue sheet holds, and the last as the
        // highest track number, in BCD.
        std::uint8_t r[3] = {g_ruze_cd.status, 1, to_bcd(g_ruze_cd.track_count)};
        complete(r, 3);
        return 0;
    }
    case CdlGetTD: {
        if (!param || g_ruze_cd.shell_is_open || !g_ruze_cd.is_disk_loaded) return fail(-1);
        // The track number arrives in BCD, so 0x12 means track 12. Track 0 asks for the end of the
        // disc.
        int track = from_bcd(param[0]);
        int sector;
        if (track == 0) {
            sector = disc_end_sector();
        } else {
            const TrackEntry* t = Ruze_CdTrack(track);
            if (!t || !t->is_valid) return fail(-1);
            sector = t->abs_sector;
        }
        // Disc addresses start two seconds, or 150 sectors, before sector 0. Sector 10000 becomes
        // 10150, reported as 02:15 because the remaining 25 frames are dropped.
        sector += 150;
        std::uint8_t r[3] = {g_ruze_cd.status, to_bcd(sector / 4500), to_bcd((sector / 75) % 60)};
        complete(r, 3);
        return 0;
    }
    // Commands below 32 without a case, the seeks among them, simply succeed. For a seek with a
    // position, the CdlSetloc sent ahead of it has done the work.
    default:
        if (com >= 32) {
            RUZE_LOG(RUZE_LOG_ERROR, "com %X invalid", com);
            return fail(-1);
        }
        complete_status();
        return 0;
    }
}

int run_one(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result, bool call_sync) {
    int r = drive_command(com, param, result);
    // Failed commands copy their result too. The caller's buffer must have room for the longest
    // answer of its command, eight bytes for CdlGetlocL.
    if (result) std::memcpy(result, g_ruze_cd.last_result, static_cast<std::size_t>(g_ruze_cd.last_result_len));
    Ruze_KernelRaise(CD_EVENT_DESC, CD_EVENT_SPEC);
    // Runs on the caller's thread, before the command call returns. The event has been raised by
    // then.
    if (call_sync && g_ruze_cd.cbsync) g_ruze_cd.cbsync(g_ruze_cd.last_intr, g_ruze_cd.last_result);
    return r;
}

bool takes_position(std::uint8_t com) {
    return com == CdlPlay || com == CdlReadN || com == CdlSeekL || com == CdlSeekP || com == CdlReadS;
}

// Runs a command, preceded by CdlSetloc when it is given a position; 1 on success.
int cd_cw(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result) {
    // Without a position there is a single attempt and no CdlSetloc.
    if (!(takes_position(com) && param)) return run_one(com, param, result, true) == 0 ? 1 : 0;
    for (int attempt = 0; attempt < kPairTries; ++attempt) {
        // Runs without the sync callback, so the game hears only of the command it sent. The event
        // is still raised for both.
        if (run_one(CdlSetloc, param, nullptr, false) != 0) continue;
        if (run_one(com, param, result, true) == 0) return 1;
    }
    return 0;
}

void empty_callback(void) {}

int tracks_readable(void) {
    std::uint8_t r[8];
    // Goes through the normal command path, so it also replaces the last result, raises the event
    // and calls the sync callback.
    return CdControl(CdlGetTN, nullptr, r);
}
}  // namespace

int CdPosToInt(const CdlLOC* p) {
    // The fields are BCD. 00:02:00 gives 0 and 02:15:25 gives 135 * 75 + 25 - 150 = 10000.
    return (from_bcd(p->minute) * 60 + from_bcd(p->second)) * 75 + from_bcd(p->sector) - 150;
}

// Inverse of CdPosToInt: 10000 becomes 02:15:25. Only the three time fields are written; anything
// else in p keeps its value.
CdlLOC* CdIntToPos(int i, CdlLOC* p) {
    i += 150;
    p->minute = to_bcd(i / 4500);
    p->second = to_bcd((i / 75) % 60);
    p->sector = to_bcd(i % 75);
    return p;
}

// Resets mode, callbacks, status and mute, but keeps the loaded disc, the position and any open
// track. Returns 0 on success and -1 when the shell is open.
int CD_init(void) {
    g_ruze_cd.com = 0;
    g_ruze_cd.mode = 0;
    g_ruze_cd.cbsync = g_ruze_cd.cbready = nullptr;
    g_ruze_cd.status = 0;
    ResetCallback();
    InterruptCallback(2, empty_callback);
    int raises = 3;
    if (g_ruze_cd.shell_is_open) {
        g_ruze_cd.status = CdlStatShellOpen | CdlStatError;
        std::uint8_t r[2] = {g_ruze_cd.status, 0x80};
        set_result(r, 2);
        g_ruze_cd.last_intr = CdlDiskError;
        raises = 4;
    } else {
        g_ruze_cd.status = CdlStatStandby;
        complete_status();
    }
    for (int i = 0; i < raises; ++i) Ruze_KernelRaise(CD_EVENT_DESC, CD_EVENT_SPEC);
    Ruze_AudioLock();
    g_ruze_cd.is_muted = false;
    Ruze_AudioUnlock();
    return g_ruze_cd.last_intr == CdlComplete ? 0 : -1;
}

void CD_initvol(void) {
    constexpr std::uint32_t kMainVolL = 384, kMainVolR = 386, kCdVolL = 432, kCdVolR = 434, kSpucnt = 426;
    Ruze_AudioLock();
    // The main volume is set only if both sides are zero, so a volume the game chose earlier
    // survives. The CD volume is always overwritten.
    if (Ruze_SpuRead(kMainVolL) == 0 && Ruze_SpuRead(kMainVolR) == 0) {
        Ruze_SpuWrite(kMainVolL, 0x3FFF);
        Ruze_SpuWrite(kMainVolR, 0x3FFF);
    }
    Ruze_SpuWrite(kCdVolL, 0x3FFF);
    Ruze_SpuWrite(kCdVolR, 0x3FFF);
    Ruze_SpuWrite(kSpucnt, 0xC001);
    Ruze_AudioUnlock();
    // Full left to left and right to right with no crossing, which CdMix recognizes as
    // passthrough.
    CdlATV identity = {128, 0, 128, 0};
    CdMix(&identity);
}

int CdReset(int mode) {
    // Mode 2 succeeds without touching anything. The other modes turn CD_init's 0 or -1 into 1 or
    // 0.
    if (mode == 2) return 1;
    if (CD_init() != 0) return 0;
    if (mode == 1) CD_initvol();
    return 1;
}

int CdInit(void) {
    if (!CdReset(1)) return 0;
    // CdReset has already run CD_init once, so a closed shell raises six events in all: three for
    // each run.
    return CD_init() == 0 ? 1 : 0;
}

int CdControl(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result) { return cd_cw(com, param, result); }
int CdControlF(std::uint8_t com, const std::uint8_t* param) { return cd_cw(com, param, nullptr); }
int CdControlB(std::uint8_t com, const std::uint8_t* param, std::uint8_t* result) {
    // Commands finish inside cd_cw, so CdSync has nothing to wait for and just reports the last
    // interrupt.
    return cd_cw(com, param, result) && CdSync(0, result) == CdlComplete ? 1 : 0;
}

int CdSync(int, std::uint8_t* result) {
    if (result) std::memcpy(result, g_ruze_cd.last_result, static_cast<std::size_t>(g_ruze_cd.last_result_len));
    return g_ruze_cd.last_intr;
}

int CdStatus(void) { return g_ruze_cd.status; }
int CdMode(void) { return g_ruze_cd.mode; }
int CdLastCom(void) { return g_ruze_cd.com; }
// Points into the live state, so later CdlSetloc commands change what the caller sees. Copy it to
// keep it.
const CdlLOC* CdLastPos(void) { return &g_ruze_cd.pos; }

CdlCB CdSyncCallback(CdlCB callback) {
    CdlCB previous = g_ruze_cd.cbsync;
    g_ruze_cd.cbsync = callback;
    return previous;
}
CdlCB CdReadyCallback(CdlCB callback) {
    CdlCB previous = g_ruze_cd.cbready;
    // Called from stream_ended when a track runs out, on the kernel's interrupt thread and not on
    // the thread that registered it.
    g_ruze_cd.cbready = callback;
    return previous;
}
void (*CdDataCallback(void (*function)(void)))(void) { return DMACallback(3, function); }

int CdSetDebug(int level) {
    int previous = g_ruze_cd.debug;
    g_ruze_cd.debug = level;
    return previous;
}

const char* CdComstr(int com) {
    // Index 27, CdlReadS, is the last named entry, so the final four placeholders are never
    // returned.
    if (com < 0 || com >= 28) return "none";
    return kComstr[com];
}
const char* CdIntstr(int intr) {
    if (intr < 0 || intr >= 7) return "none";
    return kIntstr[intr];
}

int Ruze_CdShellOpen(int open) {
    // The returned value holds the status bits from before the change, without the standby and
    // shell bits.
    int previous = g_ruze_cd.status & ~(CdlStatStandby | CdlStatShellOpen);
    g_ruze_cd.shell_is_open = open != 0;
    g_ruze_cd.status &= static_cast<std::uint8_t>(~(CdlStatStandby | CdlStatShellOpen));
    g_ruze_cd.status |= open ? CdlStatShellOpen : CdlStatStandby;
    return previous;
}

// The drive's answers only change through commands here, so polling it longer than the console's
// own tries cannot help: both waits end after kDiskPollTries.
int CdDiskReady(int mode) {
    // CdlNop fails only when the shell is open. Mode 1 then checks once, while other modes poll.
    if (!CdControl(CdlNop, nullptr, nullptr) && g_ruze_cd.shell_is_open) return 16;
    if (mode == 1) return (g_ruze_cd.status == CdlStatStandby && tracks_readable()) ? 2 : 5;
    int tries = 0;
    while (!(g_ruze_cd.status & CdlStatStandby)) {
        if (++tries > kDiskPollTries) return 5;
        VSync(kDiskPollBlanks);
        if (!CdControl(CdlNop, nullptr, nullptr) && g_ruze_cd.shell_is_open) return 16;
    }
    // The comparison is for equality, so a running read or a pending error also counts as not
    // ready. A loaded disc is needed too, or CdlGetTN fails.
    for (tries = 0; !(g_ruze_cd.status == CdlStatStandby && tracks_readable()); ++tries) {
        if (tries >= kDiskPollTries) return 5;
        VSync(kDiskPollBlanks);
        // A failed CdlGetTN leaves the error bit set, which would fail the equality test on each
        // later pass. CdlNop clears it.
        CdControl(CdlNop, nullptr, nullptr);
    }
    return 2;
}

int CdGetDiskType(void) {
    if (!CdControl(CdlNop, nullptr, nullptr) && g_ruze_cd.shell_is_open) return 16;
    CdlLOC volume;
    // CdlReadS stores this as the drive position, so the caller must set its own position again
    // afterwards.
    CdIntToPos(kIsoVolumeSector, &volume);
    std::uint8_t r[8] = {};
    bool ready = false;
    for (int i = 0; i < kDiskPollTries && !ready; ++i)
        ready = CdControl(CdlReadS, reinterpret_cast<std::uint8_t*>(&volume), r) && CdReady(0, r) == CdlDataReady;
    if (!ready) {
        if (g_ruze_cd.shell_is_open) return 16;
        if (g_ruze_cd.last_result[1] & 0x40) {
            RUZE_LOG(RUZE_LOG_INFO, "Command Error: ");
            return 1;
        }
        return g_ruze_cd.status & CdlStatStandby;
    }
    // Pausing stops the read but leaves the fetched sector valid, so the two takes below still
    // work.
    CdControl(CdlPause, nullptr, nullptr);
    // The first take of a sector is its header; the volume descriptor follows in the second.
    std::uint8_t header[12];
    std::uint8_t volume_descriptor[2048];
    // Three words cover bytes 12 to 23 of the raw sector. The second take starts at byte 24 and
    // yields the 2048 data bytes.
    if (!CdGetSector(header, 3) || !CdGetSector(volume_descriptor, 512)) return 1;
    // ISO 9660 puts a type byte first, so the identifier begins at byte 1.
    return std::memcmp(volume_descriptor + 1, "CD001", 5) == 0 ? 2 : 1;
}

void CdFlush(void) {}
void ExecCd(void) {}
void StCdInterrupt(void) {}
void CD_flush(void) {}
void CD_initintr(void) {}
void CD_getsector2(void*, int) {}
// CdRead finishes before it returns, so no read is ever pending.
int CdReading(void) { return 0; }
int CdDataSync(int) { return 0; }
int CD_datasync(int) { return 0; }
int CdGetSector2(void*, int) { return 1; }
