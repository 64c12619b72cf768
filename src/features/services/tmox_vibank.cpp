/*
 * Draws menu windows of numbered lines and turns a click on a line into an action. LeftDown finds
 * the line with LineAt and passes it to the subclass's RunLine; a true result closes the window
 * through CloseAndFree. Render asks the same LineAt which line to highlight, so the lit line is
 * the one a click there would run. The bank menu sits in a global unique_ptr, which gives the
 * window up to the form kit's free queue on closing.
 */
#include "features/services/tmox_vibank.h"

#include <utility>

#include "features/trade/tqi_bankhandle.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_VIBank> mox_VIBank;

namespace {

constexpr uint16_t kVIMenuTitleColour = 0x07E0, kVIMenuHotColour = 0xF800, kVIMenuLineColour = 0xFFFF;

// Counts bytes, not characters, at 10 pixels each. A 20-byte text ends at 270 for the hit test,
// while Render draws it from 80 with a width of 200.
int32_t VIMenuLineRight(const std::string &text) { return 70 + 10 * static_cast<int32_t>(text.size()); }

bool VIMenuActionAllowed() { return zu_Role && zu_Role->CheckActionRate(); }

} // namespace

TVIMenuForm::TVIMenuForm(std::string title, std::vector<std::string> lines)
    : Title(std::move(title)), Lines(std::move(lines)) {
  SetBounds(92, 12, 599, 422);
  SetBorderWidth(8);
  Visible = true;
  Enabled = true;
  picture_ = GuiCanvas().PictureIndex("alf001");
}

int32_t TVIMenuForm::LineAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const int32_t top = 100 + 28 * i;
    if (x >= 80 && x < VIMenuLineRight(Lines[static_cast<std::size_t>(i)]) && y >= top && y < top + 13)
      found = i;
  }
  return found;
}

void TVIMenuForm::ShowModal() {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TVIMenuForm::Paint() { GuiCanvas().DrawPicture(picture_, true, Left, Top); }

void TVIMenuForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  formkit::DrawAt(*this, 221, 50, Title, kVIMenuTitleColour, 154, 16, kFontLarge);
  const int32_t hot = LineAt(handler.MouseX - Left, handler.MouseY - Top);
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const std::string &text = Lines[static_cast<std::size_t>(i)];
    formkit::DrawAt(*this, 80, 100 + 28 * i, text, i == hot ? kVIMenuHotColour : kVIMenuLineColour,
                    10 * static_cast<int32_t>(text.size()), 16);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// The mouse arrives in the coordinates Left and Top use, so both are subtracted before LineAt.
void TVIMenuForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t line = LineAt(x - Left, y - Top);
  if (line < 0)
    return;
  if (RunLine(line))
    CloseAndFree(); // may free this window: nothing may follow
}

// Only detaches the window from the form kit; the CloseAndFree overrides call it before they give
// up ownership.
void TVIMenuForm::ReleaseMenu() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
}

// ---- the portable bank ----

Tmox_VIBank::Tmox_VIBank()
    : TVIMenuForm("便 利 钱 庄", {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄",
                                  "4. 我想领取寄放的物品", "5. 我想汇钱给别人", "6. 我想要离开"}) {}

Tmox_VIBank::~Tmox_VIBank() = default;

// The index is one less than the printed number: a click on "4." arrives as case 3.
bool Tmox_VIBank::RunLine(int32_t line) {
  switch (line) {
  case 0:
    GetBankHandle().AskDepositAmount();
    return true;
  case 1:
    if (zu_MsgSender)
      zu_MsgSender->SendOpenBank();
    // Withdrawing cash and collecting items send the same request; OpenMode, 0 here and 1 there,
    // tells them apart.
    GetBankHandle().OpenMode = 0;
    return true;
  case 2:
    if (!VIMenuActionAllowed())
      return false;
    ShowBankItemForm();
    return true;
  case 3:
    if (!VIMenuActionAllowed())
      return false;
    if (zu_MsgSender)
      zu_MsgSender->SendOpenBank();
    GetBankHandle().OpenMode = 1;
    return true;
  case 4:
    GetBankHandle().AskRemitRecipient();
    return true;
  case 5:
    return true;
  default:
    return false;
  }
}

void Tmox_VIBank::CloseAndFree() {
  ReleaseMenu();
  // release() empties the global without deleting, so the window is not freed twice and the next
  // OpenVIBank builds a new one.
  if (mox_VIBank.get() == this)
    formkit::QueueFree(mox_VIBank.release()); // frees this window: nothing may follow
}

void OpenVIBank() {
  if (!mox_VIBank) {
    mox_VIBank = std::make_unique<Tmox_VIBank>();
    formkit::Register(mox_VIBank.get());
  }
  mox_VIBank->Open();
}

} // namespace zu
