// The field image's tables: a synthetic image with a value in every kind of global decodes to the
// native records and encodes back to its own bytes; bad addresses name the member; element codecs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "core/unit_runtime.h"
#include "libgpu.h"
#include "libgte.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_targets.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_ops.h"
#include "support/unit_image.h"

// This table describes the image under test: its rows give each global's console address, sizes,
// native storage and codecs, and its vram and image_size give the span of console addresses.
extern const SovUnit sov_unit_field;

void sov_unit_decode_element_g_field_actors(const std::uint8_t* source, void* destination);
// In the encoders the parameter named source is the output: the native record is read from
// element_source and its console bytes are written to source.
void sov_unit_encode_element_g_field_actors(const void* element_source, std::uint8_t* source);
void sov_unit_decode_element_g_field_effect_records(const std::uint8_t* source, void* destination);
void sov_unit_encode_element_g_field_effect_records(const void* element_source, std::uint8_t* source);
void sov_unit_decode_element_g_field_object_parts(const std::uint8_t* source, void* destination);
void sov_unit_encode_element_g_field_object_parts(const void* element_source, std::uint8_t* source);
void sov_unit_decode_element_g_field_object_states(const std::uint8_t* source, void* destination);
void sov_unit_encode_element_g_field_object_states(const void* element_source, std::uint8_t* source);

