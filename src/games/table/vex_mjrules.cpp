/*
 * Decides which claims the own mahjong player may make and whether a hand wins, and adds up the
 * fans of a winning hand. WinCheck passes the sorted concealed tiles and the meld records to
 * MjWinningHand, which splits the tiles by backtracking and hands the resulting entries to
 * CountEntries. Fans are collected as codes that index one table of texts and points, and the
 * drawing code reads the same table. TVEX_MjHand holds the tiles, melds and discards the rules
 * work on. Most tests look at neighbouring tiles, so they depend on the own hand being sorted
 * beforehand.
 */
#include "games/table/vex_mjrules.h"

#include <algorithm>

namespace zu {

namespace {

struct TFan {
  const char *text;
  int32_t points;
};

// The position is the fan code, and the rules below use these codes as plain numbers, so entries
// must not be moved. The points are also written in the text, and both have to agree.
constexpr TFan kFans[kMjFanCount] = {
    {"庄  家    1台", 1},  {"自  摸    1台", 1},  {"风  牌    1台", 1},  {"花  牌    1台", 1},  {"三元牌    1台", 1},
    {"海底捞月  1台", 1},  {"杠上开花  1台", 1},  {"断么九    1台", 1},  {"一杯口    1台", 1},  {"三色同顺  1台", 1},
    {"平  胡    2台", 2},  {"一条龙    2台", 2},  {"三暗刻    2台", 2},  {"七对子    2台", 2},  {"混全带么  2台", 2},
    {"双杯口    2台", 2},  {"全求      2台", 2},  {"三色同刻  2台", 2},  {"碰碰胡    4台", 4},  {"小三元    4台", 4},
    {"混一色    4台", 4},  {"纯全带么  4台", 4},  {"混老头    8台", 8},  {"清一色    8台", 8},  {"大三元   13台", 13},
    {"小四喜   13台", 13}, {"大花胡   13台", 13}, {"四暗刻   13台", 13}, {"字一色   13台", 13}, {"国士无双 13台", 13},
    {"绿一色   13台", 13}, {"九莲宝灯 13台", 13}, {"清老头   13台", 13}, {"大车轮   13台", 13}, {"地  胡   13台", 13},
    {"天  胡   13台", 13}, {"大四喜   13台", 13}, {"流  局       ", 0},  {"门  清    1台", 1},
};

bool PongLike(const TMjMeld &m) { return m.Kind == mkPong || m.Kind == mkKong || m.Kind == mkConcealedKong; }
// The limit of 30 keeps out the honours, whose last digit could also be 1, as in wind 31.
bool Terminal(int32_t tile) { return tile < 30 && (tile % 10 == 1 || tile % 10 == 9); }

// Splits the sorted tiles into melds and one pair: pong first, then a chow
// from the first tile, then (with a pair still due) a pair.
bool Decompose(const std::vector<uint8_t> &t, std::vector<TMjMeld> &out) {
  // The input must be sorted. On failure, out is back at the size it had on entry, which lets the
  // caller try another split. The first split found is kept: 1,1,1,2,2,2,3,3,3 with a pair of 5
  // gives three pongs, not three chows.
  const size_t n = t.size();
  if (n == 0)
    return true;
  if (n == 2) {
    if (t[0] != t[1])
      return false;
    out.push_back({mkPair, t[0]});
    return true;
  }
  // Melds take three tiles and the one pair takes two, so a remainder of 1 cannot be split. This
  // also ensures at least three tiles for the t[2] test below.
  if (n % 3 == 1)
    return false;
  const size_t mark = out.size();
  if (t[0] == t[1] && t[1] == t[2]) {
    out.push_back({mkPong, t[0]});
    if (Decompose(std::vector<uint8_t>(t.begin() + 3, t.end()), out))
      return true;
    // Undoes the pong and whatever was tried after it. With 1,1,1,2,3 the pong leaves 2,3, which
    // fails; the chow 1,2,3 then leaves the pair 1,1.
    out.resize(mark);
  }
  // Honours form no chows. A chow cannot cross suits either, because the codes 10, 20 and 30
  // between them are not tiles.
  if (t[0] < 30) {
    size_t i = 1;
    while (i < n && t[i] != t[0] + 1)
      ++i;
    size_t j = i + 1;
    while (j < n && t[j] != t[0] + 2)
      ++j;
    if (i < n && j < n) {
      std::vector<uint8_t> rest;
      for (size_t k = 1; k < n; ++k)
        if (k != i && k != j)
          rest.push_back(t[k]);
      out.push_back({mkChow, t[0]});
      if (Decompose(rest, out))
        return true;
      out.resize(mark);
    }
  }
  // A remainder of 2 means the pair is still to be found. Taking it leaves a multiple of three, so
  // a second pair cannot be taken.
  if (n % 3 == 2 && t[0] == t[1]) {
    out.push_back({mkPair, t[0]});
    if (Decompose(std::vector<uint8_t>(t.begin() + 2, t.end()), out))
      return true;
    out.resize(mark);
  }
  return false;
}

// Needs sorted tiles. Four equal tiles pass as two pairs.
bool SevenPairs(const std::vector<uint8_t> &t) {
  if (t.size() != 14)
    return false;
  for (size_t k = 0; k < 14; k += 2)
    if (t[k] != t[k + 1])
      return false;
  return true;
}

// Needs sorted tiles. Fourteen tiles that shrink to thirteen distinct ones hold exactly one
// duplicate, and those thirteen must then match the ascending list in full.
bool ThirteenOrphans(const std::vector<uint8_t> &t) {
  static constexpr uint8_t kOrphans[13] = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
  if (t.size() != 14)
    return false;
  std::vector<uint8_t> unique(t);
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  return unique.size() == 13 && std::equal(unique.begin(), unique.end(), kOrphans);
}

// Keeps a fan list and its point total in step. Both belong to the caller and must outlive this
// object. A code may be added more than once and then scores each time; it is not range-checked,
// so it has to be a valid index of kFans.
class TFanList {
public:
  TFanList(std::vector<uint8_t> &fans, int32_t &points) : fans_(fans), points_(points) {}
  void Add(int32_t code) {
    fans_.push_back(static_cast<uint8_t>(code));
    points_ += kFans[code].points;
  }

private:
  std::vector<uint8_t> &fans_;
  int32_t &points_;
};

// Rates a hand that has been split: e holds the claimed melds followed by those found in the hand,
// and all holds the same tiles sorted, with a kong counted as three. The sections are independent,
// so one hand can collect fans from several of them.
void CountEntries(const std::vector<TMjMeld> &e, const std::vector<uint8_t> &all, bool concealed, TFanList &fan) {
  auto count = [&](auto pred) { return std::count_if(e.begin(), e.end(), pred); };
  auto hasPongOf = [&](int32_t tile) {
    return std::any_of(e.begin(), e.end(), [&](const TMjMeld &m) { return PongLike(m) && m.Tile == tile; });
  };
  auto hasChowOf = [&](int32_t tile) {
    return std::any_of(e.begin(), e.end(), [&](const TMjMeld &m) { return m.Kind == mkChow && m.Tile == tile; });
  };
  // a. Dragons.
  const auto dragonPongs = count([](const TMjMeld &m) { return PongLike(m) && m.Tile >= 35 && m.Tile <= 37; });
  const bool dragonPair = count([](const TMjMeld &m) { return m.Kind == mkPair && m.Tile >= 35 && m.Tile <= 37; }) > 0;
  // The larger fans replace the single ones: three pongs score code 24, two with a dragon pair
  // code 19, and otherwise each dragon pong adds code 4.
  if (dragonPongs == 3)
    fan.Add(24);
  else if (dragonPair && dragonPongs == 2)
    fan.Add(19);
  else
    for (int32_t i = 0; i < dragonPongs; ++i)
      fan.Add(4);
  // b. All simples.
  const bool anyHonour = std::any_of(all.begin(), all.end(), [](uint8_t t) { return t > 30; });
  const bool simples = !anyHonour && std::none_of(e.begin(), e.end(), [](const TMjMeld &m) {
    // A chow is stored by its lowest tile, so it contains a terminal when that tile ends in 1 or
    // 7: chow 17 is 17, 18, 19.
    if (m.Kind == mkChow)
      return m.Tile % 10 == 1 || m.Tile % 10 == 7;
    return Terminal(m.Tile);
  });
  if (simples)
    fan.Add(7);
  // c, d. The same chow or pong in all three suits.
  bool threeChows = false, threePongs = false;
  for (int32_t t = 1; t < 10; ++t) {
    threeChows = threeChows || (hasChowOf(t) && hasChowOf(t + 10) && hasChowOf(t + 20));
    threePongs = threePongs || (hasPongOf(t) && hasPongOf(t + 10) && hasPongOf(t + 20));
  }
  if (threeChows)
    fan.Add(9);
  if (threePongs)
    fan.Add(17);
  // e. Terminals and honours in every entry.
  const bool outside = std::all_of(e.begin(), e.end(), [](const TMjMeld &m) {
    if (m.Kind == mkChow)
      return m.Tile % 10 == 1 || m.Tile % 10 == 7;
    return Terminal(m.Tile) || MjIsHonour(m.Tile);
  });
  const bool anyChow = count([](const TMjMeld &m) { return m.Kind == mkChow; }) > 0;
  const bool honourEntry = count([](const TMjMeld &m) { return m.Kind != mkChow && MjIsHonour(m.Tile); }) > 0;
  // Every entry holds a terminal or an honour, and the mix decides the code: pongs and pair of
  // terminals only give 32, chows with honours 14, chows without honours 21, and honours without
  // chows 22.
  if (outside) {
    if (!anyChow && !honourEntry)
      fan.Add(32);
    else if (anyChow && honourEntry)
      fan.Add(14);
    else if (anyChow)
      fan.Add(21);
    else
      fan.Add(22);
  }
  // f. Suits.
  int32_t suitMask = 0;
  bool honours = false;
  for (const TMjMeld &m : e) {
    if (MjIsHonour(m.Tile))
      honours = true;
    else
      suitMask |= 1 << (m.Tile / 10);
  }
  if (suitMask == 0)
    fan.Add(28);
  else if ((suitMask & (suitMask - 1)) == 0)
    fan.Add(honours ? 20 : 23);
  // g. All green.
  static constexpr uint8_t kGreen[] = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
  if (std::all_of(all.begin(), all.end(),
                  [](uint8_t t) { return std::find(std::begin(kGreen), std::end(kGreen), t) != std::end(kGreen); }))
    fan.Add(30);
  // h. Winds.
  const auto windPongs = count([](const TMjMeld &m) { return PongLike(m) && m.Tile >= 31 && m.Tile <= 34; });
  const bool windPair = count([](const TMjMeld &m) { return m.Kind == mkPair && m.Tile >= 31 && m.Tile <= 34; }) > 0;
  if (windPongs == 4)
    fan.Add(36);
  else if (windPair && windPongs == 3)
    fan.Add(25);
  // i. Nine gates, else a straight in each suit that has one.
  static constexpr uint8_t kGates[13] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
  // The thirteen gate tiles are taken out of a copy one by one, so the three 1s and the three 9s
  // must really be there three times. The tile left over may be any code from 1 to 9.
  bool gates = all.size() == 14 && all.front() >= 1 && all.back() <= 9;
  if (gates) {
    std::vector<uint8_t> rest(all);
    for (uint8_t g : kGates) {
      const auto at = std::find(rest.begin(), rest.end(), g);
      if (at == rest.end()) {
        gates = false;
        break;
      }
      rest.erase(at);
    }
  }
  if (gates)
    fan.Add(31);
  else
    for (int32_t suit = 0; suit < 3; ++suit)
      if (hasChowOf(suit * 10 + 1) && hasChowOf(suit * 10 + 4) && hasChowOf(suit * 10 + 7))
        fan.Add(11);
  // j. Seven pairs.
  if (concealed && SevenPairs(all))
    fan.Add(13);
  // k. Pure double chows.
  int32_t doubles = 0;
  // Compares neighbouring entries only, also looking past a single pong in between. A chow is used
  // for one double at most, so three equal chows in a row count one and four count two.
  for (size_t i = 0; i < e.size();) {
    if (e[i].Kind == mkChow && i + 1 < e.size() && e[i + 1].Kind == mkChow && e[i + 1].Tile == e[i].Tile) {
      ++doubles;
      i += 2;
    } else if (e[i].Kind == mkChow && i + 2 < e.size() && e[i + 1].Kind == mkPong && e[i + 2].Kind == mkChow &&
               e[i + 2].Tile == e[i].Tile) {
      ++doubles;
      i += 3;
    } else {
      ++i;
    }
  }
  if (doubles >= 2)
    fan.Add(15);
  else if (doubles == 1)
    fan.Add(8);
  // l. All pongs with a claimed meld; four chows all concealed.
  const auto chows = count([](const TMjMeld &m) { return m.Kind == mkChow; });
  // Four concealed pongs are not counted here, because MjWinningHand has already given them code
  // 27.
  if (chows == 0 && !concealed)
    fan.Add(18);
  if (chows == 4 && concealed)
    fan.Add(10);
}

} // namespace

const char *MjFanText(int32_t code) { return code >= 0 && code < kMjFanCount ? kFans[code].text : ""; }
int32_t MjFanPoints(int32_t code) { return code >= 0 && code < kMjFanCount ? kFans[code].points : 0; }

bool MjWinningHand(std::vector<uint8_t> tiles, int32_t flags, const std::vector<TMjMeld> &melds,
                   std::vector<uint8_t> &fans, int32_t &points) {
  // Decompose, SevenPairs and ThirteenOrphans all need this order. The vector is a copy, so the
  // caller's hand is left as it was.
  std::sort(tiles.begin(), tiles.end());
  const size_t n = tiles.size();
  if (n == 0 || n > 14)
    return false;
  // The number of melds follows from the tiles still in the hand: 8 tiles leave (14 - 8) / 3 = 2.
  // The minimum prevents reading past a shorter meld list.
  const size_t claimed = std::min((14 - n) / 3, melds.size());
  std::vector<TMjMeld> entries(melds.begin(), melds.begin() + static_cast<std::ptrdiff_t>(claimed));
  std::vector<TMjMeld> found;
  const bool decomposed = Decompose(tiles, found);
  const bool concealed = n == 14;
  int32_t special = -1;
  // Only a full 14-tile hand may win without splitting into melds. The refusals come before any
  // fan is added, so on false the caller's fans and points are unchanged.
  if (!decomposed) {
    if (!concealed)
      return false;
    if (SevenPairs(tiles))
      special = tiles.front() > 21 && tiles.back() <= 28 ? 33 : 13;
    else if (ThirteenOrphans(tiles))
      special = 29;
    else
      return false;
  }
  TFanList fan(fans, points);
  std::vector<uint8_t> all;
  if (decomposed) {
    // Must be counted before the two lists are joined, since afterwards a claimed pong could not
    // be told from one held in the hand. A declared concealed kong counts as well.
    const auto concealedPongs =
        std::count_if(found.begin(), found.end(), [](const TMjMeld &m) { return m.Kind == mkPong; }) +
        std::count_if(entries.begin(), entries.end(), [](const TMjMeld &m) { return m.Kind == mkConcealedKong; });
    if (concealedPongs >= 4)
      fan.Add(27);
    else if (concealedPongs == 3)
      fan.Add(12);
    entries.insert(entries.end(), found.begin(), found.end());
    for (const TMjMeld &m : entries) {
      if (m.Kind == mkPair)
        all.insert(all.end(), 2, m.Tile);
      else if (m.Kind == mkChow)
        all.insert(all.end(), {m.Tile, static_cast<uint8_t>(m.Tile + 1), static_cast<uint8_t>(m.Tile + 2)});
      else
        all.insert(all.end(), 3, m.Tile);
    }
    std::sort(all.begin(), all.end());
  }
  if (flags & 1)
    fan.Add(0);
  if (flags & 2)
    fan.Add(1);
  if (decomposed)
    CountEntries(entries, all, concealed, fan);
  else
    fan.Add(special);
  return true;
}

// Sorting a local copy makes the order of the arguments irrelevant: 14, 12 and 13 become 12, 13,
// 14. Honours are refused although their codes also run on.
bool MjChowValid(uint8_t a, uint8_t b, uint8_t discard) {
  uint8_t t[3] = {a, b, discard};
  std::sort(std::begin(t), std::end(t));
  return t[0] < 30 && t[1] == t[0] + 1 && t[2] == t[0] + 2;
}

// Walks the sorted hand run by run, so a tile is listed once. Four equal tiles qualify, as do
// three that match the drawn tile, which is passed separately: 5,5,5 with a drawn 5 gives 5.
std::vector<uint8_t> MjConcealedKongCandidates(const std::vector<uint8_t> &hand, uint8_t drawn) {
  std::vector<uint8_t> out;
  const size_t n = hand.size();
  for (size_t i = 0; i < n && out.size() < 4;) {
    size_t run = 1;
    while (i + run < n && hand[i + run] == hand[i])
      ++run;
    if (run >= 4 && (drawn == 0 ? n >= 4 : true))
      out.push_back(hand[i]);
    else if (drawn != 0 && run == 3 && hand[i] == drawn)
      out.push_back(hand[i]);
    i += run;
  }
  return out;
}

// Resets the table for a new hand; PrevailingWind is not touched and carries over.
void TVEX_MjHand::Clear() {
  for (TMjSeatTiles &s : Seats)
    s = TMjSeatTiles{};
  DrawnTile = ClaimTile = AddKongTile = 0;
  Melds.clear();
  DrawCount = PongCount = 0;
  Options.fill(0);
  Fans.clear();
  TotalPoints = 0;
  Evaluated = 0;
  Discards.clear();
}

// Returns 0 when the pool is empty, which ClaimOptions reads as nothing to claim.
uint8_t TVEX_MjHand::NewestDiscard() const {
  if (Discards.empty())
    return 0;
  return static_cast<uint8_t>(Discards.back().Suit * 10 + Discards.back().Face);
}

void TVEX_MjHand::AddDiscard(uint8_t tile) {
  // The code is split into its digits, so 23 is stored as Suit 2 and Face 3; readers rebuild it as
  // Suit * 10 + Face.
  if (Discards.size() < kMjMaxDiscards)
    Discards.push_back({static_cast<uint8_t>(tile % 10), static_cast<uint8_t>(tile / 10)});
}

void TVEX_MjHand::RemoveDiscard(uint8_t tile) {
  for (auto it = Discards.rbegin(); it != Discards.rend(); ++it)
    if (it->Suit * 10 + it->Face == tile) {
      // The base of a reverse iterator points one element further on, so it is advanced by one
      // first to erase the entry that matched.
      Discards.erase(std::next(it).base());
      return;
    }
}

void TVEX_MjHand::AddMeld(uint8_t kind, uint8_t tile) {
  if (Melds.size() < kMjMaxMelds)
    Melds.push_back({kind, tile});
}

// Returns how many tiles were really removed, which is less than count when the hand holds fewer.
// DrawnTile is a separate field and is not searched.
int32_t TVEX_MjHand::TakeFromHand(uint8_t tile, int32_t count) {
  std::vector<uint8_t> &hand = Seats[1].Hand;
  int32_t taken = 0;
  for (auto it = hand.begin(); it != hand.end() && taken < count;)
    if (*it == tile) {
      it = hand.erase(it);
      ++taken;
    } else {
      ++it;
    }
  return taken;
}

void TVEX_MjHand::SortHand() { std::sort(Seats[1].Hand.begin(), Seats[1].Hand.end()); }

int32_t TVEX_MjHand::CountedTiles() const {
  const TMjSeatTiles &own = Seats[1];
  const auto shown = std::count_if(own.Shown.begin(), own.Shown.end(), [](uint8_t t) { return !MjIsFlower(t); });
  return static_cast<int32_t>(shown + 3 * own.ConcealedKongs.size() + own.Hand.size());
}

// Expects the own hand to be sorted, since runs and chow partners are looked for among neighbours.
// Old claims are cleared first, so the flags reflect this call alone; moReady is left as it is.
void TVEX_MjHand::ClaimOptions(int32_t mode, bool ownOnTurn) {
  for (int32_t o : {moWin, moKong, moPong, moChow, moKongOnDiscard})
    Options[o] = 0;
  const std::vector<uint8_t> &h = Seats[1].Hand;
  const uint8_t x = NewestDiscard();
  const size_t n = h.size();
  auto equalRun = [&](size_t i, size_t len, uint8_t tile) {
    if (i + len > n)
      return false;
    for (size_t k = i; k < i + len; ++k)
      if (h[k] != tile)
        return false;
    return true;
  };
  if (mode == 2 && x) {
    // A chow needs the own turn, while pong and kong below do not. The two hand tiles may lie
    // above, around or below the discard: for discard 5 these are 6,7 or 4,6 or 3,4.
    if (ownOnTurn && CountedTiles() <= 13)
      for (size_t i = 0; i + 1 < n; ++i) {
        const int32_t a = h[i], b = h[i + 1];
        if (a < 30 && ((a == x + 1 && b == x + 2) || (a == x - 1 && b == x + 1) || (a == x - 2 && b == x - 1)))
          Options[moChow] = 1;
      }
    for (size_t i = 0; i + 1 < n; ++i) {
      if (equalRun(i, 2, x))
        Options[moPong] = 1;
      if (equalRun(i, 3, x))
        Options[moKongOnDiscard] = 1;
    }
  }
  if (mode == 1 || mode == 3)
    for (size_t i = 0; i < n; ++i) {
      // A kong from the own tiles is four equal ones in the hand, or three that match the drawn
      // tile.
      if (equalRun(i, 4, h[i]) || (DrawnTile && equalRun(i, 3, DrawnTile)))
        Options[moKong] = 1;
    }
  // Here moKongOnDiscard has a second use: a shown pong can be extended by the drawn tile or by
  // one in the hand. AddKongTile records which tile; with several candidates the last one found
  // stays.
  if (mode == 3 && ownOnTurn) {
    const std::vector<uint8_t> &s = Seats[1].Shown;
    for (size_t i = 0; i + 2 < s.size(); ++i)
      if (s[i] == s[i + 1] && s[i + 1] == s[i + 2] &&
          (s[i] == DrawnTile || std::find(h.begin(), h.end(), s[i]) != h.end())) {
        AddKongTile = s[i];
        Options[moKongOnDiscard] = 1;
      }
  }
  Options[5] = 0;
  Options[moLeave] = 1;
}

std::string TVEX_MjHand::WinCheck(bool selfDrawn, bool banker, bool ownOnTurn) {
  SortHand();
  const std::vector<uint8_t> &hand = Seats[1].Hand;
  const uint8_t added = selfDrawn ? DrawnTile : ClaimTile;
  // The hand, three tiles per meld record and the winning tile must make 14: 7 tiles and 2 melds
  // give 7 + 6 + 1. An empty text is returned for a win too, so callers have to look at
  // Options[moWin].
  if (!added || hand.size() + 3 * Melds.size() + 1 != 14)
    return "";
  const int32_t flags = (selfDrawn ? 2 : 0) | (banker ? 1 : 0);
  std::vector<uint8_t> fans;
  int32_t total = 0;
  TFanList fan(fans, total);
  const std::vector<uint8_t> &shown = Seats[1].Shown;
  // Eight shown flowers win whatever the other tiles are, so the hand is not split in this case.
  if (std::count_if(shown.begin(), shown.end(), MjIsFlower) >= 8) {
    fan.Add(26);
  } else if (hand.size() == 1 && Seats[1].ConcealedKongs.empty()) {
    // With a single tile left, the winning tile has only to pair it, so a comparison replaces the
    // full test.
    if (hand[0] != DrawnTile && hand[0] != NewestDiscard())
      return "";
    fan.Add(16);
  } else {
    std::vector<uint8_t> tiles(hand);
    tiles.push_back(added);
    if (!MjWinningHand(tiles, flags, Melds, fans, total))
      return "";
  }
  // Concealed kongs are kept in their own list, so they do not cost the hand this fan; flowers are
  // ignored.
  if (std::none_of(shown.begin(), shown.end(), [](uint8_t t) { return !MjIsFlower(t); }))
    fan.Add(38);
  if (DrawCount == 0 && Discards.empty() && ownOnTurn)
    fan.Add(35);
  else if (DrawCount == 0 && PongCount == 0 && Discards.size() < 8 && ownOnTurn)
    fan.Add(34);
  // Winds are codes 31-34, so PrevailingWind 1 gives tile 31. One such tile among the shown ones
  // is enough, because a wind cannot be part of a chow.
  const uint8_t wind = static_cast<uint8_t>(30 + PrevailingWind);
  if (std::find(shown.begin(), shown.end(), wind) != shown.end())
    fan.Add(2);
  for (size_t i = 0; i + 2 < hand.size(); ++i)
    if (hand[i] == wind && hand[i + 1] == wind && hand[i + 2] == wind) {
      fan.Add(2);
      break;
    }
  // A hand of the right shape but without points is refused with a text. Fans, TotalPoints and the
  // win option are set only after this check, so a refusal leaves them unchanged.
  if (total <= 0)
    return "无台数";
  Fans = fans;
  TotalPoints = total;
  Options[moWin] = 1;
  Evaluated = 1;
  return "";
}

} // namespace zu
