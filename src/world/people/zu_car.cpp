// Followers: the kind table, the escort formation, the walk behind the owner,
// drawing, and the lines they say.
#include "world/people/zu_car.h"

#include <array>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "data/tables/zu_npctable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// A shift in map pixels from the owner's target to the follower's place. The entries stay within
// 46 either way, so int8_t holds them.
struct Offset {
  int8_t dx, dy;
};

// Rows: n = 1; n = 2, p = 0..1; n = 3, p = 0..2. Columns: the owner's facing.
using FormationTable = std::array<std::array<Offset, 8>, 6>;

// Used in scene kinds 1, 6 and 8. Row 0 is a lone follower, rows 1 and 2 a pair, rows 3 to 5 a
// trio, so a new row must keep that order for the row arithmetic in FormationOffset.
constexpr FormationTable kWideFormation = {{
    {{{0, 46}, {34, 34}, {46, 0}, {34, -34}, {0, -46}, {-34, -34}, {-46, 0}, {-34, 34}}},
    {{{-20, 38}, {16, 34}, {38, 20}, {42, -16}, {22, -38}, {-16, -34}, {-30, -16}, {-42, 16}}},
    {{{20, 38}, {42, 16}, {30, -18}, {16, -34}, {-22, -38}, {-42, -16}, {-38, 22}, {-16, 34}}},
    {{{-38, 38}, {8, 46}, {41, 25}, {46, -8}, {38, -38}, {-8, -46}, {-33, -21}, {-46, 8}}},
    {{{0, 38}, {30, 30}, {38, -4}, {30, -30}, {0, -38}, {-30, -30}, {-38, -4}, {-30, 30}}},
    {{{38, 38}, {46, 8}, {33, -21}, {8, -46}, {-38, -38}, {-46, -8}, {-41, 25}, {-8, 46}}},
}};

// The same layout drawn closer in, for scene kind 0: a lone follower keeps 34 pixels away where
// the wide table has 46.
constexpr FormationTable kTightFormation = {{
    {{{0, 34}, {25, 25}, {34, 0}, {25, -25}, {0, -34}, {-25, -25}, {-34, 0}, {-25, 25}}},
    {{{-17, 27}, {11, 27}, {27, 17}, {31, -11}, {17, -27}, {-11, -27}, {-22, -14}, {-31, 11}}},
    {{{17, 27}, {31, 11}, {22, -14}, {11, -17}, {-17, -27}, {-31, -11}, {-27, 15}, {-11, 27}}},
    {{{-28, 28}, {6, 34}, {32, 18}, {34, -6}, {28, -28}, {-6, -34}, {-24, -14}, {-34, 6}}},
    {{{0, 28}, {22, 22}, {28, -2}, {22, -22}, {0, -28}, {-22, -22}, {-28, -2}, {-22, 22}}},
    {{{28, 28}, {34, 6}, {24, -14}, {6, -34}, {-28, -28}, {-34, -6}, {-28, 18}, {-6, 34}}},
}};

// The five places the escort missions lead to: two regions, the foot of two
// mountains with a tea house each, and the capital.
constexpr std::array<const char *, 5> kDestinations = {"江南", "塞北", "青峰山下茶馆", "白云山下茶馆", "京城"};
// Indexed like kDestinations, and only the two tea house entries differ. The shorter forms fit the
// sentence about the scenery on the road.
constexpr std::array<const char *, 5> kShortDestinations = {"江南", "塞北", "青峰山下", "白云山下", "京城"};

// The cart names: blocks of small carts, convoys and large convoys, each
// block naming the destinations in turn.
std::string CartName(int32_t entry, int32_t blockSize) {
  static constexpr std::array<const char *, 3> kSuffix = {"的镖车", "的镖车队", "的镖车大队"};
  // With blocks of 12, kind 47050 is entry 13: block 1, place 1 within it, which reads "到塞北的镖车队".
  // An entry past the third block makes the at() below throw, so the ranges in SetKind must stay
  // within three blocks.
  const int32_t block = entry / blockSize;
  return std::string("到") + kDestinations.at(static_cast<size_t>((entry % blockSize) % 5)) +
         kSuffix.at(static_cast<size_t>(block));
}