namespace {

// Finds the row by name and returns its native storage as T. The cast is unchecked, so T has to
// match the native element type; with a wrong T, indexing would use the wrong stride.
template <class T>
T* host(const char* name) {
    return static_cast<T*>(test_unit_row(sov_unit_field, name).host);
}

// The native function a code slot must hold after decoding when the image stores the console
// address of main_game_start.
const SovUnitCode k_start = reinterpret_cast<SovUnitCode>(&main_game_start);

// Built functions of the field image of the kinds its typed code slots hold.
const SovUnitFunction& target_filter(void) { return test_unit_function_of_kind<FieldTargetFilter>(sov_unit_field); }
// The lookup goes by function type, so whichever function it returns has the kind a flag handler
// slot accepts. Both its address and its code are used: the first goes into the image, the second
// is expected after the load.
const SovUnitFunction& flag_handler(void) {
    return test_unit_function_of_kind<decltype(FieldObjectFlagHandler::function)>(sov_unit_field);
}
const SovUnitFunction& menu_draw(void) { return test_unit_function_of_kind<FieldMenuDrawFn>(sov_unit_field); }

// Holds a resident image that is loaded before each test and a field image that is filled but not
// loaded. A test may still change image_ with put32 and then calls load() itself, or hands the
// bytes to another entry point.
class FieldImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_unit_reset();
        // The resident goes in first because the field image holds the console address of
        // main_game_start, which resolves only while the unit that owns the function is loaded.
        sov_unit_load(&sov_unit_slus, resident_.bytes.data(), resident_.bytes.data());
        build();
    }
    void TearDown() override { sov_unit_reset(); }

    // Gives a console address, not a native one, so offsets are counted in console strides: actor
    // 5 is at 5 * 84 even though a native actor takes 88 bytes.
    std::uint32_t address(const char* name, std::uint32_t offset = 0) const { return image_.address(name, offset); }
    std::uint32_t start_address() const { return test_unit_function(sov_unit_slus, "main_game_start"); }

    // Values in every shape of global; pointers reach field globals, the resident image and RAM.
    void build() {
        TestUnitImage& im = image_;
        // Each byte's value is the low byte of its index.
        for (std::uint32_t i = 0; i < 256; ++i) im.put8("g_field_resource_buffer", i, static_cast<std::uint8_t>(i));
        im.put32("g_active_script", 0, 0x12345678u);
        im.put32("g_field_resource_cursor", 0, address("g_field_resource_buffer", 100));
        // Element 5 at the console stride of 84 is byte 420. The decoder has to turn that into
        // element 5 of the native array, which is byte 440 at a stride of 88.
        im.put32("g_field_updating_actor", 0, address("g_field_actors", 5 * 84));
        im.put32("g_field_runtime", 0, address("g_field_runtime_context"));
        // This is the first address past the field image, 0x8004FC70 + 0xD4368, so it belongs to
        // no global of the unit and must decode into native RAM.
        im.put32("g_field_render_half", 0, 0x80123FD8u);
        im.put32("g_saved_game_ctx", 0, address("g_field_retry_snapshot"));
        im.put32("g_field_dialog_item_texts", 4, address("g_field_item_names", 2));
        im.put32("g_field_script_op_table", 12, start_address());
        im.put32("g_field_target_filters", 0, target_filter().address);
        // A slot of this table holds either a small number or a function address. The values 7 and
        // 255 must stay numbers, while the third slot must become a native function pointer.
        im.put32("g_field_object_flag_handlers", 0, 7);
        im.put32("g_field_object_flag_handlers", 4, 255);
        im.put32("g_field_object_flag_handlers", 8, flag_handler().address);
        // The word packs a length in its top byte and a 24-bit link below it. Three links are
        // covered: 0xFFFFFF, which stays as it is, zero, and the low 24 bits of a real address,
        // which must become a native pointer.
        im.put32("g_field_fade_prims", 0, 0x09FFFFFFu);
        im.put32("g_field_fade_prims", 40, 0x03000000u);
        // Primitives are 40 bytes each, so byte 80 is the tag of primitive 2, and its link names
        // primitive 5 at byte 200.
        im.put32("g_field_fade_prims", 80, 0x09000000u | (address("g_field_fade_prims", 5 * 40) & 0xFFFFFFu));
        im.put8("g_field_fade_prims", 84, 0x80);
        im.put16("g_field_fade_prims", 80 + 38, 0xBEEF);
        // Slot 79 is the last of 80 and 576 is the last word of its 580 bytes, so a wrong stride
        // or a short conversion shows here. The target is two bytes into an array of 16-bit
        // values, which is its element 1.
        im.put32("g_field_actor_slots", 79 * 580 + 576, address("g_field_progression_unlocks", 2));
        im.put8("g_field_actor_slots", 79 * 580 + 570, 0x3C);
        im.put32("g_field_player_records", 2 * 616 + 4, address("g_field_object_parts", 3 * 72));
        im.put16("g_field_player_records", 2 * 616 + 614, 0x1234);
        im.put32("g_field_actors", 4 * 84, static_cast<std::uint32_t>(-5));
        im.put32("g_field_actors", 4 * 84 + 64, address("g_field_resource_buffer", 8));
        // Stored low byte first, the word gives D4 C3 B2 A1, so byte 3 of the native array must
        // read 0xA1.
        im.put32("g_field_actors", 4 * 84 + 80, 0xA1B2C3D4u);
        // Element 258 is the last of 259. Its pointer lies beyond the field image and so must land
        // in native RAM.
        im.put32("g_field_effect_records", 258 * 84 + 64, 0x801F0000u);
        im.put32("g_field_object_states", 3 * 572 + 100, address("g_field_item_names"));
        im.put32("g_field_object_states", 3 * 572 + 360, address("g_field_resource_buffer"));
        // The last word of a 572-byte state, which decodes to path[17][1].
        im.put32("g_field_object_states", 3 * 572 + 568, 0x55667788u);
        // This word must not reach the native record. The decode test puts another value there
        // first and expects it to survive, and the encode test expects the word to be left
        // unwritten.
        im.put32("g_field_runtime_context", 260, 0xDEADBEEFu);
        // The bytes in memory are 01 02 03 04, so the first field reads 1 and the last reads 4.
        im.put32("g_field_runtime_context", 264, 0x04030201u);
        // Events start at 3440 and take 148 bytes each. Event 1 is at 3588, its frames begin 40 +
        // 8 bytes further on at 3636, and frame 2 at 12 bytes per frame is at 3660.
        im.put32("g_field_runtime_context", 3440 + 148 + 40 + 8 + 2 * 12, address("g_field_resource_buffer", 3));
        im.put32("g_field_runtime_context", 3440 + 148 + 40 + 8 + 2 * 12 + 8, 77);
        im.put32("g_field_runtime_context", 3840, address("g_field_resource_buffer", 16));
        im.put32("g_field_battle_context", 0, 0x80000001u);
        // Records start at 40 and take 104 bytes each, so record 10 is at 1080 and its pointer is
        // at 1100.
        im.put32("g_field_battle_context", 40 + 10 * 104 + 20, address("g_field_resource_buffer"));
        im.put16("g_field_battle_context", 1184, 900);
        // The parts form groups of nine, 8 bytes each, so a group is 72 bytes. Byte 212 is the
        // second word of part 8 in group 2, the last part of the 216 bytes.
        im.put32("g_field_mesh_texture_parts", 72 * 2 + 8 * 8 + 4, address("g_field_resource_buffer", 32));
        im.put32("g_field_menu_elements", 7 * 20 + 16, menu_draw().address);
        im.put32("g_field_text_macros", 15 * 8 + 4, address("g_field_item_names"));
        im.put32("g_field_actor_texts", 2 * 8, address("g_field_resource_buffer", 64));
        im.put32("g_field_effect_spawn_point", 4, static_cast<std::uint32_t>(-2));
        im.put32("g_field_resource_entries", 12 * 20 + 4, address("g_field_resource_buffer", 200));
    }

    // Loads the field image and returns the loader's result, 0 on success and -1 on failure.
    // Stderr is captured only around the call, so err_ holds the messages of the latest load and
    // nothing earlier.
    int load() {
        ::testing::internal::CaptureStderr();
        const int result = sov_unit_load_checked(&sov_unit_field, image_.bytes.data(), image_.bytes.data());
        err_ = ::testing::internal::GetCapturedStderr();
        return result;
    }

    TestUnitImage resident_ = TestUnitImage(sov_unit_slus);
    TestUnitImage image_ = TestUnitImage(sov_unit_field);
    std::string err_;
};

