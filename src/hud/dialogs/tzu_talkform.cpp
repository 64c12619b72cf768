/*
 * Runs the conversation window: lines of talk stepped through with an arrow button, or a question
 * with clickable answers. A caller fills in the speaker, text and answers first, then calls one of
 * the Show methods, which raises LayoutPending; the next Paint picks the first line to show. From
 * there NextLine advances on the arrows until CloseDialogue, while LeftDown takes a click on an
 * answer and reports its index to the handler. Both endings, and a refused dialogue, end the
 * scene's current effect. CurrentLine, LineCount and HasAnswers together decide whose portrait,
 * name and text Render draws.
 */
#include "hud/dialogs/tzu_talkform.h"

#include <algorithm>

#include "base/error_log.h"
#include "data/tables/zu_npctable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

Tzu_TalkForm *zu_TalkForm = nullptr;

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;

// Talk lines pass through this byte limit before they are stored; answers do not.
std::string Clip(const std::string &text) { return Tzu_NoteForm::ClipToChars(text, Tzu_TalkForm::kMaxTextBytes); }

// The name centred on the window's point 102: 3.4 pixels per byte.
int32_t NameX(int32_t left, const std::string &name) {
  // A 10-byte name in a window at left 100 starts at 100 + 102 - 34 = 168.
  return left + 102 - static_cast<int32_t>(static_cast<double>(name.size()) * 3.4);
}

// The picture "s" and the portrait number; -1 for none (the figure is
// drawn instead).
int32_t PortraitByNumber(uint16_t number) {
  if (number == 0)
    return -1;
  return GuiCanvas().PictureIndex("s" + std::to_string(number));
}

// The NPC table's record of an id; an id not in the table gives the first.
const NpcTableRecord *NpcRecordOf(int32_t npcId) {
  if (!zu_NpcTable)
    return nullptr;
  int index = 0;
  // The range is tested before the cast, since 65537 would otherwise wrap to 1 and find a
  // different NPC.
  if (npcId < 0 || npcId > 0xFFFF || !FindNpcIndex(static_cast<uint16_t>(npcId), index))
    index = 0;
  return &zu_NpcTable->records.at(static_cast<size_t>(index));
}

} // namespace

// The answer rectangles hold absolute positions taken from Left and Top at this moment, whereas
// the arrows' bounds are given relative to the window. SetAnswer later replaces the rectangles it
// fills; the first one also places the player's own lines in Render.
Tzu_TalkForm::Tzu_TalkForm() {
  SetBounds(100, 100, 591, 339);
  Picture = GuiCanvas().PictureIndex("tlk002");
  for (int32_t i = 0; i < kMaxAnswers; ++i) {
    AnswerRects[static_cast<size_t>(i)] = {Left + 205, Top + 228 + 17 * i, Left + 400, Top + 245 + 17 * i};
    AnswerColors[static_cast<size_t>(i)] = kWhite;
  }
  const int32_t arrow = GuiCanvas().PictureIndex("arr202");
  NpcArrow = new Tzu_Button(this);
  NpcArrow->SetBounds(490, 190, 36, 20);
  NpcArrow->Picture = arrow;
  NpcArrow->OnClick = [this] { NextLine(); };
  PlayerArrow = new Tzu_Button(this);
  PlayerArrow->SetBounds(490, 300, 36, 20);
  PlayerArrow->Picture = arrow;
  PlayerArrow->OnClick = [this] { NextLine(); };
}

Tzu_TalkForm::~Tzu_TalkForm() {
  // The global is cleared only if it still points here, so destroying one window cannot drop
  // another that took its place.
  if (zu_TalkForm == this)
    zu_TalkForm = nullptr;
}

void Tzu_TalkForm::ClearDialogue() {
  for (std::string &a : Answers)
    a.clear();
  SpeakerName.clear();
  // Only the lines in use are emptied, so this loop has to run before LineCount is reset.
  // AnswerCount, OnAnswer and the speaker list keep their values.
  for (int32_t i = 0; i < LineCount && i < kMaxLines; ++i)
    TalkLines[static_cast<size_t>(i)].clear();
  LineCount = 0;
  HasAnswers = false;
  ChoiceDialogue = false;
  ChoiceValues.clear();
}