// The valuable convoys: every ordered pair of two different destinations.
std::string ConvoyName(int32_t entry) {
  // Each start owns four entries, one per other destination. Entry 9 gives from 2 and to 1; entry
  // 10 gives from 2 and to 2, which is moved up to 3 so that no convoy leads back to its own
  // start.
  const int32_t from = entry / 4;
  int32_t to = entry % 4;
  if (to >= from)
    ++to;
  return std::string("从") + kDestinations.at(static_cast<size_t>(from)) + "到" +
         kDestinations.at(static_cast<size_t>(to)) + "的贵重镖车大队";
}

// The NPC record's figure and name; figure -1 and no name when the table
// does not hold the id.
void FromNpcTable(uint32_t kind, int32_t &figure, std::string &name) {
  int index = 0;
  // The width is tested before the cast, because a kind above 0xFFFF would lose its high bits and
  // could match some other record.
  if (kind > 0xFFFF || !zu_NpcTable || !FindNpcIndex(static_cast<uint16_t>(kind), index)) {
    figure = -1;
    name.clear();
    return;
  }
  const NpcTableRecord &r = zu_NpcTable->records.at(static_cast<size_t>(index));
  // The name is taken even when the figure is refused, so a follower with figure -1 can still
  // carry a name.
  figure = NpcRecordFigureHeld(index, "the cart is drawn without it") ? r.u16(25) : -1;
  name = r.name();
}

// Four lines per season, found at 4 * season + n. The first three of each row are also used alone,
// so the fourth is heard less often.
constexpr std::array<const char *, 16> kSeasonLines = {
    "春暖花开，正是赶路的好时节", "春雨绵绵，路上可要小心", "柳絮纷飞，江湖又是一年", "春风得意，少侠一路顺风",
    "夏日炎炎，歇歇脚再走吧",     "这天真热，好想喝碗凉茶", "蝉声不断，夏天到了",     "雷雨将至，找个地方避一避",
    "秋高气爽，正好行走江湖",     "落叶满地，秋意正浓",     "秋风萧瑟，添件衣裳吧",   "丰收时节，各地都很热闹",
    "天寒地冻，少侠保重身体",     "大雪纷飞，路不好走啊",   "冬天来了，春天还会远吗", "围炉煮酒，最是惬意",
};

// MercenaryLine picks these by fixed index: 0 to 5 around New Year, 6 to 8 around the Dragon Boat
// Festival, 9 to 11 around Mid-Autumn. Reordering them would put lines on the wrong days.
constexpr std::array<const char *, 12> kFestivalLines = {
    "年关将近，家家户户都在准备过年", "新年到了，恭喜发财！",       "过年真热闹，到处都是鞭炮声",
    "新春佳节，给少侠拜个年",         "今天是元宵节，去看花灯吧",   "元宵过后，又要开始忙了",
    "端午快到了，家里在包粽子",       "今天是端午节，江上有龙舟赛", "端午刚过，粽子还没吃完呢",
    "中秋将近，月亮越来越圆了",       "今天是中秋节，一起赏月吧",   "中秋已过，月饼还剩不少",
};

constexpr std::array<const char *, 4> kLoreLines = {
    "江湖险恶，少侠凡事三思而行",
    "练武之人，内外兼修方成大器",
    "听说少林寺藏经阁中有绝世武功",
    "行走江湖，讲的是一个义字",
};

} // namespace

// Both calls hand over this object's address so that it is dropped before the memory goes. The map
// controller may already be gone, hence the test.
Tzu_Car::~Tzu_Car() {
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
}

