/*
 * Lets the player spend the selected pet's growth points on a local copy of its four values.
 * LoadValues fills the copy from zu_Role, and the plus and minus buttons then move single points
 * between Points and Now, with AtOpening as the floor. OkClick sends the differences and ends in
 * Close, which writes the remaining Points to the role; CancelClick hides the window without
 * writing. Open has to come before editing, since it reloads the copy and drops earlier edits.
 */
#include "features/pets/tty_petpointform.h"

#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

using namespace formkit;

constexpr const char *kPetPointLabels[4] = {"学习力", "力量", "体能", "速度"};

} // namespace

Tty_PetPointForm::Tty_PetPointForm() {
  SetBounds(250, 150, 254, 240);
  Picture = GuiCanvas().PictureIndex("ash002");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 225, 13, 16, 16, "cls002");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  for (int32_t v = 0; v < 4; ++v) {
    Tzu_Button *plus = MakeButton<Tzu_Button>(this, 106, 45 + 20 * v, 15, 15, "new005");
    // The index is captured by value, so each button keeps its own 0 to 3 after the loop has moved
    // on.
    plus->OnClick = [this, v] { AddPoint(v); };
    Tzu_Button *minus = MakeButton<Tzu_Button>(this, 126, 45 + 20 * v, 15, 15, "new006");
    minus->OnClick = [this, v] { RemovePoint(v); };
    PlusButtons[static_cast<std::size_t>(v)] = plus;
    MinusButtons[static_cast<std::size_t>(v)] = minus;
  }
  OKButton = MakeButton<Tzu_Button>(this, 70, 200, 48, 20, "yes001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 140, 200, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  LoadValues();
}

void Tty_PetPointForm::LoadValues() {
  // These defaults stand when no pet is selected; with Points at 0 the plus buttons then add
  // nothing.
  Points = 0;
  AtOpening.fill(0);
  Now.fill(0);
  Limit.fill(200);
  if (!zu_Role || zu_Role->SelectedPet == 0)
    return;
  const Tzu_Role &r = *zu_Role;
  Points = r.GetPetGrowthPoints();
  AtOpening = {r.GetPetLearning(), r.GetPetStrength(), r.GetPetStamina(), r.GetPetSpeed()};
  Now = AtOpening;
}

void Tty_PetPointForm::Open() {
  LoadValues();
  Focus(this);
  Modal(true, this);
}

void Tty_PetPointForm::Close() {
  Modal(false, this);
  QueueHide(this);
  if (zu_Role)
    zu_Role->SetPetGrowthPoints(Points);
}

void Tty_PetPointForm::AddPoint(int32_t value) {
  if (value < 0 || value > 3)
    return;
  auto &now = Now[static_cast<std::size_t>(value)];
  const uint8_t limit = Limit[static_cast<std::size_t>(value)];
  // Points is unsigned, so it is tested before the decrement; taking one from 0 would wrap to 255.
  if (now < limit && Points > 0) {
    ++now;
    --Points;
  }
  if (now > limit)
    now = limit;
}

void Tty_PetPointForm::RemovePoint(int32_t value) {
  if (value < 0 || value > 3)
    return;
  auto &now = Now[static_cast<std::size_t>(value)];
  const uint8_t limit = Limit[static_cast<std::size_t>(value)];
  // Only points given since opening come back: a value opened at 10 and raised to 12 returns two,
  // and a third click does nothing.
  if (now > AtOpening[static_cast<std::size_t>(value)]) {
    --now;
    ++Points;
  }
  if (now > limit)
    now = limit;
}

// Learning raised from 10 to 12 and speed from 5 to 6 give the four bytes 1, 2, 4, 1.
std::string Tty_PetPointForm::Distribution() const {
  std::string data;
  for (int32_t v = 0; v < 4; ++v) {
    const int32_t given = Now[static_cast<std::size_t>(v)] - AtOpening[static_cast<std::size_t>(v)];
    if (given != 0) {
      data += static_cast<char>(v + 1);
      data += static_cast<char>(given);
    }
  }
  return data;
}

void Tty_PetPointForm::OkClick() {
  // Without a change the data is empty, and the click closes the window with no request.
  const std::string data = Distribution();
  if (!data.empty() && zu_MsgSender)
    zu_MsgSender->SendPetPoints(data);
  Close();
}

void Tty_PetPointForm::CancelClick() {
  // Nothing was sent, so the pet keeps the growth points it has.
  Modal(false, this);
  QueueHide(this);
}

void Tty_PetPointForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  constexpr uint16_t kLabel = 0x0841, kNumber = 0x001F;
  auto number = [this](int32_t x, int32_t y, int32_t v) {
    const std::string t = std::to_string(v);
    DrawAt(*this, x, y, t, kNumber, 12 * static_cast<int32_t>(t.size()), 12);
  };
  DrawAt(*this, 18, 15, "成长点数", kLabel, 96, 12);
  number(88, 15, Points);
  for (int32_t v = 0; v < 4; ++v) {
    const int32_t y = 45 + 20 * v;
    // The widths allow 24 for each character: 72 for the three of the first label, 48 for the two
    // of the others.
    DrawAt(*this, 18, y, kPetPointLabels[v], kLabel, v == 0 ? 72 : 48, 12);
    number(78, y, AtOpening[static_cast<std::size_t>(v)]);
    number(158, y, Now[static_cast<std::size_t>(v)]);
  }
}

void Tty_PetPointForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
