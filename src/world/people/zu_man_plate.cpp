// What stands over every character after the bodies are drawn: the state
// icon, the speech bubble and face icon, the effect pictures and the emote,
// the name plate with its titles, school, organisation and emblems, and the
// fight icon. Everything goes into the frame's work picture at map position
// minus view origin.
#include <algorithm>
#include <array>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_emote.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr uint16_t kYellow = 0xFFE0, kOrange = 0xFE04, kGreen = 0x07E0, kCyan = 0x07FF, kRed = 0xF800, kWhite = 0xFFFF;
constexpr uint8_t kPlain = 0, kOutlined = 1;
constexpr int32_t kRaceScene = 6457;

// One plate line in the small font (width 200, line height 15).
void PlateText(int32_t x, int32_t y, uint8_t style, uint16_t colour, const std::string &text, uint16_t back = 0,
               int32_t maxWidth = 200) {
  if (!TextRenderer || !ScenePicture || text.empty())
    return;
  TextRenderer->DrawTextToPicture(x, y, style, colour, back, maxWidth, 15, text, *ScenePicture, back == 0);
}

// Frame `frame` of a picture-database strip of w x h frames side by side.
void StripFrame(int32_t index, int32_t frame, int32_t w, int32_t h, int32_t x, int32_t y) {
  if (index < 0 || !zu_CachePicDB || !ScenePicture)
    return;
  zu_CachePicDB->DrawRectToPicture(index, *ScenePicture, x, y, TRect{frame * w, 0, frame * w + w, h}, true);
}

// Frame `frame` (w x h, side by side) of a picture-database picture scaled
// into the rectangle at (x, y) of dw x dh, colour 0 transparent.
void ScaledFrame(int32_t index, int32_t frame, int32_t w, int32_t h, int32_t x, int32_t y, int32_t dw, int32_t dh) {
  if (index < 0 || !zu_CachePicDB || !ScenePicture || dw <= 0 || dh <= 0 || !zu_CachePicDB->LoadPicture(index))
    return;
  Tzu_PlainPic &pic = *ScenePicture;
  for (int32_t j = 0; j < dh; ++j) {
    const int32_t ty = y + j;
    if (ty < 0 || ty >= pic.Height)
      continue;
    for (int32_t i = 0; i < dw; ++i) {
      const int32_t tx = x + i;
      if (tx < 0 || tx >= pic.Width)
        continue;
      const uint16_t c = zu_CachePicDB->GetPixel(index, frame * w + i * w / dw, j * h / dh);
      if (c != 0)
        pic.Row(ty)[tx] = c;
    }
  }
}

// Adds frame `frame` (side x side, stacked vertically when `vertical`) of a
// loaded effect picture at (x, y), clipped to 800 x 490 below the top.
void AddEffectFrame(const Tzu_MemSur &source, int32_t frame, int32_t w, int32_t h, bool vertical, int32_t x,
                    int32_t y) {
  if (!ScenePicture || source.Width <= 0)
    return;
  TRect r = vertical ? TRect{0, frame * h, w, frame * h + h} : TRect{frame * w, 0, frame * w + w, h};
  // Clip to the effect area (the lower 110 rows stay clear of effects).
  if (y + (r.Bottom - r.Top) > 490)
    r.Bottom = r.Top + std::max(0, 490 - y);
  if (r.Bottom <= r.Top)
    return;
  ScenePicture->DrawRectAdditive(x, y, source, r, true);
}

