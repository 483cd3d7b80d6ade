// The effect resource loaders and the land-effect launch on dummy resource
// blobs: what each loader reads where, the request's repeat and range rules,
// and which textures and script a launch takes.
#include "overlays/wmap/effects/wmap_effect_resources.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/unit.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/effects/wmap_land_effect_02.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_test_support.h"

// No program image is loaded here: the effect texture buffers stand for the
// image's globals.
std::size_t sov_unit_host_bytes_left(const void *host) {
    const auto *at = static_cast<const std::uint8_t *>(host);
    // The sizes are taken from the arrays themselves before the pairs turn them into pointers, so
    // `bytes` is the length of the whole buffer.
    for (const auto &[buffer, bytes] :
         {std::pair{g_wmap_effect_texture_buffer_0, sizeof g_wmap_effect_texture_buffer_0},
          std::pair{g_wmap_effect_texture_buffer_1, sizeof g_wmap_effect_texture_buffer_1},
          std::pair{g_wmap_effect_texture_buffer_2, sizeof g_wmap_effect_texture_buffer_2}}) {
        // An address 16 bytes into a buffer gives its size less 16. The address just past the end
        // does not belong to the buffer.
        if (at >= buffer && at < buffer + bytes) return bytes - std::size_t(at - buffer);
    }
    // Addresses outside the three texture buffers, the load buffer and animation banks among them,
    // report no room.
    return 0;
}

