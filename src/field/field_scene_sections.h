#pragma once
// The ten sections of a field scene file, numbered and named alike by the field's scene change and
// the mods' scene readers.

/// Section numbers, in the order of the file's ten header offsets.
enum SovSceneSectionNumber : int {
    SOV_SCENE_LAYOUT = 0,
    SOV_SCENE_EVENT_SCRIPTS = 1,
    SOV_SCENE_STRINGS = 2,
    SOV_SCENE_ACTOR_SCRIPTS = 3,
    SOV_SCENE_RECORDS = 4,
    SOV_SCENE_ACTORS = 5,
    SOV_SCENE_GEOMETRY = 6,
    SOV_SCENE_IMAGES = 7,
    SOV_SCENE_PORTRAITS = 8,
    SOV_SCENE_GROUP_BOUNDS = 9,
    SOV_SCENE_SECTION_COUNT = 10,
};

/// "layout" … "group_bounds" for sections 0 to 9; null for any other number.
const char* sov_scene_section_name(int section);
