#pragma once
// A temporary card root with slot folders, and the mods' answers the card layer asks for.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FakeMods {
    const char* cards_name = nullptr;
    bool has_seed = false;
    std::uint32_t seed = 0;
    std::string choices;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> loaded_seeds;
    std::vector<std::string> loaded_choices;
};
extern FakeMods g_fake_mods;

class CardRoot {
public:
    CardRoot();
    ~CardRoot();
    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path slot(int n) const { return root_ / ("slot" + std::to_string(n)); }
    /// Writes a host file into a slot folder (creating the folder).
    void put(int slot, const std::string& name, std::size_t size, std::uint8_t fill = 0) const;
    std::vector<std::uint8_t> get(int slot, const std::string& name) const;

private:
    std::filesystem::path root_;
};