namespace {

using wmap_test::WmapTest;
using wmap_test::world;

// Each loader's reads in queue order: resource and destination (texture buffer,
// animation bank, or byte offset in the load buffer). The palette passes
// through the load buffer on its way to VRAM.
const std::map<std::int32_t, std::string> k_expected_reads = {
    {1,
     "4379 T0, 4380 T1, 4381 T2, 4382 A0, 4383 A1, 4384 A2, 4385 A3, 4387 "
     "A4, 4388 A5, 4386 L+0"},
    {2, "4437 T0, 4438 T1, 4440 A0, 4441 A1, 4439 L+0"},
    {3,
     "4479 T0, 4480 T1, 4481 T2, 4482 L+0, 4483 L+10000, 4484 A0, 4485 A1, "
     "4486 A2"},
    {4,
     "4503 T0, 4504 T1, 4505 T2, 4506 A0, 4507 A1, 4508 A2, 4509 L+0, 4510 "
     "L+2000, 4511 L+4000"},
    {5, "4512 T0, 4513 T1, 4514 T2, 4515 A0, 4516 A1, 4517 A2, 4518 L+0"},
    {7,
     "4442 T0, 4443 T1, 4444 T2, 4445 A0, 4446 A1, 4447 A2, 4448 L+0, 4449 "
     "L+12000, 4450 L+10000"},
    {8,
     "4538 T0, 4539 T1, 4540 T2, 4541 A0, 4542 A1, 4543 A2, 4544 L+0, 4545 "
     "L+2000, 4546 L+4000"},
    {9,
     "4547 T0, 4548 T1, 4549 T2, 4551 A0, 4550 A1, 4552 A2, 4553 A3, 4554 "
     "L+0, 4555 L+2000"},
    {10,
     "4519 T0, 4520 T1, 4521 T2, 4522 A0, 4523 A1, 4524 A2, 4525 L+0, 4526 "
     "L+4000, 4527 L+8000"},
    {11,
     "4470 T0, 4471 T1, 4472 T2, 4473 A0, 4474 A1, 4475 L+0, 4476 L+10000, "
     "4477 L+12000, 4478 L+14000"},
    {12,
     "4462 T0, 4463 T1, 4464 T2, 4465 L+0, 4466 L+10000, 4467 A0, 4468 A1, "
     "4469 A2"},
    {13, "4389 T0, 4390 T1, 4391 T2, 4393 A0, 4392 A1, 4394 A2, 4395 L+0"},
    {15, "4413 T0, 4414 T1, 4415 T2, 4416 A0, 4417 A1, 4418 A2, 4419 L+0"},
    {16,
     "4556 T0, 4557 T1, 4558 T2, 4559 A0, 4560 A1, 4561 A2, 4562 L+0, 4563 "
     "L+2000, 4564 L+4000"},
    {17,
     "4495 T0, 4496 T1, 4497 T2, 4498 A0, 4499 A1, 4500 A2, 4501 L+0, 4502 "
     "L+2000"},
    {18,
     "4369 L+0, 4362 T0, 4363 T1, 4364 T2, 4360 A0, 4361 A1, 4365 L+8000, "
     "4366 L+14000, 4367 L+18000, 4368 L+19000, 4370 L+1A000"},
    {19,
     "4589 T0, 4590 T1, 4591 T2, 4592 A0, 4593 A1, 4594 A2, 4595 A3, 4596 "
     "A4, 4597 L+0, 4598 L+2000, 4599 L+4000, 4600 L+6000"},
    {21,
     "4487 T0, 4488 T1, 4489 T2, 4490 A0, 4491 A1, 4492 A2, 4493 L+0, 4494 "
     "L+2000"},
    {22,
     "4601 T0, 4602 T1, 4603 T2, 4604 A0, 4605 A1, 4606 A2, 4607 A3, 4608 "
     "L+0, 4609 L+2000, 4610 L+4000, 4611 L+8000, 4612 L+C000"},
    {23,
     "4576 T0, 4577 T1, 4578 T2, 4579 L+0, 4580 L+2000, 4581 L+4000, 4582 "
     "L+6000, 4583 L+8000, 4584 A0, 4585 A1, 4586 A2, 4587 A3, 4588 A4"},
    {24,
     "4659 T0, 4660 T1, 4661 T2, 4662 A0, 4663 A1, 4664 A2, 4665 L+0, 4666 "
     "L+1000, 4667 L+2000, 4668 L+3000, 4669 L+13800"},
    {25, "4622 T0, 4623 T1, 4624 T2, 4625 A0, 4626 A1, 4627 A2, 4628 A3, 4629 L+0"},
    {26, "4396 T0, 4397 T1, 4398 T2, 4399 A0, 4400 A1, 4401 A2, 4402 L+0"},
    {27,
     "4565 T0, 4566 T1, 4567 T2, 4568 A0, 4569 A1, 4570 A2, 4571 L+0, 4572 "
     "L+4000, 4573 L+8000, 4574 L+C000, 4575 L+10000"},
    {30,
     "4451 T0, 4452 T1, 4453 T2, 4456 A0, 4457 A1, 4458 A2, 4459 A3, 4460 "
     "A4, 4461 A5, 4454 L+0, 4455 L+10000"},
    {31, "4652 T0, 4653 T1, 4654 T2, 4655 A0, 4656 A1, 4657 A2, 4658 L+0"},
    {32,
     "4403 T0, 4404 T1, 4405 T2, 4406 A0, 4407 A1, 4408 L+0, 4409 L+2000, "
     "4410 L+6000, 4411 L+8000, 4412 L+A000"},
    {33, "4670 T0, 4671 T1, 4672 T2, 4673 A4, 4674 A5, 4675 A3, 4676 A2, 4677 L+0"},
    {34, "4678 T0, 4679 T1, 4680 A0, 4681 A1, 4682 L+0"},
    {35,
     "4683 T0, 4684 T1, 4685 T2, 4686 A0, 4687 A1, 4688 A2, 4689 L+0, 4690 "
     "L+1000, 4691 L+2000, 4692 L+8000"},
    {0,
     "4528 T0, 4529 T1, 4530 T2, 4531 A1, 4532 A0, 4533 A2, 4534 A3, 4535 "
     "L+7000, 4536 L+5000, 4537 L+0"},
};

// Turns a destination into the short form used in the expected lists. Texture buffers and
// animation banks match at their first byte only, so a read placed a few bytes off does not pass
// for the right one.
std::string where(const void *destination) {
    const auto *at = static_cast<const std::uint8_t *>(destination);
    if (at == g_wmap_effect_texture_buffer_0) return "T0";
    if (at == g_wmap_effect_texture_buffer_1) return "T1";
    if (at == g_wmap_effect_texture_buffer_2) return "T2";
    for (int k = 0; k < 6; ++k) {
        // The six banks are taken to lie one after another, 8192 bytes each, so bank 0 plus 16384
        // is A2.
        if (at == g_wmap_animation_bank_0 + 8192 * k) return "A" + std::to_string(k);
    }
    if (at >= g_wmap_load_buffer && at < g_wmap_load_buffer + wmap_load_buffer_bytes) {
        char text[16];
        // The offset is written in upper-case hex without a prefix, so a read at byte 0x8000
        // appears as L+8000.
        std::snprintf(text, sizeof text, "L+%X", static_cast<unsigned>(at - g_wmap_load_buffer));
        return text;
    }
    // A stray destination still yields text, so the failed comparison shows which resource went to
    // the wrong place.
    return "?";
}

// Joins the recorded reads in the order they happened, for example "4437 T0, 4438 T1". Comparing
// the whole string checks order, resource and destination together, and an extra or absent read
// fails as well.
std::string reads_seen(void) {
    std::string text;
    for (const auto &[resource, destination] : world().reads) {
        if (!text.empty()) text += ", ";
        text += std::to_string(resource) + " " + where(destination);
    }
    return text;
}

// A TIM of one 1 x 1 image block placed at (x, 0), so each upload names its
// buffer.
void put_tim(std::uint8_t *buffer, std::int16_t x) {
    // The block length of 14 is the 12-byte block header plus one 16-bit pixel. Going through
    // uint16_t keeps the sign of a negative x out of the upper half of the word, which holds y.
    const std::uint32_t words[] = {0x10, 0x02, 14, static_cast<std::uint16_t>(x), 0x00010001u, 0x1234};
    std::memcpy(buffer, words, sizeof words);
}

// Installs the loader table and gives each resource from 4360 to 4692 a small blob. The contents
// do not matter to the order tests; a test that needs real data replaces the blob of its resource.
class WmapEffectResourceTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        // The table is indexed by effect id, so the null entries at 6, 14, 20, 28 and 29 hold
        // places. Removing one would shift the loaders after it to the wrong ids.
        const WmapEffectLoader loaders[wmap_effect_loader_count] = {wmap_queue_shared_land_effect_resources,
                                                                    wmap_queue_effect_01_resources,
                                                                    wmap_queue_effect_02_resources,
                                                                    wmap_queue_effect_03_resources,
                                                                    wmap_queue_effect_04_resources,
                                                                    wmap_queue_effect_05_resources,
                                                                    nullptr,
                                                                    wmap_queue_effect_07_resources,
                                                                    wmap_queue_effect_08_resources,
                                                                    wmap_queue_effect_09_resources,
                                                                    wmap_queue_effect_10_resources,
                                                                    wmap_queue_effect_11_resources,
                                                                    wmap_queue_effect_12_resources,
                                                                    wmap_queue_effect_13_resources,
                                                                    nullptr,
                                                                    wmap_queue_effect_15_resources,
                                                                    wmap_queue_effect_16_resources,
                                                                    wmap_queue_effect_17_resources,
                                                                    wmap_queue_effect_18_resources,
                                                                    wmap_queue_effect_19_resources,
                                                                    nullptr,
                                                                    wmap_queue_effect_21_resources,
                                                                    wmap_queue_effect_22_resources,
                                                                    wmap_queue_effect_23_resources,
                                                                    wmap_queue_effect_24_resources,
                                                                    wmap_queue_effect_25_resources,
                                                                    wmap_queue_effect_26_resources,
                                                                    wmap_queue_effect_27_resources,
                                                                    nullptr,
                                                                    nullptr,
                                                                    wmap_queue_effect_30_resources,
                                                                    wmap_queue_effect_31_resources,
                                                                    wmap_queue_effect_32_resources,
                                                                    wmap_queue_effect_33_resources,
                                                                    wmap_queue_effect_34_resources,
                                                                    wmap_queue_effect_35_resources};
        std::memcpy(g_wmap_effect_resource_loaders, loaders, sizeof loaders);
        // Dummy blobs for every resource so each read delivers something.
        for (int resource = 4360; resource <= 4692; ++resource) world().files[resource] = {1, 2, 3, 4};
        // -1 means that no set is loaded. A request for the remembered id is skipped, so a value
        // left by an earlier test could suppress the first load.
        g_wmap_last_effect_resource_set = -1;
    }
};

