/*
 * Runs the window in which learning points are spent on arts. An opener fills the offered list and
 * calls ShowNew, which publishes the window and has Open copy the learnt arts from zu_Role.
 * DblClick and LearnPoints check the rules locally and then either call SendLearn or leave a
 * request for Tick, which Render calls, to send later. ApplyLearnResult writes an answer into the
 * learnt list and zu_Role. Ready and LastRequestTime tie requests to Close, which waits for an
 * answer. The lists hold shown ids; SwapBasicId converts them wherever they pass to or from the
 * server.
 */
#include "features/growth/trav_studywugon.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/window_switches.h"
#include "data/tables/zu_npctable.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;
bool ServerLearnsWithDelay() { return GameWindowSwitches && GameWindowSwitches->serverVariantSwitch == 1; }

namespace {

constexpr int32_t kThumbTop = 177;
constexpr int32_t kThumbTravel = 130;

// Unsigned subtraction keeps the result right when the clock wraps: from 0xFFFFFF00 to 0x100 is
// 512.
uint32_t Since(uint32_t t) { return zu_NowTime - t; }

bool QuickState() { return zu_CommandForm && zu_CommandForm->quickPointSpending != 0; }

// Points per second while quick point spending runs.
int32_t QuickRate() { return LearningState.quickPointRate > 0 ? LearningState.quickPointRate : 250; }

int32_t SceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

// These arts have fields of their own in the role and take no entry in Skills, which is why
// HasRoomFor lets them pass when Skills is full.
bool IsBasicOrReading(int32_t id) { return (id >= 8001 && id <= 8015) || id == TRav_StudyWugon::kReadingId; }

// Draws a number right-aligned so that it ends at x.
void DrawRight(const TRav_StudyWugon &w, int32_t right, int32_t y, const std::string &text, uint16_t colour) {
  const int32_t width = GuiCanvas().TextWidth(kFontSmall, text, false);
  GuiCanvas().DrawText(kFontSmall, w.Left + right - width, w.Top + y, 0, colour, 0, width + 8, 15, text, true);
}

void DrawAt(const TRav_StudyWugon &w, int32_t x, int32_t y, const std::string &text, uint16_t colour, int32_t width) {
  GuiCanvas().DrawText(kFontSmall, w.Left + x, w.Top + y, 0, colour, 0, width, 15, text, true);
}

} // namespace

TRav_StudyWugon::TRav_StudyWugon() {
  SetBounds(40, 100, 735, 407);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "lrn004s" : "lrn004");
  const auto arrow = [this](int32_t x, int32_t y, const char *picture, bool left, int32_t delta) {
    auto *b = formkit::MakeButton<Tzu_Button>(this, x, y, 18, 20, picture);
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnClick = [this, left, delta] { StepList(left, delta); };
    return b;
  };
  OfferedUp = arrow(312, 154, "lrn001", true, -1);
  OfferedDown = arrow(312, 330, "lrn002", true, 1);
  LearntUp = arrow(646, 154, "lrn001", false, -1);
  LearntDown = arrow(646, 330, "lrn002", false, 1);
  const auto thumb = [this](int32_t x, bool left) {
    auto *t = new Tzu_ScrollButton(this);
    t->SetBounds(x, kThumbTop, 24, 20);
    t->Picture = GuiCanvas().PictureIndex("lrn003");
    t->Axis = 1;
    t->SetMinPos(kThumbTop);
    t->SetMaxPos(kThumbTop + kThumbTravel);
    t->SetEnabled(true);
    t->SetVisible(true);
    t->OnMove = [this, left] { ThumbMoved(left); };
    return t;
  };
  OfferedThumb = thumb(308, true);
  LearntThumb = thumb(642, false);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 668, 45, 16, 16, "cls002");
  // Close() has to decide whether the window goes, as it may refuse while a request is unanswered.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  LastRequestTime = zu_NowTime;
  // The place where the window opened is kept for Moved(): one step or a change of scene ends the
  // lesson.
  if (const Tzu_Man *own = OwnManOnMap()) {
    OpenX = own->GetX();
    OpenY = own->GetY();
  }
  OpenScene = SceneNumber();
}

TRav_StudyWugon::~TRav_StudyWugon() = default;

// The exchange is its own inverse, so one function serves both directions. Applying it twice on
// one path cancels it.
int32_t TRav_StudyWugon::SwapBasicId(int32_t id) { return id == 8014 ? 8015 : id == 8015 ? 8014 : id; }