TEST_F(FieldImageTest, DecodesEveryShapeIntoTheNativeRecords) {
    // Set before the load and different from the image's 0xDEADBEEF, so the later check can tell
    // an untouched word from a converted one.
    host<FieldRuntimeContext>("g_field_runtime_context")->item_staging.record_word = 0x11111111u;
    // The fill marks bytes the decoder does not write. Fields must replace it, while the padding
    // that exists only in the native layout must still show 0xAB afterwards.
    std::memset(host<FieldObjectState>("g_field_object_states"), 0xAB, sizeof(FieldObjectState) * 13);
    // With all bits set beforehand, a decoder that wrote only the low part of an 8-byte slot would
    // leave ones in the high part.
    std::memset(host<FieldObjectFlagHandler>("g_field_object_flag_handlers"), 0xFF, 16 * sizeof(FieldObjectFlagHandler));
    ASSERT_EQ(load(), 0) << err_;
    const std::uint8_t* buffer = host<std::uint8_t>("g_field_resource_buffer");

    EXPECT_EQ(g_active_script, 0x12345678);  // the field's copy of a global the world map holds too
    EXPECT_EQ(*host<std::uint8_t*>("g_field_resource_cursor"), buffer + 100);
    EXPECT_EQ(*host<FieldActor*>("g_field_updating_actor"), &host<FieldActor>("g_field_actors")[5]);
    EXPECT_EQ(*host<FieldRuntimeContext*>("g_field_runtime"), host<FieldRuntimeContext>("g_field_runtime_context"));
    // Native RAM has four bytes for each console byte, so console offset 0x123FD8 is found at four
    // times that offset.
    EXPECT_EQ(*host<std::uint8_t*>("g_field_render_half"), sov_native_ram + 4 * 0x123FD8);
    EXPECT_EQ(static_cast<void*>(g_saved_game_ctx), host<void>("g_field_retry_snapshot"));
    EXPECT_EQ(host<std::uint8_t*>("g_field_dialog_item_texts")[1], host<std::uint8_t>("g_field_item_names") + 2);
    EXPECT_EQ(host<SovUnitCode>("g_field_script_op_table")[3], k_start);
    // Slot 4 was left zero in the image, and a zero word in a code table decodes to a null
    // pointer.
    EXPECT_EQ(host<SovUnitCode>("g_field_script_op_table")[4], nullptr);
    EXPECT_EQ(reinterpret_cast<SovUnitCode>(host<FieldTargetFilter>("g_field_target_filters")[0]),
              target_filter().code);

    const FieldObjectFlagHandler* flags = host<FieldObjectFlagHandler>("g_field_object_flag_handlers");
    std::uint64_t slot = 0;
    // Copying all eight bytes checks the whole slot: it must equal 7, with none of the 0xFF fill
    // left in the upper half.
    std::memcpy(&slot, &flags[0], 8);
    EXPECT_EQ(slot, 7u);
    EXPECT_EQ(flags[1].animation, 255u);
    EXPECT_EQ(reinterpret_cast<SovUnitCode>(flags[2].function), flag_handler().code);

    const POLY_FT4* prims = host<POLY_FT4>("g_field_fade_prims");
    EXPECT_EQ(prims[0].len, 9u);
    EXPECT_EQ(prims[0].tag, 0xFFFFFFu);
    EXPECT_EQ(prims[1].len, 3u);
    EXPECT_EQ(prims[1].tag, 0u);
    EXPECT_EQ(prims[2].len, 9u);
    // On the native side the tag holds a full pointer rather than 24 bits, and it must point at
    // the native primitive 5, 5 * 56 bytes into the array.
    EXPECT_EQ(prims[2].tag, reinterpret_cast<u_long>(&prims[5]));
    EXPECT_EQ(prims[2].r0, 0x80);
    EXPECT_EQ(prims[2].pad2, 0xBEEF);

    const FieldActorSlot* slots = host<FieldActorSlot>("g_field_actor_slots");
    EXPECT_EQ(slots[79].part_masks, reinterpret_cast<std::uint16_t*>(host<std::int16_t>("g_field_progression_unlocks") + 1));
    EXPECT_EQ(slots[79].track_mask, 0x3C);
    const FieldPlayerRecord* players = host<FieldPlayerRecord>("g_field_player_records");
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(players[2].actor.parts), host<std::uint8_t>("g_field_object_parts") + 216);
    EXPECT_EQ(players[2].revive_sound, 0x1234);

    const FieldActor* actors = host<FieldActor>("g_field_actors");
    EXPECT_EQ(actors[4].x, -5);
    EXPECT_EQ(actors[4].frame_data, reinterpret_cast<std::uintptr_t>(buffer + 8));
    EXPECT_EQ(actors[4].unused_50[3], 0xA1);
    EXPECT_EQ(host<FieldMotionRecord>("g_field_effect_records")[258].frame_data,
              reinterpret_cast<std::uintptr_t>(sov_native_ram + 4 * 0x1F0000));

    const FieldObjectState& state = host<FieldObjectState>("g_field_object_states")[3];
    EXPECT_EQ(state.label.name, host<std::uint8_t>("g_field_item_names"));
    EXPECT_EQ(state.label.templ, host<void>("g_field_item_names"));  // the union's other member
    EXPECT_EQ(state.script, buffer);
    EXPECT_EQ(state.collision_node, nullptr);
    EXPECT_EQ(state.path[17][1], 0x55667788);
    const auto* state_bytes = reinterpret_cast<const std::uint8_t*>(&state);
    // The label starts at byte 100 on the console, but its 8-byte pointers push it to 104
    // natively, which leaves these four bytes as padding.
    for (int b = 100; b < 104; ++b) EXPECT_EQ(state_bytes[b], 0xAB) << "padding before label, byte " << b;
    for (int b = 588; b < 592; ++b) EXPECT_EQ(state_bytes[b], 0xAB) << "padding at the end, byte " << b;

    const FieldRuntimeContext& context = *host<FieldRuntimeContext>("g_field_runtime_context");
    EXPECT_EQ(context.item_staging.record_word, 0x11111111u);  // converted in neither direction
    EXPECT_EQ(context.item_staging.category, 1);
    EXPECT_EQ(context.item_staging.secondary_item, 4);
    EXPECT_EQ(context.events[1].script.frames[2].pc, buffer + 3);
    EXPECT_EQ(context.events[1].script.frames[2].wait, 77);
    // The neighbouring frame, and the same frame of event 0 below, must stay null. A wrong frame
    // or event stride could put the pointer in one of them.
    EXPECT_EQ(context.events[1].script.frames[1].pc, nullptr);
    EXPECT_EQ(context.events[0].script.frames[2].pc, nullptr);
    EXPECT_EQ(context.trigger_table, buffer + 16);

    const FieldBattleContext& battle = *host<FieldBattleContext>("g_field_battle_context");
    EXPECT_EQ(battle.state, 0x80000001u);
    EXPECT_EQ(battle.records[10].templ, buffer);
    EXPECT_EQ(battle.power, 900);
    // Group 2, part 8 is index 26 when the native array is read as a flat list of parts.
    EXPECT_EQ(host<FieldMeshTexturePart>("g_field_mesh_texture_parts")[2 * 9 + 8].pixels, buffer + 32);
    EXPECT_EQ(reinterpret_cast<SovUnitCode>(host<FieldMenuElement>("g_field_menu_elements")[7].draw), menu_draw().code);
    EXPECT_EQ(host<FieldTextMacro>("g_field_text_macros")[15].text, host<std::uint8_t>("g_field_item_names"));
    EXPECT_EQ(host<FieldActorText>("g_field_actor_texts")[2].text, buffer + 64);
    EXPECT_EQ(host<VECTOR>("g_field_effect_spawn_point")->vy, -2);
    EXPECT_EQ(host<FieldResourceEntry>("g_field_resource_entries")[12].end, buffer + 200);
}

