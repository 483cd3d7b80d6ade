#pragma once
// Disc images written for the CD tests, and the SDK log captured.
#include <SDL3/SDL_log.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TempDisc {
public:
    TempDisc();
    ~TempDisc();
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    /// Writes `sectors` raw sectors made by `fill(sector, raw)`.
    void write_track(const std::string& name, int sectors, const std::function<void(int, std::uint8_t*)>& fill) const;
    void write_text(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path dir_;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text) const;
    std::vector<std::string> lines;
};
