/*
 * Lets the player shift points between seven attributes in a modal window and sends the result as
 * a request. OpenRebirthWindow creates or reuses the single window and calls Start, which sets the
 * values, the mode and the free points. Increase and Decrease then move one point at a time
 * between a row and freePoints, within limits that depend on the mode. Confirm sends only once
 * freePoints is back at 0, and Close gives up the global pointer and queues the window for
 * freeing.
 */
#include "features/growth/tqitransmigration.h"

#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

// Owns the one window while it is open; Close empties it, so the next opening builds a new window.
std::unique_ptr<TQITransmigration> QITransmigration;

namespace {
namespace rebirth {

// These modes grant one point to add and refuse every decrease.
bool AddOneMode(uint8_t m) { return m == 5 || m == 6 || m == 7 || m == 9; }

// How far a row may move from where it opened: 40 % of a start of 25 or
// less, 20 % above.
int32_t Reach(int32_t start) { return start <= 25 ? 2 * start / 5 : start / 5; }

} // namespace rebirth
} // namespace

// Shows the role's current attributes for now; initialValues stays at zero until Start fills it,
// and the range rules depend on it.
TQITransmigration::TQITransmigration() {
  SetBounds(250, 50, 411, 368);
  Picture = GuiCanvas().PictureIndex("bne001");
  if (zu_Role) {
    const Tzu_Role &r = *zu_Role;
    values = {r.ArmStrength, r.Courage, r.Insight, r.Fortune, r.Composure, r.Agility, r.Constitution};
  }
  const auto make = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
    Tzu_Button *b = formkit::MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->SetEnabled(true);
    b->SetVisible(true);
    return b;
  };
  for (std::size_t r = 0; r < kRows; ++r) {
    // Render draws the numbers with the same 68 + 34 * row, so both must change together.
    const int32_t y = 68 + 34 * static_cast<int32_t>(r);
    PlusButtons[r] = make(216, y, 15, 15, "new005");
    PlusButtons[r]->OnClick = [this, r] { Increase(r); };
    MinusButtons[r] = make(247, y, 15, 15, "new006");
    MinusButtons[r]->OnClick = [this, r] { Decrease(r); };
  }
  ConfirmButton = make(88, 347, 56, 30, "Saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ResetButton = make(185, 347, 56, 30, "Saf002");
  ResetButton->OnClick = [this] { Reset(); };
  CloseButton = make(300, 20, 20, 20, "cls002");
  CloseButton->OnClick = [this] { Close(); };
}

TQITransmigration::~TQITransmigration() = default;

// A string shorter than seven bytes leaves the remaining rows as they were. The bytes are read as
// unsigned, giving 0 to 255.
void TQITransmigration::Start(const std::string &sevenBytes, uint8_t newMode) {
  for (std::size_t r = 0; r < kRows && r < sevenBytes.size(); ++r)
    values[r] = initialValues[r] = static_cast<uint8_t>(sevenBytes[r]);
  mode = newMode;
  freePoints = rebirth::AddOneMode(mode) ? 1 : 0;
  // A reused window may still have its buttons hidden from a finished mode 3 move.
  ShowStepButtons(true);
}

bool TQITransmigration::MayRise(std::size_t row) const {
  const int32_t s = initialValues.at(row);
  return values.at(row) + 1 <= s + rebirth::Reach(s);
}

// Besides the reach there is a floor of 15: a start of 20 has a reach of 8, yet the row stops at
// 15 and not at 12.
bool TQITransmigration::MayFall(std::size_t row) const {
  const int32_t s = initialValues.at(row), v = values.at(row);
  return s > 15 && v > 15 && v - 1 >= s - rebirth::Reach(s);
}

void TQITransmigration::Increase(std::size_t row) {
  int32_t &v = values.at(row);
  if (mode == 7 && v >= 90)
    return;
  if (mode != 11 && !MayRise(row))
    return;
  if (freePoints <= 0 || v >= 100)
    return;
  // Mode 3 allows a single transfer. Lowering one row from 40 to 39 frees the point, raising
  // another from 30 to 31 spends it, and the buttons then vanish until Reset or Start.
  if (mode == 3) {
    if (v >= 60 || freePoints != 1)
      return;
    ++v;
    freePoints = 0;
    ShowStepButtons(false);
    return;
  }
  // Mode 11 skips the reach rule and keeps a row it moves between 15 and 30 instead.
  if (mode == 11 && (v < 15 || v >= 30))
    return;
  ++v;
  --freePoints;
}

void TQITransmigration::Decrease(std::size_t row) {
  int32_t &v = values.at(row);
  if (mode != 11 && !MayFall(row))
    return;
  // Stands after the range check, so the notice appears only for a row that could otherwise fall.
  if (rebirth::AddOneMode(mode)) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("无法使用", 0);
    return;
  }
  if (mode == 3) {
    if (v <= 15 || freePoints != 0)
      return;
    --v;
    freePoints = 1;
    return;
  }
  if (mode == 11 && (v <= 15 || v > 30))
    return;
  --v;
  ++freePoints;
}

void TQITransmigration::Reset() {
  values = initialValues;
  freePoints = rebirth::AddOneMode(mode) || mode == 10 ? 1 : 0;
  if (mode == 3)
    ShowStepButtons(true);
}

// The window stays open after sending. The call passes only the mode, not the values.
void TQITransmigration::Confirm() {
  if (freePoints != 0) {
    if (zu_MessageForm)
      zu_MessageForm->ShowText("属性点未分配完毕");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendRebirth(mode);
}

void TQITransmigration::Close() {
  formkit::Hide(this);
  formkit::Unregister(this);
  if (QITransmigration.get() == this)
    formkit::QueueFree(QITransmigration.release()); // frees this window: nothing may follow
}

void TQITransmigration::ShowStepButtons(bool on) {
  for (std::size_t r = 0; r < kRows; ++r) {
    PlusButtons[r]->SetVisible(on);
    MinusButtons[r]->SetVisible(on);
  }
}

void TQITransmigration::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TQITransmigration::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The extra pass after the seven rows draws the free points, at 68 + 34 * 7 = 306 below the top.
  for (std::size_t r = 0; r <= kRows; ++r) {
    const int32_t value = r < kRows ? values[r] : freePoints;
    GuiCanvas().DrawText(kFontSmall, Left + 175, Top + 68 + 34 * static_cast<int32_t>(r), 0, 0x0841, 0, 150, 20,
                         IntToStr(value), true);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenRebirthWindow(uint8_t mode, const std::string &sevenBytes) {
  // A second pill while the window is open starts it again in the new mode.
  if (!QITransmigration) {
    QITransmigration = std::make_unique<TQITransmigration>();
    formkit::Register(QITransmigration.get());
  }
  TQITransmigration &w = *QITransmigration;
  w.SetVisible(true);
  formkit::Focus(&w);
  formkit::Modal(true, &w);
  // Start comes last and replaces whatever the player had moved in a window that was already open.
  w.Start(sevenBytes, mode);
}

void CloseRebirthWindow() {
  if (QITransmigration)
    QITransmigration->Close();
}

} // namespace zu
