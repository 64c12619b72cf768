// The people of the sample world as the sprite bank draws them: shaded
// little figures (head, hair, body, arms, legs, clothes) painted from a
// simple jointed model in eight directions, with the walk cycle, the
// standing pose, the fighting and greeting poses, and their ground shadows.
// The two body kinds the sample characters use (1, a man; 128, a woman)
// get their body sets, the worn parts the sample items show (clothes,
// bamboo hat, sword, heavy sword) and the part palettes; the NPCs and the
// wild animals get figure sets of their own.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// The look code (six characters: part code and colour) an item of the
// sample item table shows when worn, or nullptr.
const char *SampleItemLook(uint16_t itemId);
// The figure the NPC table gives an NPC id of the sample, or 0.
uint16_t SampleNpcFigure(uint16_t npcId);

// Writes the role palettes, the body-kind packages role\boy01.mrg and
// role\girl.mrg (with the bodies of the other figures role creation
// offers, role\boy02.mrg ... role\girl07.mrg) and the figure package
// role\NPC.mrg below the client folder:
// copied from `painted` when that folder holds them (PaintPeople), else
// painted anew.
bool WritePeopleSprites(const std::string &clientFolder, const std::string &painted, std::string &error);
// Paints the same files below `folder` once, for WritePeopleSprites to
// copy: painting takes some seconds, a copy none. The build does this
// beside the generator (mkdata --people).
bool PaintPeople(const std::string &folder, std::string &error);
// Where the build leaves the painted people: "people" beside the running
// generator ("" when its folder is unknown).
std::string PaintedPeopleFolder();

} // namespace zu::mkdata
