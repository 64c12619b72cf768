// Drawing the chat window: its background and scroll track, the visible
// rows of the history with their links, the skill progress line, the link
// tooltip, and the state notices repeated once a minute.
#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/life_skill_state.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/noteform_state_notices.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"

namespace zu {

namespace {

constexpr uint32_t kNoticeIntervalMs = 60000;
constexpr uint32_t kRaiseNoticeMs = 10000;

// A kind's slot among the per-role chat colours, -1 when it has none.
int32_t ColourSlotOf(uint8_t kind) {
  switch (kind) {
  case 1:
    return 0;
  case 3:
    return 1;
  case 4:
    return 3;
  case 5:
    return 4;
  case 6:
    return 5;
  case 7:
    return 2;
  case 9:
  case 13:
    return 6;
  case 15:
    return 7;
  default:
    return -1;
  }
}

uint16_t FontColorOf(uint8_t kind) {
  if (kind < ChatKindFontColors.size())
    return ChatKindFontColors[kind];
  return kind == 16 ? 0x07E0 : 0;
}

uint16_t BackColorOf(uint8_t kind) {
  if (kind < ChatKindBackColors.size())
    return ChatKindBackColors[kind];
  return kind == 16 ? 0x001F : 0;
}

// Level and value texts of the skill progress line.
struct Progress {
  bool shown = false;
  std::string level, value;
};

Progress LevelAndValue(int32_t level, int32_t value) {
  return {true, Format("%3s", IntToStr(level).c_str()), IntToStr(value)};
}

Progress LevelAndValue(const SkillLevel &s) { return LevelAndValue(s.level, static_cast<int32_t>(s.value)); }

// A life skill's level and its experience as a share of the level's span.
Progress LevelAndPercent(const SkillLevel &s) {
  const int64_t span = (int64_t{s.level} + 4) * (int64_t{s.level} + 4) * 10;
  const int64_t percent = span == 0 ? 0 : s.value * 100 / span;
  return {true, Format("%3s", IntToStr(s.level).c_str()), IntToStr(static_cast<int32_t>(percent)) + "%"};
}

} // namespace

uint16_t Tzu_NoteForm::ChannelColor(uint8_t kind) const {
  const int32_t slot = ColourSlotOf(kind);
  return slot < 0 ? 0 : ChatColourSlot(slot);
}

void Tzu_NoteForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  if (BackgroundMode) {
    if (ResizeEdge == 1) {
      c.DrawPictureRect(Picture, true, {0, 0, Width, 10}, Left, Top);
      c.DrawPictureRect(Picture, true, {0, 368 - Height + 10, Width, 368}, Left, Top + 10);
    } else {
      c.DrawPictureRect(Picture, true, {0, 0, Width, 368 - Shrink}, Left, Top);
      c.DrawPictureRect(Picture, true, {0, 358, Width, 368}, Left, Top + 368 - Shrink);
    }
  }
  c.DrawPictureRect(ScrollTrack, true, {0, 0, 10, Height - 80}, Left + 1, Top + 44);
  c.DrawPictureRect(ScrollTrack, true, {0, 288, 10, 296}, Left + 1, Top + Height - 36);
  if (BackgroundMode)
    DrawSystemLine();
  if (LinesShown)
    DrawChatLines();
  DrawSkillProgress();
  LinkTooltipStep();
}

namespace {
// Room around a row for glyphs reaching above or below it (outlines).
constexpr int32_t kRowMargin = 4;
} // namespace