const char *const kCrafts[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char *const kGrades[] = {"新手", "初学者", "见习生", "学徒", "好手", "高手", "专家", "名人", "大师", "宗师"};

// Where the emblems of n headquarters stand (n = 1..8, then 1..5 in a
// vehicle), relative to the character's screen x and the base height.
constexpr std::array<std::array<int32_t, 2>, 8> kEmblemOffsets{
    {{-28, -78}, {-5, -78}, {14, -60}, {-50, -60}, {30, -42}, {-71, -42}, {49, -24}, {-90, -24}}};
constexpr std::array<std::array<int32_t, 2>, 5> kVehicleEmblemOffsets{
    {{-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}}};

// The nine texts of each social action: 0 own without a target, 1 another
// without a target, 2 and 3 own to a target, 4 and 5 another to a third, 6
// another to the own character, 7 own to itself, 8 another to itself.
// Only action 0's texts are defined; actions 1 to 27 are left out and say
// nothing.
using TEmoteRow = std::array<const char *, 9>;
const TEmoteRow &EmoteTexts(int32_t action) {
  static const TEmoteRow kAngry{"你气的满脸通红，一副怒发冲冠的模样。",
                                "气的满脸通红，一副怒发冲冠的模样。",
                                "你气愤的注视著",
                                "",
                                "气愤的注视著",
                                "",
                                "似乎对你非常的生气，你最好小心一点罗！",
                                "你因为自己的愚蠢而气的直跺脚。",
                                "不知道为了什么在生自己的气。"};
  static const TEmoteRow kSilent{"", "", "", "", "", "", "", "", ""};
  return action == 0 ? kAngry : kSilent;
}

} // namespace

// ---- helpers ---------------------------------------------------------------

uint16_t Tzu_Man::NameColour() const {
  if (KillValue >= 1)
    return kRed;
  if (Goodness >= 351)
    return kWhite;
  if (Goodness <= -351)
    return kCyan;
  return kYellow;
}

uint16_t Tzu_Man::BubbleNameColour() const {
  if (KillValue > 0)
    return kRed;
  if (Goodness > 0)
    return kWhite;
  if (Goodness < 0)
    return kCyan;
  return kYellow;
}

std::string Tzu_Man::LifeSkillTitleText(uint8_t title) {
  // Eleven crafts of ten grades; other values name no title.
  if (title < 1 || title > 110)
    return {};
  return std::string(kCrafts[(title - 1) / 10]) + kGrades[(title - 1) % 10];
}

std::vector<TEmblemPlace> Tzu_Man::EmblemPlaces(int32_t orgId, int32_t screenX, int32_t screenY, bool inVehicle) {
  std::vector<TEmblemPlace> out;
  if (orgId == 0 || !zu_OrgManager)
    return out;
  const auto &owners = zu_OrgManager->headquarterOwners;
  const int32_t most = inVehicle ? 5 : 8;
  int32_t n = 0;
  for (int32_t slot = 1; slot <= 9; ++slot)
    if (owners[slot] == orgId)
      ++n;
  n = std::min(n, most);
  if (n == 0)
    return out;
  static constexpr std::array<int32_t, 9> kBase{0, -74, -92, -92, -110, -110, -128, -128, -146};
  const int32_t base = screenY + kBase[static_cast<std::size_t>(n)];
  const auto place = [&](int32_t slot) {
    if (n < 1)
      return;
    const auto &o = inVehicle ? kVehicleEmblemOffsets[static_cast<std::size_t>(n - 1)]
                              : kEmblemOffsets[static_cast<std::size_t>(n - 1)];
    out.push_back({slot, screenX + o[0], base + o[1]});
    --n;
  };
  for (int32_t slot = 8; slot >= 1; --slot)
    if (owners[slot] == orgId)
      place(slot);
  if (owners[9] == orgId)
    place(9);
  return out;
}

// ---- the overlay steps -----------------------------------------------------

