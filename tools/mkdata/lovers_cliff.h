// The lovers' cliff (姻缘崖): a small place on the field's ground (scene
// 4345, 20-pixel cells) where the old man under the moon (月下老人) stands.
// He is the scene's first NPC, the one whose event 17 runs when a player
// answers yes to the question whether he would die for the one before
// him: he blesses the pair and sends the player back to the town, beside
// the matchmaker (月老). A click on him offers to tie the red thread: the
// pick of a player in view (NPC command 36).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

constexpr int32_t kLoversCliffScene = 4345;
// Where the gateway sets the own character down, below the old man, and
// where the one a player is asked about stands, beside the arrival.
constexpr int32_t kLoversCliffArrivalX = 600, kLoversCliffArrivalY = 560;
constexpr int32_t kLoversCliffPartnerX = 780, kLoversCliffPartnerY = 540;
// The old man: his figure and his feet in map pixels.
constexpr uint16_t kCliffElderNpc = 3;
constexpr int32_t kCliffElderX = 600, kCliffElderY = 440;
// The event of the cliff's script that the yes runs.
constexpr int32_t kSacrificeEvent = 17;
// Where the yes sets the player down in the town, in the town's 48-pixel
// tiles: on the grass right above the matchmaker.
constexpr int32_t kSacrificeTownX = 10, kSacrificeTownY = 20;

// Writes the cliff's scene record, its people and its events.
bool WriteLoversCliff(const std::string &clientFolder, std::string &error);
// The cliff's texts, appended to the town's (the event texts are shared).
void AddLoversCliffTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
