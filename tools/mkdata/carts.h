// The scheduled carts and ferries of the sample world: the station, route
// and path files of all six lines, the tickets and passes, and the inside
// scenes of the vehicles. Two stations of the first line stand in the
// sample town with the path between them, so a cart can be boarded, ridden
// and left there.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/event_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

// The two town stations of line 1 (its ordinals 4 and 5) and where carts
// stand and passengers alight there. The first stands on the grass below
// the square's south-east corner, west of the road, the carter further
// west: its four lines, which a standing cart writes from 50 pixels left
// of it and 120 over it, run over no one's name and right of the chat
// window, which covers the screen's western 280 pixels, while the player
// stands anywhere up to 70 pixels east of it (the view follows him; it
// stops at the map's west edge, where the lines lay under the chat's own
// at the old place further west). The second stands down the road south of
// the storyteller's arch, so that its lines lie below his calls, which go
// round 170 pixels over his feet: a step north-east of the first, they ran
// into one another. Its riders alight east of it, where their name plates
// (118 pixels over the feet, 100 wide) stand right of its lines.
constexpr int32_t kCartTownStation = 3;
constexpr int32_t kCartTownNextStation = 18;
constexpr int32_t kCartTownStopX = 660, kCartTownStopY = 560;
constexpr int32_t kCartTownNextStopX = 810, kCartTownNextStopY = 760;
constexpr int32_t kCartTownAlightX = 700, kCartTownAlightY = 650;
constexpr int32_t kCartTownNextAlightX = 960, kCartTownNextAlightY = 790;
// The pier of the ferry village: the first station of ferry line 5 lies in
// its river, beside the quay.
constexpr int32_t kFerryPierX = 1090, kFerryPierY = 560;
// The price of one stop of every ticket.
constexpr int32_t kCartTicketPrice = 100;

// The figures of the carts (42104) and wagons (42106), for the figure
// package.
void AddCartFigures(std::vector<test::MrgEntry> &entries);
// The ticket items 38001..38006 and the passes 38101..38105.
std::span<const ItemRecordFields> CartItemFields();
// The three line files as the client reads them.
std::string CartStationFile();
std::string CartRouteFile();
std::string CartPathFile();
// The town station's ticket seller and timetable board: their events (the
// next two of the town's script, each running one NPC service command with
// the station) and their trigger objects.
void AddCartStationEvents(test::ScriptBuilder &script);
void AddCartStationObjects(std::vector<test::ObjectSpec> &objects);
// Writes dat\CartSta.dat, dat\CartRoot.dat, dat\CartPath.dat and the
// inside scenes ("0007", "61", "109" in dat\WSG7.dat).
bool WriteCartData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