void Tzu_Man::DrawStateIcon(int32_t vx, int32_t vy) {
  const uint8_t s = State();
  if (s <= 1 || (s >= 7 && s <= 10) || s == 12 || s == 14)
    return;
  if (Aboard != 0 && !(s == 4 || (s == 2 && Aboard == static_cast<uint32_t>(RoleId))))
    return;
  int32_t frames = 0, slot = -1;
  switch (s) {
  case 2:
    frames = 6, slot = 0;
    break;
  case 3:
    frames = 3, slot = 1;
    break;
  case 4:
    frames = 3, slot = 2;
    break;
  case 5:
    frames = 3, slot = 3;
    break;
  case 6:
    frames = 3, slot = 4;
    break;
  case 11:
    frames = 3, slot = 5;
    break;
  case 13:
    frames = 2, slot = 6;
    break;
  case 15:
    frames = 3, slot = 7;
    break;
  default:
    return;
  }
  if (TicksBetween(StateIconAt, zu_NowTime) > 240) {
    StateIconAt = zu_NowTime;
    if (++StateIconFrame >= frames)
      StateIconFrame = 0;
  }
  if (StateIconFrame < 0 || StateIconFrame >= frames)
    StateIconFrame = 0;
  const int32_t fw = s == 2 ? 80 : 64, fh = s == 2 ? 60 : 64;
  const int32_t picture = zu_ManManager ? zu_ManManager->StateIcons[static_cast<std::size_t>(slot)] : -1;
  const int32_t kind = WorldSceneKind();
  int32_t x, y, w, h;
  if (kind == 0) {
    const bool deck = ShipViewActive();
    x = (deck ? DeckX : X) - vx - 16;
    y = (deck ? DeckY : Y) - vy - (deck ? 140 : 120);
    w = s == 2 ? 40 : 32;
    h = s == 2 ? 30 : 32;
  } else {
    x = X - vx - (s == 11 ? 16 : 24);
    y = Y - vy - 150;
    w = s == 2 ? 60 : (s == 11 ? 32 : 48);
    h = s == 2 ? 45 : (s == 11 ? 32 : 48);
  }
  ScaledFrame(picture, StateIconFrame, fw, fh, x, y, w, h);
}

void Tzu_Man::DrawSpeechBubble(int32_t vx, int32_t vy) {
  if (State() == 10)
    return;
  // Inside a cart the riders sit at screen places (drawing origin 0, 0);
  // while the own role rides without the inside view no bubble shows.
  const bool ownRides = zu_Role && zu_Role->RidingCart != 0;
  const uint16_t line = zu_Role ? zu_Role->RidingCart / 100 : 0;
  if (VehicleNo != 0 && CartViewActive() && line != 5 && line != 6)
    vx = vy = 0;
  if (!BubbleText.empty() && BubbleShown && !(ownRides && !CartViewActive())) {
    const bool deck = Aboard != 0 && ShipViewActive();
    const int32_t bx = (deck ? DeckX : X) + BubbleOffsetX - vx, by = (deck ? DeckY : Y) + BubbleOffsetY - vy;
    if (TextRenderer && ScenePicture) {
      TextRenderer->DrawTextToPicture(bx + 10, by + 8, kPlain, BubbleNameColour(), 0, 128, 18, GetName(), *ScenePicture,
                                      true);
      TextRenderer->DrawTextToPicture(bx + 6, by + 26, kPlain, kWhite, 0, 168, 18, BubbleText, *ScenePicture, true);
    }
  }
  if (FaceIconPending) {
    FaceIconPending = 0;
    FaceIconShown = 1;
    FaceIconAt = zu_NowTime;
  }
  if (FaceIconShown) {
    const uint32_t t = TicksBetween(FaceIconAt, zu_NowTime);
    if (t > 15000) {
      FaceIconShown = 0;
    } else if (zu_ManManager) {
      StripFrame(zu_ManManager->FaceIconPicture, static_cast<int32_t>((t / 200) % 4), 88, 88, X - vx - 50,
                 Y - vy - 200);
    }
  }
}