// Derives category, figure and name from the kind number. The fields are cleared first, so an
// unknown kind ends as category 0 with figure 0 and no name instead of keeping the previous kind's
// values. Category then steers the formation place, the drawing and the talk.
void Tzu_Car::SetKind(uint32_t kind) {
  // Cast to 16 bits when drawn, -1 becomes 0xFFFF, which is white.
  NameColour = -1;
  Kind = kind;
  Category = 0;
  Figure = 0;
  Name.clear();
  static constexpr std::array<uint32_t, 11> kNpcKinds = {10119, 27018, 38041, 38050, 38083, 38374,
                                                         38458, 38554, 56011, 56323, 56410};
  static constexpr std::array<int32_t, 10> kMercenaryFigures = {10136, 10020, 10215, 10317, 10320,
                                                                10238, 10291, 10078, 10386, 10058};
  static constexpr std::array<const char *, 4> kPassengers = {"少妇", "富豪", "官绅", "有钱官绅"};
  const auto passenger = [&](int32_t category, int32_t figure, int32_t name) {
    Category = category;
    Figure = figure;
    Name = kPassengers.at(static_cast<size_t>(name));
  };
  if (std::find(kNpcKinds.begin(), kNpcKinds.end(), kind) != kNpcKinds.end()) {
    Category = 8;
    FromNpcTable(kind, Figure, Name);
  } else if (InRange(kind, 43001, 43010)) {
    Category = 7;
    // Ten kinds for ten figures, so the index runs from 0 to 9. A mercenary gets no name here.
    Figure = kMercenaryFigures.at(kind - 43001);
  } else if (InRange(kind, 47037, 47060) || InRange(kind, 47115, 47130)) {
    Category = 1;
    Figure = 42101;
    // The two number ranges have blocks of 12 and of 8 carts. This branch covers the first two
    // blocks of each; the third, the large convoys, falls to the next branch.
    Name = kind <= 47072 ? CartName(static_cast<int32_t>(kind - 47037), 12)
                         : CartName(static_cast<int32_t>(kind - 47115), 8);
  } else if (InRange(kind, 47061, 47072) || InRange(kind, 47131, 47138) || kind == 47161) {
    Category = 2;
    Figure = 42102;
    // 47161 lies outside the run of 8 and borrows entry 21: block 2, place 5, which wraps to
    // destination 0 and reads "到江南的镖车大队".
    Name = kind <= 47072   ? CartName(static_cast<int32_t>(kind - 47037), 12)
           : kind == 47161 ? CartName(21, 8)
                           : CartName(static_cast<int32_t>(kind - 47115), 8);
  } else if (InRange(kind, 47085, 47090) || InRange(kind, 47147, 47160)) {
    Category = 0;
    Figure = 42101;
    // The twenty routes are split over two ranges: 47085 to 47090 are entries 0 to 5, and 47147
    // carries on at 6, up to 47160 at 19.
    Name = ConvoyName(kind <= 47090 ? static_cast<int32_t>(kind - 47085) : static_cast<int32_t>(kind - 47147 + 6));
  } else if (InRange(kind, 51019, 51030) || InRange(kind, 51313, 51320)) {
    passenger(3, 10517, 0);
  } else if (InRange(kind, 51031, 51042) || InRange(kind, 51305, 51312)) {
    passenger(4, 10382, 1);
  } else if (InRange(kind, 51043, 51054) || InRange(kind, 51297, 51304) || kind == 51501) {
    passenger(5, 10398, 2);
  } else if (InRange(kind, 51204, 51209) || InRange(kind, 51283, 51296)) {
    passenger(6, 10398, 3);
  } else if (InRange(kind, 59000, 59100)) {
    Category = 9;
    FromNpcTable(kind, Figure, Name);
  }
}

// Position, step start and destination are made equal, so no rest of an earlier step can pull the
// follower away from the new place.
void Tzu_Car::PlaceAt(int32_t x, int32_t y) {
  X = DestX = StepStartX = x;
  Y = DestY = StepStartY = y;
  StepStartTime = zu_NowTime;
  Walking = 0;
}

// Gives up the rest of the step and stays at the point reached so far, not at the destination.
void Tzu_Car::Stop() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = zu_NowTime;
  Walking = 0;
}

// ---- the formation -------------------------------------------------------------

void Tzu_Car::FormationOffset(int32_t sceneKind, uint8_t facing, int32_t n, int32_t p, int32_t &dx, int32_t &dy) {
  // Zero is the answer for every case the tables do not cover: another scene kind, n outside 1 to
  // 3, p not below n, or a facing above 7. The follower then heads for the owner's own target.
  dx = dy = 0;
  const FormationTable *table = sceneKind == 0                                       ? &kTightFormation
                                : sceneKind == 1 || sceneKind == 6 || sceneKind == 8 ? &kWideFormation
                                                                                     : nullptr;
  if (!table || n < 1 || n > 3 || p < 0 || p >= n || facing > 7)
    return;
  // Skips the rows of the smaller groups: n = 2, p = 1 gives row 2, and n = 3, p = 2 gives row 5.
  const int32_t row = n == 1 ? 0 : n == 2 ? 1 + p : 3 + p;
  const Offset o = (*table)[static_cast<size_t>(row)][facing];
  dx = o.dx;
  dy = o.dy;
}

