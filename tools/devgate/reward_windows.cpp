// The reward and event windows: the "boxer" accounts' treasure-box board
// gets its prize after a button (50/116) and its raise confirmed (50/119);
// "poker" accounts get a poke board (50/101) and every poke's result
// (50/103); "onliner" accounts the online-time slot machine's prizes
// (50/112) and each spin's prize (50/113); "mapper" accounts a treasure map
// (184/11); "ranker" accounts the cross-server ranking and the champion
// contest's teams and prize box, whose joins, leaves and takings the
// gateway keeps (a wrong team password is refused with the numbered notice
// "报名失败"), and "rankerlead" leads a group of four people of the town
// with which it founds a team of its own; "mazer" accounts the maze's reached rooms
// (169/98). Every item-exchange request (150/15) exchanges one unit of its
// recipe for money, as the server does, and is answered with its result
// (50/122); the wish egg's numbers are logged.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// The prize the sample board names: cell item 37505, count 5.
void RwNameBoxPrize(Session &s) {
  std::string m(1, static_cast<char>(116));
  m += static_cast<char>(1);
  zu::PutU16LE(m, 37505);
  m += static_cast<char>(5);
  s.Send(50, m);
}

struct RwPokeState {
  uint32_t board = 0x00C0FFEE;
};

void RwOpenPokeBoard(Session &s) {
  if (!Starts(s, "poker"))
    return;
  std::string m(1, static_cast<char>(101));
  zu::PutU16LE(m, 3);
  zu::PutU32LE(m, s.State<RwPokeState>().board);
  for (int k = 0; k < 100; ++k)
    m += static_cast<char>(k % 7 == 0 ? 1 : 0);
  s.Send(50, m);
}

void RwOpenOnlineSlots(Session &s) {
  if (!Starts(s, "onliner"))
    return;
  std::string m(1, static_cast<char>(112));
  for (int i = 0; i < 22; ++i) {
    m += static_cast<char>(1);
    zu::PutU16LE(m, static_cast<uint16_t>(i % 2 ? 30001 : 20001));
    m += static_cast<char>(1 + i);
  }
  s.Send(50, m);
}

void RwSendTreasureMap(Session &s) {
  if (!Starts(s, "mapper"))
    return;
  std::string m(1, static_cast<char>(11));
  zu::PutU16LE(m, 9803);
  zu::PutU16LE(m, 1200);
  zu::PutU16LE(m, 900);
  s.Send(184, m);
}

// The champion contest as the "ranker" account's server keeps it: two teams
// (the first behind a password) and the prize box's items still to take.
struct RwChampionState {
  struct Team {
    std::string password;
    std::vector<std::string> members; // the leader first
  };
  std::vector<Team> teams = {{"1234", {"青衫客", "秋月"}}, {"", {"林平"}}};
  std::vector<std::pair<uint16_t, uint16_t>> prizes = {{20001, 5}, {20002, 1}};
};

// The people of the town (people.cpp) whom "rankerlead" leads in a group,
// and the group's party number and name.
constexpr int32_t kRwGroupMembers[] = {20001, 20003, 20004, 20005};
constexpr const char *kRwGroupMemberNames[] = {"行者", "药师", "镖头", "渔娘"};
constexpr uint16_t kRwGroupParty = 12;
// The numbered notice of a refused sign-up ("报名失败").
constexpr uint16_t kRwSignUpFailed = 192;

bool RwLeadsGroup(const Session &s) { return Starts(s, "rankerlead"); }

// The group forms once the people stand in view: the party (42) with the
// own character as its leader, then each member joining it (47/1).
void RwFormGroup(Session &s) {
  if (!RwLeadsGroup(s))
    return;
  s.SendAfter(500, 42, I32(s.roleId) + U16(kRwGroupParty) + "冠军队");
  for (int32_t member : kRwGroupMembers)
    s.SendAfter(600, 47, U8(1) + I32(member) + I32(s.roleId));
}

// One team's block: its password's length only (the password itself never
// leaves the gateway: the client reads only whether there is one), then ten
// member names.
std::string RwTeamBlock(const RwChampionState::Team &team) {
  std::string t(179, '\0');
  t[0] = static_cast<char>(team.password.size());
  for (std::size_t m = 0; m < team.members.size() && m < 10; ++m)
    t.replace(9 + 17 * m, 17, ShortField(team.members[m], 16));
  return t;
}

void RwSendPrizes(Session &s) {
  std::string prizes(1, static_cast<char>(175));
  for (const auto &[item, left] : s.State<RwChampionState>().prizes) {
    if (left == 0)
      continue;
    zu::PutU16LE(prizes, item);
    zu::PutU16LE(prizes, left);
  }
  // Nothing left to take: the box closes.
  s.Send(169, prizes.size() > 1 ? prizes : std::string(1, static_cast<char>(176)));
}