void Tzu_NoteForm::DrawChatLines() {
  const int32_t rows = std::min(LineCount - TopLine, VisibleRows);
  if (rows <= 0)
    return;
  TGuiCanvas &c = GuiCanvas();
  const int32_t hoverRow = RowAtMouse();
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t x = Left + TextLeft;
  int32_t y = RowTop(0);
  const int32_t lh = LineHeight + 1;
  const bool showSystem = SystemLineSwitchOn();
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t t = TopLine + r;
    const std::size_t line = static_cast<std::size_t>(t);
    const uint8_t k = LineRecords[line].kind;
    const std::string &text = DisplayLines[line];
    const auto &links = LineLinks[line];
    if (k == 12 && !showSystem)
      continue; // hidden, and the row is not used
    // A row drawn only into a part of the frame it does not reach lays out
    // nothing; the hovered row still finds its link. A link may run on a row
    // below its own, and a text wider than the window (its links' names
    // lengthen it) further: that width is measured only for a row whose two
    // rows do not show.
    const auto rowsShow = [&](int32_t n) { return c.Shows({-32768, y - kRowMargin, 32767, y + n * lh + kRowMargin}); };
    const bool shows = rowsShow(2) || rowsShow(2 + MeasureGbkText(kFontSmall, text, true) / std::max(Width, 1));
    if (k >= 10 && k <= 12) {
      if (shows)
        c.DrawText(kFontSmall, x, y, 1, FontColorOf(k), BackColorOf(k), Width, lh, text, false);
      y += lh;
      continue;
    }
    const int32_t slot = ColourSlotOf(k);
    if (!shows || (Mode == 3 && !BackgroundMode)) {
      // Announcements only: the row stays empty.
    } else if (BackgroundMode && r == hoverRow) {
      if (k == 14)
        c.DrawText(kFontSmall, x, y, 0, 0x001F, 0xFFE0, Width, lh, text, false);
      else if (k == 16)
        c.DrawText(kFontSmall, x, y, 0, 0x001F, 0x07E0, Width, lh, text, false);
      else
        c.DrawText(kFontSmall, x, y, 0, slot >= 0 ? ChannelColor(k) : BackColorOf(k), BackColor, Width, lh, text,
                   false);
      for (const rItemFocus &l : links)
        if (!l.text.empty())
          c.DrawText(kFontSmall, x + l.xOffset, y, 0, 0xFFE0, BackColor, Width, lh, l.text, false);
    } else {
      if (k == 14)
        c.DrawText(kFontSmall, x, y, 1, 0xFFE0, 0x001F, Width, lh, text, false);
      else if (k == 16)
        c.DrawText(kFontSmall, x, y, 0, 0x07E0, 0x001F, Width, lh, text, false);
      else
        c.DrawText(kFontSmall, x, y, 0, slot >= 0 ? ChannelColor(k) : FontColorOf(k), 0, Width, lh, text, true);
      for (const rItemFocus &l : links)
        if (!l.text.empty())
          c.DrawText(kFontSmall, x + l.xOffset, y, 0, 0xFFE0, 0, Width, lh, l.text, true);
    }
    if (r == hoverRow) {
      for (uint8_t s = 0; s < links.size(); ++s) {
        const rItemFocus &l = links[s];
        if (l.text.empty())
          continue;
        if (LinkHovered) {
          const auto &hl = LineLinks[HoveredLinkLine][HoveredLinkSlot];
          c.DrawText(kFontSmall, HoveredLinkX, HoveredLinkY, 0, 0xFFE0, BackgroundMode ? 0x0015 : BackColor, Width, lh,
                     hl.text, false);
        } else if (PtInRectXY({x + l.xOffset, y, x + l.xOffset + static_cast<int32_t>(l.text.size()) * CharWidth,
                               y + LineHeight},
                              mx, my)) {
          LinkHovered = true;
          HoveredLinkLine = static_cast<uint8_t>(t);
          HoveredLinkSlot = s;
          HoveredLinkX = x + l.xOffset;
          HoveredLinkY = y;
        }
      }
    }
    y += lh;
  }
}

