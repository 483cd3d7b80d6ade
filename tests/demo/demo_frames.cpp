/*
 * Takes a fingerprint of a demo run through the video present hook: each presented frame's
 * displayed picture is read back from VRAM and hashed, and the audio output's pull is wrapped so
 * that the sound is hashed and measured as it goes by. All of it gathers in one static observer,
 * which write_results turns into files at the end. start_observing resets that observer, so the
 * callbacks for parts, labels, state, still screens and watchers must be set after it. The audio
 * wrapper goes in from the present hook, at the first hashed frame that finds the output with a
 * pull.
 */
#include "demo/demo_frames.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "libgpu.h"
#include "ruze/audio_output.h"
#include "ruze/video_clock.h"

namespace demo_play {

// Each byte is xored in before the multiplication, the order that makes this FNV-1a, and the
// product wraps at 64 bits. Since the running hash is passed in, hashing two blocks one after the
// other gives the same value as hashing them joined, and a size of 0 returns the hash unchanged.
std::uint64_t fnv(std::uint64_t hash, const void* data, std::size_t size) {
    constexpr std::uint64_t kFnvPrime = 1099511628211ull;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * kFnvPrime;
    return hash;
}

namespace {

// One kept frame: the words lie row by row, width times height of them, and the state bytes and
// labels are taken during the same present, so they belong to that picture. A display area without
// size leaves both sizes 0 and no words.
struct Picture {
    std::string name;
    std::vector<std::uint8_t> state;
    std::vector<std::string> labels;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint16_t> words;
};

// Frames before a still screen's picture that are compared with it: eight presented frames, four
// of the game's frames at 30 a second.
constexpr std::size_t kStillFrames = 8;

// The box starts with right below left, which marks it as empty until a first difference is found.
// Its edges are inclusive and span the differences of all the compared frames together.
struct StillResult {
    std::string name;
    std::size_t frames = 0;
    std::size_t differing = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  ///< where they differ
};

// Either pointer may be null; both are tested before they are called.
struct Watcher {
    void (*each)(void) = nullptr;
    void (*results)(const std::string& folder) = nullptr;
};

// Parts are only appended, so an index into the list stays good for the whole run, and a part
// entered twice adds to the same counts.
struct SoundPart {
    std::string name;
    std::uint64_t frames = 0;   ///< frames after the first second of each visit
    std::uint64_t audible = 0;  ///< of those, the frames heard above silence
    std::uint64_t clipped = 0;  ///< samples at full scale, where the mix was cut off (all frames)
};

struct FramePart {
    std::string name;
    std::uint64_t frames = 0;
    double seconds = 0;  ///< from the frame presented before each of them to it
};

struct Observer {
    std::vector<std::pair<std::string, std::uint64_t>> wanted;
    std::vector<std::uint64_t> frame_hashes;
    std::uint64_t all_frames = kFnvOffset;
    std::string next_name;
    std::vector<std::string> marks;
    std::vector<Picture> pictures;
    // The output's own pull, which the tap calls to get its sound. Null means the tap is not in
    // place yet.
    void (*pull)(std::int16_t* frames, int count) = nullptr;
    std::uint64_t audio = kFnvOffset;
    std::uint64_t audio_frames = 0;
    bool hashing = true;
    bool presenting = true;
    std::uint64_t presented = 0;
    std::chrono::steady_clock::time_point first;
    std::chrono::steady_clock::time_point last;
    // The video layer is handed this copy's address, so it lives in the static observer and not on
    // a stack.
    RuzeVideoHost quiet_host{};
    std::vector<std::uint8_t> (*state)(void) = nullptr;
    std::vector<std::string> (*labels)(const std::string& name) = nullptr;
    bool quit = false;
    int audio_peak = 0;                ///< the loudest sample heard
    std::uint64_t audible_frames = 0;  ///< frames with a sample above the quiet level
    const char* (*segment)(void) = nullptr;
    std::vector<SoundPart> parts;
    std::vector<Watcher> watchers;
    const StillScreen* (*still)(const std::string& name) = nullptr;
    std::vector<std::vector<std::uint16_t>> recent;  ///< the last frames' pictures, oldest first
    std::vector<StillResult> still_results;
    std::size_t visiting = SIZE_MAX;    ///< the part the last frame belonged to
    std::uint64_t frames_in_visit = 0;  ///< frames since the game entered it
    const char* (*cost_part)(void) = nullptr;
    std::vector<FramePart> costs;
};

// Samples at or below this level count as silence (a 16-bit output's last few bits of noise).
constexpr int kQuietLevel = 64;
// A screen loads and starts its song within a second of the game entering it: the first second of
// each visit to a part is not measured for silence.
constexpr std::uint64_t kSettleFrames = 44100;

Observer s_observer;

// The part the pulled sound belongs to. Only on the replay clock, where the pull runs on the game's
// own thread at its blanks, are the game's globals read.
std::size_t sound_part(void) {
    // SIZE_MAX stands for no part: the sound still counts in the run's totals but in no part's.
    if (s_observer.segment == nullptr || !Ruze_AudioIsVirtualClock()) return SIZE_MAX;
    const char* name = s_observer.segment();
    if (name == nullptr) return SIZE_MAX;
    std::size_t at = 0;
    while (at < s_observer.parts.size() && s_observer.parts[at].name != name) ++at;
    if (at == s_observer.parts.size()) s_observer.parts.push_back(SoundPart{name});
    return at;
}

// Stands in for the output's pull: the real one fills the buffer first, and the rest only reads
// it, so what is heard does not change.
void tap(std::int16_t* frames, int count) {
    s_observer.pull(frames, count);
    // A frame is a left and a right sample of 16 bits, hence 4 bytes: a pull of 100 frames hashes
    // 400.
    s_observer.audio = fnv(s_observer.audio, frames, static_cast<std::size_t>(count) * 4);
    s_observer.audio_frames += static_cast<std::uint64_t>(count);
    const std::size_t at = sound_part();
    // The part is asked once a pull, so a whole buffer belongs to one part. Coming back to a part
    // starts a new visit and its settling second again.
    if (at != s_observer.visiting) {
        s_observer.visiting = at;
        s_observer.frames_in_visit = 0;
    }
    for (int i = 0; i < count; ++i) {
        const int left = frames[2 * i], right = frames[2 * i + 1];
        // The samples were widened to int first, so the lowest one, -32768, gives 32768 instead of
        // overflowing. The peak can thus be one above the largest positive sample.
        const int loudest = std::max(std::abs(left), std::abs(right));
        s_observer.audio_peak = std::max(s_observer.audio_peak, loudest);
        if (loudest > kQuietLevel) ++s_observer.audible_frames;
        if (at == SIZE_MAX) continue;
        SoundPart& part = s_observer.parts[at];
        // Counted before the settling test below, so clipping in a visit's first second is
        // included. It counts samples, not frames: both channels at full scale add 2.
        for (const int sample : {left, right})
            if (sample >= INT16_MAX || sample <= INT16_MIN) ++part.clipped;
        // Frames 1 to 44100 of a visit are passed over and the 44101st is the first measured: a
        // visit of 50000 frames adds 5900 to the part.
        if (++s_observer.frames_in_visit <= kSettleFrames) continue;
        ++part.frames;
        if (loudest > kQuietLevel) ++part.audible;
    }
}

// Called at every hashed present; it does nothing while the output has no pull, and nothing more
// once the tap is in.
void start_tap(void) {
    RuzeAudioOutput& output = ruze_audio_output();
    if (s_observer.pull != nullptr || output.pull == nullptr) return;
    Ruze_AudioLock();
    // The old pull is saved before the tap replaces it, because the tap calls it at once.
    s_observer.pull = output.pull;
    output.pull = tap;
    Ruze_AudioUnlock();
}

// The displayed picture as VRAM words: a 24-bit picture is read as the words that hold it.
Picture displayed(void) {
    DISPENV env{};
    GetDispEnv(&env);
    RECT area = env.disp;
    // A pixel takes 3 bytes and a VRAM word 2, so 320 pixels across are read as 480 words.
    if (env.isrgb24) area.w = static_cast<short>(area.w * 3 / 2);
    Picture picture;
    if (area.w <= 0 || area.h <= 0) return picture;
    picture.width = static_cast<std::uint16_t>(area.w);
    picture.height = static_cast<std::uint16_t>(area.h);
    picture.words.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    StoreImage(&area, reinterpret_cast<u_long*>(picture.words.data()));
    // StoreImage only queues the transfer; without this wait the words could be read before they
    // are filled.
    DrawSync(0);
    return picture;
}

// The window layer's services with presentation left out.
void stop_presenting(void) {
    const RuzeVideoHost* host = Ruze_VideoHost();
    // This runs at every present while presenting is off. Once the copy is installed there is
    // nothing left to do; a different host set later is copied in its turn.
    if (host == nullptr || host == &s_observer.quiet_host) return;
    s_observer.quiet_host = *host;
    s_observer.quiet_host.present = nullptr;
    Ruze_VideoSetHost(&s_observer.quiet_host);
}

// Right and bottom edges are exclusive: an area with x 10 and w 4 covers columns 10 to 13. Columns
// are VRAM words, so in a 24-bit picture they are not pixels.
bool moving(const StillScreen& screen, int x, int y) {
    for (int i = 0; i < screen.count; ++i) {
        const PictureArea& a = screen.moving[i];
        if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) return true;
    }
    return false;
}

// A still screen's picture against the frames presented before it, outside its moving areas.
void compare_still(const std::string& name, const Picture& picture) {
    const StillScreen* screen = s_observer.still != nullptr ? s_observer.still(name) : nullptr;
    if (screen == nullptr) return;
    StillResult result{name};
    for (const std::vector<std::uint16_t>& before : s_observer.recent) {
        // A frame of another size, as after a change of display mode, can't be compared and is
        // left out of the frame count too.
        if (before.size() != picture.words.size()) continue;
        ++result.frames;
        bool differs = false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // With a width of 320, word 1000 is column 40 of row 3. An empty picture never gets
            // here, so the width is not 0.
            const int x = static_cast<int>(i % picture.width), y = static_cast<int>(i / picture.width);
            if (before[i] == picture.words[i] || moving(*screen, x, y)) continue;
            // The first difference sets the box to a single point; the lines below widen it.
            if (result.right < result.left) result.left = result.right = x, result.top = result.bottom = y;
            result.left = std::min(result.left, x), result.right = std::max(result.right, x);
            result.top = std::min(result.top, y), result.bottom = std::max(result.bottom, y);
            differs = true;
        }
        // A frame counts once, however many of its words differ.
        if (differs) ++result.differing;
    }
    s_observer.still_results.push_back(result);
}