TEST_F(FieldImageTest, EveryGlobalEncodesBackToItsImageBytes) {
    ASSERT_EQ(load(), 0) << err_;
    int encoded = 0;
    for (std::size_t i = 0; i < sov_unit_field.global_count; ++i) {
        const SovUnitGlobal& g = sov_unit_field.globals[i];
        ASSERT_NE(g.encode, nullptr) << g.name;
        // The 0xEE fill makes a byte the encoder skips differ from the image, so gaps count as
        // failures as well as wrong values.
        std::vector<std::uint8_t> out(g.size, 0xEE);
        g.encode(out.data());
        ++encoded;
        // A global's place in the image is its console address less the image's load address.
        const std::uint8_t* expected = image_.bytes.data() + (g.address - sov_unit_field.vram);
        const bool staging = std::strcmp(g.name, "g_field_runtime_context") == 0;
        for (std::uint32_t b = 0; b < g.size; ++b) {
            // These four bytes are the one exception to the round trip: the image has 0xDEADBEEF
            // there, yet the encoder must leave the fill alone.
            if (staging && b >= 260 && b < 264) {
                ASSERT_EQ(out[b], 0xEE) << "the staging word is never written";
                continue;
            }
            ASSERT_EQ(out[b], expected[b]) << g.name << " byte " << b;
        }
    }
    // Pins the number of rows checked, so a table that lost rows cannot pass by having less to
    // compare.
    EXPECT_EQ(encoded, 376);
}