// An Insight of 25 gives 20 - 12 = 8, and 36 or more gives the floor of 2. Without a role the full
// 20 is charged.
int32_t TRav_StudyWugon::PointCost() {
  const int32_t comprehension = zu_Role ? zu_Role->Insight : 0;
  return std::max(2, 20 - comprehension / 2);
}

int64_t TRav_StudyWugon::ExperienceFor(int32_t level) {
  // The fourth power passes 2^31 above level 215: computed in 64 bits.
  const int64_t l = level;
  // The division rounds down: level 4 gives 256 / 300 = 0, level 5 gives 2 and level 100 gives
  // 333333.
  return l * l * l * l / 300;
}

// The three offered lists must grow together, as one index reads them all. Add entries before
// Open, which works out OfferedRows from their number.
void TRav_StudyWugon::AddOffered(const std::string &name, int32_t id, int32_t maxLevel) {
  OfferedNames.push_back(name);
  OfferedIds.push_back(id);
  OfferedMax.push_back(maxLevel);
}

void TRav_StudyWugon::Open(int32_t modeFlag) {
  // Other flags leave Mode alone, so the 2 that OpenStudyCopy sets survives the Open(0) in
  // ShowNew.
  if (modeFlag == 1)
    Mode = 1;
  LearntNames.clear();
  LearntIds.clear();
  LearntLevels.clear();
  LearntProficiency.clear();
  const auto add = [this](int32_t id, int32_t level, int32_t proficiency, const std::string &name) {
    LearntNames.push_back(name);
    LearntIds.push_back(id);
    LearntLevels.push_back(level);
    LearntProficiency.push_back(proficiency);
  };
  const auto nameOf = [](int32_t id) { return QI_KFManager ? QI_KFManager->GetSkillName(id) : std::string(); };
  if (zu_Role) {
    const Tzu_Role &r = *zu_Role;
    for (int32_t k = 0; k <= 14; ++k)
      if (r.AdvSkills[k].Level != 0 || r.AdvSkills[k].Exp != 0) {
        // AdvSkills is in the server's order, so slot 13 (8014) is listed as 8015 and slot 14 as
        // 8014. StoreInRole reverses this.
        const int32_t id = SwapBasicId(8001 + k);
        add(id, r.AdvSkills[k].Level, r.AdvSkills[k].Exp, nameOf(id));
      }
    if (r.ReadingLevel != 0 || r.ReadingExp != 0)
      add(kReadingId, r.ReadingLevel, r.ReadingExp, "读书识字");
    // An ArtId of 0 marks a free entry. Arts with neither level nor experience are left out as not
    // learnt.
    for (const TRoleSkill &s : r.Skills)
      if (s.ArtId != 0 && (s.Level != 0 || s.Exp != 0))
        add(s.ArtId, s.Level, s.Exp, nameOf(s.ArtId));
  }
  OfferedRows = std::min<int32_t>(static_cast<int32_t>(OfferedIds.size()), kRows);
  LearntRows = std::min<int32_t>(static_cast<int32_t>(LearntIds.size()), kRows);
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Takes a shown id. The result -1 means the art is new, and HasRoomFor and LevelMayRise read it
// that way.
int32_t TRav_StudyWugon::LearntIndexOf(int32_t id) const {
  const auto it = std::find(LearntIds.begin(), LearntIds.end(), id);
  return it == LearntIds.end() ? -1 : static_cast<int32_t>(it - LearntIds.begin());
}

// A missing own figure does not count as movement; then the scene number alone decides.
bool TRav_StudyWugon::Moved() const {
  const Tzu_Man *own = OwnManOnMap();
  return (own && (own->GetX() != OpenX || own->GetY() != OpenY)) || SceneNumber() != OpenScene;
}

bool TRav_StudyWugon::PassesLearnRules(int32_t id) const {
  if (id == kReadingId || !QI_KFManager)
    return true;
  std::string text;
  // The check answers through text: blank means the art may be learnt, anything else is the reason
  // for refusal and is shown to the player.
  QI_KFManager->CheckLearnable(id, text);
  if (Trim(text).empty())
    return true;
  SystemNote(text);
  return false;
}

// Reads zu_Role without a test, so callers must have checked it. An art already learnt needs no
// new entry.
bool TRav_StudyWugon::HasRoomFor(int32_t id, int32_t idx) const {
  if (idx != -1 || IsBasicOrReading(id) ||
      std::any_of(zu_Role->Skills.begin(), zu_Role->Skills.end(), [](const TRoleSkill &s) { return s.ArtId == 0; }))
    return true;
  SystemNote("学习项目已满");
  return false;
}

// Also needs a non-null zu_Role and a valid sel. idx points into the learnt lists and sel into the
// offered ones; the two must name the same art.
bool TRav_StudyWugon::LevelMayRise(int32_t idx, std::size_t sel) const {
  if (idx == -1)
    return true;
  const int32_t level = LearntLevels[static_cast<std::size_t>(idx)];
  if (level >= OfferedMax[sel]) {
    SystemNote("学习的技能等级已达极限");
    return false;
  }
  // The experience asked for is that of the present level, not the next: to rise from 100 the role
  // needs 333333.
  if (static_cast<int64_t>(zu_Role->CombatExp) < ExperienceFor(level)) {
    SystemNote("实战经验不足");
    return false;
  }
  return true;
}

// Takes a shown id and converts it here, so callers must not swap it first. Only mode 1 uses
// masterId; the default case addresses TeacherId.
void TRav_StudyWugon::SendLearn(int32_t id, int32_t points, int32_t masterId) {
  if (!zu_MsgSender)
    return;
  const int32_t serverId = SwapBasicId(id);
  switch (Mode) {
  case 1:
    zu_MsgSender->SendStudyWugon(masterId, serverId, points);
    break;
  // Copying a recorded art sends the id alone; points plays no part.
  case 2: {
    std::string data;
    PutU16LE(data, static_cast<uint16_t>(serverId));
    zu_MsgSender->SendCategory163Command(2, data);
    break;
  }
  default:
    zu_MsgSender->SendLearnArt(TeacherId, serverId, points);
    break;
  }
}

void TRav_StudyWugon::DblClick() {
  Tzu_Form::DblClick();
  // A double click spends a single point, far below the 1000 that the quick state asks for.
  if (QuickState()) {
    SystemNote("在快速消点状态下 至少要1000点才能消");
    return;
  }
  // With delayed teaching, lessons start from the number prompt in RightDown, so a double click
  // does nothing unless arts are being copied.
  if (ServerLearnsWithDelay() && Mode != 2)
    return;
  // LeftDown records where the last press fell, so a double click on the learnt side or a button
  // cannot spend a point on the offered selection.
  if (!LastPressInLeft)
    return;
  if (Moved()) {
    Close();
    return;
  }
  if (!LeftActive || OfferedIds.empty() || OfferedSelected < 0 ||
      OfferedSelected >= static_cast<int32_t>(OfferedIds.size()))
    return;
  if (!zu_Role)
    return;
  const std::size_t sel = static_cast<std::size_t>(OfferedSelected);
  const int32_t id = OfferedIds[sel];
  const int32_t idx = LearntIndexOf(id);
  if (!PassesLearnRules(id))
    return;
  if (zu_Role->LearningPoints == 0) {
    SystemNote("没有学习点数不能学");
    return;
  }
  if (!HasRoomFor(id, idx))
    return;
  // Copying gives an art its first entry and cannot raise one already learnt.
  if (idx != -1 && Mode == 2) {
    SystemNote("已学到该武功");
    return;
  }
  if (zu_Role->Jing < PointCost()) {
    SystemNote("精不足无法学习");
    return;
  }
  if (!LevelMayRise(idx, sel))
    return;
  // Swallows rapid double clicks without a message. The constructor sets LastRequestTime too, so
  // this also covers the first half second of the window.
  if (Since(LastRequestTime) <= 500)
    return;
  const int32_t masterId = LearningState.learningMasterId != 0 ? LearningState.learningMasterId : TeacherId;
  SendLearn(id, 1, masterId);
  // Marks the request as unanswered, which holds Close back until ApplyLearnResult sets Ready
  // again or 5 s have passed.
  Ready = 0;
  LastRequestTime = zu_NowTime;
}

void TRav_StudyWugon::RightDown(TShiftState, int32_t x, int32_t y) {
  if (Moved()) {
    Close();
    return;
  }
  // Copying has no point count to ask for.
  if (Mode == 2)
    return;
  const int32_t wx = x - Left, wy = y - Top;
  if (wx < 100 || wx > 312)
    return;
  for (int32_t r = 0; r < OfferedRows; ++r) {
    // Both ends are inside the row, so rows 21 apart meet without gap or overlap: row 0 takes 180
    // to 200, row 1 takes 201 to 221.
    if (wy < 180 + 21 * r || wy > 200 + 21 * r)
      continue;
    const int32_t index = OfferedOffset + r;
    if (index >= static_cast<int32_t>(OfferedIds.size()))
      return;
    // LearnPoints finds the art through this selection, because the prompt hands back just a
    // number.
    OfferedSelected = static_cast<int16_t>(index);
    LeftActive = true;
    Affordable = 0;
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要学习'" + OfferedNames[static_cast<std::size_t>(index)] + "'" + "的点数", 0,
                                  [](bool ok, int32_t n) {
                                    // The answer may come after the window has been freed, so the
                                    // callback looks the window up again instead of capturing
                                    // this.
                                    if (Rav_StudyWugon)
                                      Rav_StudyWugon->LearnPoints(ok, n);
                                  });
    return;
  }
}

