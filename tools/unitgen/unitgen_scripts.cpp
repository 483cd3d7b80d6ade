// The effect scripts of an image by their naming rule. A "scripts" block lists the members of the
// effect families with the entry counts of their step tables, and the few scripts whose step
// functions don't follow the rule; it stands for three global rows per script and one function
// row per step function, and checks the totals written on its "end" line.
//
//   scripts BUILD step=TYPE            BUILD: native, pending or none (the step functions' rows)
//   member STEM [top=N] [timeline=N] [sequences=N,N,...] [parts=NAME:N,...] [first=SUFFIX] scripts=K
//   script NAME N [top|timeline|sequence]
//   steps NAME SUFFIX...               the script's step functions in image order
//   lead NAME ENTRY SUFFIX             the step function of an entry, named SUFFIX, lies before the
//                                      script's others
//   end [scripts=N] [globals=N] [entries=N] [irregular=N] [functions=N]
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "unitgen.h"

namespace unitgen {
namespace {

std::string two_digits(std::uint32_t k) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u", k);
    return buffer;
}

std::vector<std::string> split_list(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

// Step functions of a script that follows the rule: entry 0 resets, odd entries step, even ones wait
// (the top scripts' first two waits wait for the sequence they started to go idle), and the last
// entry ends the script (a timeline finishes). A member's sequences have no waits: their bodies
// do work each frame, so every entry between the first and the last is a step.
std::vector<std::string> rule_functions(const ScriptBlock::Script& s) {
    std::vector<std::string> out{s.first};
    for (std::uint32_t k = 1; k + 1 < s.entries; ++k) {
        if (k % 2 == 1 || s.kind == "member_sequence") out.push_back("step_" + two_digits(k));
        else if (s.kind == "top" && k <= 4) out.push_back("wait_idle_" + two_digits(k));
        else out.push_back("wait_" + two_digits(k));
    }
    out.push_back(s.kind == "timeline" ? "finish" : "end");
    return out;
}

}  // namespace

ScriptBlock::ScriptBlock(const std::string& path, int line, const std::vector<std::string>& w) : path_(path) {
    if (w.size() != 3 || w[2].rfind("step=", 0) != 0) fail(path, line, "expected: scripts BUILD step=TYPE");
    build_ = w[1];
    if (build_ != "native" && build_ != "pending" && build_ != "none")
        fail(path, line, "a function is native, pending or none");
    step_type_ = w[2].substr(5);
    if (!is_name(step_type_)) fail(path, line, "not a name: " + step_type_);
}

void ScriptBlock::add(const std::string& name, std::uint32_t entries, const std::string& kind, const std::string& first,
                      int line) {
    if (!is_name(name)) fail(path_, line, "not a name: " + name);
    if (entries < 2) fail(path_, line, name + ": a step table has a first and a last entry");
    for (const Script& s : scripts_)
        if (s.name == name) fail(path_, line, "script " + name + " is listed twice");
    Script s;
    s.name = name;
    s.entries = entries;
    s.kind = kind;
    s.first = first;
    s.line = line;
    s.functions = rule_functions(s);
    scripts_.push_back(std::move(s));
}

ScriptBlock::Script& ScriptBlock::find(const std::string& name, int line) {
    for (Script& s : scripts_)
        if (s.name == name) return s;
    fail(path_, line, "no script " + name + " above this line");
}

bool ScriptBlock::take(const std::vector<std::string>& w, int line) {
    const std::string& key = w[0];
    if (key == "end") {
        check_totals(w, line);
        return false;
    }
    if (key == "member" && w.size() >= 3) {
        const std::string& stem = w[1];
        std::string first = "reset";
        long stated = -1;
        const std::size_t before = scripts_.size();
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::size_t eq = w[i].find('=');
            if (eq == std::string::npos) fail(path_, line, "expected key=value: " + w[i]);
            const std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1);
            if (k == "first") {
                if (!is_name(v)) fail(path_, line, "not a name: " + v);
                first = v;
            } else if (k == "scripts") {
                stated = parse_number(v, path_, line);
            }
        }
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::size_t eq = w[i].find('=');
            const std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1);
            if (k == "top") {
                add(stem, parse_number(v, path_, line), "top", first, line);
            } else if (k == "timeline") {
                add(stem + "_timeline", parse_number(v, path_, line), "timeline", first, line);
            } else if (k == "sequences") {
                std::uint32_t number = 1;
                for (const std::string& n : split_list(v, ','))
                    add(stem + "_sequence_" + std::to_string(number++), parse_number(n, path_, line), "member_sequence",
                        first, line);
            } else if (k == "parts") {
                for (const std::string& part : split_list(v, ',')) {
                    const std::size_t colon = part.find(':');
                    if (colon == std::string::npos) fail(path_, line, "expected NAME:ENTRIES: " + part);
                    add(stem + "_" + part.substr(0, colon), parse_number(part.substr(colon + 1), path_, line), "sequence",
                        first, line);
                }
            } else if (k != "first" && k != "scripts") {
                fail(path_, line, "unknown option " + w[i]);
            }
        }
        const long made = static_cast<long>(scripts_.size() - before);
        if (stated < 0) fail(path_, line, "member " + stem + " states no scripts= count");
        if (made != stated)
            fail(path_, line, "member " + stem + " has " + std::to_string(made) + " scripts, not " + std::to_string(stated));
        return true;
    }
    if (key == "script" && (w.size() == 3 || w.size() == 4)) {
        const std::string kind = w.size() == 4 ? w[3] : "sequence";
        if (kind != "top" && kind != "timeline" && kind != "sequence") fail(path_, line, "unknown script kind " + kind);
        add(w[1], parse_number(w[2], path_, line), kind, "reset", line);
        return true;
    }
    if (key == "steps" && w.size() >= 3) {
        Script& s = find(w[1], line);
        if (s.irregular) fail(path_, line, "the steps of " + s.name + " are listed twice");
        s.functions.assign(w.begin() + 2, w.end());
        std::set<std::string> seen;
        for (const std::string& f : s.functions)
            if (!is_name(f) || !seen.insert(f).second) fail(path_, line, s.name + ": bad or repeated step " + f);
        if (s.functions.size() > s.entries)
            fail(path_, line, s.name + " has more step functions than entries");
        s.irregular = true;
        return true;
    }
    if (key == "lead" && w.size() == 4) {
        Script& s = find(w[1], line);
        const std::uint32_t entry = parse_number(w[2], path_, line);
        if (s.irregular || entry >= s.functions.size()) fail(path_, line, s.name + " has no entry " + w[2] + " to move");
        if (!is_name(w[3])) fail(path_, line, "not a name: " + w[3]);
        s.functions.erase(s.functions.begin() + entry);
        s.functions.insert(s.functions.begin(), w[3]);
        return true;
    }
    fail(path_, line, "unknown line in a scripts block");
}

