/*
 * Plays two kinds of additive picture-strip animation into the composed scene. A cooperate light
 * is a single global effect: Start loads its strip, each Draw shows a frame, and after the last
 * one it frees itself. The pure show announces fighters' arts and inner forces; its progress per
 * role sits in QI_KFManager->ShowEntries, where id 0 marks a free slot. Step claims a slot,
 * advances it and finally clears the fighter's status bytes, while Draw only reads. Step must run
 * before Draw, because Draw takes its row from SourceRows, which Animate fills.
 */
#include "features/growth/tvex_cooperatelight.h"

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/tfilelog.h"
#include "features/growth/tqi_kfmanager.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "text/zu_tpu_chin.h"

namespace zu {

std::unique_ptr<TVEX_CooperateLight> VEX_CooperateLight;
std::unique_ptr<TVEX_PureShow> VEX_PureShow;

namespace {

// The names of the special arts an art show announces (by art status) and
// of the inner forces (by inner-force status).
constexpr const char *kShowArtNames[21] = {
    "金刚护体", "铁骨铜皮", "气贯长虹", "狂风骤雨", "流云步法", "烈火真诀", "寒冰真气",
    "万剑归宗", "天雷引",   "回风拂柳", "碧海潮生", "落英神掌", "破空一指", "凝神静气",
    "移形换影", "清心诀",   "怒涛心法", "百步神拳", "镇岳诀",   "归元心法", "飞燕回翔",
};
constexpr const char *kInnerForceNames[12] = {
    "紫霞内劲", "玄冰内劲", "烈阳内劲", "太清内劲", "混元内劲", "先天内劲",
    "归藏内劲", "长春内劲", "金刚内劲", "无相内劲", "周天内劲", "天元内劲",
};

constexpr int32_t kPictureOrder[] = {2, 9, 8, 7, 6, 5, 4, 3, 1};

// May be null, so callers test the result before drawing.
Tzu_PlainPic *Composed() { return QI_KFManager ? QI_KFManager->Target() : ScenePicture.get(); }

} // namespace

// ---- TMyImage1 ----

TMyImage1::TMyImage1(const std::string &name) {
  if (!QI_KFManager)
    return;
  // The first package that lists the name settles the search. If loading from it fails, later
  // packages are not tried and Picture stays null, which DrawAdditive tolerates.
  for (int32_t n : kPictureOrder) {
    Tzu_MrgFile *p = QI_KFManager->PicturePackage(n);
    const int32_t entry = p ? p->IndexOf(name) : -1;
    if (entry < 0)
      continue;
    auto picture = std::make_unique<Tzu_Mem8bit>();
    p->Seek(entry, 0);
    if (picture->LoadFromMrg(*p, entry))
      Picture = std::move(picture);
    return;
  }
}

TMyImage1::~TMyImage1() = default;

void TMyImage1::DrawAdditive(Tzu_PlainPic &target, int32_t x, int32_t y) const {
  if (Picture)
    target.DrawRectAdditive(x, y, *Picture, Source, false);
}

// ---- TVEX_CooperateLight ----

TVEX_CooperateLight::TVEX_CooperateLight() = default;
TVEX_CooperateLight::~TVEX_CooperateLight() = default;

int32_t TVEX_CooperateLight::FrameCountOf(uint8_t kind) { return kind == 0 ? 17 : 8; }
int32_t TVEX_CooperateLight::FrameSizeOf(uint8_t kind) { return kind == 0 ? 180 : 80; }

// Also restarts a running light from frame 0. A failed load leaves Picture null, but the light
// still becomes active, runs through its frames unseen and ends as usual. X and Y are not touched,
// so the position has to be set separately.
void TVEX_CooperateLight::Start(uint8_t kind) {
  Kind = kind;
  Frame = 0;
  const char *path = kind == 0 ? "pic\\KongFu6.mrg" : "pic\\KongFu7.mrg";
  const char *name = kind == 0 ? "383" : "399";
  Picture = std::make_unique<Tzu_Mem8bit>();
  try {
    Tzu_MrgFile package(DataRoot + path);
    if (!Picture->LoadSpriteFromMrg(package, name))
      Picture.reset();
  } catch (const std::exception &e) {
    WriteErrorLog(std::string(path) + ": " + e.what());
    Picture.reset();
  }
  if (Picture) {
    Picture->SetTransparent(true);
    Picture->SetColorKey(0);
  }
  Active = 1;
  Timer = std::make_unique<TqiTime>();
}

void TVEX_CooperateLight::Draw() {
  if (!Active)
    return;
  StepBeforeDraw();
  DrawFrame();
  StepAfterDraw(); // may free this light: nothing may follow
}

void TVEX_CooperateLight::StepBeforeDraw() {
  if (!Active)
    return;
  const int32_t size = FrameSizeOf(Kind);
  // Source is taken before Frame advances, so the last frame is still drawn in the same call that
  // moves Frame to the end count. StepAfterDraw then ends the light.
  Source = {0, Frame * size, size, Frame * size + size};
  Timer->Start();
  if (Timer->Expired(50))
    ++Frame;
}

void TVEX_CooperateLight::DrawFrame() const {
  if (!Active || !Picture)
    return;
  if (Tzu_PlainPic *target = Composed())
    target->DrawRectAdditive(X, Y, *Picture, Source, false);
}

void TVEX_CooperateLight::StepAfterDraw() {
  if (!Active || Frame < FrameCountOf(Kind))
    return;
  Frame = 0;
  Active = 0;
  Picture.reset();
  Timer.reset();
  if (VEX_CooperateLight.get() == this)
    VEX_CooperateLight.reset(); // frees this light: nothing may follow
}

void StartCooperateLight(uint8_t kind) {
  if (!VEX_CooperateLight)
    VEX_CooperateLight = std::make_unique<TVEX_CooperateLight>();
  VEX_CooperateLight->Start(kind);
}

// ---- TVEX_PureShow ----

TVEX_PureShow::TVEX_PureShow() : Image(std::make_unique<TMyImage1>("048")) {}
TVEX_PureShow::~TVEX_PureShow() {
  // At exit the global's own destructor deletes the show, and the compiler
  // may drop its clearing of the pointer afterwards (the global is dead by
  // then); a battle held by another global ends later and releases the show
  // through the global again.
  if (VEX_PureShow.get() == this)
    (void)VEX_PureShow.release();
}

// Maps scattered status values onto one name table: 17 to 31 use entries 0 to 14, and the rest are
// matched singly. Status 60 comes before 59 in the table. An unknown status gives an empty string,
// which Draw takes as no name.
std::string TVEX_PureShow::GetStatusText(uint8_t status) {
  if (status >= 17 && status <= 31)
    return kShowArtNames[status - 17];
  switch (status) {
  case 32:
    return kShowArtNames[15];
  case 33:
    return kShowArtNames[16];
  case 60:
    return kShowArtNames[17];
  case 59:
    return kShowArtNames[18];
  case 61:
    return kShowArtNames[19];
  case 62:
    return kShowArtNames[20];
  default:
    return std::string();
  }
}

std::string TVEX_PureShow::InnerForceText(uint8_t status) {
  // 34 to 45 use entries 0 to 11; 73 shares the last name with 45.
  if (status >= 34 && status <= 45)
    return kInnerForceNames[status - 34];
  return status == 73 ? kInnerForceNames[11] : std::string();
}

void TVEX_PureShow::Release() { VEX_PureShow.reset(); }

bool TVEX_PureShow::IsShowing(int32_t roleId) const {
  if (!QI_KFManager || roleId == 0)
    return false;
  for (const auto &[id, counter] : QI_KFManager->ShowEntries)
    if (id == roleId)
      return true;
  return false;
}

// Takes the first free slot and starts its counter at 0. When all slots are taken nothing is
// added; Step then finds no entry and tries again on its next call.
void TVEX_PureShow::AddShow(int32_t roleId) {
  if (!QI_KFManager)
    return;
  for (auto &[id, counter] : QI_KFManager->ShowEntries)
    if (id == 0) {
      id = roleId;
      counter = 0;
      return;
    }
}

void TVEX_PureShow::Animate(int32_t mode, int32_t entry) {
  Timer.Start();
  if (mode != 2 || !QI_KFManager)
    return;
  int32_t &c = QI_KFManager->ShowEntries.at(static_cast<std::size_t>(entry)).second;
  // Stores the row before the counter can advance, so Draw shows this row even if c has moved on.
  // Counter 3 selects source lines from 450 to 599. Since c is a reference, the increment below
  // changes the shared entry itself.
  SourceRows.at(static_cast<std::size_t>(entry)) = c;
  if (Image)
    Image->Source = {0, c * 150, 150, c * 150 + 149};
  if (Timer.Expired(20))
    ++c;
}

namespace {
bool PureShowArtShown(uint8_t a) { return (a >= 17 && a <= 19) || (a >= 21 && a <= 42) || (a >= 59 && a <= 62); }
bool PureShowForceShown(uint8_t f) { return (f >= 34 && f <= 43) || f == 73; }

// Uses QI_KFManager unchecked, so callers must test it first, as Step and Draw do.
int32_t PureShowEntryOf(int32_t roleId) {
  for (std::size_t i = 0; i < QI_KFManager->ShowEntries.size(); ++i)
    if (QI_KFManager->ShowEntries[i].first != 0 && QI_KFManager->ShowEntries[i].first == roleId)
      return static_cast<int32_t>(i);
  return -1;
}
} // namespace

// The status pointers lead to the fighter's own bytes, so clearing them at the end of a show stops
// later calls from starting it again. Mode 2 clears both art statuses; mode 3 clears the inner
// force and the second art.
void TVEX_PureShow::Step(int32_t mode, const TShowFighter &fighter) {
  if (!QI_KFManager || !fighter.ArtStatus1 || !fighter.ArtStatus2 || !fighter.InnerForceStatus)
    return;
  uint8_t &art1 = *fighter.ArtStatus1, &art2 = *fighter.ArtStatus2, &force = *fighter.InnerForceStatus;
  const bool artShown = PureShowArtShown(art1), forceShown = PureShowForceShown(force);
  if (!artShown && !forceShown)
    return;
  if (!IsShowing(fighter.RoleId))
    AddShow(fighter.RoleId);
  const int32_t entry = PureShowEntryOf(fighter.RoleId);
  if (entry < 0 || (mode == 3 && !forceShown) || (mode != 2 && mode != 3))
    return;
  auto &show = QI_KFManager->ShowEntries[static_cast<std::size_t>(entry)];
  // Counters 0 to 16 each select a row, so reaching 17 frees the slot.
  if (show.second == 17) {
    // The last frame was shown: the show ends without a drawing.
    show = {0, 0};
    if (mode == 2) {
      art1 = art2 = 0;
    } else {
      force = 0;
      art2 = 0;
    }
    return;
  }
  // Mode 2 is passed even for an inner-force show, because Animate advances the counter in no
  // other mode.
  Animate(2, entry);
}

void TVEX_PureShow::Draw(int32_t mode, int32_t x, int32_t y, const TShowFighter &fighter) {
  if (!QI_KFManager || !fighter.ArtStatus1 || !fighter.ArtStatus2 || !fighter.InnerForceStatus)
    return;
  const uint8_t art1 = *fighter.ArtStatus1, art2 = *fighter.ArtStatus2, f = *fighter.InnerForceStatus;
  const bool artShown = PureShowArtShown(art1), forceShown = PureShowForceShown(f);
  if (!artShown && !forceShown)
    return;
  const int32_t entry = PureShowEntryOf(fighter.RoleId);
  if (entry < 0)
    return;
  const int32_t c = QI_KFManager->ShowEntries[static_cast<std::size_t>(entry)].second;
  const int32_t row = SourceRows[static_cast<std::size_t>(entry)];
  Tzu_PlainPic *target = Composed();
  // All fighters share one Image, whose Source may still point at another fighter's row, so it is
  // set again from this fighter's entry.
  if (Image)
    Image->Source = {0, row * 150, 150, row * 150 + 149};
  if (mode == 2) {
    // Half the 150-pixel frame width is taken off, which centres the picture on x.
    if (target && Image)
      Image->DrawAdditive(*target, x - 75, y - 120);
    // Some statuses that run a show, such as 35, have no art name; the second status then supplies
    // the text.
    std::string text = GetStatusText(art1);
    if (text.empty())
      text = GetStatusText(art2);
    static constexpr uint16_t kColours[4] = {0xF800, 0, 0xFFFF, 0xFFE0};
    if (target && TextRenderer && !text.empty())
      TextRenderer->DrawTextToPicture(x - 35, y - 60, 0, kColours[c % 4], 0, 200, 15, text, *target, true);
  } else if (mode == 3 && forceShown) {
    // Only inner force 43 gets the picture as well; the others show just their name.
    if (f == 43 && target && Image)
      Image->DrawAdditive(*target, x - 75, y - 120);
    static constexpr uint16_t kColours[4] = {0xA800, 0, 0xFFFF, 0xAD60};
    const std::string text = InnerForceText(f);
    if (target && TextRenderer && !text.empty())
      TextRenderer->DrawTextToPicture(x - 35, y - 109, 0, kColours[c % 4], 0, 200, 15, text, *target, true);
  }
}

} // namespace zu
