#pragma once
// Ordinary scripts that end inside one run's budget: those the limits were found to refuse, and a
// heavier mix of the work a randomiser does. The budget benchmark measures the share
// of the budget they spend; the attack tests run them in the game program.
namespace mod_honest {

struct Script {
    const char* name;
    const char* body;
};

constexpr Script k_scripts[] = {
    // Records sorted by three keys, then names and numbers: 7.0 million instructions in Lua.
    {"three_sorts",
     "local records, names, numbers, seed = {}, {}, {}, 7\n"
     "local function next_seed() seed = (seed * 1103515245 + 12345) % 2147483648 return seed end\n"
     "for i = 1, 30000 do\n"
     "  records[i] = {land = next_seed() % 12, level = next_seed() % 50, name = 'monster' .. next_seed() % 100000}\n"
     "  names[i] = records[i].name\n"
     "end\n"
     "for i = 1, 100000 do numbers[i] = next_seed() end\n"
     "table.sort(records, function(a, b)\n"
     "  if a.land ~= b.land then return a.land < b.land end\n"
     "  if a.level ~= b.level then return a.level > b.level end\n"
     "  return a.name < b.name\n"
     "end)\n"
     "table.sort(names) table.sort(numbers)\n"
     "result = #records + #names + #numbers"},
    // A new string each round: 5.3 million instructions in Lua.
    {"row_names",
     "local n = 0 for i = 1, 650000 do local s = 'row' .. i if s:sub(-1) == '3' then n = n + 1 end end result = n"},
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
    // A randomiser's day: rooms made with their names, shuffled, sorted by a comparator, written out
    // as text, matched and counted, packed and unpacked: 7.5 million instructions and 0.31 s in Lua.
    {"randomiser_mix",
     "local rooms, index, seed = {}, {}, 3\n"
     "local function rand(n) seed = (seed * 1103515245 + 12345) % 2147483648 return seed % n + 1 end\n"
     "for i = 1, 28000 do\n"
     "  local room = {id = i, name = string.format('room_%05d_%s', i, ('abcdefgh'):sub(rand(8), 8)), exits = {}, loot = rand(500)}\n"
     "  for e = 1, 3 do room.exits[e] = rand(28000) end\n"
     "  rooms[i] = room index[room.name] = room\n"
     "end\n"
     "for i = 28000, 2, -1 do local j = rand(i) rooms[i], rooms[j] = rooms[j], rooms[i] end\n"
     "table.sort(rooms, function(a, b) if a.loot ~= b.loot then return a.loot > b.loot end return a.id < b.id end)\n"
     "local lines = {}\n"
     "for i, room in ipairs(rooms) do lines[i] = room.name .. ':' .. table.concat(room.exits, '/') end\n"
     "local text = table.concat(lines, '\\n')\n"
     "local reached = 0\n"
     "for name, exits in text:gmatch('(room_%d+_%a+):([%d/]+)') do if index[name] then reached = reached + #exits end end\n"
     "local counts = {} for word in text:gmatch('%a+') do counts[word] = (counts[word] or 0) + 1 end\n"
     "local keys = {} for k in pairs(counts) do keys[#keys + 1] = k end table.sort(keys)\n"
     "local packed = {} for i = 1, 5000 do packed[i] = string.pack('<i4i2', rooms[i].id, rooms[i].loot) end\n"
     "local blob, sum = table.concat(packed), 0\n"
     "for i = 1, #blob, 6 do local id, loot = string.unpack('<i4i2', blob, i) sum = sum + loot end\n"
     "local upper = text:upper():gsub('ROOM_(%d+)', '%1')\n"
     "result = reached + #keys + sum + #upper"},
};

}  // namespace mod_honest