TEST_F(FieldImageTest, BadAddressesNameTheGlobalAndMemberPath) {
    // One bad word to plant at a byte offset of a global, and the message that must come first on
    // stderr.
    struct Case {
        const char* global;
        std::uint32_t offset;
        std::uint32_t value;
        std::string line;
    };
    // Three kinds of failure are covered: a pointer into the middle of a converted element, an
    // address no loaded unit owns, and a code slot without a function at its address. A pointer 8
    // bytes into an 84-byte actor is refused because the native layout differs. The messages give
    // the member path without array indices, so event 1, frame 2 is reported as
    // events.script.frames.pc.
    const Case cases[] = {
        {"g_field_runtime_context", 3440 + 148 + 40 + 8 + 2 * 12, address("g_field_actors", 8),
         "unit decode: g_field_runtime_context.events.script.frames.pc: points 8 bytes into g_field_actors, inside an "
         "element\n"},
        {"g_field_runtime", 0, address("g_field_runtime_context", 8),
         "unit decode: g_field_runtime: points 8 bytes into g_field_runtime_context, inside an element\n"},
        {"g_field_object_states", 572 + 100, 0x90000000u,
         "unit decode: g_field_object_states.label.name: no loaded unit has 0x90000000\n"},
        {"g_field_player_records", 616 + 4, 0x90000004u,
         "unit decode: g_field_player_records.actor.parts: no loaded unit has 0x90000004\n"},
        {"g_field_battle_context", 40 + 3 * 104 + 20, 0x90000008u,
         "unit decode: g_field_battle_context.records.template: no loaded unit has 0x90000008\n"},
        {"g_field_menu_ops", 8, 0x80010004u,
         "unit decode: g_field_menu_ops: no loaded unit has a function at 0x80010004\n"},
        {"g_field_fade_prims", 40, 0x09000000u | (address("g_field_actors", 8) & 0xFFFFFFu),
         "unit decode: g_field_fade_prims.tag: points 8 bytes into g_field_actors, inside an element\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new, fully valid image, so the planted word is the only reason
        // for the load to fail and the previous case leaves nothing behind.
        image_ = TestUnitImage(sov_unit_field);
        build();
        image_.put32(c.global, c.offset, c.value);
        EXPECT_EQ(load(), -1) << c.global;
        // Only the start of the output is compared, so further messages may follow, but none may
        // come before the expected one.
        EXPECT_EQ(err_.rfind(c.line, 0), 0u) << err_;
        // A failed decode must not leave the unit registered as loaded.
        EXPECT_EQ(sov_unit_is_loaded("field"), 0);
    }
}

TEST_F(FieldImageTest, StreamingResourceTwoDecodesTheFieldBesideTheResident) {
    // No call to load() here: the streamed resource number alone has to select the field unit and
    // decode the bytes. The resident must stay loaded, or slot 3 of the script table could not
    // resolve to its function.
    sov_native_unit_streamed(2, image_.bytes.data(), image_.bytes.size());
    EXPECT_EQ(sov_unit_is_loaded("field"), 1);
    EXPECT_EQ(sov_unit_is_loaded("slus"), 1);
    EXPECT_EQ(host<SovUnitCode>("g_field_script_op_table")[3], k_start);
    EXPECT_EQ(sov_unit_host_address(address("g_field_resource_buffer", 5), "test"),
              host<std::uint8_t>("g_field_resource_buffer") + 5);
}

TEST_F(FieldImageTest, TheLoadBarDecodesToItsNativeFunction) {
    ASSERT_EQ(load(), 0) << err_;
    const std::uint32_t bar = test_unit_function(sov_unit_field, "field_draw_load_bar");
    EXPECT_EQ(sov_unit_host_code(bar, "test"), reinterpret_cast<SovUnitCode>(&field_draw_load_bar));
    // A script handler slot that names it would call it with a handler's arguments: refused.
    image_.put32("g_field_script_ext_op_table", 0, bar);
    // The first load succeeded, so this also covers a failed reload: the unit must not go on
    // counting as loaded on the strength of the earlier success.
    EXPECT_EQ(load(), -1);
    EXPECT_NE(err_.find("unit decode: field: g_field_script_ext_op_table: field_draw_load_bar is a function of "
                        "another kind than the slot holds\n"),
              std::string::npos)
        << err_;
    EXPECT_EQ(sov_unit_is_loaded("field"), 0);
}

TEST_F(FieldImageTest, ScriptHandlerSlotsDecodeToTheirNativeHandlers) {
    struct Slot {
        const char* table;
        std::uint32_t slot;
        const char* name;
        SovUnitCode code;
    };
    // Brings handlers of different signatures to the one pointer type the table can compare.
    const auto code = [](auto* f) { return reinterpret_cast<SovUnitCode>(f); };
    const Slot slots[] = {
        {"g_field_script_op_table", 0x0c, "field_script_record_bits", code(&field_script_record_bits)},
        {"g_field_script_op_table", 0x0d, "field_script_record_bits", code(&field_script_record_bits)},
        {"g_field_script_op_table", 0x3a, "field_script_op_3a", code(&field_script_op_3a)},
        {"g_field_script_pair_op_table", 0x04, "field_script_misc_command", code(&field_script_misc_command)},
        {"g_field_script_pair_op_table", 0x1f, "field_script_op_5f", code(&field_script_op_5f)},
        {"g_field_script_ext_op_table", 0x05, "field_script_op_85", code(&field_script_op_85)},
    };
    // Slots are 4 bytes on the console, so slot 0x0c is at byte 48. All six are written before a
    // single load, and two of them share one handler, which shows that a function may fill more
    // than one slot.
    for (const Slot& s : slots) image_.put32(s.table, 4 * s.slot, test_unit_function(sov_unit_field, s.name));
    ASSERT_EQ(load(), 0) << err_;
    for (const Slot& s : slots) EXPECT_EQ(host<SovUnitCode>(s.table)[s.slot], s.code) << s.name;
}

TEST_F(FieldImageTest, NativeSizesAndStrides) {
    // After the name come the console size, the native size, a flag, and the console and native
    // strides. Pointers grow from 4 to 8 bytes, so a text record goes from 8 to 16, and alignment
    // can add more. The two rows with the flag set have equal sizes on both sides, and rows with
    // no stride to convert give zeros.
    test_expect_row_shapes(sov_unit_field, {
        {"g_field_actor_slots", 80 * 580, 80 * 624, 0, 580, 624},
        {"g_field_player_records", 3 * 616, 3 * 664, 0, 616, 664},
        {"g_field_actors", 13 * 84, 13 * 88, 0, 84, 88},
        {"g_field_effect_records", 259 * 84, 259 * 88, 0, 84, 88},
        {"g_field_resource_entries", 13 * 20, 13 * 32, 0, 20, 32},
        {"g_field_mesh_texture_parts", 216, 432, 0, 72, 144},
        {"g_field_object_states", 13 * 572, 13 * 592, 0, 572, 592},
        {"g_field_actor_texts", 24, 48, 0, 8, 16},
        {"g_field_menu_elements", 160, 192, 0, 20, 24},
        {"g_field_text_macros", 128, 256, 0, 8, 16},
        {"g_field_runtime_context", 3844, 4528, 0, 0, 0},
        {"g_field_battle_context", 1188, 1312, 0, 0, 0},
        {"g_field_effect_spawn_point", 16, 16, 0, 0, 0},
        {"g_field_fade_prims", 10240, 14336, 0, 40, 56},
        {"g_field_object_flag_handlers", 64, 128, 0, 4, 8},
        {"g_field_menu_ops", 384, 768, 0, 4, 8},
        {"g_field_dialog_item_texts", 40, 80, 0, 4, 8},
        {"g_field_coordinate_labels", 12, 24, 0, 4, 8},
        {"g_field_script", 4, 8, 0, 0, 0},
        {"g_field_object_parts", 13 * 72, 13 * 72, 1, 0, 0},
        {"g_field_resource_buffer", 67620, 67620, 1, 0, 0},
    });
    EXPECT_EQ(sov_unit_field.global_count, 376u);
    EXPECT_EQ(sov_unit_field.vram, 0x8004FC70u);
    EXPECT_EQ(sov_unit_field.image_size, 0xD4368u);
}

// The element codecs of the native views, run as the views run them.
using FieldElementTest = FieldImageTest;

TEST_F(FieldElementTest, ZeroActorRoundTrips) {
    const std::vector<std::uint8_t> zeros(84, 0);
    FieldActor actor;
    // The non-zero fill shows that decoding 84 zero bytes writes all of the native actor, not just
    // some of its fields.
    std::memset(&actor, 0x5A, sizeof actor);
    sov_unit_decode_lenient(sov_unit_decode_element_g_field_actors, zeros.data(), &actor);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&actor);
    for (std::size_t b = 0; b < sizeof actor; ++b) ASSERT_EQ(bytes[b], 0) << b;
    // Eight guard bytes follow the element, enough to catch an encoder that writes at the native
    // size of 88 instead of 84.
    std::vector<std::uint8_t> out(84 + 8, 0xEE);
    sov_unit_encode_lenient(sov_unit_encode_element_g_field_actors, &actor, out.data());
    for (std::size_t b = 0; b < 84; ++b) ASSERT_EQ(out[b], 0) << b;
    for (std::size_t b = 84; b < out.size(); ++b) ASSERT_EQ(out[b], 0xEE) << "an element encoder stays in its element";
}