void TRav_StudyWugon::LearnPoints(bool ok, int32_t n) {
  // The window takes focus and modality back from the prompt first, so that a cancelled prompt or
  // a refusal below also leaves it usable.
  formkit::Focus(this);
  formkit::Modal(true, this);
  if (!ok || !zu_Role)
    return;
  const bool quick = QuickState();
  if (quick && n < 1000) {
    SystemNote("在快速消点状态下 至少要1000点才能消");
    return;
  }
  if (n > zu_Role->LearningPoints) {
    SystemNote("学习点数不足");
    return;
  }
  if (OfferedSelected < 0 || OfferedSelected >= static_cast<int32_t>(OfferedIds.size()))
    return;
  const std::size_t sel = static_cast<std::size_t>(OfferedSelected);
  const int32_t id = OfferedIds[sel];
  const int32_t idx = LearntIndexOf(id);
  if (!PassesLearnRules(id))
    return;
  PointsEntered = n;
  // Whole seconds in milliseconds, as the division comes first: 1100 points at 250 a second give 4
  // * 1000 = 4000.
  QuickWait = n / QuickRate() * 1000;
  if (!HasRoomFor(id, idx))
    return;
  const int32_t cost = PointCost();
  if (!quick && zu_Role->Jing < cost) {
    SystemNote("精不足无法学习");
    return;
  }
  if (!LevelMayRise(idx, sel))
    return;
  if (!quick) {
    // Counts how many of the n points the energy covers; the check above has already paid for the
    // first. With Jing 50, cost 12 and n = 5, e runs 38, 26, 14, 2 and Affordable ends at 4.
    int32_t e = zu_Role->Jing - cost;
    int32_t left = n - 1;
    Affordable = 1;
    while (left > 0 && e >= cost && e >= 2) {
      e -= cost;
      --left;
      ++Affordable;
    }
  }
  // Already the server's id, so Tick must not swap it again. kReadingId does not fit 16 signed
  // bits and is held as -9981; the uint16_t casts in Tick turn it back into 55555.
  PendingId = static_cast<int16_t>(SwapBasicId(id));
  // The quick way sends no points yet. Tick does that once quickLearnTimerStart is set and
  // QuickWait has passed; meanwhile the local energies are shown as used up.
  if (quick) {
    QuickRequested = 1;
    if (zu_MsgSender)
      zu_MsgSender->SendStudyWugonRequest170();
    zu_Role->Jing = 0;
    zu_Role->Shen = 0;
    zu_Role->Neili = 0;
    return;
  }
  if (Mode == 1) {
    const int32_t masterId = LearningState.learningMasterId != 0 ? LearningState.learningMasterId : TeacherId;
    SendLearn(id, Affordable, masterId);
  } else if (ServerLearnsWithDelay()) {
    if (zu_Role->Jing < 200) {
      SystemNote("精不足无法学习");
      return;
    }
    // Zero means that no delayed lesson is running, so a clock reading of 0 is stored as 1.
    DelayedStart = zu_NowTime == 0 ? 1 : zu_NowTime;
    if (zu_Cursor) {
      // Tick undoes this cursor state when the delay ends.
      zu_Cursor->SetShape(11);
      zu_Cursor->SetCommandMode(true);
    }
  } else {
    SendLearn(id, Affordable, TeacherId);
  }
  LastRequestTime = zu_NowTime;
  Ready = 0;
}

