// Server message 252, the hero battle: the sub-code dispatch, the rosters
// and seat values, the fighter events, the buildings, the map cells, items
// and area effects, and the battle start of the client's own making.
//   hero_message.cpp  dispatch, seats and rosters, the battle start
//   hero_events.cpp   fighter events, buildings, cells, items, area effects
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TRO_Fight;
struct Human;

// One message 252 (the payload after the id). Throws ERangeError for an
// empty payload and for ids, counts, seats, heroes, slots and cells outside
// their tables (the dispatcher's guard drops the rest of the message).
void HandleHeroBattleMessage(const std::string &payload);

// Hands a battle start of war kind 19 on the map to the battle-start
// handler, as if the server had sent it; a negative map raises ERangeError.
void StartHeroBattleScene(int32_t map);
// The 24 bytes of that battle start.
std::string HeroBattleStartPayload(int32_t map);

// ---- shared by the sub-code handlers ----
// A cursor over the payload: every read past its end, and every id or
// count that must not be negative and is, raises ERangeError.
class THeroReader {
public:
  explicit THeroReader(const std::string &p) : p_(p) {}
  bool empty() const { return pos_ >= p_.size(); }
  std::size_t remaining() const { return p_.size() - pos_; }
  uint8_t u8();
  uint16_t u16();
  int32_t i32();
  int32_t id(); // a role id: not negative
  std::string bytes(std::size_t n);
  // A 16-bit cell coordinate on the battle grid (0-250).
  uint16_t cell();

private:
  const std::string &p_;
  std::size_t pos_ = 0;
};

constexpr int32_t kNpcIdBase = 100000000;
// The NPC fighter slot of an NPC role id; a slot beyond 249 raises.
int32_t HeroNpcSlot(int32_t roleId);
// The first player fighter 0 .. count - 1 with the role id (present when
// asked for), from slot `first`; -1 none.
int32_t FindHeroPlayer(const TRO_Fight &f, int32_t roleId, bool present, int32_t first = 0);
// The recount after a change of the fighters: with `listFlag` the battle
// controller's fighter-list flag too.
void HeroRecount(TRO_Fight &f, bool listFlag);
// A clock value plus a random fraction r/10,000, r 0-999.
double HeroRandomClock(double base);
// The fighter's screen and drawn position from its cell.
void PlaceOnHeroCell(TRO_Fight &f, Human &h);
// Queues the hero request 209 with its sub-code and fields (nothing without
// a connection).
void QueueHeroRequest(uint8_t sub, const std::string &fields);
// Whether this client runs the NPCs (flag 1); every present NPC drops its
// target and action either way.
void HeroSetClientAi(TRO_Fight &f, uint8_t flag);
// The own character's role id and map number.
int32_t HeroOwnRoleId();
int32_t HeroOwnScene();

// Sub-codes of fighters, buildings and cells (hero_events.cpp).
void HeroLifeChanges(THeroReader &r);    // 8
void HeroMoves(THeroReader &r);          // 22
void HeroItemCheck(THeroReader &r);      // 23
void HeroSkillCast(THeroReader &r);      // 24
void HeroItemSlot(THeroReader &r);       // 26
void HeroCellObjects(THeroReader &r);    // 27
void HeroPickUp(THeroReader &r);         // 28
void HeroNpcControl(THeroReader &r);     // 29
void HeroLeaves(THeroReader &r);         // 30
void HeroAreaEffect(THeroReader &r);     // 31
void HeroAreaEffectEnds(THeroReader &r); // 32
void HeroAttack(THeroReader &r);         // 33
void HeroPlaced(THeroReader &r);         // 34
void HeroNpcEnters(THeroReader &r);      // 35
void HeroBuildings(THeroReader &r);      // 38
void HeroAreaReload(THeroReader &r);     // 39
void HeroGoAhead();                      // 40
void HeroNpcStatus(THeroReader &r);      // 43
void HeroTeamMarks(THeroReader &r);      // 44
void HeroMiss(THeroReader &r);           // 45
void HeroWatcher();                      // 48
void HeroPassiveSkill(THeroReader &r);   // 49

// The shop spot the own hero reached on a scene: its shop kind, -1 none.
int32_t HeroShopSpotKind(int32_t scene, int32_t row, int32_t col);

// The number of taken seats whose player stands in the battle as a present
// fighter of the seat's hero (its seat, figure and name); 0 without a
// battle.
int32_t HeroSeatsInTheField();

} // namespace zu
