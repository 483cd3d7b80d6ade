/*
 * Gives a test a scratch directory to fill with sector images and text files, and a hook that
 * collects log messages to search. Each lasts as long as its object: the directory is deleted and
 * SDL's default log output comes back in the destructors.
 */
#include "cd_test_support.h"

#include <cstdlib>
#include <fstream>

TempDisc::TempDisc() {
    // mkdtemp writes the chosen name over the six X characters, so it needs this mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "sov-cd-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
}

TempDisc::~TempDisc() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TempDisc::write_track(const std::string& name, int sectors,
                           const std::function<void(int, std::uint8_t*)>& fill) const {
    std::ofstream out(path(name), std::ios::binary);
    std::vector<std::uint8_t> raw(2352);
    for (int s = 0; s < sectors; ++s) {
        // One buffer serves all sectors, so it is zeroed first; bytes that fill leaves alone are
        // zero, not left over from the previous sector.
        std::fill(raw.begin(), raw.end(), 0);
        fill(s, raw.data());
        out.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    }
}

void TempDisc::write_text(const std::string& name, const std::string& text) const {
    std::ofstream out(path(name), std::ios::binary);
    out << text;
}

namespace {
void capture(void* self, int, SDL_LogPriority, const char* message) {
    static_cast<LogCapture*>(self)->lines.emplace_back(message);
}
}  // namespace

// SDL keeps the raw pointer to this object until the destructor replaces the hook.
LogCapture::LogCapture() { SDL_SetLogOutputFunction(capture, this); }
LogCapture::~LogCapture() { SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