// Without the command form there is no quick state to end, and no notice is shown.
void TRav_StudyWugon::EndQuickPointSpending() {
  if (!zu_CommandForm)
    return;
  zu_CommandForm->quickPointSpending = 0;
  SystemNote("你的快速消点状态 已经结束了");
}

// Runs once per Render, so its timers are looked at only while the window is visible. A delayed
// lesson comes first: until it has been sent, the quick timers below are not examined.
void TRav_StudyWugon::Tick() {
  if (DelayedStart != 0) {
    if (Since(DelayedStart) > 60000) {
      // The amount entered is sent here, not Affordable, which counts what the energy covered when
      // the lesson began.
      if (zu_MsgSender)
        zu_MsgSender->SendLearnArt(TeacherId, static_cast<uint16_t>(PendingId), PointsEntered);
      if (zu_Cursor) {
        zu_Cursor->SetCommandMode(false);
        zu_Cursor->Reset();
      }
      DelayedStart = 0;
      Ready = 0;
    }
    return;
  }
  // Must come before the quick timer below: once the state ends after 480 s, a waiting lesson sees
  // it off and goes out in this same call.
  if (LearningState.quickPointLimitStart != 0 && Since(LearningState.quickPointLimitStart) > 480000) {
    EndQuickPointSpending();
    LearningState.quickPointLimitStart = 0;
  }
  if (LearningState.quickLearnTimerStart != 0) {
    const bool on = QuickState();
    // The wait applies only while the quick state is on; otherwise the request leaves at once. A
    // negative QuickWait is raised to 0, as the cast would make it a huge unsigned time.
    if (on && Since(LearningState.quickLearnTimerStart) <= static_cast<uint32_t>(std::max(QuickWait, 0)))
      return;
    if (zu_MsgSender) {
      if (Mode == 1)
        zu_MsgSender->SendStudyWugon(on ? LearningState.learningMasterId : TeacherId, static_cast<uint16_t>(PendingId),
                                     PointsEntered);
      else
        zu_MsgSender->SendLearnArt(TeacherId, static_cast<uint16_t>(PendingId), PointsEntered);
    }
    // Clearing the timer makes this a single request; left set, it would be sent again on the next
    // call.
    LearningState.quickLearnTimerStart = 0;
    QuickRequested = 0;
    if (zu_Cursor) {
      zu_Cursor->SetCommandMode(false);
      zu_Cursor->Reset();
    }
    LastRequestTime = zu_NowTime;
    Ready = 0;
  }
}