void remember(const Picture& picture) {
    if (s_observer.still == nullptr) return;
    // Drops the oldest picture, so the list never holds more than kStillFrames.
    if (s_observer.recent.size() == kStillFrames) s_observer.recent.erase(s_observer.recent.begin());
    s_observer.recent.push_back(picture.words);
}

// The time since the frame presented before goes to the part the game shows now.
void note_cost(std::chrono::steady_clock::time_point now) {
    // Without a name the frame's time is dropped, not carried over to the next one.
    const char* name = s_observer.cost_part != nullptr ? s_observer.cost_part() : nullptr;
    if (name == nullptr) return;
    auto part = std::find_if(s_observer.costs.begin(), s_observer.costs.end(),
                             [&](const FramePart& p) { return p.name == name; });
    if (part == s_observer.costs.end()) part = s_observer.costs.insert(s_observer.costs.end(), FramePart{name});
    ++part->frames;
    // Relies on `last` still holding the previous frame's time, so the caller moves it on only
    // afterwards.
    part->seconds += std::chrono::duration<double>(now - s_observer.last).count();
}

// Runs at every presented frame. Counting, timing and the quit request come first and work without
// hashing; everything that needs the picture comes after.
void presented(void) {
    const std::uint64_t frame = s_observer.presented++;
    if (s_observer.quit) Ruze_VideoRequestQuit();
    const auto now = std::chrono::steady_clock::now();
    if (frame > 0) note_cost(now);
    s_observer.last = now;
    if (frame == 0) s_observer.first = s_observer.last;
    if (!s_observer.presenting) stop_presenting();
    // Without hashing, no audio tap is set, no watcher is called, and no mark or picture is kept.
    if (!s_observer.hashing) return;
    start_tap();
    Picture picture = displayed();
    // The size goes in before the words, so the same words shown as 320 by 240 and as 240 by 320
    // hash differently.
    std::uint64_t hash = fnv(kFnvOffset, &picture.width, sizeof picture.width);
    hash = fnv(hash, &picture.height, sizeof picture.height);
    hash = fnv(hash, picture.words.data(), picture.words.size() * 2);
    s_observer.frame_hashes.push_back(hash);
    // The run's hash is taken over the frame hashes, so it depends on their order as well.
    s_observer.all_frames = fnv(s_observer.all_frames, &hash, sizeof hash);
    std::string keep;
    if (!s_observer.next_name.empty()) {
        keep = s_observer.next_name;
        s_observer.marks.push_back(keep + "@" + std::to_string(frame));
        s_observer.next_name.clear();
    }
    // A name asked for by frame number replaces a noted one for the picture, while the mark above
    // keeps the noted name.
    for (const auto& [name, at] : s_observer.wanted)
        if (at == frame) keep = name;
    for (const Watcher& w : s_observer.watchers)
        if (w.each != nullptr) w.each();
    // Must come before remember, or the picture would be compared with itself.
    if (!keep.empty()) compare_still(keep, picture);
    remember(picture);
    if (!keep.empty()) {
        picture.name = keep;
        if (s_observer.state != nullptr) picture.state = s_observer.state();
        if (s_observer.labels != nullptr) picture.labels = s_observer.labels(keep);
        // Moves the words away, so it comes after remember has copied them.
        s_observer.pictures.push_back(std::move(picture));
    }
}

}  // namespace