void RwOpenRankings(Session &s) {
  if (!Starts(s, "ranker"))
    return;
  std::string ranking(1, static_cast<char>(59));
  zu::PutU16LE(ranking, 2);
  const auto record = [](const std::string &server, int32_t rank, const std::string &player, int32_t wins,
                         int32_t losses) {
    std::string r(59, '\0');
    zu::SetU32LE(&r[0], 1);
    r.replace(6, 16, ShortField(server, 15));
    zu::SetU32LE(&r[22], static_cast<uint32_t>(rank));
    r.replace(26, 17, ShortField(player, 16));
    zu::SetU32LE(&r[43], static_cast<uint32_t>(wins));
    zu::SetU32LE(&r[47], static_cast<uint32_t>(losses));
    return r;
  };
  // Servers of the sample list (server.ini), whose names fit the five bytes
  // the ranking shows of them.
  ranking += record("东区1", 1, "青衫客", 12, 1) + record("西区2", 2, "秋月", 9, 3);
  s.Send(50, ranking);

  std::string teams(1, static_cast<char>(170));
  for (const RwChampionState::Team &team : s.State<RwChampionState>().teams)
    teams += RwTeamBlock(team);
  // A second apart, so that each window is seen before the next.
  s.SendAfter(1000, 169, teams);
  s.After(2000, RwSendPrizes);
}

// 49/103 (team, password), 49/104 (team), 49/106 (1, item, count): the
// contest's requests, answered with the team's new block (169/171, or
// 169/172 for a team left empty) and the prizes still in the box.
bool RwChampionRequest(Session &s, Request &r) {
  if (!Starts(s, "ranker"))
    return false;
  RwChampionState &state = s.State<RwChampionState>();
  const std::size_t team = Byte(r, 2);
  if ((r.sub == 103 || r.sub == 104) && (team < 1 || team > state.teams.size())) {
    s.Log("champion: no team " + std::to_string(team));
    return true;
  }
  if (r.sub == 102) {
    // The leader of a group founds a team of the group's members in the
    // first free place, behind the password typed (none when empty).
    const bool leads = std::any_of(state.teams.begin(), state.teams.end(), [&](const RwChampionState::Team &t) {
      return !t.members.empty() && t.members[0] == s.roleName;
    });
    if (!RwLeadsGroup(s) || leads || state.teams.size() >= 20) {
      s.Log("champion: no team founded");
      s.Send(93, U8(5) + U16(kRwSignUpFailed) + U8(0));
      return true;
    }
    RwChampionState::Team founded{r.bytes.size() > 2 ? r.bytes.substr(2, 8) : std::string(), {s.roleName}};
    for (const char *name : kRwGroupMemberNames)
      founded.members.push_back(name);
    state.teams.push_back(founded);
    s.Log("champion: founded team " + std::to_string(state.teams.size()) +
          (founded.password.empty() ? " without a password" : " with a password"));
    s.Send(169, U8(171) + U8(static_cast<uint8_t>(state.teams.size())) + RwTeamBlock(founded));
    return true;
  }
  if (r.sub == 103) {
    RwChampionState::Team &t = state.teams[team - 1];
    if ((r.bytes.size() > 3 ? r.bytes.substr(3) : std::string()) != t.password) {
      // The server refuses the sign-up with its numbered notice.
      s.Log("champion: wrong password for team " + std::to_string(team));
      s.Send(93, U8(5) + U16(kRwSignUpFailed) + U8(0));
      return true;
    }
    if (t.members.size() < 10)
      t.members.push_back(s.roleName);
    s.Log("champion: joined team " + std::to_string(team));
    s.Send(169, U8(171) + U8(static_cast<uint8_t>(team)) + RwTeamBlock(t));
    return true;
  }
  if (r.sub == 104) {
    RwChampionState::Team &t = state.teams[team - 1];
    t.members.erase(std::remove(t.members.begin(), t.members.end(), s.roleName), t.members.end());
    s.Log("champion: left team " + std::to_string(team));
    if (t.members.empty())
      s.Send(169, U8(172) + U8(static_cast<uint8_t>(team)));
    else
      s.Send(169, U8(171) + U8(static_cast<uint8_t>(team)) + RwTeamBlock(t));
    return true;
  }
  if (r.sub == 106) {
    const uint16_t item = Word(r, 3), count = Word(r, 5);
    for (auto &[id, left] : state.prizes)
      if (id == item && count >= 1 && count <= left) {
        left = static_cast<uint16_t>(left - count);
        GiveCarried(s, item, count);
        s.Log("champion: took " + std::to_string(count) + " of " + std::to_string(item));
        RwSendPrizes(s);
        return true;
      }
    s.Log("champion: no such prize");
    return true;
  }
  return false;
}