// Counts the owner's followers (n) and finds this one's place among them (p). Without an owner
// both stay 0, which FormationOffset turns into no offset.
void Tzu_Car::FormationPlace(int32_t &n, int32_t &p) const {
  n = p = 0;
  if (!Owner)
    return;
  const int32_t cart = Owner->EscortCart ? 1 : 0, mercenary = Owner->Mercenary ? 1 : 0;
  const int32_t extra = Owner->ExtraFollower ? 1 : 0;
  // The horse adds to the count but no branch below steps over it, so it is left the last place.
  // With a cart, a mercenary and a horse n is 3, the cart has place 0, the mercenary 1, and 2
  // stays free.
  n = cart + mercenary + (Owner->Horse ? 1 : 0) + extra;
  // The figure follower is counted only by a category 9 follower itself; the others work out their
  // places as if it were not there.
  if (Category == 9)
    n += Owner->FigureFollower ? 1 : 0;
  if (Category <= 6)
    p = 0;
  else if (Category == 7)
    p = cart;
  else if (Category == 8)
    p = cart + mercenary;
  else
    p = cart + mercenary + extra;
}

// Turns the owner's target plus the formation offset into a point the follower may stand on, by a
// rule that depends on the scene kind. Other scene kinds, or a missing map controller, leave the
// plain sum.
void Tzu_Car::FollowerDestination(int32_t kind, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t selfX,
                                  int32_t selfY, const char *what, int32_t &tx, int32_t &ty) {
  tx = std::max(x + dx, 0);
  ty = std::max(y + dy, 0);
  // Negative sums were raised to 0 above, but too large ones are refused: the snap below works on
  // 16-bit coordinates, and a cast of 65576 would wrap to 40.
  if (tx > 65535 || ty > 65535)
    throw ERangeError(std::string(what) + " target outside 0..65535");
  if ((kind == 0 || kind == 1) && zu_MapCtrl) {
    uint16_t ux = static_cast<uint16_t>(tx), uy = static_cast<uint16_t>(ty);
    zu_MapCtrl->SnapToFreeCell(ux, uy, 50);
    tx = ux;
    ty = uy;
  } else if ((kind == 6 || kind == 8) && zu_MapCtrl) {
    // Reachability is measured from the own character, even for another player's follower. The
    // follower's own position serves only when there is no own character.
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    const int32_t ox = own ? own->GetX() : selfX, oy = own ? own->GetY() : selfY;
    // When no reachable place is found near the target, the follower goes to the own character
    // instead, moved onto its cell's pixel point if the layer is there.
    if (!zu_MapCtrl->FindNearReachableDiamond(tx, ty, ox, oy)) {
      tx = ox;
      ty = oy;
      // The own character's cell of the building layer.
      if (const TDiamondLayer *layer = zu_MapCtrl->Layer()) {
        int32_t cx = 0, cy = 0;
        layer->PixelToCell(ox, oy, cx, cy);
        layer->CellToPixel(cx, cy, tx, ty);
      }
    }
  }
}

// Starts a new step towards the owner's target (x, y). The formation column comes from the owner's
// facing at this moment, so the owner has to be turned before this is called.
void Tzu_Car::WalkAfter(int32_t x, int32_t y) {
  const int32_t kind = WorldSceneKind();
  int32_t n = 0, p = 0, dx = 0, dy = 0;
  FormationPlace(n, p);
  FormationOffset(kind, Owner ? Owner->Facing : 0, n, p, dx, dy);
  int32_t tx = 0, ty = 0;
  FollowerDestination(kind, x, y, dx, dy, X, Y, "follower", tx, ty);
  DestX = tx;
  DestY = ty;
  // The step starts from where the follower stands now, even in the middle of an earlier step, so
  // a change of target causes no jump.
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  // Taken from the final target, after snapping, so the figure looks where it really walks and not
  // where the owner looks.
  Facing = DirectionOfStep(X, Y, tx, ty);
  Walking = 1;
}

// ---- the per-frame step ----------------------------------------------------------