bool write_text(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fputs(text.c_str(), file);
    // Buffered text may only be written out at the close, so a failure there counts as a failed
    // write.
    return std::fclose(file) == 0;
}

void start_observing(const std::string& snapshots, bool hashing, bool presenting) {
    s_observer = Observer{};
    s_observer.hashing = hashing;
    s_observer.presenting = presenting;
    std::istringstream list(snapshots);
    std::string item;
    while (std::getline(list, item, ',')) {
        // "title@120" keeps frame 120 as "title"; an item without "@" is skipped. What follows the
        // "@" must begin with a number, since std::stoull throws otherwise.
        const std::size_t at = item.find('@');
        if (at == std::string::npos) continue;
        s_observer.wanted.emplace_back(item.substr(0, at), std::stoull(item.substr(at + 1)));
    }
    Ruze_VideoSetPresentHook(presented);
}

// The name is copied and must not be null. A second call before the next hashed frame replaces the
// first, and an empty name asks for nothing.
void note_snapshot(const char* name) { s_observer.next_name = name; }

void watch_frames(void (*each)(void), void (*results)(const std::string& folder)) {
    if (s_observer.watchers.size() < 8) s_observer.watchers.push_back(Watcher{each, results});
}

void keep_still_screens(const StillScreen* (*still)(const std::string& name)) { s_observer.still = still; }