void Tzu_Man::DrawOverheadEffects(int32_t vx, int32_t vy) {
  // The effects' frames step and run out in the frame's step
  // (StepBeforeDraw): this only draws.
  const auto effectPicture = [](int32_t kind) -> const Tzu_MemSur * {
    if (!zu_ManManager || kind < 1 || kind > 10)
      return nullptr;
    const Tzu_Mem8bit &p = zu_ManManager->EffectPictures[static_cast<std::size_t>(kind - 1)];
    return p.Width > 0 ? &p : nullptr;
  };
  if (EffectBits & 1) {
    if ((EffectKind == 1 || EffectKind == 2) && State() != 10)
      if (const Tzu_MemSur *pic = effectPicture(EffectKind + 4))
        AddEffectFrame(*pic, EffectCounter, 100, 110, true, X - vx - 50, Y - vy - 100);
  }
  if ((EffectBits & 2) && LiftActive) {
    const bool inside = InVehicle != 0;
    PlateText((inside ? DeckX : X) - vx - 50, (inside ? DeckY : Y) - vy, kPlain, NameColour(), GetDisplayName());
  }
  if (EffectBits & 16) {
    const int32_t side = EffectKind == 3 ? 230 : EffectKind == 4 ? 200 : 150;
    int32_t x = X - vx - 75, y = Y - vy - 110;
    if (EffectKind == 3)
      x = X - vx - 130, y = Y - vy - 140;
    else if (EffectKind == 4)
      x = X - vx - 100, y = Y - vy - 120;
    if (State() != 10)
      if (const Tzu_MemSur *pic = effectPicture(EffectKind))
        AddEffectFrame(*pic, EffectCounter, side, side, false, x, y);
  }
  // No emote while the character rides without the cart view.
  if (VehicleNo != 0 && !CartViewActive())
    return;
  // The flag is set again at every draw and cleared once the emote's 4 s
  // have passed: it follows the clock, so the screen's look can too.
  EmoteShown = TicksBetween(EmoteStartedAt, zu_NowTime) > 4000 ? 0 : 1;
  if (const int32_t frame = EmoteFrameAt(*this, zu_NowTime); frame >= 0 && State() != 10)
    StripFrame(EmotePicture, frame, 88, 88, X - vx - 50, Y - vy - 200);
}

int32_t EmoteFrameAt(const Tzu_Man &man, uint32_t now) {
  const uint32_t t = TicksBetween(man.EmoteStartedAt, now);
  if (t > 4000 || man.EmoteFrames <= 0)
    return -1;
  return static_cast<int32_t>((t / 120) % static_cast<uint32_t>(man.EmoteFrames));
}

void Tzu_Man::DrawNamePlate(int32_t vx, int32_t vy) {
  if (HideBody || State() == 10)
    return;
  const bool deck = ShipViewActive();
  const int32_t px = deck ? DeckX : X, py = deck ? DeckY : Y;
  const int32_t left = px - vx - 40;
  int32_t y = py - vy - (zu_MapCtrl && zu_MapCtrl->LowNamePlates ? 20 : 118);
  const Tzu_Player *p = Player;
  const uint16_t orgId = p ? p->orgId : 0;

  if (zu_OrgManager)
    for (const TEmblemPlace &e : EmblemPlaces(orgId, px - vx, py - vy, false))
      if (zu_CachePicDB && ScenePicture)
        zu_CachePicDB->DrawToPicture(zu_OrgManager->emblemPictures[e.slot], *ScenePicture, e.x, e.y, true);

  if (OwnIsGameMaster()) {
    // The role id for game masters (the battle queries of the administrators
    // are the server's to allow, so no id list lives here).
    PlateText(left, y, kPlain, kYellow, IntToStr(RoleId));
  }
  if (zu_PlayerManager) {
    const Tzu_PlayerManager &pm = *zu_PlayerManager;
    if (pm.founderTitleHolder != 0 && pm.founderTitleHolder == RoleId) {
      PlateText(left, y, kOutlined, pm.IsTitleHolder(RoleId) ? kCyan : kOrange, "自创第一人");
      y += 18;
    }
    static const char *const kTitles[] = {"武林盟主", "武林霸主", "武林少主"};
    for (std::size_t i = 0; i < 3; ++i)
      if (pm.titleHolders[i] == RoleId) {
        PlateText(left, y, kOutlined, kOrange, kTitles[i]);
        y += 18;
      }
    if (pm.warGodId != 0 && pm.warGodId == RoleId) {
      PlateText(left, y, kOutlined, kOrange, "战神");
      y += 18;
    }
  }
  const bool topOrg = orgId != 0 && zu_OrgManager && zu_OrgManager->topOrganisation == orgId;
  const std::string orgName = zu_OrgManager ? zu_OrgManager->NameOf(orgId) : std::string();
  if (topOrg) {
    const int32_t marker = zu_ManManager ? zu_ManManager->FirstOrgMarker : -1;
    if (marker >= 0 && zu_CachePicDB && ScenePicture) {
      zu_CachePicDB->DrawToPicture(marker, *ScenePicture, left, y, true);
      y += 20;
    } else {
      PlateText(left, y, kOutlined, kOrange, "天下第一帮");
      y += 18;
    }
    PlateText(left, y, kOutlined, kRed, orgName);
    y += 18;
  }
  if (zu_RankUnion && p && zu_RankUnion->headId != 0 && zu_RankUnion->headId == p->roleId) {
    PlateText(left, y, kOutlined, kYellow, "群雄之首");
    y += 18;
  }
  if (const std::string school = SchoolLine(); !school.empty()) {
    PlateText(left, y, kPlain, kGreen, school);
    y += 18;
  }
  if (!topOrg && !orgName.empty()) {
    PlateText(left, y, kOutlined, kRed, orgName);
    y += 18;
  }
  if (LifeSkillTitle != 0 && LifeSkillTitlesShown()) {
    if (const std::string t = LifeSkillTitleText(LifeSkillTitle); !t.empty()) {
      PlateText(left, y, kPlain, kOrange, t);
      y += 18;
    }
  }
  if (p && !p->nickname.empty())
    PlateText(left, y, kPlain, NameColour(), p->nickname);
  const uint16_t back = p && p->listFlags[1] ? 43029 : p && p->listFlags[0] ? 31 : 0;
  PlateText(left, y + 18, kPlain, NameColour(), GetDisplayName(), back);
  DrawRaceLines(left, y);
}

