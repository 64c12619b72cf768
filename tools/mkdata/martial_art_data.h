// The sample data of the martial-arts features: the learning table, the
// skill-effect scripts and pictures, and the pictures of the martial-arts
// and learning windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The NPC of the sample town who teaches arts (its teaching pairs).
constexpr int kSampleTeacherNpc = 7;
// Where he stands in the town, in 48-pixel tiles: at the top of the square,
// below the second house.
constexpr int32_t kSampleTeacherX = 9, kSampleTeacherY = 3;

// Places the arts teacher in the town: his event's one effect is the
// learning command (effect kind 15), which opens the learning window on
// what his NPC record teaches.
void AddArtsTeacher(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);

// The bytes of dat\KFLearn.dat.
std::string MartialArtLearning();
// The bytes of the skill-effect script of presentation code `code`, with
// its lead-in and last frame (used by the benchmark too).
std::string EffectScript(uint8_t code, uint8_t leadIn, uint8_t lastFrame);

// Writes dat\KFLearn.dat, dat\KKF.dat, the effect pictures in
// pic\KongFu2.mrg (the package searched first; pic\KongFu.mrg holds the
// travel pictures), KongFu6.mrg, KongFu7.mrg and the windows' pictures
// (pic\menu5.mrg).
bool WriteMartialArtData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