TEST_F(WmapEffectResourceTest, EachLoaderReadsItsSetInOrderToItsDestinations) {
    // The map is walked in ascending id order however its entries are written, so set 0 comes
    // first and 35 last. Consecutive ids differ, so no request is skipped as a repeat, and the
    // pack check after the loop depends on 35 being the last set loaded.
    for (const auto &[id, expected] : k_expected_reads) {
        // Without this the reads of the previous set would still stand at the front of the string.
        world().reads.clear();
        wmap_queue_effect_resources(id);
        EXPECT_EQ(reads_seen(), expected) << "effect " << id;
    }
    // Packs set by a bundle's loader point inside the bundle, the last at its
    // empty slot.
    EXPECT_EQ(g_wmap_effect_model_pack_6,
              g_wmap_load_buffer + 0xC000);  // effect 35 keeps 32's pack 6
    wmap_queue_effect_resources(31);
    // Effect 31 reads its one bundle to the start of the load buffer, so an offset inside the
    // bundle is also the offset in the buffer.
    EXPECT_EQ(g_wmap_effect_model_pack_9, g_wmap_load_buffer + 0x162FC);
    EXPECT_EQ(g_wmap_effect_empty_model_slot, g_wmap_load_buffer + 0x1DF48);
    // Effect 5 comes straight after 31 so that the two kinds of pointer can be told apart: pack 6
    // is placed anew, while pack 9 still has the value 31 gave it.
    wmap_queue_effect_resources(5);
    EXPECT_EQ(g_wmap_effect_model_pack_6, g_wmap_load_buffer + 0x6A68);
    EXPECT_EQ(g_wmap_effect_model_pack_9,
              g_wmap_load_buffer + 0x162FC);  // not placed by 05: kept
}

