#pragma once
// Ordinary scripts that end well inside one run's budget: the three the limits were first found to
// refuse, and a heavier mix of the work a randomiser does. The budget benchmark measures the share
// of the budget they spend; the attack tests run them in the game program.
namespace mod_honest {

struct Script {
    const char* name;
    const char* body;
};

constexpr Script k_scripts[] = {
    {"pairs_of_numbers", "local s = 0 for i = 1, 300000 do local t = {i, i} s = s + #t end"},
    {"string_keys", "local big = {} for i = 1, 200000 do big['k' .. i] = i end"},
    {"sorted_random_numbers", "local t = {} for i = 1, 100000 do t[i] = math.random() end table.sort(t)"},
    // Records by name, sorted by a comparator, text made and matched, lists joined and searched.
    {"heavier_mix",
     "local records, by_name = {}, {}\n"
     "for i = 1, 30000 do\n"
     "  local r = {id = i, name = string.format('item_%05d', (i * 7919) % 30000), cost = (i * 31) % 997,\n"
     "             tags = {'a' .. (i % 7), 'b' .. (i % 11)}}\n"
     "  records[i] = r by_name[r.name] = r\n"
     "end\n"
     "table.sort(records, function(a, b) if a.cost ~= b.cost then return a.cost < b.cost end return a.id < b.id end)\n"
     "local lines = {}\n"
     "for i = 1, 15000 do local r = records[i] lines[i] = r.name .. '=' .. r.cost .. ';' .. table.concat(r.tags, ',') end\n"
     "local text = table.concat(lines, '\\n')\n"
     "local count = 0 for name, cost in text:gmatch('(item_%d+)=(%d+)') do if by_name[name] then count = count + 1 end end\n"
     "local upper = text:upper():gsub('ITEM', 'thing')\n"
     "local keys = {} for name in pairs(by_name) do keys[#keys + 1] = name end table.sort(keys)\n"
     "result = count + #keys + #upper"},
};

}  // namespace mod_honest