void Tzu_Car::Update() {
  // 20 above the owner's team speed, or 280 without an owner. It drives both the walk and the pace
  // of the animation.
  const int32_t v = (Owner ? Owner->GetTeamSpeed() : 260) + 20;
  if (Walking) {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    // A step of no length ends here. This return and the next one also skip the animation and the
    // bubble timer for this one call.
    if (dx == 0 && dy == 0) {
      Walking = 0;
      return;
    }
    // A step this long is not walked; the follower appears at its destination at once. The limits
    // are uneven: 3000 jumps, while -3000 is still walked.
    if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      X = DestX;
      Y = DestY;
      Walking = 0;
      return;
    }
    int32_t nx = 0, ny = 0;
    // The point is computed from the step's start and the time elapsed, not from the last
    // position, so uneven frame times do not add up to an error.
    Tzu_Man::StepPoint(StepStartX, StepStartY, DestX, DestY, v, TicksBetween(StepStartTime, zu_NowTime), nx, ny);
    // Never step back: a follower ahead of the interpolation (the owner
    // turned) starts its step again from where it stands.
    const auto rebase = [this] {
      // Both axes and the clock restart together, since the interpolation has one start point and
      // one start time. When only y falls back, the x just reached is kept as the new start.
      StepStartX = X;
      StepStartY = Y;
      StepStartTime = zu_NowTime;
    };
    if (DestX < X ? nx < X : nx >= X)
      X = nx;
    else
      rebase();
    if (DestY < Y ? ny < Y : ny >= Y)
      Y = ny;
    else
      rebase();
    // One axis may arrive before the other; the walk ends only when both have.
    if (X == DestX && Y == DestY)
      Walking = 0;
  }
  // A FrameTime of 0 keeps the figure on one frame.
  if (FrameTime != 0) {
    // While walking, the frame time follows the speed: at 280 it is 26000 / 280 = 92 ms, and a
    // faster owner gives quicker steps. Standing uses FrameTime itself.
    const uint32_t limit = Walking ? static_cast<uint32_t>(26000 / v) : static_cast<uint32_t>(FrameTime);
    if (TicksBetween(FrameAt, zu_NowTime) > limit) {
      FrameAt = zu_NowTime;
      ++Frame;
      if (Frame >= FrameCount)
        Frame = 0;
    }
  }
  // Clearing the text is what takes the bubble off the screen, because DrawSpeechBubble looks at
  // the text and not at BubbleShown.
  if (BubbleShown && TicksBetween(BubbleShownAt, zu_NowTime) > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
}

// ---- drawing ---------------------------------------------------------------------

void Tzu_Car::Draw(int32_t vx, int32_t vy) {
  if (!Owner)
    return;
  const bool own = OwnerIsOwn();
  // With AppearDelay at 1, another player's follower stays hidden for the first two seconds after
  // its owner appeared. The own one is exempt.
  if (!own && Owner->AppearDelay == 1 && TicksBetween(Owner->AppearedAt, zu_NowTime) < 2000)
    return;
  const Tzu_Man *ownMan = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // Tests the scene of the own character, so in these scenes every follower is hidden, whoever
  // owns it.
  if (ownMan && ownMan->Scene >= 17011 && ownMan->Scene <= 17090)
    return;
  if (Owner->State() == 10)
    return;
  const bool inVehicle = Owner->VehicleNo != 0 || Owner->InVehicle != 0;
  // A mercenary vanishes while its owner uses a vehicle; a category 9 follower does so too, and
  // also while the owner is aboard.
  if (Category == 7 && inVehicle)
    return;
  if (Category == 9 && (inVehicle || Owner->Aboard != 0))
    return;
  if (!mainrole || !ScenePicture)
    return;
  const int32_t pose = Walking ? 1 : 2;
  const int32_t extra = Kind == 56322 ? 10 : 0;
  const int32_t sx = X - vx, sy = Y - vy;
  Tzu_PlainPic &pic = *ScenePicture;
  const auto reduced = [&] {
    mainrole->DrawFigureReduced(sx, sy, this, Figure, pose, Facing, Frame, pic, 0, extra, 1, 1, 0, 0);
  };
  const auto full = [&] { mainrole->DrawFigure(sx, sy, this, Figure, pose, Facing, Frame, pic, 0, extra, 1, 1, 0, 0); };
  const auto npc = [&] { mainrole->DrawNpcFigure(sx, sy, pic, Frame, Facing, pose, Figure, this); };
  const int32_t kind = WorldSceneKind();
  // Carts and convoys, categories 0 to 2, are drawn only in scene kind 0, and there only below
  // scene number 9000. The passengers and the rest appear in kinds 1, 6 and 8 as well.
  if (kind == 0) {
    if (Category <= 2) {
      if (WorldSceneNumber() >= 9000)
        return;
      // Valuable convoys switch between two ways of drawing each second: at 5400 ms the second is
      // 5, odd, and the reduced figure is drawn; at 6000 ms the other one. Category 6 passengers
      // do the same below.
      if (Category == 0 && (zu_NowTime / 1000) % 2 == 1)
        reduced();
      else
        npc();
    } else if (Category == 6) {
      if ((zu_NowTime / 1000) % 2 == 1)
        reduced();
      else
        npc();
    } else {
      reduced();
    }
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (Category >= 3) {
      if (WorldSmallFigures())
        reduced();
      else
        full();
    }
  }
}