TEST_F(WmapEffectResourceTest, PaletteIsUploadedBeforeTheQueuedReads) {
    // Palette block, then an image block at x -1 that is not uploaded.
    const std::uint32_t palette[] = {0x10,         0x08, 16,          0x01F00300u, 0x00010002u,
                                     0x2222'1111u, 16,   0x0000FFFFu, 0x00010002u, 0x4444'3333u};
    // The blob is the raw bytes of the words, which assumes a little-endian host, as the TIM
    // format stores its words that way.
    world().files[4369].assign(reinterpret_cast<const std::uint8_t *>(palette),
                               reinterpret_cast<const std::uint8_t *>(palette) + sizeof palette);
    wmap_queue_effect_resources(18);
    // Stops the test here if too few calls were recorded, since the next lines index the first
    // three.
    ASSERT_GE(world().calls.size(), 3u);
    EXPECT_EQ(world().calls[0], "read 4369");
    // The position word 0x01F00300 holds y in its upper half and x in its lower: 0x1F0 is 496 and
    // 0x300 is 768. The upload must come between the two reads, when the palette is already in the
    // load buffer and the textures are not yet requested.
    EXPECT_EQ(world().calls[1], "upload 768,496 2x1 4369");
    EXPECT_EQ(world().calls[2], "read 4362");
}

TEST_F(WmapEffectResourceTest, RepeatedRangedAndEmptyRequests) {
    wmap_queue_effect_resources(16);
    world().reads.clear();
    wmap_queue_effect_resources(16);  // the buffers already hold this set
    EXPECT_TRUE(world().reads.empty());
    wmap_queue_effect_resources(22);  // another set overwrites the shared buffers
    // All 12 resources of set 22 are read, 4601 to 4612, so a change of set reloads everything and
    // does not reuse parts of the old one.
    EXPECT_EQ(world().reads.size(), 12u);

    // Out of range (also negative): the map leaves into the land and loads set 0;
    // the odd id is kept.
    for (const std::int32_t id : {36, -1 - 1, 1000}) {
        world().reads.clear();
        // The flag is set by each bad request, so it is cleared here to show that this id sets it
        // again. The first id tried, 36, is the one just past the last loader, 35.
        g_wmap_exit_frame = 0;
        wmap_queue_effect_resources(id);
        EXPECT_EQ(g_wmap_exit_frame, 1) << id;
        EXPECT_EQ(reads_seen(), k_expected_reads.at(0)) << id;
        // The id is remembered as it was asked for and not as the 0 that was loaded in its place.
        // That is why the second request below counts as a repeat and reads nothing.
        EXPECT_EQ(g_wmap_last_effect_resource_set, id);
        world().reads.clear();
        wmap_queue_effect_resources(id);
        EXPECT_TRUE(world().reads.empty()) << id;
    }

    // Ids without a loader queue nothing.
    world().reads.clear();
    wmap_queue_effect_resources(6);
    EXPECT_TRUE(world().reads.empty());
    // An id with a null loader is still remembered, although the buffers keep the data of the set
    // before it.
    EXPECT_EQ(g_wmap_last_effect_resource_set, 6);
}

TEST_F(WmapEffectResourceTest, TexturesTakeTheResourceAsSixteenBits) {
    // Only the low 16 bits of the number count: 0x10000 + 4556 is 70092, which is cut back to
    // 4556.
    wmap_queue_effect_texture_2(0x10000 + 4556);
    ASSERT_EQ(world().reads.size(), 1u);
    EXPECT_EQ(world().reads[0].first, 4556);
    EXPECT_EQ(world().reads[0].second, g_wmap_effect_texture_buffer_2);
}