void Tzu_TalkForm::SetSpeakerName(const std::string &name) {
  SpeakerName = name;
  SpeakerNameY = Top + 211;
  // The position is computed once from the current Left, so a moved window needs the name set
  // again.
  SpeakerNameX = NameX(Left, name);
}

// Two special values steer DrawPortrait: -1 means there is no picture or figure, and -2, for an
// object that is not an NPC, makes the window show the player's own portrait and name.
void Tzu_TalkForm::SetSpeakerNpc(TObject *npc) {
  Npc = npc;
  if (!npc) {
    PortraitPicture = FigureId = -1;
  } else if (const auto *n = dynamic_cast<const Tzu_NPC *>(npc)) {
    PortraitPicture = PortraitByNumber(n->Portrait);
    FigureId = n->Look;
  } else {
    PortraitPicture = FigureId = -2;
  }
}

void Tzu_TalkForm::SetPortraitFromNpcId(uint16_t npcId) {
  const NpcTableRecord *r = NpcRecordOf(npcId);
  PortraitPicture = r ? PortraitByNumber(r->portrait()) : -1;
  // An id the table does not hold takes its first record, as above.
  int index = 0;
  if (!FindNpcIndex(npcId, index))
    index = 0;
  // The figure matters only when the portrait is -1; it is taken only if NpcRecordFigureHeld
  // accepts the same index that supplied the record.
  FigureId = r && NpcRecordFigureHeld(index, "the talk window shows no figure") ? r->figure() : -1;
}

void Tzu_TalkForm::SetMessageText(const std::string &text) { TalkLines[0] = Clip(text); }

// Answers must be set in rising order from 0, because each is placed 2 pixels below the bottom of
// the one before. The count becomes index + 1, so setting a lower index again drops the later
// answers.
void Tzu_TalkForm::SetAnswer(int32_t index, const std::string &text) {
  if (index < 0 || index >= kMaxAnswers)
    return;
  const int32_t bytes = static_cast<int32_t>(text.size());
  // Rounds up to rows of 40 bytes, 15 pixels each: 85 bytes give 3 rows and a 45-pixel rectangle.
  // An empty answer gets no height.
  const int32_t rows = bytes / 40 + (bytes % 40 != 0 ? 1 : 0);
  int32_t top = Top + 230;
  if (index > 0) {
    top = AnswerRects[static_cast<size_t>(index - 1)].Bottom + 2;
    HasAnswers = true;
  }
  AnswerRects[static_cast<size_t>(index)] = {Left + 205, top, Left + 520, top + rows * 15};
  Answers[static_cast<size_t>(index)] = text;
  SetAnswerCount(index + 1);
}

void Tzu_TalkForm::SetAnswers(int32_t count, const std::vector<std::string> &texts) {
  // Stops at the shorter of the count and the list, so missing texts add no answers.
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < texts.size(); ++i)
    SetAnswer(i, texts[static_cast<size_t>(i)]);
}

void Tzu_TalkForm::SetAnswerCount(int32_t count) {
  AnswerCount = count;
  HasAnswers = count > 0;
}

void Tzu_TalkForm::ShowWithHandler(std::function<void(int32_t)> handler) {
  LayoutPending = true;
  // With a single line the question is also the last line, which is the condition for drawing the
  // answers. CurrentLine is put back to 0 by the rewind at the next Paint.
  LineCount = 1;
  OnAnswer = std::move(handler);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(true, this);
    zu_MenuHandler->SetFocus(this);
  } else {
    SetVisible(true);
  }
}