void Tzu_Man::DrawRaceLines(int32_t left, int32_t y) const {
  // The race flag first: it is a field, the scene a look-up, and every
  // plate of every frame asks.
  if (!OwnRaceFlag() || WorldSceneNumber() != kRaceScene)
    return;
  const std::string horse = Tzu_Horse::NameOfKind(OwnRaceHorseKind(RoleId));
  if (!IsOwn()) {
    PlateText(left, y + 38, kPlain, kYellow, horse, 0, 300);
    return;
  }
  PlateText(left, y + 38, kPlain, kYellow, horse + (OwnRaceSprint() ? " (状态:冲刺)" : ""), 0, 300);
  const int32_t speed = OwnRaceSpeed();
  if (ScenePicture)
    ScenePicture->FillRect(left, y + 56, left + 10 * std::clamp(speed, 0, 10), y + 59,
                           speed >= 10  ? kGreen
                           : speed >= 6 ? kYellow
                                        : kRed);
  PlateText(left, y + 60, kPlain, kCyan, "Speed:" + IntToStr(speed) + "/10", 0, 300);
}

std::string Tzu_Man::SchoolLine() const {
  const Tzu_Player *p = Player;
  if (!p || p->schoolId < 10)
    return {};
  std::string line;
  if (p->schoolId <= 41) {
    line = zu_FactionManager ? zu_FactionManager->NameOf(p->schoolId) : std::string();
  } else {
    // In cross-server mode the title would come from the stage controller's
    // table by home server (1..200) and school; no message is known to fill
    // that table, so it is left out and the player's own school name shows.
    line = p->schoolName;
  }
  line += " " + p->schoolTitle;
  if (zu_FactionManager && RoleId >= 0)
    line += zu_FactionManager->GetSpecialTitle(RoleId, p->shape);
  return line;
}