TEST_F(FieldElementTest, ElementEncodersMatchTheWholeArray) {
    ASSERT_EQ(load(), 0) << err_;
    const SovUnitGlobal& states = test_unit_row(sov_unit_field, "g_field_object_states");
    std::vector<std::uint8_t> whole(states.size, 0);
    states.encode(whole.data());
    // The first element, the one build() filled with pointers, and the last of the 13.
    for (std::uint32_t k : {0u, 3u, 12u}) {
        std::vector<std::uint8_t> one(572, 0);
        sov_unit_encode_lenient(sov_unit_encode_element_g_field_object_states, &host<FieldObjectState>(states.name)[k],
                                one.data());
        // Element k of the whole encoding starts at 572 * k, and encoding that element alone must
        // give the same bytes.
        EXPECT_EQ(0, std::memcmp(one.data(), whole.data() + 572 * k, 572)) << k;
        FieldObjectState back;
        sov_unit_decode_lenient(sov_unit_decode_element_g_field_object_states, one.data(), &back);
        EXPECT_EQ(back.label.name, host<FieldObjectState>(states.name)[k].label.name);
        EXPECT_EQ(back.script, host<FieldObjectState>(states.name)[k].script);
    }

    // A motion record's frame data into a loaded unit survives; one without a console address is lost.
    FieldMotionRecord motion = host<FieldMotionRecord>("g_field_effect_records")[258];
    std::uint8_t bytes[84];
    sov_unit_encode_lenient(sov_unit_encode_element_g_field_effect_records, &motion, bytes);
    FieldMotionRecord back{};
    sov_unit_decode_lenient(sov_unit_decode_element_g_field_effect_records, bytes, &back);
    EXPECT_EQ(back.frame_data, motion.frame_data);
    // Heap memory has no console address. The lenient encoder has to write zero for it instead of
    // failing, and the record then decodes to 0.
    std::vector<std::uint8_t> heap(16);
    motion.frame_data = reinterpret_cast<std::uintptr_t>(heap.data());
    sov_unit_encode_lenient(sov_unit_encode_element_g_field_effect_records, &motion, bytes);
    sov_unit_decode_lenient(sov_unit_decode_element_g_field_effect_records, bytes, &back);
    EXPECT_EQ(back.frame_data, 0u);

    // Object parts are the same 72 bytes on both sides.
    std::uint8_t part_bytes[72];
    // The values run from 1 to 214, so they fit a byte without wrapping and are all different; a
    // swapped or dropped byte would show.
    for (int i = 0; i < 72; ++i) part_bytes[i] = static_cast<std::uint8_t>(3 * i + 1);
    FieldObjectPart part;
    sov_unit_decode_lenient(sov_unit_decode_element_g_field_object_parts, part_bytes, &part);
    std::uint8_t again[72] = {};
    sov_unit_encode_lenient(sov_unit_encode_element_g_field_object_parts, &part, again);
    EXPECT_EQ(0, std::memcmp(part_bytes, again, 72));
}

