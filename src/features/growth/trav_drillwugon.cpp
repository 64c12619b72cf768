/*
 * Lists the player's arts in a window and practises the one clicked, repeating the click until
 * something stops it. OpenDrillWugon fills the list, LeftDown runs the checks and sends the
 * practice request, and RepeatDrillClick replays the last row click while stopped is 0. The scroll
 * position and click point are also kept in the stage session, from which ResumePractice restores
 * them. Art 2501 takes a separate path in which the player picks a partner. Closing frees the
 * window, and a practice request can close it, so such calls must come last in a method.
 */
#include "features/growth/trav_drillwugon.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/zu_effect.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/zu_itemrules.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Owns the one window; it is null whenever the window is closed.
std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

namespace {

constexpr int32_t kDrillLeft = 290, kDrillTop = 85, kDrillWidth = 290, kDrillHeight = 300;
// The thumb's travel, 78 to 250, measured from the top of the window.
constexpr int32_t kThumbMin = 78;
constexpr int32_t kThumbMax = kDrillHeight - 50;
// The art practised with a partner; LeftDown sends it to BeginJointPractice instead of to
// Practise.
constexpr int32_t kJointArt = 2501;

void DrillLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

std::string ArtName(int32_t id) { return QI_KFManager ? QI_KFManager->GetSkillName(id) : std::string(); }

// Yields 0 when the own character is not there, which callers treat like any other map number.
int32_t OwnMap() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own ? own->Scene : 0;
}

// The first entry of an item in the third bag, -1 when there is none.
int32_t FindThirdBagItem(const Tzu_Role &r, uint16_t itemId) {
  // An entry whose StateOnly is not 0 is passed over even if its item matches.
  for (int32_t i = 0; i < r.UsedCount[3]; ++i)
    if (r.Bags[3][i].ItemId == itemId && r.Bags[3][i].StateOnly() == 0)
      return i;
  return -1;
}

// A background of 0 means none is wanted: the last argument then turns true.
void Text(uint8_t font, int32_t x, int32_t y, int32_t width, uint16_t colour, uint16_t back, const std::string &text) {
  GuiCanvas().DrawText(font, x, y, 0, colour, back, width, 16, text, back == 0);
}

} // namespace