void TRav_StudyWugon::StoreInRole(int32_t id, int32_t level, int32_t proficiency, bool isNew) {
  if (!zu_Role)
    return;
  Tzu_Role &r = *zu_Role;
  const int32_t serverId = SwapBasicId(id);
  if (serverId >= 8001 && serverId <= 8015) {
    // Maps the server's id to its slot: 8014 % 100 - 1 = 13, the index k from which Open read it.
    TRoleAdvSkill &a = r.AdvSkills[serverId % 100 - 1];
    a.Level = static_cast<uint16_t>(level);
    a.Exp = proficiency;
  } else if (id == kReadingId) {
    r.ReadingLevel = static_cast<uint16_t>(level);
    r.ReadingExp = proficiency;
  } else if (isNew &&
             std::none_of(r.Skills.begin(), r.Skills.end(), [&](const TRoleSkill &s) { return s.ArtId == id; })) {
    // Takes the first free entry and stops, so the art is stored once. A new art that Skills
    // already holds goes to the branch below and is updated, which avoids duplicates. With no free
    // entry nothing is stored.
    for (TRoleSkill &s : r.Skills)
      if (s.ArtId == 0) {
        s.ArtId = static_cast<uint16_t>(id);
        s.Level = static_cast<uint16_t>(level);
        s.Exp = proficiency;
        break;
      }
  } else {
    for (TRoleSkill &s : r.Skills)
      if (s.ArtId == id) {
        s.Level = static_cast<uint16_t>(level);
        s.Exp = proficiency;
      }
  }
}