void Tzu_Man::DrawNamePlateInVehicle(int32_t vx, int32_t vy) {
  if (State() == 10)
    return;
  const bool inside = VehicleNo != 0 && VehicleNo <= 500;
  const int32_t sx = inside ? X : X - vx, sy = inside ? Y : Y - vy;
  const int32_t left = sx - 40;
  int32_t y = sy - 118;
  const Tzu_Player *p = Player;
  if (zu_OrgManager)
    for (const TEmblemPlace &e : EmblemPlaces(p ? p->orgId : 0, sx, sy, true))
      if (zu_CachePicDB && ScenePicture)
        zu_CachePicDB->DrawToPicture(zu_OrgManager->emblemPictures[e.slot], *ScenePicture, e.x, e.y, true);
  if (OwnIsGameMaster()) {
    PlateText(left, y, kPlain, kYellow, IntToStr(RoleId));
    y += 18;
  }
  if (p && p->schoolId >= 10 && p->schoolId <= 41 && zu_FactionManager) {
    PlateText(left, y, kPlain, kGreen,
              zu_FactionManager->NameOf(p->schoolId) + zu_FactionManager->GetSpecialTitle(RoleId, p->shape));
    y += 18;
  }
  if (const std::string org = p && zu_OrgManager ? zu_OrgManager->NameOf(p->orgId) : ""; !org.empty()) {
    PlateText(left, y, kOutlined, kRed, org);
    y += 18;
  }
  if (LifeSkillTitle != 0 && LifeSkillTitlesShown())
    if (const std::string t = LifeSkillTitleText(LifeSkillTitle); !t.empty()) {
      PlateText(left, y, kPlain, kOrange, t);
      y += 18;
    }
  if (p && !p->nickname.empty())
    PlateText(left, y, kPlain, NameColour(), p->nickname);
  PlateText(left, y + 18, kPlain, NameColour(), GetName());
}

void Tzu_Man::DrawFightIcon(int32_t vx, int32_t vy) {
  if (!FightIconShown)
    return;
  const uint32_t t = TicksBetween(FightIconAt, zu_NowTime);
  if (t > 8000) {
    FightIconShown = 0;
    return;
  }
  if (State() != 10)
    StripFrame(FightIconPicture, static_cast<int32_t>((t / 120) % 6), 80, 40, X - vx - 40, Y - vy - 140);
}

// ---- emotes ----------------------------------------------------------------

std::string EmotePictureName(int32_t action) {
  return action <= 8 ? "fce00" + IntToStr(action + 1) : "fce0" + IntToStr(action + 1);
}

void Tzu_Man::PlayEmote(int32_t action, int32_t targetId) {
  // Actions outside the table show nothing and say nothing.
  if (action < 0 || action >= kEmoteActions)
    return;
  EmotePicture = zu_CachePicDB ? zu_CachePicDB->IndexOfName(EmotePictureName(action)) : -1;
  EmoteFrames = (action <= 15 || action == 22 || action == 25) ? 4 : 5;
  EmoteShown = 1;
  EmoteStartedAt = zu_NowTime;
  const std::string line = EmoteLine(action, targetId);
  if (!line.empty())
    PrintChatLine(line, 7, -1, 0);
}

std::string Tzu_Man::EmoteLine(int32_t action, int32_t targetId) const {
  if (action < 0 || action >= kEmoteActions)
    return {};
  const TEmoteRow &row = EmoteTexts(action);
  if (row[0][0] == '\0' && row[6][0] == '\0' && row[2][0] == '\0')
    return {};
  const auto col = [&](int c) { return std::string(row[static_cast<std::size_t>(c)]); };
  const Tzu_Man *target = nullptr;
  if (targetId != 0 && zu_ManManager)
    target = zu_ManManager->FindMan(targetId);
  const std::string targetName = target ? target->GetDisplayName() : std::string();
  const std::string actor = GetDisplayName();
  if (IsOwn()) {
    if (targetId == RoleId)
      return col(7);
    if (targetId != 0)
      return col(2) + targetName + col(3);
    return col(0);
  }
  if (targetId != 0 && targetId == OwnRoleId())
    return actor + col(6);
  if (targetId == 0)
    return actor + col(1);
  if (targetId == RoleId)
    return actor + col(8);
  std::string line = actor + col(4) + targetName + col(5);
  if (action == 4)
    line += targetName + "的肩膀都哭湿了。";
  return line;
}

} // namespace zu