TRav_DrillWugon::TRav_DrillWugon() {
  SetBounds(kDrillLeft, kDrillTop, kDrillWidth, kDrillHeight);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add011");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 277, 5, 16, 16, "cls002");
  // The click handler closes and frees the window itself, so the button must not hide its owner as
  // well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  UpButton = formkit::MakeButton<Tzu_Button>(this, 284, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 284, kDrillHeight - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 285, kThumbMin, kThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // The casts give the differing button types one common type, which the braced list needs.
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(UpButton),
                         static_cast<Tzu_GrBasic *>(DownButton), static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

TRav_DrillWugon::~TRav_DrillWugon() = default;

// On an advanced map only arts of level 200 or more that IsAdvancedPracticeArt accepts are listed.
// If none qualify the window is closed and freed, so a caller must not use it afterwards.
void TRav_DrillWugon::OpenSkillList() {
  const bool advancedMap = IsAdvancedTrainingMap(OwnMap());
  Arts.Fill([advancedMap](const TRoleSkill &s) {
    return !advancedMap || (s.Level >= 200 && IsAdvancedPracticeArt(s.ArtId));
  });
  if (advancedMap && Arts.count == 0) {
    DrillLine("『修练等级不符』！");
    CloseAndFree();
    return;
  }
  SetVisible(true);
  formkit::Focus(this);
}

// Stops the repeat and resets the role's work state, the cursor and the session's running mark
// before the window goes, since these outlive it.
void TRav_DrillWugon::CloseAndFree() {
  stopped = 1;
  if (zu_Role)
    zu_Role->WorkState = 0;
  if (zu_Cursor)
    zu_Cursor->Reset();
  if (StageSession())
    StageSession()->resume.drillRunning = 0;
  formkit::Unregister(this);
  if (Rav_DrillWugon.get() == this)
    formkit::QueueFree(Rav_DrillWugon.release()); // frees this window: nothing may follow
}

void TRav_DrillWugon::ScrollUp() {
  if (Arts.scrollOffset > 0)
    --Arts.scrollOffset;
  PlaceThumb();
}

void TRav_DrillWugon::ScrollDown() {
  // With no more arts than rows the right side is 0 or less, so the offset cannot leave 0.
  if (Arts.scrollOffset < Arts.count - kRows)
    ++Arts.scrollOffset;
  PlaceThumb();
}

void TRav_DrillWugon::ThumbMoved() {
  if (Arts.count <= kRows)
    return;
  // Maps the travel of 172 pixels onto the hidden rows. With 10 more arts than rows, a thumb at
  // 164 gives 10 * 86 / 172 = 5. Releasing the thumb calls PlaceThumb, which snaps it to the exact
  // place of that row.
  Arts.scrollOffset = (Arts.count - kRows) * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
  Arts.ClampScroll();
}

// The thumb stands in the window's own coordinates, like its travel.
void TRav_DrillWugon::PlaceThumb() {
  // The inverse of ThumbMoved: offset 5 of 10 gives 78 + 172 * 5 / 10 = 164. A short list takes
  // the first branch, which also avoids dividing by zero.
  const int32_t pos =
      Arts.count <= kRows ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * Arts.scrollOffset / (Arts.count - kRows);
  Thumb->SetTop(pos);
}

// Does nothing unless automatic refill was on. The scroll is restored before the click is
// replayed, because both were saved together and the click point alone does not tell which art was
// meant.
void TRav_DrillWugon::ResumePractice(uint16_t, uint8_t autoRefillByte) {
  if (autoRefillByte == 0)
    return;
  autoRefill = 1;
  refillCaption = "取消补精";
  const int32_t saved = StageSession() ? StageSession()->resume.drillScroll : 0;
  // ScrollDown stops at the end of the list, so a saved offset too large for the present list does
  // no harm.
  for (int32_t i = 0; i < saved; ++i)
    ScrollDown();
  // A coordinate of 0 means no click was saved. The replay may end in Practise and so must stay
  // the last step.
  if (StageSession() && StageSession()->resume.drillClickX != 0 && StageSession()->resume.drillClickY != 0)
    LeftDown(0, StageSession()->resume.drillClickX, StageSession()->resume.drillClickY);
}

void TRav_DrillWugon::ToggleRefill() {
  // Tested before the flag flips, so the hint appears only when refill is being switched on.
  if (autoRefill == 0 && zu_MessageForm)
    zu_MessageForm->ShowTextThen("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精",
                                 [] { DrillLine("自动补精启动，若要停止请按「取消补精」"); });
  autoRefill = autoRefill ? 0 : 1;
  if (StageSession())
    StageSession()->resume.drillAutoRefill = autoRefill;
  refillCaption = autoRefill ? "取消补精" : "自动补精";
  if (!zu_Role)
    return;
  if (autoRefill) {
    zu_Role->WorkState = 1;
    if (StageSession())
      StageSession()->resume.drillRoleRefill = 1;
    // Refills at once when Jing is already low.
    if (zu_Role->IsRefillStatLow(zu_Role->Jing))
      zu_Role->AutoUseRefillItems();
  } else {
    zu_Role->WorkState = 0;
  }
}

void TRav_DrillWugon::Practise(uint16_t artId, int32_t kind) {
  // The request builder reads the practice item and closes the window after
  // a request that carries one: nothing may touch the window afterwards.
  if (zu_MsgSender)
    zu_MsgSender->SendDrillArt(artId, kind);
}

void TRav_DrillWugon::LeftDown(TShiftState, int32_t x, int32_t y) {
  // lastActionTime is set only when a practice is started, so a click that was refused does not
  // delay the next one.
  if (zu_NowTime - lastActionTime < kGuardMs)
    return;
  Arts.selectedIndex = -1;
  // Returns without touching stopped, so a running repeat is still on after the battle.
  if (zu_SceneCtrl && zu_SceneCtrl->Kind == skFieldBattle) {
    DrillLine("战斗中不得执行本指令");
    return;
  }
  if (!zu_Role)
    return;
  Tzu_Role &r = *zu_Role;
  if (r.Conditions[9] > 30) {
    stopped = 1;
    DrillLine("昏迷中......");
    return;
  }
  if (EffectManager && EffectManager->HasState(0x02, 7)) {
    stopped = 1;
    DrillLine("[自修效果]使用期间内，无法自修");
    return;
  }
  // The same rectangle as in Render. It is handled before the rows, so using the switch does not
  // replace the saved click.
  if (x >= Left + 15 && x <= Left + 79 && y >= Top + 25 && y <= Top + 45) {
    ToggleRefill();
    return;
  }
  const int32_t hit = Arts.RowAt(Left, Top, x, y);
  if (hit < 0)
    return;
  Arts.selectedIndex = hit;
  clickX = x;
  clickY = y;
  if (StageSession()) {
    StageSession()->resume.drillScroll = Arts.scrollOffset;
    StageSession()->resume.drillClickX = x;
    StageSession()->resume.drillClickY = y;
  }
  // Assume failure: every return below leaves the repeat off, and only the paths that reach
  // Practise set this back to 0.
  stopped = 1;
  if (Arts.selectedIndex >= Arts.count)
    return;
  const auto row = static_cast<std::size_t>(Arts.selectedIndex);
  const uint16_t art = Arts.artIds[row];
  const int32_t level = Arts.levels[row];
  if (r.SelfCastrated == 1 && IsForbiddenAfterCastration(art)) {
    DrillLine("自宫者不能再自修此武功");
    return;
  }
  if (r.Jing < 10) {
    DrillLine("精不足");
    return;
  }
  // Without learning points the first of these four items found in the third bag is used, in the
  // order listed, and the practice goes on without waiting. Only when none is there does it end.
  if (r.LearningPoints == 0) {
    bool used = false;
    for (uint16_t item : {58265, 63524, 58182, 48027}) {
      const int32_t entry = FindThirdBagItem(r, item);
      if (entry >= 0) {
        r.SendUseItem(3, entry, 0);
        used = true;
        break;
      }
    }
    if (!used) {
      DrillLine("学习点数不足");
      return;
    }
  }
  // stopped stays 1 here, so joint practice is never repeated by RepeatDrillClick.
  if (art == kJointArt) {
    BeginJointPractice();
    lastActionTime = zu_NowTime;
    return;
  }
  const uint8_t klass = QI_KFManager ? QI_KFManager->GetSkillClass(art) : 0;
  if (klass == 1 || klass == 2) {
    // An art that passed last time is not checked again, which spares the repeat these checks
    // until another art passes.
    if (art != lastCheckedArt) {
      // The practising state is set only once every check has passed, so a
      // refused art is not clicked again by the repeat.
      const bool passed = (klass == 2 || CheckSchoolScripture(art)) && CheckClassRequirements(klass) &&
                          (klass == 2 || CheckLevelCap(art, static_cast<uint8_t>(std::min(level, 255))));
      if (!passed) {
        stopped = 1;
        return;
      }
      lastCheckedArt = art;
    }
    lastActionTime = zu_NowTime;
    // Must be set before Practise, which may leave no window to write to.
    stopped = 0;
    Practise(art, 5);
    return;
  }
  // Zero means no category was chosen and nothing is sent. The others are sent one lower, so
  // category 1 goes out as kind 0.
  const int32_t category = ChooseCategory(art, level);
  if (category == 0)
    return;
  lastActionTime = zu_NowTime;
  stopped = 0;
  Practise(art, category - 1);
}

void TRav_DrillWugon::BeginJointPractice() {
  if (!zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  const int32_t map = OwnMap();
  if (map < 9501 || map > 9522) {
    DrillLine("在菜园场景内才可以练习");
    return;
  }
  if (r.LearningPoints == 0) {
    DrillLine("没有学习点数不能学");
    return;
  }
  if (r.Jing < 10) {
    DrillLine("精不足无法学习");
    return;
  }
  // Falls back to level 0 without a valid selection, for which any experience that is not negative
  // is enough.
  const int64_t level = Arts.selectedIndex >= 0 && Arts.selectedIndex < Arts.count
                            ? Arts.levels[static_cast<std::size_t>(Arts.selectedIndex)]
                            : 0;
  // The need grows with the square of the level: level 100 takes 5 * 100 * 100 = 50000 experience.
  // The 64-bit arithmetic keeps the product from overflowing.
  if (int64_t{r.CombatExp} < 5 * level * level) {
    DrillLine("实战经验不足");
    return;
  }
  if (zu_Cursor) {
    zu_Cursor->SetShape(6);
    // The callback captures nothing and calls a static method, so it stays valid if the window is
    // freed before the pick.
    zu_Cursor->BeginTargetPick([] { TRav_DrillWugon::PartnerPicked(); });
  }
  DrillLine("请点选一起修练" + ArtName(kJointArt) + "的对象");
}

// Takes whatever the mouse is over at the pick. Anything but another character known to the player
// manager is ignored without a message.
void TRav_DrillWugon::PartnerPicked() {
  Tzu_Man *man = zu_MenuHandler ? dynamic_cast<Tzu_Man *>(zu_MenuHandler->Hover) : nullptr;
  if (!man || !zu_ManManager || man == zu_ManManager->OwnMan || !zu_PlayerManager ||
      zu_PlayerManager->IndexOfId(man->RoleId) == -1)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(1, man->RoleId, 0, "");
  DrillLine("讯息已送出等待回应");
  // Keeps the partner's id with the command form, outside this window.
  if (zu_CommandForm)
    zu_CommandForm->PendingCommandValue = man->RoleId;
}

void TRav_DrillWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const int32_t W = kDrillWidth, H = kDrillHeight;
  c.DrawPictureRect(Picture, true, Rect(0, 0, W - 10, H), Left, Top);
  // Draws the picture's last 34 columns again from 280 on, which carries the frame out to 314,
  // past the scroll track at 293.
  c.DrawPictureRect(Picture, true, Rect(W - 34, 0, W, H), Left + W - 10, Top);
  const int32_t track = c.PictureIndex("scr004");
  c.DrawPictureRect(track, true, Rect(0, 0, 10, 40), Left + 293, Top + 85);
  c.DrawPictureRect(track, true, Rect(0, 150, 10, 296), Left + 293, Top + 125);
  Text(kFontLarge, Left + 95, Top + 15, 128, 0x07FF, 0, "练习武功");
  Text(kFontSmall, Left + 170, Top + 50, 96, 0xFFE0, 0, "等级/熟练度");
  Text(kFontSmall, Left + 10, Top + 50, 176, 0xFFFF, 0, "(可自动修练且边聊天)");
}

void TRav_DrillWugon::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  const bool overSwitch = mx >= Left + 15 && mx <= Left + 79 && my >= Top + 25 && my <= Top + 45;
  // The colours swap under the mouse to mark the caption as clickable.
  if (overSwitch)
    Text(kFontSmall, Left + 15, Top + 25, 64, 0x0540, 0xFFE0, refillCaption);
  else
    Text(kFontSmall, Left + 15, Top + 25, 64, 0xFFFF, 0x0540, refillCaption);
  Arts.Draw(Left, Top, mx, my, [this](std::size_t at, int32_t y) {
    // The arts of the automatic practice show their names in black on red.
    const uint16_t art = Arts.artIds[at];
    if (zu_CommandForm && art != 0 &&
        std::find(zu_CommandForm->AutoPracticeArts.begin(), zu_CommandForm->AutoPracticeArts.end(), art) !=
            zu_CommandForm->AutoPracticeArts.end())
      Text(kFontSmall, Left + 10, y, 192, 0, 0xF800, Arts.names[at]);
  });
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenDrillWugon(uint16_t practiceItemId) {
  if (!Rav_DrillWugon) {
    Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
    formkit::Register(Rav_DrillWugon.get());
  }
  // An id of 0 keeps the item the open window already had.
  if (practiceItemId != 0)
    Rav_DrillWugon->practiceItemId = practiceItemId;
  // Has to be last, as it may free the window when no art qualifies.
  Rav_DrillWugon->OpenSkillList();
}

// Goes through LeftDown like a real click, so the time guard and the checks on the role's state
// apply to each repeat.
void RepeatDrillClick() {
  if (Rav_DrillWugon && Rav_DrillWugon->stopped == 0)
    Rav_DrillWugon->LeftDown(0, Rav_DrillWugon->clickX, Rav_DrillWugon->clickY);
}

} // namespace zu