void Tzu_NoteForm::DrawSkillProgress() {
  Progress p;
  const uint8_t s = OwnPractisedSkill();
  if (s >= 201 && s - 201 < 11)
    p = LevelAndValue(OwnSecondarySkill(s - 201));
  else if (s >= 100 && s <= 200 && s % 100 < 16)
    p = LevelAndPercent(OwnLifeSkill(s % 100));
  else if (s >= 1 && s <= 99 && s - 1 < 11)
    p = LevelAndValue(OwnBaseSkill(s - 1));
  if (TLifeSkillState *h = LifeSkillState()) {
    if (h->raisedSkill != 0) {
      if (TicksPassed(h->raisedTime, zu_NowTime, kRaiseNoticeMs))
        h->raisedSkill = 0;
      else if (h->raisedSkill <= 16)
        p = LevelAndPercent(OwnLifeSkill(h->raisedSkill - 1));
    }
    if (h->actionCounter != 0) {
      if (h->actionMode == 0 && h->workSkill >= 1 && h->workSkill <= 16) {
        p = LevelAndPercent(OwnLifeSkill(h->workSkill - 1));
      } else if (h->actionMode == 1) {
        p = LevelAndValue(OwnFurtherSkill());
      } else if (h->actionMode == 2) {
        if (h->practiceItem != 0)
          p = LevelAndValue(OwnSecondarySkill(SkillIndexOfBookItem(h->practiceItem)));
        else if (h->baseSkill < 11)
          p = LevelAndValue(OwnBaseSkill(h->baseSkill));
      }
    }
  }
  if (!p.shown)
    return;
  const int32_t y = zu_ControlForm && zu_ControlForm->CompactVitals ? 538 : 428;
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontSmall, Left + 60, y, 0, 0xFFFF, 0x001F, 100, 20, "Lv   /", true);
  c.DrawText(kFontSmall, Left + 76, y, 0, 0xFFE0, 0x001F, 200, 20, p.level, true);
  c.DrawText(kFontSmall, Left + 128, y, 0, 0x07E0, 0x001F, 200, 20, p.value, true);
}

void Tzu_NoteForm::LinkTooltipStep() {
  if (TooltipArmed && LinkHovered) {
    const rItemFocus &link = LineLinks[HoveredLinkLine][HoveredLinkSlot];
    if (zu_MenuHandler)
      ShowItemTooltip(link.itemId, link.value, link.extra,
                      Width + link.xOffset + static_cast<int32_t>(link.text.size()), zu_MenuHandler->MouseY, -1);
    TooltipArmed = false;
    PopupByRightClick = false;
    return;
  }
  if (!MouseInside || !LinkHovered || !zu_MenuHandler)
    return;
  const auto &hl = LineLinks[HoveredLinkLine][HoveredLinkSlot];
  const TRect r{HoveredLinkX, HoveredLinkY, HoveredLinkX + static_cast<int32_t>(hl.text.size()) * CharWidth,
                HoveredLinkY + LineHeight};
  if (!PtInRectXY(r, zu_MenuHandler->MouseX, zu_MenuHandler->MouseY)) {
    LinkHovered = false;
    TooltipArmed = true;
    if (!PopupByRightClick && zu_MenuHandler->Popup)
      zu_MenuHandler->SetPopup(nullptr);
  }
}

void RepeatChatStateNotices(Tzu_NoteForm &form) {
  const bool quick = zu_CommandForm && zu_CommandForm->quickPointSpending != 0;
  const bool doubling =
      LifeSkillState() && LifeSkillState()->doublingState >= 1 && LifeSkillState()->doublingState <= 4;
  if (!quick && !doubling) {
    form.NoticeTime = zu_NowTime;
    return;
  }
  if (!TicksPassed(form.NoticeTime, zu_NowTime, kNoticeIntervalMs))
    return;
  form.NoticeTime = zu_NowTime;
  if (quick)
    form.AddSystemLine("你现在是快速消点状态下.....", 0);
  if (doubling)
    form.AddSystemLine("你现在是熟练度加倍加成状态下.....", 0);
}

void Tzu_NoteForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const bool inside = PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY);
  // Outside background mode the mouse passes through to the world, except
  // over a link and the buttons.
  if (inside && (BackgroundMode || LinkHovered))
    handler.Hover = this;
  RenderChildren(handler);
  GuiCanvas().DrawText(kFontSmall, Left + 1, Top - 19, 0, 0x528A, 0, 16, 16, "c", true);
  // The repeated state notices are the frame's step after the windows'
  // painting (drawn or not), not the painting's.
}

} // namespace zu