void Tzu_TalkForm::RefuseDialogue(const std::string &why) {
  LogError("dialogue refused: " + why);
  // The effect that asked for it ends, so the scene's effect queue goes on.
  if (Dul_Event)
    Dul_Event->CloseFight = false;
  SpeakerMode = false;
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

// Texts missing from the list become empty lines, and empty lines are skipped when stepping. A
// count outside 0 to kMaxLines is refused before any state changes.
void Tzu_TalkForm::ShowLines(int32_t count, const std::vector<std::string> &texts) {
  if (count < 0 || count > kMaxLines) {
    RefuseDialogue(std::to_string(count) + " lines");
    return;
  }
  LayoutPending = true;
  LineCount = count;
  CurrentLine = 0;
  for (int32_t i = 0; i < LineCount; ++i)
    TalkLines[static_cast<size_t>(i)] =
        static_cast<size_t>(i) < texts.size() ? Clip(texts[static_cast<size_t>(i)]) : "";
  if (zu_MenuHandler) {
    zu_MenuHandler->QueueShow(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tzu_TalkForm::ShowSpeakerLines(int32_t count, const std::vector<int32_t> &speakers,
                                    const std::vector<std::string> &texts) {
  // The first speaker supplies the opening portrait and name, so an empty list cannot go on to the
  // read of speakers[0].
  if (speakers.empty()) {
    RefuseDialogue("no speaker");
    return;
  }
  // Checked here as well as in ShowLines, so that a refused dialogue leaves the portrait, name and
  // speaker list untouched.
  if (count < 0 || count > kMaxLines) {
    RefuseDialogue(std::to_string(count) + " lines");
    return;
  }
  SetPortraitFromNpcId(static_cast<uint16_t>(speakers[0]));
  LineSpeakers = speakers;
  LineTexts = texts;
  const NpcTableRecord *first = NpcRecordOf(speakers[0]);
  SpeakerName = first ? first->name() : std::string();
  ShowLines(count, texts);
}

void Tzu_TalkForm::ShowChoices(int32_t count, const std::vector<int32_t> &values,
                               const std::vector<std::string> &texts) {
  // A negative count becomes 0 and a large one kMaxAnswers; the values are cut to the same number
  // so that they stay aligned with the answers by index.
  const int32_t n = std::clamp(count, 0, kMaxAnswers);
  SetAnswers(n, texts);
  ChoiceDialogue = true;
  ChoiceValues.assign(values.begin(), values.begin() + std::min<size_t>(values.size(), static_cast<size_t>(n)));
  // Without a handler, a click just leaves its index in ChosenAnswer and closes the window.
  ShowWithHandler(nullptr);
}

int32_t Tzu_TalkForm::SpeakerOf(int32_t line) const {
  // A line without a speaker of its own is the player's.
  return line >= 0 && static_cast<size_t>(line) < LineSpeakers.size() ? LineSpeakers[static_cast<size_t>(line)] : 0;
}

bool Tzu_TalkForm::PlayerSpeaks() const {
  if (SpeakerMode)
    return SpeakerOf(CurrentLine) == 0;
  return !HasAnswers && CurrentLine % 2 == 0;
}

// Certain looks have portraits of their own in row 4: look 13 gives number 5, and so does look
// 140. Other looks use the face in row 0, where the faces of sex 2 are counted from 127, so face
// 130 becomes number 3.
Tzu_TalkForm::TPortraitSlot Tzu_TalkForm::OwnPortraitSlot(int32_t sex, int32_t look, int32_t face) {
  TPortraitSlot s;
  if (sex != 1 && sex != 2)
    return s;
  s.table = sex - 1;
  s.row = 4;
  if (look == 11 || look == 138)
    s.number = 1;
  else if (look == 12 || look == 139)
    s.number = 3;
  else if (look >= 13 && look <= 18)
    s.number = look - 8;
  else if (look >= 140 && look <= 145)
    s.number = look - 135;
  else {
    s.row = 0;
    s.number = face - (sex == 2 ? 127 : 0);
  }
  // A face outside the table shows no portrait rather than failing the frame.
  if (s.number < 1 || s.number > 16)
    s = TPortraitSlot{};
  return s;
}

int32_t Tzu_TalkForm::OwnPortraitPicture() {
  if (!zu_Role || !zu_CachePicDB)
    return -1;
  const Tzu_Man *own = Tzu_Role::OwnMan();
  // Without an own figure in the scene the look is 0, which selects the portrait by face.
  const TPortraitSlot s = OwnPortraitSlot(zu_Role->Sex, own ? own->GetLook() : 0, zu_Role->Look);
  return s.table < 0 ? -1 : zu_CachePicDB->GetFacePicture(s.table, s.row, s.number);
}

// Exactly one arrow is shown: the lower one beside the player's text, or the upper one beside the
// other speaker's.
void Tzu_TalkForm::ShowArrowFor(int32_t line) {
  const bool player = SpeakerMode ? SpeakerOf(line) == 0 : line % 2 == 0;
  PlayerArrow->SetVisible(player);
  NpcArrow->SetVisible(!player);
}

void Tzu_TalkForm::RewindToFirstLine() {
  CurrentLine = 0;
  while (CurrentLine < LineCount - 1 && TalkLines[static_cast<size_t>(CurrentLine)].empty())
    ++CurrentLine;
  // At the answers both arrows are hidden, so NextLine cannot close the window past the choice.
  if (CurrentLine == LineCount - 1 && HasAnswers) {
    NpcArrow->SetVisible(false);
    PlayerArrow->SetVisible(false);
    return;
  }
  ShowArrowFor(CurrentLine);
}

void Tzu_TalkForm::CloseDialogue() {
  if (zu_MenuHandler) {
    zu_MenuHandler->QueueHide(this);
    zu_MenuHandler->SetModal(false, nullptr);
  } else {
    SetVisible(false);
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  if (Dul_Event)
    Dul_Event->CloseFight = false;
  SpeakerMode = false;
}

void Tzu_TalkForm::NextLine() {
  // Also closes a dialogue of zero lines at the first press, since 0 >= -1.
  if (CurrentLine >= LineCount - 1) {
    CloseDialogue();
    return;
  }
  do
    ++CurrentLine;
  while (CurrentLine < LineCount && TalkLines[static_cast<size_t>(CurrentLine)].empty());
  // Only empty lines were left, so the dialogue ends instead of showing a blank one.
  if (CurrentLine >= LineCount) {
    CloseDialogue();
    return;
  }
  // The player's lines leave the last NPC's portrait and name stored; DrawPortrait and Render
  // substitute the player's own while such a line is up.
  if (SpeakerMode && SpeakerOf(CurrentLine) != 0) {
    const int32_t speaker = SpeakerOf(CurrentLine);
    SetPortraitFromNpcId(static_cast<uint16_t>(speaker));
    const NpcTableRecord *r = NpcRecordOf(speaker);
    SetSpeakerName(r ? r->name() : std::string());
  }
  ShowArrowFor(CurrentLine);
}

void Tzu_TalkForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!HasAnswers)
    return;
  // A click outside every answer leaves -1 and the window open. The index counts from 0, although
  // Render numbers the answers from 1.
  ChosenAnswer = -1;
  for (int32_t i = 0; i < AnswerCount && i < kMaxAnswers; ++i)
    if (PtInRectXY(AnswerRects[static_cast<size_t>(i)], x, y))
      ChosenAnswer = i;
  if (ChosenAnswer < 0)
    return;
  // The modal state is released before the handler runs, so a dialog the handler opens can take it
  // without losing it again here.
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, nullptr);
  // The handler may fill the window again for the next effect; the window
  // is hidden and its effect ended all the same.
  const std::function<void(int32_t)> handler = OnAnswer;
  if (handler)
    handler(ChosenAnswer);
  if (zu_MenuHandler)
    zu_MenuHandler->QueueHide(this);
  else
    SetVisible(false);
  if (Dul_Event)
    Dul_Event->CloseFight = false;
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

void Tzu_TalkForm::UpdateAnswerHighlight(int32_t mouseX, int32_t mouseY) {
  // Colours change only once the last line is reached, the same condition under which Render draws
  // the answers.
  if (!HasAnswers || CurrentLine != LineCount - 1)
    return;
  for (int32_t i = 0; i < kMaxAnswers; ++i)
    AnswerColors[static_cast<size_t>(i)] =
        PtInRectXY(AnswerRects[static_cast<size_t>(i)], mouseX, mouseY) ? kRed : kWhite;
}

void Tzu_TalkForm::Paint() {
  // The rewind waits until the first paint, when the lines and answers of the new dialogue have
  // been filled in.
  if (LayoutPending) {
    LayoutPending = false;
    RewindToFirstLine();
  }
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawPortrait();
}

void Tzu_TalkForm::DrawPortrait() {
  TGuiCanvas &c = GuiCanvas();
  // The order of preference is the player's own portrait, then the NPC's portrait picture, then
  // its figure. If the player has no portrait the box stays empty and does not fall back to the
  // NPC.
  if (PlayerSpeaks() || PortraitPicture == -2) {
    const int32_t own = OwnPortraitPicture();
    if (own >= 0)
      c.DrawPicture(own, false, Left + 50, Top + 58);
  } else if (PortraitPicture >= 0) {
    c.DrawPicture(PortraitPicture, false, Left + 50, Top + 58);
  } else if (FigureId >= 0 && mainrole && GuiTarget()) {
    // The figure is clipped to a box of 120 by 120 pixels, so a large one cannot spill over the
    // text.
    const TRect clip{Left + 50, Top + 58, Left + 170, Top + 178};
    mainrole->DrawFigureToSurface(Left + 110, Top + 158, FigureId, 2, 5, 0, *GuiTarget(), clip, 0);
  }
}

void Tzu_TalkForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  UpdateAnswerHighlight(handler.MouseX, handler.MouseY);
  Paint();
  TGuiCanvas &c = GuiCanvas();
  // The speaker's name: the own role's when the player speaks.
  const bool player = PlayerSpeaks() || PortraitPicture == -2;
  // Without a role the stored speaker name is used, even on a player's line.
  const std::string name = player && zu_Role ? zu_Role->GetName() : SpeakerName;
  const int32_t nameX = player ? NameX(Left, name) : SpeakerNameX;
  c.DrawText(kFontSmall, nameX, Top + 211, 0, kWhite, 0, 200, 20, name, true);
  // The current line: the question while there are answers.
  const int32_t line = HasAnswers ? 0 : CurrentLine;
  if (line >= 0 && line < kMaxLines) {
    const std::string &text = TalkLines[static_cast<size_t>(line)];
    // The player's text goes in the lower half, where the answers would start; the NPC's lines and
    // the question go in the upper half.
    if (!HasAnswers && PlayerSpeaks())
      c.DrawText(kFontSmall, Left + 205, AnswerRects[0].Top, 0, kWhite, 0, 335, 20, text, true);
    else
      c.DrawText(kFontSmall, Left + 205, Top + 48, 0, kWhite, 0, 335, 20, text, true);
  }
  if (HasAnswers && CurrentLine == LineCount - 1) {
    for (int32_t i = 0; i < AnswerCount && i < kMaxAnswers; ++i) {
      const TRect &r = AnswerRects[static_cast<size_t>(i)];
      const uint16_t colour = AnswerColors[static_cast<size_t>(i)];
      c.DrawText(kFontSmall, r.Left, r.Top, 0, colour, 0, 335, 17, std::to_string(i + 1) + ".", true);
      c.DrawText(kFontSmall, r.Left + 18, r.Top, 0, colour, 0, 335, 17, Answers[static_cast<size_t>(i)], true);
    }
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  // The arrows are drawn last, over the background, and after the window has claimed the hover.
  RenderChildren(handler);
}

// Only takes the window off the screen: unlike CloseDialogue, it neither calls EndCurrentEffect
// nor resets SpeakerMode, and no answer is reported.
void HideTalkForm() {
  if (!zu_TalkForm)
    return;
  zu_TalkForm->SetVisible(false);
  // The window manager drops its focus there too.
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(zu_TalkForm, false);
}

} // namespace zu