void quit_after_next_present(void) { s_observer.quit = true; }

void keep_state_with_pictures(std::vector<std::uint8_t> (*state)(void)) { s_observer.state = state; }

void measure_sound_by(const char* (*segment)(void)) { s_observer.segment = segment; }

void measure_frame_cost_by(const char* (*part)(void)) { s_observer.cost_part = part; }

std::string frame_costs(void) {
    std::string lines;
    char line[160];
    for (const FramePart& part : s_observer.costs) {
        std::snprintf(line, sizeof line, "demo: part %s %llu frames in %.6f s\n", part.name.c_str(),
                      static_cast<unsigned long long>(part.frames), part.seconds);
        lines += line;
    }
    return lines;
}

void keep_labels_with_pictures(std::vector<std::string> (*labels)(const std::string& name)) { s_observer.labels = labels; }

std::uint64_t presented_frames(void) { return s_observer.presented; }

// Gives 0 until a second frame has been presented.
double seconds_presenting(void) { return std::chrono::duration<double>(s_observer.last - s_observer.first).count(); }

// The folder must exist already, as opening a file doesn't create it.
void write_results(const std::string& folder) {
    char line[64];
    std::string frames;
    // With no frames hashed this writes a count of 0 and the bare FNV offset basis.
    std::snprintf(line, sizeof line, "%zu %016llx\n", s_observer.frame_hashes.size(),
                  static_cast<unsigned long long>(s_observer.all_frames));
    frames += line;
    for (const std::uint64_t hash : s_observer.frame_hashes) {
        std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(hash));
        frames += line;
    }
    write_text(folder + "/frames.txt", frames);
    std::snprintf(line, sizeof line, "%llu %016llx\n", static_cast<unsigned long long>(s_observer.audio_frames),
                  static_cast<unsigned long long>(s_observer.audio));
    std::string audio = line;
    std::snprintf(line, sizeof line, "peak %d audible %llu\n", s_observer.audio_peak,
                  static_cast<unsigned long long>(s_observer.audible_frames));
    audio += line;
    write_text(folder + "/audio.txt", audio);
    std::string sound;
    for (const SoundPart& part : s_observer.parts)
        sound += part.name + " " + std::to_string(part.frames) + " " + std::to_string(part.audible) + " " +
                 std::to_string(part.clipped) + "\n";
    write_text(folder + "/sound.txt", sound);
    std::string marks;
    for (const std::string& mark : s_observer.marks) marks += mark + "\n";
    write_text(folder + "/marks.txt", marks);
    std::string still;
    // A steady screen gives "title 8 0"; one with two differing frames gives, say, "title 8 2 at
    // 10,4 to 20,9".
    for (const StillResult& r : s_observer.still_results)
        still += r.name + " " + std::to_string(r.frames) + " " + std::to_string(r.differing) +
                 (r.differing == 0 ? std::string() : " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " to " +
                                                         std::to_string(r.right) + "," + std::to_string(r.bottom)) +
                 "\n";
    write_text(folder + "/still.txt", still);
    for (const Watcher& w : s_observer.watchers)
        if (w.results != nullptr) w.results(folder);
    for (const Picture& picture : s_observer.pictures) {
        // Width and height as two 16-bit values, then the words: 320 by 240 makes 4 + 153600
        // bytes. A later picture of the same name overwrites an earlier one.
        std::FILE* file = std::fopen((folder + "/" + picture.name + ".bin").c_str(), "wb");
        // Skips the picture's labels and state as well.
        if (file == nullptr) continue;
        const std::uint16_t size[2] = {picture.width, picture.height};
        std::fwrite(size, sizeof size, 1, file);
        std::fwrite(picture.words.data(), 2, picture.words.size(), file);
        std::fclose(file);
        if (!picture.labels.empty()) {
            std::string lines;
            for (const std::string& label : picture.labels) lines += label + "\n";
            write_text(folder + "/" + picture.name + ".labels", lines);
        }
        if (picture.state.empty()) continue;
        if (std::FILE* state = std::fopen((folder + "/" + picture.name + ".game").c_str(), "wb")) {
            std::fwrite(picture.state.data(), 1, picture.state.size(), state);
            std::fclose(state);
        }
    }
}

}  // namespace demo_play
