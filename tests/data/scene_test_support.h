#pragma once
// Scenes decoded for the readers' tests, freed on scope exit.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/event_scripts.h"
#include "data/scene_builder.h"
#include "data/scene_facts.h"

namespace scene_fixture {

/// A scene file with its header read and its event scripts decoded (stopping at the first error).
struct DecodedScene {
    Bytes file;
    SovSceneHeader header{};
    SovEventScripts scripts{};
    const char* error = nullptr;

    explicit DecodedScene(Bytes bytes) : file(std::move(bytes)) {
        error = sov_scene_header_read(file.data(), file.size(), &header);
        if (!error) error = sov_event_scripts_read(file.data(), &header, &scripts);
    }
    ~DecodedScene() { sov_event_scripts_free(&scripts); }
    DecodedScene(const DecodedScene&) = delete;
    DecodedScene& operator=(const DecodedScene&) = delete;

    /// File offset of the event-script section (relative position 0).
    std::uint32_t base() const { return header.sections[SOV_SCENE_EVENT_SCRIPTS].start; }
    /// The instruction starting at relative position `relative`, or null.
    const SovEventInstruction* at(std::uint32_t relative) const {
        const std::int64_t index = sov_event_instruction_at(&scripts, base() + relative);
        return index < 0 ? nullptr : &scripts.instructions[index];
    }
    const SovEventOperand& operand(const SovEventInstruction& instruction, std::uint32_t k) const {
        return scripts.operands[instruction.first_operand + k];
    }
    const SovEventSuccessor& successor(const SovEventInstruction& instruction, std::uint32_t k) const {
        return scripts.successors[instruction.first_successor + k];
    }
    /// Operands as "name:encoding", then "=value", "#reference" (hex) and flag names as they apply.
    std::vector<std::string> operands(const SovEventInstruction& instruction) const {
        std::vector<std::string> out;
        for (std::uint32_t k = 0; k < instruction.operand_count; ++k) {
            const SovEventOperand& o = operand(instruction, k);
            std::string text = std::string(o.name) + ":" + sov_operand_encoding_name(o.encoding);
            if (o.flags & SOV_OPERAND_VALUE) text += "=" + std::to_string(o.value);
            if (o.flags & SOV_OPERAND_REFERENCE) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%04X", o.reference);
                text += hex;
            }
            if (o.flags & SOV_OPERAND_OWNER) text += " owner";
            if (o.flags & SOV_OPERAND_OWNER_WHEN_255) text += " owner_when_255";
            if (o.flags & SOV_OPERAND_KEEP_TOP_BIT) text += " keep_top_bit";
            out.push_back(text);
        }
        return out;
    }
    /// Successors as "kind", "return/condition" for zero deltas, "->target" (relative), "@table" (relative).
    std::vector<std::string> successors(const SovEventInstruction& instruction) const {
        std::vector<std::string> out;
        for (std::uint32_t k = 0; k < instruction.successor_count; ++k) {
            const SovEventSuccessor& s = successor(instruction, k);
            std::string text = sov_successor_kind_name(s.kind);
            if (s.condition != SOV_SUCCESSOR_RETURN) text += std::string("/") + sov_successor_kind_name(s.condition);
            if (s.has_target) text += "->" + std::to_string(s.target - std::int64_t(base()));
            if (s.kind == SOV_SUCCESSOR_INDEXED_JUMP) text += "@" + std::to_string(s.table_offset - base());
            out.push_back(text);
        }
        return out;
    }
    /// Diagnostics as "reason@relative" in the order they were found.
    std::vector<std::string> diagnostics() const {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < scripts.diagnostic_count; ++i) {
            out.push_back(std::string(scripts.diagnostics[i].reason) + "@" +
                          std::to_string(scripts.diagnostics[i].offset - std::int64_t(base())));
        }
        return out;
    }
};

/// A scene whose event-script section holds the given directory and code.
inline std::unique_ptr<DecodedScene> decode_raw(const std::vector<std::uint16_t>& directory, const Bytes& code) {
    return std::make_unique<DecodedScene>(SceneBuilder{}.section(1, event_scripts_raw(directory, code)).build());
}

/// A scene with one script, `code`, right after a one-entry directory (so it starts at relative 2).
inline std::unique_ptr<DecodedScene> decode_code(const Bytes& code) {
    return decode_raw({2}, code);
}

/// Facts of a whole scene, freed on scope exit.
struct SceneFacts {
    DecodedScene scene;
    SovSceneFacts facts{};
    const char* error = nullptr;

    explicit SceneFacts(Bytes bytes) : scene(std::move(bytes)) {
        error = scene.error;
        if (!error) error = sov_scene_facts_read(scene.file.data(), &scene.header, &scene.scripts, &facts);
    }
    ~SceneFacts() { sov_scene_facts_free(&facts); }
    SceneFacts(const SceneFacts&) = delete;
    SceneFacts& operator=(const SceneFacts&) = delete;

    std::vector<std::uint32_t> list(std::uint32_t first, std::uint32_t count) const {
        return {facts.list + first, facts.list + first + count};
    }
};

}  // namespace scene_fixture