// For carts and convoys the colour is refreshed on each draw from the state of the bag item with
// the same number as Kind: green for 0, yellow for 1, red for 2. Any other state keeps the last
// colour.
void Tzu_Car::DrawName(int32_t vx, int32_t vy) {
  if (Category <= 2 && zu_Role) {
    switch (zu_Role->GetBagItemState(static_cast<uint16_t>(Kind & 0xFFFF))) {
    case 0:
      NameColour = static_cast<int16_t>(0x07E0);
      break;
    case 1:
      NameColour = static_cast<int16_t>(0xFFE0);
      break;
    case 2:
      NameColour = static_cast<int16_t>(0xF800);
      break;
    default:
      break;
    }
  }
  // Centres the name by moving it left 4 pixels per byte, so a name of 10 bytes starts 40 pixels
  // left of the follower. size() counts bytes, not characters.
  if (TextRenderer && ScenePicture)
    TextRenderer->DrawTextToPicture(X - vx - 4 * static_cast<int32_t>(Name.size()), Y - vy - 118, 0,
                                    static_cast<uint16_t>(NameColour), 0, 200, 15, Name, *ScenePicture, true);
}

void Tzu_Car::DrawSpeechBubble(int32_t vx, int32_t vy) {
  // Update empties the text after two seconds, so this test also hides an expired bubble.
  if (BubbleText.empty() || !TextRenderer || !ScenePicture)
    return;
  const int32_t bx = X + BubbleOffsetX - vx, by = Y + BubbleOffsetY - vy;
  TextRenderer->DrawTextToPicture(bx + 10, by + 8, 0, 0x07FF, 0, 128, 18, Name, *ScenePicture, true);
  TextRenderer->DrawTextToPicture(bx + 6, by + 26, 0, 0xFFFF, 0, 168, 18, BubbleText, *ScenePicture, true);
}

// ---- talk ------------------------------------------------------------------------

bool Tzu_Car::OwnerIsOwn() const { return Owner && Owner->IsOwn(); }

// A new line replaces the old one and restarts the two seconds that Update counts.
void Tzu_Car::Say(const std::string &text) {
  BubbleOffsetX = -83;
  BubbleOffsetY = -118;
  BubbleShown = 1;
  BubbleShownAt = zu_NowTime;
  BubbleText = text;
}

std::string Tzu_Car::DestinationName(int32_t destination, bool short_) {
  if (destination < 0 || destination > 4)
    return {};
  return (short_ ? kShortDestinations : kDestinations)[static_cast<size_t>(destination)];
}

