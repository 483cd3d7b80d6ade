#pragma once
// Records that globals of the program images point to but whose layouts belong to other parts of
// the game: named here so the image tables can type those pointers.
#include <cstdint>

struct ControllerPortState;
struct FieldActionBank;
struct FieldItemRecord;
struct FieldItemTables;
struct MenuContentItem;
struct RenderContext;
struct SavedGameLayout;
struct SceneState;
struct ShopEntry;
struct ShopPacketBuffer;
struct WmapMotion;
struct ZemoHeader;

/// One of the field's menu operations: it reads and writes the script locals.
using FieldMenuOp = void (*)(void);
/// A golem logic block's combination rule: 1 when it accepts the two inventory indices.
using GolemLogicBlockRecipe = std::int32_t (*)(std::int32_t* record_indices);
