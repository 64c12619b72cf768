// The activity message 169: its first byte says which activity speaks. 1 and
// 2 answer a contest sign-up. The
// horse race on the race map is told here (78: the entrants on the start
// line, 80: the route and the start), 208 adds role ids to the contest list
// and 211 is a burst of items flying onto the ground. 209 is the zodiac
// guessing game or the socket records of socketed equipment, 210 the result
// of a stone strengthening, 183 the own character's two guardian gods.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/events/zu_contest_games.h"
#include "dispatch/events/zu_contest_message.h"
#include "dispatch/events/zu_tournament_messages.h"
#include "dispatch/events/zu_treasure_messages.h"
#include "dispatch/pets/zu_holybeast_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/trade/zu_safebox_messages.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tvex_threeturnrolewugon.h"
#include "features/lottery/trav_laba.h"
#include "features/social/tvex_selectnpcrole.h"
#include "features/trade/tvex_monthcard.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/windows/thob_ballform.h"
#include "items/windows/thob_inlay.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"
#include "world/map/thob_gushitem.h"
#include "world/map/zu_route_points.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The contest sign-up's result: 1 carries the competition account and
// password, 2 is a refusal (zu_challenge_messages.cpp).
constexpr uint8_t kSignedUp = 1, kSignUpRefused = 2;
// 7: the three best of a tournament class order their prizes.
constexpr uint8_t kTournamentPrizes = 7;
constexpr uint8_t kRaceEntrants = 78, kRaceStart = 80, kContestList = 208, kItemBurst = 211;
// 209: the zodiac guessing game, or socket records; 210: the result of a
// stone strengthening.
constexpr uint8_t kZodiacGame = 209, kStrengthenResult = 210;
// 98: the maze rooms reached so far.
constexpr uint8_t kMazeRooms = 98;
// 183: the two guardian-god records.
constexpr uint8_t kGuardianGods = 183;
// 177: a contest game starts, or a storage box shows its list.
constexpr uint8_t kContestGame = 177;
constexpr std::size_t kStoredRecord = 7;
// 178 and 179: items taken out of and put into a storage box.
constexpr uint8_t kStorageBoxWithdrawal = 178, kStorageBoxDeposit = 179;
// The stored-value card offers between players.
constexpr uint8_t kCardOffers = 105;
// The competition's masked mode (the tournament flag): on for as long as
// the connection lives.
constexpr uint8_t kMaskedMode = 195;

// Two records of 24 bytes; a shorter message changes nothing.
void OnGuardianGods(TStageHandlers &stage, const std::string &p) {
  constexpr std::size_t kRecord = 24;
  if (p.size() < 2 * kRecord)
    return;
  for (std::size_t g = 0; g < 2; ++g) {
    const std::size_t at = g * kRecord;
    TStageHandlers::TGuardianGod &god = stage.GuardianGods[g];
    god.Kind = PayloadU8(p, at);
    god.Level = PayloadU8(p, at + 1);
    for (std::size_t k = 0; k < god.EffectPoints.size(); ++k)
      god.EffectPoints[k] = PayloadU8(p, at + 2 + k);
    god.Experience = PayloadU8(p, at + 8);
    god.Devotion = PayloadU8(p, at + 9);
    god.FreePoints = PayloadU8(p, at + 10);
    god.Flowers = PayloadU8(p, at + 11);
    god.Ritual = std::bit_cast<double>(GetU64LE(p.data() + at + 12));
    god.Possession = GetU32LE(p.data() + at + 20);
  }
}

// 209 with whole records of 47 bytes: the socket records of socketed
// equipment, each keyed by the equipment's value word; a record replaces
// the one of its key. The zodiac game's answers are a byte or two, never a
// whole record. Records past the table's room are dropped.
void ApplySocketRecords(const std::string &p) {
  for (std::size_t at = 0; at + SuitEntryRecord::kSize <= p.size(); at += SuitEntryRecord::kSize) {
    SuitEntryRecord r;
    std::copy_n(p.begin() + static_cast<std::ptrdiff_t>(at), SuitEntryRecord::kSize, r.raw.begin());
    if (!PutSuitEntry(r))
      return;
  }
}

// The maze rooms: every flag is cleared, then each byte 1..18 marks its room
// (other bytes name no room and are skipped).
void OnMazeRooms(const std::string &p) {
  if (!zu_ControlForm)
    return;
  zu_ControlForm->MazeFlags.fill(0);
  for (const char c : p) {
    const auto room = static_cast<uint8_t>(c);
    if (room >= 1 && room <= 18)
      zu_ControlForm->MazeFlags[room] = 1;
  }
}

// An entrant is a role id (a rider's figure id above 100,000,000, the own id
// at the player's own place) and two bytes kept with it.
constexpr std::size_t kEntrantBytes = 6;
constexpr std::size_t kStartPlaces = 7;
// What joining the race costs, taken here as the server takes it.
constexpr uint32_t kRaceFee = 300;