void TRav_StudyWugon::ApplyLearnResult(const std::string &text) {
  std::array<int32_t, 5> f{};
  std::size_t at = 0;
  // Reads five fields in order; missing ones become 0, because at then stays at the end of the
  // text. "8014@12@340@900@75@" gives level 12, proficiency 340, 900 points and energy 75 for the
  // art shown as 8015.
  for (int32_t &v : f) {
    const std::size_t end = text.find('@', at);
    v = StrToIntDef(text.substr(at, end == std::string::npos ? std::string::npos : end - at), 0);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  const int32_t id = SwapBasicId(f[0]);
  if (zu_Role) {
    // The role keeps 16-bit values, so out-of-range numbers are clamped instead of wrapping.
    zu_Role->LearningPoints = static_cast<uint16_t>(std::clamp(f[3], 0, 65535));
    zu_Role->Jing = static_cast<uint16_t>(std::clamp(f[4], 0, 65535));
  }
  const int32_t level = std::clamp(f[1], 0, 65535);
  int32_t i = LearntIndexOf(id);
  if (i == -1) {
    const auto offered = std::find(OfferedIds.begin(), OfferedIds.end(), id);
    // A result for an art the window neither lists nor offers only updates
    // the points and energy above: there is no name to show it by.
    if (offered != OfferedIds.end()) {
      LearntNames.push_back(OfferedNames[static_cast<std::size_t>(offered - OfferedIds.begin())]);
      LearntIds.push_back(id);
      LearntLevels.push_back(level);
      LearntProficiency.push_back(f[2]);
      StoreInRole(id, level, f[2], true);
      const int32_t count = static_cast<int32_t>(LearntIds.size());
      // The new art is last in the list, so the view moves to the end: 10 entries give offset 2.
      LearntOffset = std::max(0, count - kRows);
    }
  } else {
    LearntSelected = static_cast<int16_t>(i);
    LearntLevels[static_cast<std::size_t>(i)] = level;
    LearntProficiency[static_cast<std::size_t>(i)] = f[2];
    StoreInRole(id, level, f[2], false);
    // Puts the art on the bottom row when it lies beyond the first page: index 9 gives offset 2,
    // which is row 7.
    LearntOffset = i >= kRows ? i - 7 : 0;
  }
  const int32_t count = static_cast<int32_t>(LearntIds.size());
  LearntRows = std::min(count - LearntOffset, kRows);
  if (zu_Role) {
    int32_t n = 0;
    for (const TRoleSkill &s : zu_Role->Skills)
      n += s.ArtId != 0;
    zu_Role->SkillCount = static_cast<uint8_t>(n);
  }
  PlaceThumbs();
  // The answer has arrived, so Close need not wait any longer.
  Ready = 1;
}

// Only the sign of delta counts, and one call moves one row. The offset stays within 0 and count -
// kRows, and a list that fits on one page does not move.
void TRav_StudyWugon::StepList(bool left, int32_t delta) {
  int32_t &offset = left ? OfferedOffset : LearntOffset;
  const int32_t count = static_cast<int32_t>(left ? OfferedIds.size() : LearntIds.size());
  if (delta < 0 && offset >= 1)
    --offset;
  else if (delta > 0 && offset < count - kRows)
    ++offset;
  (left ? OfferedRows : LearntRows) = std::min(count - offset, kRows);
  PlaceThumbs();
}

// Spreads the offsets over the thumb's travel: 12 entries at offset 2 give 177 + 130 * 2 / 4 =
// 242. A list of up to kRows entries rests at the top, which also avoids dividing by zero.
void TRav_StudyWugon::PlaceThumbs() {
  const auto place = [](Tzu_ScrollButton *t, int32_t offset, int32_t count) {
    if (t)
      t->SetTop(count > kRows ? kThumbTop + kThumbTravel * offset / (count - kRows) : kThumbTop);
  };
  place(OfferedThumb, OfferedOffset, static_cast<int32_t>(OfferedIds.size()));
  place(LearntThumb, LearntOffset, static_cast<int32_t>(LearntIds.size()));
}

void TRav_StudyWugon::ThumbMoved(bool left) {
  Tzu_ScrollButton *t = left ? OfferedThumb : LearntThumb;
  const int32_t count = static_cast<int32_t>(left ? OfferedIds.size() : LearntIds.size());
  int32_t &offset = left ? OfferedOffset : LearntOffset;
  if (count <= kRows) {
    t->SetTop(kThumbTop);
    return;
  }
  // The reverse of PlaceThumbs: a thumb at 242 with 12 entries gives 65 * 4 / 130 = 2. The thumb
  // itself stays where it was dragged and is not moved to a row position.
  offset = std::clamp((t->Top - kThumbTop) * (count - kRows) / kThumbTravel, 0, count - kRows);
  (left ? OfferedRows : LearntRows) = std::min(count - offset, kRows);
}

void TRav_StudyWugon::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t wx = x - Left, wy = y - Top;
  // Noted before any row is tested, since DblClick relies on it even when the press hits no entry.
  LastPressInLeft = wx >= 87 && wx <= 300 && wy >= 154 && wy <= 347;
  for (int32_t r = 0; r < kRows; ++r) {
    if (wy < 180 + 21 * r || wy >= 200 + 21 * r)
      continue;
    // The selection is an index into the whole list, not a row number, so it stays on its art when
    // the list scrolls. A press below the last entry keeps the old selection.
    if (wx >= 100 && wx <= 296 && OfferedOffset + r < static_cast<int32_t>(OfferedIds.size())) {
      OfferedSelected = static_cast<int16_t>(OfferedOffset + r);
      LeftActive = true;
    } else if (wx >= 414 && wx <= 610 && LearntOffset + r < static_cast<int32_t>(LearntIds.size())) {
      LearntSelected = static_cast<int16_t>(LearntOffset + r);
      LeftActive = false;
    }
    return;
  }
  // A press in a thumb's track steps that list toward the press.
  for (const bool left : {true, false}) {
    Tzu_ScrollButton *t = left ? OfferedThumb : LearntThumb;
    if (wx >= t->Left && wx < t->Left + t->Width && wy >= kThumbTop && wy <= 325)
      StepList(left, wy < t->Top ? -1 : 1);
  }
}