void ScriptBlock::check_totals(const std::vector<std::string>& w, int line) const {
    std::map<std::string, long> got;
    got["scripts"] = static_cast<long>(scripts_.size());
    got["globals"] = 3 * got["scripts"];
    for (const Script& s : scripts_) {
        got["entries"] += s.entries;
        got["irregular"] += s.irregular ? 1 : 0;
        got["functions"] += static_cast<long>(s.functions.size());
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
        const std::size_t eq = w[i].find('=');
        if (eq == std::string::npos) fail(path_, line, "expected key=count: " + w[i]);
        const std::string key = w[i].substr(0, eq);
        const auto have = got.find(key);
        if (have == got.end()) fail(path_, line, "unknown total " + key);
        const long want = parse_number(w[i].substr(eq + 1), path_, line);
        if (have->second != want)
            fail(path_, line, "the scripts make " + std::to_string(have->second) + " " + key + ", the block states " +
                                  std::to_string(want));
    }
}

std::vector<std::vector<std::string>> ScriptBlock::global_rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const Script& s : scripts_) {
        rows.push_back({"global", "g_" + s.name + "_steps", "auto", "code[" + std::to_string(s.entries) + "]",
                        "native=" + step_type_});
        rows.push_back({"global", "g_" + s.name + "_step", "auto", "u32"});
        rows.push_back({"global", "g_" + s.name + "_timer", "auto", "s32"});
    }
    return rows;
}

std::vector<std::vector<std::string>> ScriptBlock::function_rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const Script& s : scripts_)
        for (const std::string& f : s.functions) rows.push_back({"function", s.name + "_" + f, "auto", build_});
    return rows;
}

}  // namespace unitgen
