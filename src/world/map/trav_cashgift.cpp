/*
 * Drops a burst of gift pictures onto the map and leaves a ground item where each comes down.
 * StartCashGiftBurst makes the one global burst; repeated calls of RunCashGiftBurst move and draw
 * its gifts and free it at the end. A gift flies straight to its target, and kinds 4 to 6 then go
 * through a thrown stage. State carries this: 0 flying, 2 thrown, 1 landed, when Run hands over
 * the item and frees the gift.
 */
#include "world/map/trav_cashgift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "world/map/zu_gditem.h"

namespace zu {

std::unique_ptr<TRav_LetCashGift> Rav_LetCashGift;

namespace {

// Found by Kind - 1. The size is that of one frame in a side-by-side strip, and speedBase is the
// lowest Speed.
struct TGiftKind {
  const char *picture;
  int32_t width, height; // 0: the whole picture
  int32_t speedBase;
};
constexpr std::array<TGiftKind, 7> kGiftKinds = {{
    {"rmo001", 35, 25, 70},
    {"rmo003", 75, 30, 70},
    {"rmo002", 100, 65, 70},
    {"wpa001", 20, 24, 300},
    {"wpa002", 23, 20, 300},
    {"wpa003", 23, 20, 300},
    {"ThreeF", 0, 0, 150},
}};

// Gravity of the throw, per millisecond squared.
constexpr double kFall = 0.00003;
constexpr double kProject = 3.7418;

int32_t PictureIndex(const char *name) { return zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }

} // namespace

TRav_CashGift::TRav_CashGift(int32_t kind) {
  // A kind outside 1..7 becomes 1, which keeps the table lookups here and in SetSourceRect in
  // range.
  Kind = static_cast<uint8_t>(kind >= 1 && kind <= 7 ? kind : 1);
  const TGiftKind &k = kGiftKinds[static_cast<std::size_t>(Kind - 1)];
  Picture = PictureIndex(k.picture);
  SmallPicture = PictureIndex("rmo001");
  Speed = Random(50) + k.speedBase;
  const double d = Random(360) * std::numbers::pi / 180.0;
  ThrowX = std::cos(d) * 0.01;
  ThrowY = std::sin(d) * 0.01;
  Lift = 0.05;
}

int32_t TRav_CashGift::ProjectX(double a, double b, double h) {
  (void)h;
  return static_cast<int32_t>(std::nearbyint(kProject * a - kProject * b));
}

// Height only lifts the picture, so it counts in y alone: a = 10, b = 0 gives (37, 37) on the
// ground, and y = -2 at h = 10.
int32_t TRav_CashGift::ProjectY(double a, double b, double h) {
  return static_cast<int32_t>(std::nearbyint(kProject * a + kProject * b - 3.94 * h));
}

// Moves the end of the straight flight back from the landing point, against the throw's direction,
// and keeps the point itself for Move to set when the throw is over.
void TRav_CashGift::AimAtLanding(int32_t x, int32_t y) {
  const double t = (-2.0 * Lift) / -kFall;
  const int32_t cx = ProjectX(ThrowX * t, ThrowY * t, 0), cy = ProjectY(ThrowX * t, ThrowY * t, 0);
  TargetX = x - cx;
  TargetY = y - cy;
  LandingX = x;
  LandingY = y;
}

void TRav_CashGift::Move() {
  const uint32_t now = zu_NowTime;
  if (State == 0) {
    const int32_t dx = TargetX - OriginX, dy = TargetY - OriginY;
    // A gift that starts on its target must skip the flight, which divides by the distance.
    bool arrived = dx == 0 && dy == 0;
    if (!arrived) {
      const int64_t t = TicksBetween(FlightStart, now);
      const float dist = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
      // With the divisor 2000, Speed counts half pixels a second: at Speed 300 a gift 600 above
      // its target has come down 150 after 1000 ms. Working from the origin keeps rounding from
      // adding up.
      X = static_cast<int32_t>(
          std::trunc(static_cast<double>(static_cast<int64_t>(dx) * Speed * t) / (dist * 2000.0) + OriginX));
      Y = static_cast<int32_t>(
          std::trunc(static_cast<double>(static_cast<int64_t>(dy) * Speed * t) / (dist * 2000.0) + OriginY));
      if ((X + Y) % 2 == 1)
        ++X;
      // Stops each coordinate at the target from either side. This must follow the change to an
      // even sum, which can push X one past it.
      if (TargetX >= OriginX && TargetX <= X)
        X = TargetX;
      else if (TargetX <= OriginX && TargetX >= X)
        X = TargetX;
      if (TargetY >= OriginY && TargetY <= Y)
        Y = TargetY;
      else if (TargetY <= OriginY && TargetY >= Y)
        Y = TargetY;
      arrived = X == TargetX && Y == TargetY;
    }
    if (arrived) {
      X = TargetX;
      Y = TargetY;
      if (Kind >= 4 && Kind <= 6) {
        State = 2;
        FallStart = now;
      } else {
        State = 1;
      }
    }
  } else if (State == 2) {
    const double t = TicksBetween(FallStart, now);
    const double a = t * ThrowX, b = t * ThrowY, h = t * Lift - kFall * t * t;
    X = TargetX + ProjectX(a, b, h);
    Y = TargetY + ProjectY(a, b, h);
    if (h < 0) {
      State = 1;
      X = LandingX;
      Y = LandingY;
    }
  }
  // Less than 100 above the target, kinds 2 and 3 turn into kind 1. Kind and Picture change
  // together, before SetSourceRect takes the frame size from Kind.
  if (TargetY - Y < 100 && Kind >= 1 && Kind <= 3) {
    Kind = 1;
    Picture = SmallPicture;
  }
  if (FrameDelay > 0 && TicksBetween(AnimTime, now) > FrameDelay) {
    AnimTime = now;
    if (++Frame >= FrameCount)
      Frame = 0;
  }
  SetSourceRect();
}

void TRav_CashGift::SetSourceRect() {
  const TGiftKind &k = kGiftKinds[static_cast<std::size_t>(Kind - 1)];
  // Kind 7 has no frame size, and Draw shows its picture whole. Kind 3 at frame 2 takes x from 200
  // to 300.
  if (k.width > 0)
    Source = Rect(Frame * k.width, 0, (Frame + 1) * k.width, k.height);
}

void TRav_CashGift::Draw(int32_t cameraX, int32_t cameraY) const {
  if (Picture < 0 || !zu_CachePicDB || !ScenePicture)
    return;
  if (Kind == 7)
    zu_CachePicDB->DrawToPicture(Picture, *ScenePicture, X - cameraX, Y - cameraY, true);
  else if (!Source.IsEmpty())
    zu_CachePicDB->DrawRectToPicture(Picture, *ScenePicture, X - cameraX, Y - cameraY, Source, true);
}

// ---- the burst ------------------------------------------------------------------------

void TRav_LetCashGift::Start(int32_t mode, const std::vector<TCashGiftRecord> &records) {
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(records.size(), kMaxGifts));
  GiftCount = count;
  Finished = false;
  Gifts.clear();
  Gifts.resize(static_cast<std::size_t>(count));
  std::vector<int32_t> order;
  std::vector<bool> taken(static_cast<std::size_t>(count), false);
  // Draws numbers until each of 0..count - 1 has come once, which gives a random order without
  // repeats.
  while (static_cast<int32_t>(order.size()) < count) {
    const int32_t v = Random(count);
    if (!taken[static_cast<std::size_t>(v)]) {
      taken[static_cast<std::size_t>(v)] = true;
      order.push_back(v);
    }
  }
  if (mode < 1 || mode > 3)
    mode = 1;
  // Set so that the first step in the loop gives the first kind: mode 1 runs 1, 2, 3, 1, mode 2
  // runs 4, 5, 6, 4, and mode 3 stays at 7.
  int32_t kind = mode == 1 ? 0 : mode == 2 ? 3 : 7;
  const uint32_t now = zu_NowTime;
  for (int32_t i = 0; i < count; ++i) {
    if (mode == 1)
      kind = kind >= 3 ? 1 : kind + 1;
    else if (mode == 2)
      kind = kind >= 6 ? 4 : kind + 1;
    auto gift = std::make_unique<TRav_CashGift>(kind);
    // The start lies over the landing point of a record taken in random order, while item and goal
    // come from the gift's own record. It is 600 higher but not below 0: 700 gives 100, 400 gives
    // 0.
    const TCashGiftRecord &above = records[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    const TCashGiftRecord &own = records[static_cast<std::size_t>(i)];
    gift->Index = i;
    gift->X = above.X;
    gift->Y = std::max(0, above.Y - 600);
    gift->ItemId = own.ItemId;
    if (mode == 2) {
      gift->AimAtLanding(own.X, own.Y);
    } else {
      gift->TargetX = own.X;
      gift->TargetY = own.Y;
    }
    gift->State = 0;
    gift->OriginX = gift->X;
    gift->OriginY = gift->Y;
    gift->Frame = 0;
    gift->FrameCount = 5;
    gift->FrameDelay = 60;
    gift->AnimTime = gift->FlightStart = now;
    Gifts[static_cast<std::size_t>(i)] = std::move(gift);
  }
}

void TRav_LetCashGift::Run() {
  int32_t empty = 0;
  for (std::size_t i = 0; i < Gifts.size(); ++i) {
    auto &gift = Gifts[i];
    if (!gift) {
      ++empty;
      continue;
    }
    gift->Move();
    if (gift->State == 1) {
      // The ground takes 16-bit coordinates; a gift that lands outside them is freed without
      // leaving an item.
      if (zu_GdItemManager && gift->X >= 0 && gift->X <= 0xFFFF && gift->Y >= 0 && gift->Y <= 0xFFFF)
        zu_GdItemManager->AddItem(gift->ItemId, 0, static_cast<uint16_t>(gift->X), static_cast<uint16_t>(gift->Y), 200);
      FreeGift(static_cast<int32_t>(i));
    }
  }
  // Only slots already empty at their turn were counted, so the burst ends one pass after the last
  // landing. A burst without gifts ends on its first pass.
  if (empty == GiftCount) {
    FreeAll();
    Finished = true;
  }
}

void TRav_LetCashGift::DrawAll(int32_t cameraX, int32_t cameraY) {
  for (const auto &gift : Gifts)
    if (gift)
      gift->Draw(cameraX, cameraY);
}

void TRav_LetCashGift::FreeAll() {
  for (auto &gift : Gifts)
    gift.reset();
}

void TRav_LetCashGift::FreeGift(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(Gifts.size()))
    Gifts[static_cast<std::size_t>(index)].reset();
}

void StartCashGiftBurst(int32_t mode, const std::vector<TCashGiftRecord> &records) {
  // While a burst runs, a new one is dropped with its records.
  if (Rav_LetCashGift)
    return;
  Rav_LetCashGift = std::make_unique<TRav_LetCashGift>();
  Rav_LetCashGift->Start(mode, records);
}

void RunCashGiftBurst(int32_t cameraX, int32_t cameraY) {
  if (!Rav_LetCashGift)
    return;
  Rav_LetCashGift->Run();
  Rav_LetCashGift->DrawAll(cameraX, cameraY);
  if (Rav_LetCashGift->Finished)
    Rav_LetCashGift.reset();
}

} // namespace zu