bool RwEventRequest(Session &s, Request &r) {
  switch (r.sub) {
  case 163:
  case 154:
    s.Log("treasure box opened " + std::to_string(r.sub));
    RwNameBoxPrize(s);
    return true;
  case 157:
    s.Log("treasure box raised");
    s.Send(50, std::string(1, static_cast<char>(119)));
    return true;
  case 153:
  case 155:
  case 156:
    s.Log("treasure box request " + std::to_string(r.sub));
    if (r.sub == 153)
      RwNameBoxPrize(s);
    return true;
  case 70: {
    // 49/70: kind, board id, column, row.
    const uint8_t column = Byte(r, 8), row = Byte(r, 9);
    s.Log("poked " + std::to_string(column) + "," + std::to_string(row));
    std::string m(1, static_cast<char>(103));
    zu::PutU16LE(m, 3);
    zu::PutU32LE(m, s.State<RwPokeState>().board);
    m += static_cast<char>(column);
    m += static_cast<char>(row);
    m += static_cast<char>(3); // a consolation prize
    zu::PutU16LE(m, 30001);
    m += static_cast<char>(1);
    s.Send(50, m);
    return true;
  }
  case 71:
    s.Log("left the poke board");
    return true;
  case 128:
  case 129: {
    s.Log("online slot spin " + std::to_string(r.sub));
    std::string m(1, static_cast<char>(113));
    m += static_cast<char>(1);
    zu::PutU16LE(m, 30001);
    m += static_cast<char>(r.sub == 128 ? 4 : 8);
    s.Send(50, m);
    return true;
  }
  case 130:
    s.Log("left the online slot machine");
    return true;
  default:
    return false;
  }
}

// 150/15: one exchange of recipe id; the server makes it and says so.
// The sample recipe file's item exchange recipes (mkdata's RwRecipes): the
// product and its count, the ingredient and its count, the price in money.
struct RwRecipe {
  uint16_t id;
  uint16_t product;
  int productCount;
  uint16_t ingredient;
  int ingredientCount;
  int64_t price;
};
constexpr RwRecipe kRwRecipes[] = {{101, 30001, 1, 0, 0, 100},
                                   {102, 30002, 1, 30001, 2, 50},
                                   {103, 20001, 1, 0, 0, 90000000},
                                   {104, 20002, 1, 0, 0, 0},
                                   {201, 30002, 2, 0, 0, 10}};

// One unit of a recipe, as the server exchanges it: the money and the
// ingredients go, the product comes, and the result says so (0 done, 1
// the conditions not met).
bool RwExchange(Session &s, Request &r) {
  if (r.sub != 15)
    return false;
  const uint16_t id = static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8);
  s.Log("exchange recipe " + std::to_string(id));
  const RwRecipe *recipe = nullptr;
  for (const RwRecipe &k : kRwRecipes)
    if (k.id == id)
      recipe = &k;
  int64_t &money = s.State<SampleMoney>().money;
  const bool met = recipe && money >= recipe->price &&
                   (recipe->ingredientCount == 0 || CountCarried(s, recipe->ingredient) >= recipe->ingredientCount);
  if (met) {
    if (recipe->price > 0) {
      money -= recipe->price;
      s.Send(123, U8(0x3c) + zu::Int5ToStr(static_cast<int32_t>(money)));
    }
    if (recipe->ingredientCount > 0)
      TakeCarried(s, recipe->ingredient, recipe->ingredientCount);
    GiveCarried(s, recipe->product, recipe->productCount);
  }
  std::string m(1, static_cast<char>(122));
  m += static_cast<char>(met ? 0 : 1);
  s.Send(50, m);
  return true;
}

bool RwWishNumbers(Session &s, Request &r) {
  s.Log("wish numbers " + std::to_string(Byte(r, 1)) + " " + std::to_string(Byte(r, 2)) + " " +
        std::to_string(Byte(r, 3)));
  return true;
}

// "mazer" accounts: the maze rooms reached so far, one byte per room, and
// the maze map (41004) in the bag, whose use shows them.
void RwSendMazeRooms(Session &s) {
  if (!Starts(s, "mazer"))
    return;
  std::string m(1, static_cast<char>(98));
  for (int room : {1, 6, 8, 13, 18})
    m += static_cast<char>(room);
  s.Send(169, m);
  // The first nine bytes are not read; then item, value and quality.
  std::string map(9, '\0');
  zu::PutU16LE(map, 41004);
  zu::PutU16LE(map, 1);
  map += '\0';
  s.Send(36, map);
}

} // namespace

DEVGATE_FEATURE(RewardWindows) {
  OnFirstSceneReady(RwOpenPokeBoard);
  OnFirstSceneReady(RwOpenOnlineSlots);
  OnFirstSceneReady(RwSendTreasureMap);
  OnFirstSceneReady(RwOpenRankings);
  OnFirstSceneReady(RwFormGroup);
  OnRequest(49, RwChampionRequest);
  OnRequest(49, RwEventRequest);
  OnRequest(150, RwExchange);
  OnRequest(132, RwWishNumbers);
  OnFirstSceneReady(RwSendMazeRooms);
}

} // namespace devgate