void TRav_StudyWugon::Close() {
  // May refuse and leave the window open, so callers cannot count on it being gone.
  if (Ready == 0 && Since(LastRequestTime) < 5000)
    return;
  if (zu_Role) {
    int32_t n = 0;
    for (const TRoleSkill &s : zu_Role->Skills)
      n += s.ArtId != 0;
    zu_Role->SkillCount = static_cast<uint8_t>(n);
  }
  formkit::Modal(false, this);
  formkit::Unregister(this);
  // Pairs with the state 2 that ShowNew sends on opening.
  if (zu_MsgSender)
    zu_MsgSender->SendDialogStateSub5(1);
  LearningState.masterTeaching = 0;
  LearningState.masterLearningFlags = {0, 0};
  // release() clears the global as it hands the object over, so a prompt still waiting finds no
  // window and an opener can build a new one.
  if (Rav_StudyWugon.get() == this)
    formkit::QueueFree(Rav_StudyWugon.release()); // frees this window: nothing may follow
}

void TRav_StudyWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(c.PictureIndex("teach07"), true, Left + 363, Top + 147);
  if (zu_Role) {
    const Tzu_Role &r = *zu_Role;
    DrawRight(*this, 245, 114, IntToStr(r.LearningPoints), 0x0841);
    DrawAt(*this, 552, 56, IntToStr(r.Jing), 0x0841, 95);
    DrawAt(*this, 592, 56, "/" + IntToStr(r.JingMax), 0x0841, 95);
    DrawAt(*this, 552, 89, IntToStr(r.Qi), 0x0841, 95);
    DrawAt(*this, 592, 89, "/" + IntToStr(r.QiMax), 0x0841, 95);
    DrawAt(*this, 552, 122, IntToStr(r.Shen), 0x0841, 95);
    DrawAt(*this, 592, 122, "/" + IntToStr(r.ShenMax), 0x0841, 95);
    SchoolName = r.GetFactionId() != 0 ? SchoolNameOf(r.GetFactionId()) : std::string();
  }
  DrawAt(*this, 157, 70, SchoolName, 0x0841, 85);
  DrawAt(*this, 342, 70, MasterName, 0x0841, 87);
  DrawAt(*this, 250, 155, "等级", 0xFFE0, 60);
  DrawAt(*this, 493, 155, "等级", 0xFFE0, 60);
  DrawAt(*this, 581, 155, "熟练度", 0xFFE0, 60);
  // Without a menu handler -1 lies left of both hover ranges, so no row lights up.
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX - Left : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY - Top : -1;
  const auto rowColour = [&](int32_t r, int32_t hoverLeft, int32_t hoverRight) {
    const int32_t top = 180 + 21 * r;
    return mx >= hoverLeft && mx <= hoverRight && my >= top && my < top + 20 ? 0x07E0 : 0xFFFF;
  };
  const auto offered = [&](int32_t i, uint16_t colour) {
    const int32_t r = i - OfferedOffset;
    const std::size_t k = static_cast<std::size_t>(i);
    DrawAt(*this, 92, 180 + 21 * r, OfferedNames[k], colour, 192);
    DrawRight(*this, 280, 180 + 21 * r, IntToStr(OfferedMax[k]), colour);
  };
  const auto learnt = [&](int32_t i, uint16_t colour) {
    const int32_t r = i - LearntOffset;
    const std::size_t k = static_cast<std::size_t>(i);
    DrawAt(*this, 374, 180 + 21 * r, LearntNames[k], colour, 192);
    DrawRight(*this, 524, 180 + 21 * r, IntToStr(LearntLevels[k]), colour);
    DrawRight(*this, 629, 180 + 21 * r, IntToStr(LearntProficiency[k]), colour);
  };
  const int32_t offeredCount = static_cast<int32_t>(OfferedIds.size());
  const int32_t learntCount = static_cast<int32_t>(LearntIds.size());
  for (int32_t r = 0; r < kRows && OfferedOffset + r < offeredCount; ++r)
    offered(OfferedOffset + r, static_cast<uint16_t>(rowColour(r, 92, 278)));
  for (int32_t r = 0; r < kRows && LearntOffset + r < learntCount; ++r)
    learnt(LearntOffset + r, static_cast<uint16_t>(rowColour(r, 406, 605)));
  // Draws the selected entry a second time over the plain one, so the selection colour wins over
  // the hover colour. The tests skip a selection of -1 or one scrolled out of view.
  if (OfferedSelected >= OfferedOffset && OfferedSelected < OfferedOffset + kRows && OfferedSelected < offeredCount)
    offered(OfferedSelected, 0xFFE0);
  if (LearntSelected >= LearntOffset && LearntSelected < LearntOffset + kRows && LearntSelected < learntCount)
    learnt(LearntSelected, 0xFFE0);
}

