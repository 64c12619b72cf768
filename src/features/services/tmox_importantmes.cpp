/*
 * Scrolls important notices from right to left through a strip of fixed width, one character
 * column at a time. New texts join a queue with a count of blank columns in front, chosen so that
 * each enters at the right edge or at a minimum distance behind the previous one. Step advances
 * the position by the clock and drops a notice once it has passed; Pieces turns queue and position
 * into positioned text, and ScrollAndDraw only paints that. When the queue runs empty, the last
 * notice is queued again, so it keeps repeating. A single global instance is created, fed and
 * freed through the functions at the end.
 */
#include "features/services/tmox_importantmes.h"

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

std::unique_ptr<Tmox_ImportantMes> mox_ImportantMes;

namespace {

constexpr int32_t kMarqueeLeadMin = 6;

uint16_t MarqueeColour(int32_t index) {
  switch (index) {
  case 0:
    return 0xFFFF;
  case 1:
    return 0xFFE0;
  case 2:
    return 0x0841;
  default:
    return 0x0000;
  }
}

} // namespace

Tmox_ImportantMes::Tmox_ImportantMes(bool movable) : Tmox_FloatForm(movable) {
  SetBounds(549, 570, 270, 34);
  SetBorderWidth(8);
  // Kept as the window's picture, though the line is drawn without it.
  PostPicture = GuiCanvas().PictureIndex("GamePost");
  // Columns are 8 pixels wide: (270 - 32) / 8 gives 29.
  VisibleChars = (Width - 32) / 8;
}

Tmox_ImportantMes::~Tmox_ImportantMes() = default;

// The blank lead is measured against what is still to scroll. With 29 visible columns an empty
// queue gives a lead of 29, so the text starts at the right edge. With 19 columns pending the lead
// is 10, again reaching column 29; with 25 pending the difference of 4 is raised to 6.
void Tmox_ImportantMes::AddNotice(const std::string &text, int32_t colour) {
  // The notice that scrolls stays; the oldest of those waiting goes.
  if (Queue.size() >= kQueueLimit)
    Queue.erase(Queue.begin() + 1);
  int32_t total = 0;
  for (const TNotice &n : Queue)
    total += static_cast<int32_t>(n.text.size()) + n.Lead();
  if (Queue.empty()) {
    ScrollPos = 0;
    StepTime = zu_NowTime;
  }
  const int32_t pending = total - ScrollPos;
  int32_t lead = pending < VisibleChars ? VisibleChars - pending : kMarqueeLeadMin;
  if (lead < kMarqueeLeadMin)
    lead = kMarqueeLeadMin;
  // Lead and colour share one number, so the colour must stay within 0 to 255: lead 29 with colour
  // 1 is stored as 7425.
  Queue.push_back({text, lead * 256 + colour});
}

// Cuts to at most n bytes without splitting a two-byte character, which is recognised by a first
// byte of 0x80 or more. Three such characters cut at n = 5 leave 4 bytes.
std::string Tmox_ImportantMes::ClipText(const std::string &text, int32_t n) {
  if (n <= 0)
    return std::string();
  if (static_cast<std::size_t>(n) >= text.size())
    return text;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t size = static_cast<uint8_t>(text[at]) >= 0x80 ? 2 : 1;
    if (at + size > static_cast<std::size_t>(n))
      break;
    at += size;
  }
  return text.substr(0, at);
}

bool Tmox_ImportantMes::Step() {
  // Refilled holds for one step and makes Pieces return nothing, so the requeued notice first
  // shows after the next step.
  Refilled = Queue.empty();
  if (Refilled) {
    AddNotice(LastNotice, 0);
    return false;
  }
  const std::string line = std::string(static_cast<std::size_t>(Queue[0].Lead()), ' ') + Queue[0].text;
  const uint32_t elapsed = zu_NowTime - StepTime;
  const bool wide = static_cast<std::size_t>(ScrollPos) < line.size() &&
                    static_cast<uint8_t>(line[static_cast<std::size_t>(ScrollPos)]) >= 0x80;
  // A two-byte character moves two columns after twice the period. The speed stays even and the
  // position never stops inside a character.
  if (!wide && elapsed > static_cast<uint32_t>(StepPeriod)) {
    ++ScrollPos;
    StepTime = zu_NowTime;
  } else if (wide && elapsed > static_cast<uint32_t>(2 * StepPeriod)) {
    ScrollPos += 2;
    StepTime = zu_NowTime;
  }
  // The next notice's lead was counted from the end of this one, so restarting at 0 continues the
  // movement without a jump.
  if (static_cast<std::size_t>(ScrollPos) >= line.size()) {
    Queue.erase(Queue.begin());
    ScrollPos = 0;
  }
  return true;
}