// Each texture buffer gets an image at its own x, 100 to 102, so the recorded uploads tell which
// buffers a launch used and in what order.
class WmapLandEffectLaunchTest : public WmapEffectResourceTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as it installs the loaders and blobs this fixture
        // builds on.
        WmapEffectResourceTest::SetUp();
        put_tim(g_wmap_effect_texture_buffer_0, 100);
        put_tim(g_wmap_effect_texture_buffer_1, 101);
        put_tim(g_wmap_effect_texture_buffer_2, 102);
        // Land display records without pictures: resolving one does not stop the
        // launch.
        for (int land = 0; land < wmap_land_records; ++land) g_wmap_land_display[land].resource_id = -5;
    }
    std::vector<std::string> uploads() {
        std::vector<std::string> seen;
        for (const std::string &call : world().calls) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. From "upload 100,0 1x1" the five characters after the space give "100,0",
            // which works because the fixture's x has three digits and its y is 0.
            if (call.rfind("upload", 0) == 0) seen.push_back(call.substr(7, 5));
        }
        return seen;
    }
    // Returns the script in the first occupied slot, or null when nothing was started. The slots
    // must be empty before a launch for the result to be that launch's script.
    WmapSequenceCallback started() {
        for (const WmapSequenceCallback script : g_wmap_sequences) {
            if (script != nullptr) return script;
        }
        return nullptr;
    }
};

TEST_F(WmapLandEffectLaunchTest, SelectionChoosesTexturesAndTopScript) {
    struct Case {
        std::uint32_t selection;
        WmapSequenceCallback script;
        bool texture_2;
    };
    // Selection 2 uploads two textures, just as its resource set reads only two. Selections 6, 14,
    // 29, 34 and 63 fall back to the plain land entry script and still upload all three; 34 does
    // so although it has a resource loader.
    const Case cases[] = {{0, wmap_land_effect_00_run, true},  {2, wmap_land_effect_02_run, false},
                          {22, wmap_land_effect_22_run, true}, {16, wmap_land_effect_16_run, true},
                          {33, wmap_land_effect_33_run, true}, {6, wmap_run_land_entry, true},
                          {14, wmap_run_land_entry, true},     {29, wmap_run_land_entry, true},
                          {34, wmap_run_land_entry, true},     {63, wmap_run_land_entry, true}};
    for (const Case &c : cases) {
        world().calls.clear();
        // A script left from the previous case would otherwise be the one started() finds.
        for (WmapSequenceCallback &slot : g_wmap_sequences) slot = nullptr;
        // Set beforehand so that the 0 checked below can only come from the launch, which clears
        // the flag. With no pictures on the display records nothing raises it again.
        g_wmap_land_image_cache_missed = 1;
        wmap_start_land_effect(c.selection);
        const std::vector<std::string> both = {"100,0", "101,0"};
        const std::vector<std::string> all = {"100,0", "101,0", "102,0"};
        EXPECT_EQ(uploads(), c.texture_2 ? all : both) << c.selection;
        EXPECT_EQ(started(), c.script) << c.selection;
        EXPECT_EQ(g_wmap_land_image_cache_missed, 0) << c.selection;
    }
}

TEST_F(WmapLandEffectLaunchTest, ArtifactTwentyTwoResolvesLandSixteen) {
    // Only land 16 has a picture, and it is not cached: resolving its record
    // marks a cache miss.
    wmap_init_land_image_cache();
    // Filling with 0xFF sets all bits of each index, which marks the land as having no picture.
    // The next line then gives land 16 the first picture.
    std::memset(g_wmap_land_image_indices, 0xFF, sizeof g_wmap_land_image_indices);
    g_wmap_land_image_indices[16] = 0;
    // Replaces the fixture's -5 with the land's own number, so that resolving record 16 leads to
    // index 16 and no other record can reach the picture.
    for (int land = 0; land < wmap_land_records; ++land) g_wmap_land_display[land].resource_id = std::int16_t(land);
    wmap_start_land_effect(22);
    // The launch first clears the flag, so a 1 here means that selection 22 went on to resolve
    // land 16 and found its picture not cached.
    EXPECT_EQ(g_wmap_land_image_cache_missed, 1);
    // Emptied again so that the next result cannot be put down to a picture cached by the launch
    // before. Selection 23 resolves a land without a picture, and the flag stays 0.
    wmap_init_land_image_cache();
    wmap_start_land_effect(23);
    EXPECT_EQ(g_wmap_land_image_cache_missed, 0);
}

TEST_F(WmapLandEffectLaunchTest, SelectionsPastTheDisplayRecordsReadNone) {
    // 64 comes right after 63, the highest selection tried above, and 0xFFFFFFFF would turn into
    // -1 if it were used as a signed index. Both have to skip the display records and still start
    // the plain land entry script.
    wmap_start_land_effect(64);
    wmap_start_land_effect(0xFFFFFFFFu);
    EXPECT_EQ(started(), wmap_run_land_entry);
}

}  // namespace