void TRav_StudyWugon::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (Moved()) {
    // Counts an unanswered request as settled, so Close cannot refuse. The return must follow,
    // because the window has been given up for freeing.
    Ready = 1;
    Close();
    return;
  }
  Paint();
  Tick();
  if (GetBoundsRect().Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

namespace {

std::string OwnMasterName() {
  // The table lookup takes 16 bits: without the upper bound, 65537 would be cut to 1 and name
  // another NPC.
  if (!zu_Role || zu_Role->MasterNpcId <= 0 || zu_Role->MasterNpcId > 65535)
    return std::string();
  int index = 0;
  if (!zu_NpcTable || !FindNpcIndex(static_cast<uint16_t>(zu_Role->MasterNpcId), index))
    return std::string();
  return zu_NpcTable->records.at(static_cast<std::size_t>(index)).name();
}

// The global must be set before the window is used: Close frees the window only if the global
// points to it, and the number prompt reaches it that way.
void ShowNew(std::unique_ptr<TRav_StudyWugon> w) {
  Rav_StudyWugon = std::move(w);
  formkit::Register(Rav_StudyWugon.get());
  if (zu_MsgSender)
    zu_MsgSender->SendDialogStateSub5(2);
  Rav_StudyWugon->Open(0);
}

} // namespace

void OpenStudyFromNpc(int32_t npcId, const std::string &masterName, const std::vector<int32_t> &arts,
                      const std::vector<int32_t> &maxLevels) {
  if (Rav_StudyWugon)
    return;
  auto w = std::make_unique<TRav_StudyWugon>();
  if (npcId == 39032) {
    w->AddOffered("读书识字", TRav_StudyWugon::kReadingId, 100);
  } else {
    // Stops at the shorter of the two lists, so unequal lengths are harmless. An id of 0 is an
    // empty place and is skipped.
    for (std::size_t i = 0; i < arts.size() && i < maxLevels.size(); ++i)
      if (arts[i] != 0)
        w->AddOffered(QI_KFManager ? QI_KFManager->GetSkillName(arts[i]) : std::string(), arts[i], maxLevels[i]);
  }
  w->TeacherId = npcId;
  w->MasterName = masterName.empty() ? OwnMasterName() : masterName;
  ShowNew(std::move(w));
}

void OpenStudyCopy(const std::string &bookName, const std::vector<int32_t> &arts) {
  if (Rav_StudyWugon)
    return;
  auto w = std::make_unique<TRav_StudyWugon>();
  // The maximum of 100 is for display: in mode 2 a learnt art is refused before LevelMayRise could
  // compare it, and a new one passes without comparison.
  for (int32_t id : arts)
    w->AddOffered(QI_KFManager ? QI_KFManager->GetSkillName(id) : std::string(), id, 100);
  w->MasterName = bookName.empty() ? OwnMasterName() : bookName;
  w->Mode = 2;
  ShowNew(std::move(w));
}

void OpenNpcTeaching(int32_t npcId) {
  std::vector<int32_t> arts, levels;
  int index = 0;
  if (npcId >= 0 && npcId <= 65535 && zu_NpcTable && FindNpcIndex(static_cast<uint16_t>(npcId), index)) {
    const NpcTableRecord &r = zu_NpcTable->records.at(static_cast<std::size_t>(index));
    // Pair i keeps its art at 161 + 4 * i and its highest level two bytes later: 173 and 175 for i
    // = 3, up to 221 and 223 for i = 15.
    for (int i = 3; i <= 15; ++i) {
      arts.push_back(r.u16(161 + 4 * static_cast<std::size_t>(i)));
      levels.push_back(r.u16(163 + 4 * static_cast<std::size_t>(i)));
    }
  }
  // An NPC that is not in the table still opens the window, with nothing offered unless it is the
  // reading teacher.
  OpenStudyFromNpc(npcId, std::string(), arts, levels);
}

} // namespace zu