std::string Tzu_Car::PassengerLine(int32_t line) {
  static constexpr std::array<const char *, 5> kGeneric = {"今天天气真好！", "你看起来很强的样子，值得人信赖",
                                                           "走得好累啊，真想休息一下", "真想早点到达目的地",
                                                           "这么久没回去了，好想念我的故乡呀"};
  static constexpr std::array<const char *, 10> kLove = {
      "有你在身边，路再远也不怕", "愿得一心人，白首不相离", "今晚的月色真美",     "你的笑容比花还好看",
      "和你一起走，时间过得好快", "执子之手，与子偕老",     "我想一直这样走下去", "天涯海角，我都跟着你",
      "遇见你，是我最大的幸运",   "此生有你，别无所求"};
  if (line < 0 || line > 39)
    return {};
  const int32_t d = line % 5;
  switch (line / 5) {
  case 0:
    return "我来自" + DestinationName(d);
  case 1:
    return "我正要去" + DestinationName(d);
  case 2:
    return "麻烦你送我去" + DestinationName(d);
  case 3:
    return "没想到到" + DestinationName(d, true) + "的路上，风景真不错";
  case 4:
    return "还有多久到" + DestinationName(d) + (line == 24 ? "?我有要紧事啊" : "？我有要紧事啊");
  case 5:
    return kGeneric[static_cast<size_t>(d)];
  default:
    // Blocks 6 and 7 both land here, so the ten lines are indexed by line - 30 and not by d.
    return kLove[static_cast<size_t>(line - 30)];
  }
}

std::string Tzu_Car::AskingLine(int32_t destination) const {
  const int32_t m = zu_Role ? zu_Role->GetBagItemState(static_cast<uint16_t>(Kind & 0xFFFF)) : -1;
  if (m < 0 || m > 3)
    return {};
  return PassengerLine(10 + 5 * m + destination);
}

std::string Tzu_Car::PassengerRule1(int32_t r) const {
  // Three routes per start, the start being d / 3. Kind 51036 gives 17 % 12 = 5, so it comes from
  // 1 and goes to 3. The 36 kinds are three passenger types with the same twelve routes.
  static constexpr std::array<int32_t, 12> kDest = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
  const int32_t d = static_cast<int32_t>((Kind - 51019) % 12);
  if (r == 8)
    return {};
  if (r == 3)
    return PassengerLine(d / 3);
  if (r >= 4)
    return PassengerLine(21 + r);
  const int32_t dest = kDest[static_cast<size_t>(d)];
  // Only the own passenger speaks according to the state of the escort; another player's just says
  // where it is going.
  return OwnerIsOwn() ? AskingLine(dest) : PassengerLine(5 + dest);
}

std::string Tzu_Car::PassengerRule2(int32_t r) const {
  // Read the two tables in pairs: the first four routes leave the capital (4), the last four lead
  // to it.
  static constexpr std::array<int32_t, 8> kFrom = {4, 4, 4, 4, 2, 3, 0, 1};
  static constexpr std::array<int32_t, 8> kDest = {2, 3, 0, 1, 4, 4, 4, 4};
  const int32_t d = (static_cast<int32_t>(Kind) - 51297) % 8;
  const size_t i = static_cast<size_t>(d < 0 ? 0 : d);
  if (r == 3)
    return Kind == 51501 ? std::string("我来自扬州") : PassengerLine(kFrom[i]);
  if (r >= 4)
    return PassengerLine(21 + r);
  if (OwnerIsOwn())
    return Kind == 51501 ? std::string("我来自扬州") : AskingLine(kDest[i]);
  return PassengerLine(5 + kDest[i]);
}

std::string Tzu_Car::PassengerRule3(int32_t r) const {
  const bool type1 = InRange(Kind, 51204, 51209);
  // Two separate number ranges, six routes and fourteen, each counted from 0. The start chosen for
  // r == 3 and the destination further down must describe the same route: for kind 51293, c is 10,
  // from 2 to 3.
  const int32_t c = type1 ? static_cast<int32_t>((Kind - 51204) % 6) : static_cast<int32_t>((Kind - 51283) % 14);
  if (r == 3) {
    if (type1)
      return PassengerLine(c >= 3 ? 1 : 0);
    if (c == 4 || (c >= 8 && c <= 10))
      return PassengerLine(2);
    if (c == 5 || c >= 11)
      return PassengerLine(3);
    return PassengerLine(c == 6 ? 0 : c == 7 ? 1 : 4);
  }
  if (r >= 4)
    return PassengerLine(21 + r);
  int32_t dest = 0;
  if (type1) {
    static constexpr std::array<int32_t, 6> kDest = {1, 2, 3, 2, 3, 0};
    dest = kDest[static_cast<size_t>(c)];
  } else {
    dest = (c == 1 || c == 10)             ? 3
           : (c == 2 || c == 8 || c == 11) ? 0
           : (c == 3 || c == 9 || c == 12) ? 1
           : (c >= 4 && c <= 7)            ? 4
                                           : 2;
  }
  return OwnerIsOwn() ? AskingLine(dest) : PassengerLine(5 + dest);
}

