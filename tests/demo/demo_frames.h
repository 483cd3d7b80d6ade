#pragma once
// What the demo play-through observes of a run: a hash of every presented frame's displayed
// picture, a hash of the audio the output pulled, and named pictures kept as 16-bit VRAM words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace demo_play {

/// FNV-1a's 64-bit offset basis: the hash of nothing.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
/// `hash` (FNV-1a, 64 bits) carried on over the `size` bytes at `data`.
std::uint64_t fnv(std::uint64_t hash, const void* data, std::size_t size);

/// Starts observing: installs the present hook and, once the audio output is open, the audio
/// tap. Pictures named in `snapshots` ("name@frame,name@frame") are kept when those frames are
/// presented (frames count from 0). Without `hashing` only the presented frames are counted;
/// without `presenting` the frames are not handed to the window after the first.
void start_observing(const std::string& snapshots, bool hashing, bool presenting);
/// Names the part of the play-through the game is in (its screen or room),
/// asked at every pull of the sound on the replay clock so that each part's sound is measured apart.
void measure_sound_by(const char* (*segment)(void));
/// Names the part of the play-through whose frames are timed apart, asked at every presented frame
/// (null: the frame is timed with no part): the time from the frame presented before goes to it.
void measure_frame_cost_by(const char* (*part)(void));
/// One line "demo: part NAME FRAMES frames in SECONDS s" a timed part.
std::string frame_costs(void);
/// Sets what is kept beside each picture ("<name>.game"): the bytes `state` returns at that frame.
void keep_state_with_pictures(std::vector<std::uint8_t> (*state)(void));
/// Sets what is written beside each picture ("<name>.labels", a line each, when there are any):
/// the texts `labels` gives for the picture's name at that frame.
void keep_labels_with_pictures(std::vector<std::string> (*labels)(const std::string& name));
/// Writes `text` to the file at `path` (replacing it); false when it can't be written.
bool write_text(const std::string& path, const std::string& text);
/// Calls `each` at every presented frame (once its picture is read) and `results` with the folder
/// when the results are written; up to eight watchers.
void watch_frames(void (*each)(void), void (*results)(const std::string& folder));
/// A rectangle of the displayed picture.
struct PictureArea {
    int x, y, w, h;
};
/// What a still screen may change from frame to frame: `count` areas (a blinking cursor, say).
struct StillScreen {
    const PictureArea* moving;
    int count;
};
/// Names the pictures of still screens: `still` gives the screen of a picture's name, or null for
/// a picture that is not one. Each such picture is compared with the frames presented before it,
/// outside its moving areas (see "still.txt").
void keep_still_screens(const StillScreen* (*still)(const std::string& name));
/// Keeps the picture of the next presented frame under `name` and notes "name@frame" in the
/// marks (the recording run uses this to find the frames to compare).
void note_snapshot(const char* name);
/// Asks the program to quit once the next frame is presented, where the window's own quit is
/// handled, so that a replay of the session quits at the same place.
void quit_after_next_present(void);
/// Frames presented so far.
std::uint64_t presented_frames(void);
/// Seconds from the first presented frame to the last.
double seconds_presenting(void);
/// Writes "frames.txt" (count and hash, then one hash a frame), "audio.txt" (frames and hash, then
/// "peak P audible N": the loudest sample and the frames heard above silence), "sound.txt" (a line
/// "name frames audible clipped" a part: its frames after the first second of each visit, those of
/// them heard above silence, and the samples at full scale in all its frames), "marks.txt" and each
/// kept picture ("<name>.bin") into `folder`, with "still.txt" (a line "name frames differing" a
/// still screen's picture: the frames before it compared with it, and those of them that differ
/// outside its moving areas, then "at x,y to x,y" where they do) and what the watchers write.
void write_results(const std::string& folder);

}  // namespace demo_play