// 78: the places on the start line, top to bottom. A list that is not made
// of whole entrants is refused before anything changes; places past the
// seventh do not exist and are left unread, and places the list leaves out
// are empty.
void OnRaceEntrants(Tzu_Role &role, const std::string &p) {
  if (p.size() % kEntrantBytes != 0)
    throw ERangeError("race entrants of " + std::to_string(p.size()) + " bytes");
  const std::size_t listed = p.size() / kEntrantBytes;
  for (std::size_t place = 0; place < kStartPlaces; ++place) {
    TRoleEffectSprite &entrant = role.EffectSprites[static_cast<long>(place)];
    entrant = TRoleEffectSprite{};
    if (place >= listed)
      continue;
    const std::size_t at = place * kEntrantBytes;
    entrant.SpriteId = PayloadI32(p, at);
    entrant.Param1 = PayloadU8(p, at + 4);
    entrant.Param2 = PayloadU8(p, at + 5);
  }
  // The riders stand in their column again, before the first checkpoint.
  role.AspectIndex = 1;
  role.SpriteSpread = 0;
  if (role.Money >= kRaceFee)
    role.Money -= kRaceFee;
}

// 80: the race begins on route 1..4; the riders gallop off and the first
// checkpoint's pennant shows. Any other route is none the course has.
void OnRaceStart(Tzu_Role &role, const std::string &p) {
  const uint8_t route = PayloadU8(p, 0);
  if (route < 1 || route > kRouteCount)
    return;
  role.AspectRow = route;
  role.AspectIndex = 1;
  role.SpritesShown = 1;
  role.RouteRunning = 1;
}

void OnActivity(TStageHandlers &stage, uint8_t, const std::string &p) {
  const uint8_t activity = PayloadU8(p, 0);
  const std::string rest = p.substr(1);
  switch (activity) {
  case kSignedUp:
  case kSignUpRefused:
    stage.OnContestSignUp(p);
    break;
  case kRaceEntrants:
    if (zu_Role)
      OnRaceEntrants(*zu_Role, rest);
    break;
  case kRaceStart:
    if (zu_Role)
      OnRaceStart(*zu_Role, rest);
    break;
  case kContestList:
    stage.OnContestList(rest);
    break;
  case kItemBurst:
    HandleItemBurst(rest);
    break;
  case kZodiacGame:
    if (!rest.empty() && rest.size() % SuitEntryRecord::kSize == 0)
      ApplySocketRecords(rest);
    else
      HandleZodiacMessage(rest);
    break;
  case kMazeRooms:
    OnMazeRooms(rest);
    break;
  case kGuardianGods:
    OnGuardianGods(stage, rest);
    break;
  case 184:
  case 185:
    ApplyGuardianGodLinks(activity, rest);
    break;
  case 48:
    ApplyHolyBeastRecords(stage, rest);
    break;
  case 50:
  case 51:
    ApplyHolyBeastExperience(stage, rest);
    break;
  case kContestGame:
    // 177 carries either a contest game's three 16-bit values or a storage
    // box's list (a kind byte 0..2 and 7-byte records): a list is known by
    // its length and kind, everything else is the contest game.
    if (rest.empty() || (rest.size() % kStoredRecord == 1 && static_cast<uint8_t>(rest[0]) <= 2))
      ShowStorageBoxItems(stage, rest);
    else
      OnActivityMessage(rest);
    break;
  case kCardOffers:
    Tvex_MonthCard_info_type::ShowOffers(rest);
    break;
  case kMaskedMode:
    if (zu_Commute)
      zu_Commute->tournamentFlag = 1;
    break;
  case 113:
    ApplyAutoPracticeArts(rest);
    break;
  case kTournamentPrizes:
    OnTournamentPrizeMessage(rest);
    break;
  case 13:
  case 181:
    // The ticket slot machine's won item; dropped while no machine is open.
    if (Rav_Laba)
      Rav_Laba->ShowResult(PayloadU16(rest, 0));
    break;
  case kStrengthenResult:
    // A result while no inlay window is open finds nothing to show it.
    if (Hob_Inlay)
      Hob_Inlay->StrengthenResult(PayloadU8(rest, 0), PayloadU8(rest, 1));
    break;
  case kStorageBoxWithdrawal:
    ApplyStorageBoxWithdrawal(stage, rest);
    break;
  case kStorageBoxDeposit:
    ApplyStorageBoxDeposit(stage, rest);
    break;
  default:
    // The contest answers that fill the query, role-choice and story
    // windows.
    if (HandleContestWindowMessage(activity, rest))
      break;
    if (HandleChampionMessage169(stage, activity, rest))
      break;
    if (HandleContestMessage(stage, activity, rest))
      break;
    // Left out: the contests' flags and texts, the hunters' ghost figures
    // and the event NPC rows, whose sub-codes and layouts nothing tells.
    LogUnhandledSubCode(169, activity);
    break;
  }
}

} // namespace

void RegisterActivityHandlers(TMessageTable &table) { table.Register(169, "OnActivity", OnActivity); }

} // namespace zu
