/*
 * Gives a Lua table find, match, gmatch and gsub functions whose work is paid for through two
 * callbacks. Each attempt at a place in the subject asks g_allowance what may be spent, turns that
 * into steps, runs the recursive matcher and reports the use through g_charge. When the steps run
 * out the matcher returns null, as for a mismatch, and ran_out tells the two apart. Plain searches
 * skip the matcher but pay in the same way. Both callbacks must be installed before the functions
 * run.
 */
#include "mods/lua_patterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstring>

#include "mods/lua_tables.h"
#include "mods/mod_costs.h"

namespace sov::mods {
namespace {

constexpr char k_escape = '%';
constexpr const char* k_specials = "^$*+?.([%-";
constexpr int k_max_depth = 200;  // the standard library's recursion limit for one match
constexpr int k_max_captures = 32;  // LUA_MAXCAPTURES of the standard library
// Stored in a capture's len in place of a length, so both markers have to stay negative.
constexpr std::ptrdiff_t k_unfinished = -1;
constexpr std::ptrdiff_t k_position = -2;

// Set by install_counted_patterns and called without a null check; one pair serves all Lua states
// in the process.
PatternAllowance g_allowance = nullptr;
PatternCharge g_charge = nullptr;

// Frames of the matcher hold only plain pointers and numbers: a Lua error may unwind them.
struct MatchState {
    const char* src_init;
    const char* src_end;
    const char* p_end;
    lua_State* L;
    int matchdepth;
    int level;
    struct {
        const char* init;
        std::ptrdiff_t len;
    } capture[k_max_captures];
    // What's left for this attempt. It may end below zero, which counted_match then takes as 0.
    std::int64_t steps;
    bool ran_out;
};

unsigned char uchar(char c) { return static_cast<unsigned char>(c); }

// Once the steps run out it stays that way until counted_match resets it, so the calls still on
// the way back can't go on matching. With 3 steps left, a count of 5 leaves -2 and sets ran_out.
bool steps(MatchState* ms, std::int64_t count) {
    if (ms->ran_out) return false;
    if ((ms->steps -= count) < 0) {
        ms->ran_out = true;
        return false;
    }
    return true;
}

bool step(MatchState* ms) { return steps(ms, 1); }

// Steps that stand for comparing `bytes` bytes, beyond the step that starts the comparison.
std::int64_t compared_steps(std::size_t bytes) { return cost::times(bytes, cost::k_compared_byte) / cost::k_pattern_step; }

const char* match(MatchState* ms, const char* s, const char* p);

// Turns the digit after '%' into an index, '1' giving 0. '0' becomes -1 and raises an error, as
// does a capture that isn't closed yet. A position capture gets through.
int check_capture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == k_unfinished) {
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    }
    return l;
}