TEST_F(FieldElementTest, AWriteBackThroughTheViewsChangesOnlyItsElement) {
    ASSERT_EQ(load(), 0) << err_;
    FieldActor* actors = host<FieldActor>("g_field_actors");
    // Console addresses step by the console stride, so actor 12, the last of 13, is 1008 bytes
    // past the array's start, although it is 1056 bytes in natively.
    const std::uint32_t last = sov_unit_ps1_address(actors) + 12 * 84;
    std::uint8_t bytes[84] = {};
    ASSERT_EQ(sov_unit_read_ps1(last, bytes, sizeof bytes), 1);
    FieldActor view;
    sov_unit_decode_lenient(sov_unit_decode_element_g_field_actors, bytes, &view);
    view.x = 4096;
    view.frame_data = actors[4].frame_data;
    // Clearing the buffer leaves the encoder as the only source of what is written back.
    std::memset(bytes, 0, sizeof bytes);
    sov_unit_encode_lenient(sov_unit_encode_element_g_field_actors, &view, bytes);

    const SovUnitGlobal& row = test_unit_row(sov_unit_field, "g_field_actors");
    // The row after the actors in the table. Its native bytes are saved before the write and
    // compared after it, to catch a write that runs past the last actor.
    const SovUnitGlobal* next = &row + 1;
    std::vector<std::uint8_t> neighbour(next->host_size);
    std::memcpy(neighbour.data(), next->host, next->host_size);
    // A copy of the element just before the target, taken before the write, to catch one that
    // starts too early.
    const FieldActor eleventh = actors[11];
    // Writes 84 console bytes by console address. The write has to decode them into the 88-byte
    // native actor, so the pointer in view comes back as a native pointer.
    ASSERT_EQ(sov_unit_write_ps1(last, bytes, sizeof bytes), 1);
    EXPECT_EQ(actors[12].x, 4096);
    EXPECT_EQ(actors[12].frame_data, actors[4].frame_data);
    EXPECT_EQ(0, std::memcmp(&actors[11], &eleventh, sizeof eleventh));
    EXPECT_EQ(0, std::memcmp(neighbour.data(), next->host, next->host_size)) << next->name;
}

}  // namespace