// With lead 29 and position 10, the first notice shows up to 10 bytes at x = 152. At position 35
// it is cut to 35 bytes, loses its first 6 and starts at x = 0. Each later notice starts its own
// lead after the previous end, until the strip is full.
std::vector<Tmox_ImportantMes::TPiece> Tmox_ImportantMes::Pieces() const {
  std::vector<TPiece> pieces;
  if (Refilled)
    return pieces;
  int32_t room = VisibleChars, end = 0;
  for (std::size_t i = 0; i < Queue.size(); ++i) {
    const TNotice &n = Queue[i];
    const int32_t lead = n.Lead();
    TPiece p;
    p.colour = n.Colour();
    if (i == 0) {
      p.text = ClipText(n.text, room + ScrollPos - lead);
      if (ScrollPos < lead) {
        p.x = (lead - ScrollPos) * 8;
      } else {
        p.text.erase(0, std::min(p.text.size(), static_cast<std::size_t>(ScrollPos - lead)));
        p.x = 0;
      }
    } else {
      p.x = end + lead * 8;
      p.text = ClipText(n.text, room - lead);
    }
    end = p.x + static_cast<int32_t>(p.text.size()) * 8;
    pieces.push_back(std::move(p));
    if (end >= VisibleChars * 8)
      break;
    room = VisibleChars - end / 8;
  }
  return pieces;
}

void Tmox_ImportantMes::ScrollAndDraw() {
  // The step is the frame's (Step), taken whether the frame is composed or
  // not.
  const std::vector<TPiece> pieces = Pieces();
  // Painting stops under the world map, but Step is separate, so the position does not depend on
  // it.
  if (zu_MenuHandler && zu_MenuHandler->WorldMapOpen)
    return;
  const uint8_t layout = zu_ControlForm ? zu_ControlForm->ChatViewState : 0;
  int32_t y = 0;
  if (layout == 0 && zu_NoteForm2)
    y = zu_NoteForm2->Top - 32 + TextY;
  else if (layout == 1)
    y = TextY + 568;
  else
    return;
  for (const TPiece &p : pieces)
    if (!p.text.empty())
      GuiCanvas().DrawText(kFontSmall, Left - 74 + TextX + p.x, y, 0, MarqueeColour(p.colour), 0xA800, Width,
                           LineHeight, p.text, true);
}

void Tmox_ImportantMes::Paint() {
  if (Shown)
    ScrollAndDraw();
}

void Tmox_ImportantMes::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The mouse counts as over the strip only while it is Shown; the right and bottom edges are
  // excluded.
  if (Shown && handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top &&
      handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void CreateNoticeMarquee() {
  if (mox_ImportantMes)
    return;
  mox_ImportantMes = std::make_unique<Tmox_ImportantMes>(false);
  formkit::Register(mox_ImportantMes.get());
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(mox_ImportantMes.get(), true);
  else
    mox_ImportantMes->SetVisible(true);
}

void FreeNoticeMarquee() {
  if (!mox_ImportantMes)
    return;
  // Unregistering comes before the reset because registration handed out a raw pointer to this
  // object.
  formkit::Unregister(mox_ImportantMes.get());
  mox_ImportantMes.reset();
}

void QueueNoticeMarquee(bool show) {
  if (!mox_ImportantMes)
    return;
  if (show)
    formkit::QueueShow(mox_ImportantMes.get());
  else
    formkit::QueueHide(mox_ImportantMes.get());
}

void ShowImportantNotice(const std::string &text) {
  if (!mox_ImportantMes)
    return;
  // Remembered as well as queued, since Step repeats this text whenever the queue is empty.
  mox_ImportantMes->LastNotice = text;
  mox_ImportantMes->AddNotice(text, 0);
}

} // namespace zu
