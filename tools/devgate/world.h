// The sample world's shared message pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/role_builders.h"

namespace devgate {

struct Session;

// Where the character enters the world: the sample town, a map of 16-pixel
// cells.
constexpr int32_t kSampleTownScene = 1000;
constexpr int32_t kSampleTownX = 400;
constexpr int32_t kSampleTownY = 300;
// The passer-by who walks through the sample town, and when after the world
// entry he comes into view (he walks past for about three seconds).
constexpr int32_t kPasserBy = 20006;
constexpr uint32_t kPasserByArrivalMs = 4500;
// The start of the "shore" accounts: by the lake of the sample town.
constexpr int32_t kLakeShoreX = 1128;
constexpr int32_t kLakeShoreY = 600;
// The start of the "summoner" accounts: on the road east of the square, a
// step south-west of 青衫客 (people.cpp).
constexpr int32_t kSummonerX = 910;
constexpr int32_t kSummonerY = 340;
// The organisation the "orghead" accounts head, 白虎堂: its mail, the
// headquarters it owns and the officers of the town seen as its members.
constexpr uint16_t kHeadOrg = 9;
constexpr const char *kHeadOrgName = "白虎堂";
// Where the own character stands as the server follows it: the world
// entry's place, then the goal of each walk request (6).
struct OwnPlace {
  uint16_t x = kSampleTownX, y = kSampleTownY;
};
// Where the town's person `id` stands once the town is entered (pixels);
// false for anyone who is not one of them.
bool TownPersonHome(int32_t id, uint16_t &x, uint16_t &y);
// The appearance entry (message 2) of the town's person `id` as the town
// shows him, standing elsewhere; empty for anyone who is not one of them.
std::string TownPersonAt(Session &s, int32_t id, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing);
// The game clock of the world entry and the one the clock message brings a
// moment later (in quarters of 75 s: evening and then night of a spring
// day), and the role's playing time (quarters).
constexpr int32_t kEnterGameClock = 96 * 8 * 30 * 3;
constexpr int32_t kSampleGameClock = 34560 + 96 * 40 + 8 * 10 + 2;
// The same day's noon, under the brightest light.
constexpr int32_t kSampleNoonClock = 34560 + 96 * 40 + 8 * 6 + 2;
constexpr int32_t kSamplePlayingTime = 960;

// The 50-byte character record of the enter-world message.
std::string CharacterRecord(const std::string &name, int32_t scene, int32_t x, int32_t y);

// The 9-byte record of an item on the ground, or of one flying to where it
// lands: id, value, quality, x, y.
std::string GroundItemRecord(uint16_t id, uint16_t value, uint8_t quality, uint16_t x, uint16_t y);

// The own money as the server keeps it, shared by the trade, the shop, the
// bank and the escort agency of a session (the sample role starts with
// 12345 taels).
struct SampleMoney {
  int64_t money = 12345;
};

// The public enemy a school's verdict named last (the "bounty" accounts, see
// school_enemies.cpp), 0 when none: the fight the client asks for next
// against him is fought against him alone, and his fall is told by the line.
struct ArrestVerdict {
  int32_t enemy = 0;
  std::string fallLine;
};

// The headquarters storage chest of the "hqboss" accounts: what it holds,
// and whether its list is the one the client shows. The client takes pieces
// out of the chest's list and out of the bank's through the same request
// (34), so the server answers by the list last shown: the chest's once its
// list went out, the bank's again once the bank is opened (35).
struct StorageChest {
  struct Stored {
    uint16_t id, value;
    uint8_t quality, count;
  };
  std::vector<Stored> stored{{30001, 1, 0, 3}, {20001, 1, 0, 1}};
  bool shown = false;
};

// The pieces the sample role carries once the own role's updates after the
// world entry have come (own_updates.cpp): its items, two pieces of iron ore
// more and one wound medicine less.
std::vector<zu::RoleItem> SampleCarriedPieces();
// The features that take pieces from the bag and hand pieces over share
// what the session's role carries as far as the gateway knows it (the
// sample pieces, then what they changed): a piece is taken away by its very
// value, as the bag matches it.
// Takes up to `count` pieces of `id` out of the bag, one message 11 each;
// the number taken.
int TakeCarried(Session &s, uint16_t id, int count);
// The pieces of `id` the gateway knows the role to carry.
int CountCarried(Session &s, uint16_t id);
// Puts `count` pieces of `id` (value 0, quality 0) into the bag (36).
void GiveCarried(Session &s, uint16_t id, int count);
// Takes that very piece (id, value and quality as a request names it) out
// of the bag (11), as a store that received it does.
void TakeCarriedPiece(Session &s, const zu::RoleItem &piece);
// Puts that very piece into the bag (36), as a store that handed it out does.
void GiveCarriedPiece(Session &s, const zu::RoleItem &piece);

} // namespace devgate