std::string Tzu_Car::MercenaryLine() {
  const bool own = OwnerIsOwn();
  // The own mercenary draws 0 to 6, others 0 to 8. The line naming the owner needs 7 or 8, so the
  // own mercenary never says it.
  const int32_t r = Random(own ? 7 : 9);
  const std::optional<WorldSceneFacts> s = WorldScene();
  // Without scene facts month and day are 0, which leads to an ordinary spring line and not to a
  // festival.
  const int32_t month = s ? s->month : 0, day = s ? s->day : 0;
  // Month 7 gives 7 / 3 = 2, the autumn row. The clamp keeps an odd month from running past the
  // table.
  const int32_t season = std::clamp(month / 3, 0, 3);
  const auto seasonal = [&](int32_t of) {
    return std::string(kSeasonLines.at(static_cast<size_t>(4 * season + Random(of))));
  };
  const auto festival = [](int32_t i) { return std::string(kFestivalLines.at(static_cast<size_t>(i))); };
  if (r <= 2)
    return seasonal(4);
  if (r <= 4) {
    switch (month) {
    case 0:
      if (day == 0)
        return seasonal(3);
      return festival(day == 1 ? 1 : day <= 8 ? 2 : day <= 14 ? 3 : day == 15 ? 4 : 5);
    case 3:
      return day >= 6 ? festival(6) : seasonal(3);
    case 4:
      return day <= 3 ? festival(6) : day == 4 ? festival(7) : festival(8);
    case 7:
      return day <= 13 ? festival(9) : day == 14 ? festival(10) : festival(11);
    case 11:
      return day <= 29 ? festival(0) : seasonal(3);
    default: {
      // 0 to 3 pick one of the season's four lines; 4 takes the passengers' remark about the
      // weather.
      const int32_t r2 = Random(5);
      if (r2 == 4)
        return PassengerLine(25);
      return kSeasonLines.at(static_cast<size_t>(4 * season + r2));
    }
    }
  }
  if (r <= 6)
    return kLoreLines.at(static_cast<size_t>(Random(4)));
  return "我是" + (Owner ? Owner->GetName() : std::string()) + "的" + "保镖";
}

// Carts and followers of categories 8 and 9 have nothing to say, nor does a mercenary whose owner
// is in a vehicle, as it is not drawn then.
std::string Tzu_Car::PickLine() {
  if (Category == 7 && Owner && (Owner->VehicleNo != 0 || Owner->InVehicle != 0))
    return {};
  // The categories 3 to 5 span two number ranges with different routes, so the kind and not the
  // category chooses the rule.
  if (Category >= 3 && Category <= 5)
    return InRange(Kind, 51019, 51054) ? PassengerRule1(Random(9)) : PassengerRule2(Random(9));
  if (Category == 6)
    return PassengerRule3(Random(9));
  if (Category == 7)
    return MercenaryLine();
  return {};
}

void Tzu_Car::Talk() {
  const std::string line = PickLine();
  // An empty pick leaves a bubble that is still showing untouched.
  if (!line.empty())
    Say(line);
}

void Tzu_Car::OpenMercenaryCommand() {
  // OwnerIsOwn is false without an owner, so it has to stand before the two reads through Owner.
  if (Category != 7 || !OwnerIsOwn() || Owner->VehicleNo != 0 || Owner->InVehicle != 0 || !zu_Role)
    return;
  // During a field battle the action-mode picker opens in place of the
  // window.
  if (const WorldLinkHooks &links = WorldLinks(); !links.openSelectedMercenary || !links.openSelectedMercenary())
    PrintSystemLine("目前无佣兵跟随,无法使用此指令", 0);
}

// Goes by Kind and not by Category: 47161 counts although SetKind files it under 2, and 51051 is
// the only kind of its passenger type that does.
bool Tzu_Car::IsValuableEscort() const {
  return InRange(Kind, 47085, 47090) || InRange(Kind, 47147, 47161) || Kind == 51051 || InRange(Kind, 51283, 51296);
}

// A click on the follower counts as one on its owner; -1 means there is none.
int32_t Tzu_Car::GetOwnerClickTargetId() const { return Owner ? ManClickTargetId(*Owner) : -1; }

} // namespace zu