// Searches from the newest capture back, so parentheses nest: in (a(b)) the first ')' closes
// capture 1 and the second closes capture 0.
int capture_to_close(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == k_unfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the place just after one single-character item, where a repetition mark may stand.
const char* class_end(MatchState* ms, const char* p) {
    switch (*p++) {
    case k_escape:
        if (p == ms->p_end) luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^') p++;
        // The first character is taken before ']' is looked for, so []] is a set holding ']'.
        do {
            if (p == ms->p_end) luaL_error(ms->L, "malformed pattern (missing ']')");
            // Skips the character after '%' too, so in [%]x] the first ']' doesn't end the set.
            if (*(p++) == k_escape && p < ms->p_end) p++;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

bool match_class(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = c == 0; break;  // deprecated in the language, still matched by it
    // An escaped character that names no class stands for itself, so %. matches just a dot.
    default: return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p is at the '[' and ec at the closing ']'. sig is the answer for a character found in the set,
// and '^' turns it round.
bool match_bracket_class(int c, const char* p, const char* ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == k_escape) {
            p++;
            if (match_class(c, uchar(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // A '-' makes a range only with a character on both sides, so in [a-] it's an ordinary
            // member. p moves to the upper end, leaving the lower one at p - 2.
            p += 2;
            if (uchar(*(p - 2)) <= c && c <= uchar(*p)) return sig;
        } else if (uchar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

bool single_match(MatchState* ms, const char* s, const char* p, const char* ep) {
    if (s >= ms->src_end) return false;
    const int c = uchar(*s);
    switch (*p) {
    case '.': return true;
    case k_escape: return match_class(c, uchar(*(p + 1)));
    case '[': return match_bracket_class(c, p, ep - 1);
    default: return uchar(*p) == c;
    }
}

// p is at the two delimiters after %b. For %b() on (a(b)c), cont goes 1, 2, 1, 0 and the result is
// just past the last ')'.
const char* match_balance(MatchState* ms, const char* s, const char* p) {
    if (p >= ms->p_end - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p) return nullptr;
    const char b = *p;
    const char e = *(p + 1);
    int cont = 1;
    while (++s < ms->src_end) {
        if (!step(ms)) return nullptr;
        // The closing character is tested first, so when both delimiters are the same the second
        // one ends the match.
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Takes as many repeats as it can, then gives them back one at a time until the rest of the
// pattern fits. For a*ab on aaab, i reaches 3, the rest fails there and fits at 2.
const char* max_expand(MatchState* ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t i = 0;
    while (single_match(ms, s + i, p, ep)) {
        if (!step(ms)) return nullptr;
        i++;
    }
    while (i >= 0) {
        const char* res = match(ms, s + i, ep + 1);
        if (res) return res;
        if (ms->ran_out) return nullptr;
        i--;
    }
    return nullptr;
}

// Tries the rest of the pattern before taking another repeat, so the shortest fit wins. The match
// call pays for each round, which bounds the loop.
const char* min_expand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = match(ms, s, ep + 1);
        if (res) return res;
        if (ms->ran_out || !single_match(ms, s, p, ep)) return nullptr;
        s++;
    }
}

const char* start_capture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what) {
    const int level = ms->level;
    if (level >= k_max_captures) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = match(ms, s, p);
    // Undone on failure, so the next alternative finds the captures as they were; end_capture
    // reopens its capture for the same reason.
    if (!res) ms->level--;
    return res;
}

const char* end_capture(MatchState* ms, const char* s, const char* p) {
    const int l = capture_to_close(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = match(ms, s, p);
    if (!res) ms->capture[l].len = k_unfinished;
    return res;
}

// A back-reference compares up to the whole capture: paid for by its bytes before it reads them.
const char* match_capture(MatchState* ms, const char* s, int l) {
    l = check_capture(ms, l);
    // For a position capture this is -2 turned into a huge number, so the length test below fails
    // before steps are charged or bytes compared.
    const std::size_t len = static_cast<std::size_t>(ms->capture[l].len);
    if (static_cast<std::size_t>(ms->src_end - s) < len || !steps(ms, compared_steps(len))) return nullptr;
    if (std::memcmp(ms->capture[l].init, s, len) == 0) {
        return s + len;
    }
    return nullptr;
}

// Returns the end of the match for the pattern from p at s, or null. Captures and repeats recurse
// so they can backtrack; the rest jumps to init, so a run of plain characters uses no depth.
const char* match(MatchState* ms, const char* s, const char* p) {
    // 200 calls may be nested; the 201st finds 0 and raises an error.
    if (ms->matchdepth-- == 0) luaL_error(ms->L, "pattern too complex");
init:
    if (!step(ms)) {
        s = nullptr;
    } else if (p != ms->p_end) {
        switch (*p) {
        case '(':
            s = *(p + 1) == ')' ? start_capture(ms, s, p + 2, k_position) : start_capture(ms, s, p + 1, k_unfinished);
            break;
        case ')':
            s = end_capture(ms, s, p + 1);
            break;
        case '$':
            // Only a '$' that ends the pattern is an anchor; elsewhere it's an ordinary character.
            if (p + 1 != ms->p_end) goto dflt;
            s = s == ms->src_end ? s : nullptr;
            break;
        case k_escape:
            switch (*(p + 1)) {
            case 'b':
                s = match_balance(ms, s, p + 2);
                if (s) {
                    p += 4;
                    goto init;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = class_end(ms, p);
                // The place before the subject counts as a zero byte, so %f[%w] can match at the
                // very start. A frontier consumes nothing: s stays put and only p moves.
                const char previous = s == ms->src_init ? '\0' : *(s - 1);
                // At the end of the subject this reads the terminating NUL every Lua string has.
                if (!match_bracket_class(uchar(previous), p, ep - 1) && match_bracket_class(uchar(*s), p, ep - 1)) {
                    p = ep;
                    goto init;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = match_capture(ms, s, uchar(*(p + 1)));
                if (s) {
                    p += 2;
                    goto init;
                }
                break;
            default:
                goto dflt;
            }
            break;
        default:
        dflt: {
            const char* ep = class_end(ms, p);
            if (!single_match(ms, s, p, ep)) {
                // These three marks allow zero repeats, so a mismatch skips the item and its mark;
                // with '+' or no mark it fails.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    goto init;
                }
                s = nullptr;
            } else {
                switch (*ep) {
                case '?': {
                    const char* res = match(ms, s + 1, ep + 1);
                    if (res) {
                        s = res;
                    } else if (ms->ran_out) {
                        s = nullptr;
                    } else {
                        // Having failed with the character taken, go on without it from the same
                        // s.
                        p = ep + 1;
                        goto init;
                    }
                    break;
                }
                case '+': s = max_expand(ms, s + 1, p, ep); break;
                case '*': s = max_expand(ms, s, p, ep); break;
                case '-': s = min_expand(ms, s, p, ep); break;
                default:
                    s++;
                    p = ep;
                    goto init;
                }
            }
            break;
        }
        }
    }
    // Balances the decrement at entry. A Lua error skips this, but counted_match sets the depth
    // afresh.
    ms->matchdepth++;
    return s;
}

void prepare(MatchState* ms, lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    ms->L = L;
    ms->src_init = s;
    ms->src_end = s + ls;
    ms->p_end = p + lp;
}

// One attempt at `s`, paid for from the mod's budget.
const char* counted_match(MatchState* ms, const char* s, const char* p) {
    ms->level = 0;
    ms->matchdepth = k_max_depth;
    // Asked for again at every attempt, because a gsub callback may have spent some of it in
    // between.
    const std::int64_t allowance = g_allowance(ms->L) / cost::k_pattern_step;
    ms->steps = allowance;
    ms->ran_out = false;
    const char* res = match(ms, s, p);
    g_charge(ms->L, cost::product(allowance - (ms->steps < 0 ? 0 : ms->steps), cost::k_pattern_step), ms->ran_out);
    return res;
}

// Hands back a string capture through cap and the returned length, but pushes a position on the
// Lua stack itself and marks it in kind, so callers must check kind. With no captures, index 0 is
// the whole match.
std::size_t get_capture(MatchState* ms, int i, const char* s, const char* e, const char** cap,
                        std::ptrdiff_t* kind) {
    *kind = 0;
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return static_cast<std::size_t>(e - s);
    }
    const std::ptrdiff_t capl = ms->capture[i].len;
    *cap = ms->capture[i].init;
    if (capl == k_unfinished) luaL_error(ms->L, "unfinished capture");
    if (capl == k_position) {
        lua_pushinteger(ms->L, (ms->capture[i].init - ms->src_init) + 1);
        *kind = k_position;
        return 0;
    }
    return static_cast<std::size_t>(capl);
}

void push_capture(MatchState* ms, int i, const char* s, const char* e) {
    const char* cap = nullptr;
    std::ptrdiff_t kind = 0;
    const std::size_t l = get_capture(ms, i, s, e, &cap, &kind);
    if (kind != k_position) lua_pushlstring(ms->L, cap, l);
}

int push_captures(MatchState* ms, const char* s, const char* e) {
    // Without captures the whole match is the result, unless s is null: find_aux passes null after
    // it has pushed the positions itself.
    const int n = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, n, "too many captures");
    for (int i = 0; i < n; i++) push_capture(ms, i, s, e);
    return n;
}

bool no_specials(const char* p, std::size_t l) {
    // Zero bytes are skipped because strchr would find the terminator of k_specials and call them
    // special.
    for (std::size_t i = 0; i < l; ++i)
        if (p[i] != '\0' && std::strchr(k_specials, p[i])) return false;
    return true;
}

// Gives a 1-based start. For a length of 5, -2 gives 4, while 0 and -9 give 1. A start past the
// end comes back as it is, for the caller to check.
std::size_t start_index(lua_Integer pos, std::size_t len) {
    if (pos > 0) return static_cast<std::size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<std::size_t>(pos) + 1;
}

// A plain search; every candidate costs a step and the bytes it may compare.
const char* plain_find(lua_State* L, const char* s1, std::size_t l1, const char* s2, std::size_t l2) {
    if (l2 == 0) return s1;
    if (l2 > l1) return nullptr;
    const std::int64_t per_candidate = 1 + compared_steps(l2);
    std::int64_t steps = g_allowance(L) / cost::k_pattern_step;
    const std::int64_t allowance = steps;
    const char* found = nullptr;
    bool ran_out = false;
    for (std::size_t i = 0; i + l2 <= l1; ++i) {
        if ((steps -= per_candidate) < 0) {
            ran_out = true;
            break;
        }
        if (s1[i] == s2[0] && std::memcmp(s1 + i, s2, l2) == 0) {
            found = s1 + i;
            break;
        }
    }
    g_charge(L, cost::product(allowance - (steps < 0 ? 0 : steps), cost::k_pattern_step), ran_out);
    return found;
}

int find_aux(lua_State* L, bool find) {
    g_charge(L, cost::k_call, false);
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const std::size_t init = start_index(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just past the last byte is still allowed, since an empty pattern matches there:
    // finding "" in "abc" from 4 gives 4 and 3.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || no_specials(p, lp))) {
        const char* s2 = plain_find(L, s + init, ls - init, p, lp);
        if (s2) {
            lua_pushinteger(L, (s2 - s) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>((s2 - s) + static_cast<std::ptrdiff_t>(lp)));
            return 2;
        }
    } else {
        MatchState ms;
        const char* s1 = s + init;
        const bool anchor = *p == '^';
        if (anchor) {
            p++;
            lp--;
        }
        prepare(&ms, L, s, ls, p, lp);
        // Makes an attempt at src_end too, for patterns that can match nothing, and a single
        // attempt in all when anchored.
        do {
            const char* res = counted_match(&ms, s1, p);
            if (res) {
                if (find) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return push_captures(&ms, nullptr, nullptr) + 2;
                }
                return push_captures(&ms, s1, res);
            }
        } while (s1++ < ms.src_end && !anchor);
    }
    luaL_pushfail(L);
    return 1;
}

int str_find(lua_State* L) { return find_aux(L, true); }
int str_match(lua_State* L) { return find_aux(L, false); }

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastmatch;
    MatchState ms;
};

int gmatch_aux(lua_State* L) {
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The iterator may be called from another coroutine than the one that made it.
    gm->ms.L = L;
    g_charge(L, cost::k_call, false);
    for (const char* src = gm->src; src <= gm->ms.src_end; src++) {
        const char* e = counted_match(&gm->ms, src, gm->p);
        // A match ending where the last one did is passed over. With %a* on abc, the first call
        // gives abc and the empty match at the end is dropped.
        if (e && e != gm->lastmatch) {
            gm->src = gm->lastmatch = e;
            return push_captures(&gm->ms, src, e);
        }
    }
    // Past the end, so further calls skip the loop and return nothing again.
    gm->src = gm->ms.src_end + 1;
    return 0;
}

int str_gmatch(lua_State* L) {
    g_charge(L, cost::k_call, false);
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = start_index(luaL_optinteger(L, 3, 1), ls) - 1;
    lua_settop(L, 2);  // the strings stay alive as upvalues of the iterator
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    if (init > ls) init = ls + 1;
    // A leading '^' is left in the pattern and matches itself; there's no anchoring here.
    prepare(&gm->ms, L, s, ls, p, lp);
    gm->src = s + init;
    gm->p = p;
    gm->lastmatch = nullptr;
    lua_pushcclosure(L, gmatch_aux, 3);
    return 1;
}

void add_s(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    std::size_t l = 0;
    lua_State* L = ms->L;
    const char* news = lua_tolstring(L, 3, &l);
    const char* p = nullptr;
    while ((p = static_cast<const char*>(std::memchr(news, k_escape, l))) != nullptr) {
        luaL_addlstring(b, news, static_cast<std::size_t>(p - news));
        p++;
        if (*p == k_escape) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        } else if (std::isdigit(uchar(*p))) {
            const char* cap = nullptr;
            std::ptrdiff_t kind = 0;
            const std::size_t resl = get_capture(ms, *p - '1', s, e, &cap, &kind);
            if (kind == k_position) {
                luaL_addvalue(b);
            } else {
                luaL_addlstring(b, cap, resl);
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", k_escape);
        }
        // Counts off what was used: in a%1b the text up to the digit takes 3 of the 4 bytes,
        // leaving b.
        l -= static_cast<std::size_t>(p + 1 - news);
        news = p + 1;
    }
    luaL_addlstring(b, news, l);
}

// Appends the replacement for one match and tells whether there was one: nil or false from a
// function or table keeps the matched text.
bool add_value(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
    lua_State* L = ms->L;
    switch (tr) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int n = push_captures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        // One lookup a match, through however long a chain of __index tables the table has, and
        // measuring the chain, which takes as long.
        if (const int chain = chain_length(L, 3, "__index"))
            g_charge(L, cost::product(chain, cost::k_chain_measure), false);
        push_capture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        add_s(ms, b, s, e);
        return true;
    }
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int str_gsub(lua_State* L) {
    g_charge(L, cost::k_call, false);
    std::size_t srcl = 0;
    std::size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastmatch = nullptr;
    const int tr = lua_type(L, 3);
    // The most matches there can be, counting an empty one at each place: "abc" with an empty
    // pattern has 4.
    const lua_Integer max_s = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = *p == '^';
    lua_Integer n = 0;
    bool changed = false;
    MatchState ms;
    luaL_Buffer b;
    luaL_argexpected(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                     "string/function/table");
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    prepare(&ms, L, src, srcl, p, lp);
    while (n < max_s) {
        const char* e = counted_match(&ms, src, p);
        if (e && e != lastmatch) {
            n++;
            // add_value comes first in the expression, so that it runs even when changed is
            // already true.
            changed = add_value(&ms, &b, src, e, tr) || changed;
            // After an empty match src hasn't moved and the next round finds the same end again;
            // the branch below then copies one character and goes on.
            src = lastmatch = e;
        } else if (src < ms.src_end) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    // When no match was replaced, the original string is returned and the buffer is dropped. The
    // count still includes matches whose text was kept.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, static_cast<std::size_t>(ms.src_end - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

// Adds the functions to the table at the top of the stack, which the caller has to push first. A
// later call replaces the callbacks for functions already installed too.
void install_counted_patterns(lua_State* state, PatternAllowance allowance, PatternCharge charge) {
    g_allowance = allowance;
    g_charge = charge;
    const luaL_Reg functions[] = {
        {"find", str_find}, {"match", str_match}, {"gmatch", str_gmatch}, {"gsub", str_gsub}, {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
}

}  // namespace sov::mods
