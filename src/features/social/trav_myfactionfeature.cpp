/*
 * Lets the player distribute free points over ten values and sends the outcome. OpenFactionFeature
 * creates and registers the window, and Fill loads a received baseline and copies it into the
 * working values. Plus and minus clicks then move single points between PointsLeft and Values, so
 * their total stays the same until the window closes. The baseline serves both as the floor for
 * taking points back and as the state that ResetClick restores.
 */
#include "features/social/trav_myfactionfeature.h"

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/widgets/tzu_addbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

TRav_MyFactionFeature *Rav_MyFactionFeature = nullptr;

const std::array<const char *, TRav_MyFactionFeature::kFeatures> TRav_MyFactionFeature::FeatureNames{
    "毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};

// Columns follow the order of FeatureNames. Kind 7, for example, is row 6 and starts the second
// feature at 20, while kind 9 starts the first one at 20.
const std::array<std::array<int16_t, 10>, 12> FactionKindFeatureTable{{
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
    {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
    {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
    {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
}};

namespace {

using namespace formkit;

// Used only for kinds 1 to 12; for other kinds the payload brings its own number of points.
constexpr int32_t kFeatureFoundingPoints = 10;

// Feature k (1..10): left column for 1..5, right for 6..10.
int32_t MfeFeatureColumn(int32_t k) { return k <= 5 ? 0 : 1; }
// Feature 7 is the second row of the right column: 30 + 27 * 1 = 57. Buttons, names and values
// share this row.
int32_t MfeFeatureRowY(int32_t k) { return 30 + 27 * ((k - 1) % 5); }

} // namespace

TRav_MyFactionFeature::TRav_MyFactionFeature() {
  SetBounds(275, 150, 353, 217);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("amuse21");
  BoxPicture = c.PictureIndex("myteam06");
  PlusPicture = c.PictureIndex("new005");
  MinusPicture = c.PictureIndex("new006");
  // Button IDs are the feature numbers 1 to 10, while the arrays are indexed from 0, hence the k -
  // 1 here and in the handlers.
  for (int32_t k = 1; k <= kFeatures; ++k) {
    const int32_t x = MfeFeatureColumn(k) ? 273 : 128;
    auto *plus = MakeButton<Tzu_AddButton>(this, x, MfeFeatureRowY(k), 15, 15, "new005");
    plus->ID = k;
    plus->OnClickId = [this](int32_t id) { AddPoint(id); };
    auto *minus = MakeButton<Tzu_AddButton>(this, x + 20, MfeFeatureRowY(k), 15, 15, "new006");
    minus->ID = k;
    minus->OnClickId = [this](int32_t id) { RemovePoint(id); };
    PlusButtons[static_cast<std::size_t>(k - 1)] = plus;
    MinusButtons[static_cast<std::size_t>(k - 1)] = minus;
  }
  OkButton = MakeButton<Tzu_Button>(this, 206, 170, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  ResetButton = MakeButton<Tzu_Button>(this, 261, 170, 48, 20, "yes002");
  ResetButton->OnClick = [this] { ResetClick(); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 320, 17, 16, 16, "cls002");
  // CloseWindow frees the window itself, so the button must not hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
  Colours.fill(kPlainColour);
}

TRav_MyFactionFeature::~TRav_MyFactionFeature() {
  // Leaves the global alone if another window has taken it over in the meantime.
  if (Rav_MyFactionFeature == this)
    Rav_MyFactionFeature = nullptr;
}

void TRav_MyFactionFeature::Fill(int32_t kind, const std::string &payload) {
  // For these kinds the payload is not looked at, so it may be empty; any other kind, not just 0,
  // needs a full one.
  if (kind >= 1 && kind <= 12) {
    ReceivedPoints = kFeatureFoundingPoints;
    const auto &row = FactionKindFeatureTable[static_cast<std::size_t>(kind - 1)];
    std::copy(row.begin(), row.end(), ReceivedValues.begin());
  } else {
    // One byte and ten 16-bit values; a shorter payload is a broken message.
    if (payload.size() < 1 + 2 * kFeatures)
      throw ERangeError("feature points payload of " + IntToStr(static_cast<int64_t>(payload.size())) + " bytes");
    // The payload holds at least 21 bytes here, and extra ones are ignored. The cast keeps a count
    // above 127 from turning negative.
    ReceivedPoints = static_cast<uint8_t>(payload[0]);
    for (int32_t k = 0; k < kFeatures; ++k)
      ReceivedValues[static_cast<std::size_t>(k)] =
          static_cast<int16_t>(GetU16LE(reinterpret_cast<const uint8_t *>(payload.data()) + 1 + 2 * k));
  }
  // The working copy starts equal to the baseline, which is why the minus buttons start hidden:
  // nothing has been spent that could be taken back.
  PointsLeft = ReceivedPoints;
  Values = ReceivedValues;
  Colours.fill(kPlainColour);
  Focus(this);
  Modal(true, this);
  for (Tzu_AddButton *b : MinusButtons)
    b->Visible = false;
  ShowPlusButtons(PointsLeft > 0);
}

void TRav_MyFactionFeature::ShowPlusButtons(bool on) {
  for (Tzu_AddButton *b : PlusButtons)
    b->Visible = on;
}

void TRav_MyFactionFeature::AddPoint(int32_t k) {
  // PointsLeft is an unsigned byte, so without the zero test a late click would wrap it to 255.
  if (k < 1 || k > kFeatures || PointsLeft == 0)
    return;
  const auto i = static_cast<std::size_t>(k - 1);
  ++Values[i];
  --PointsLeft;
  Colours[i] = kRaisedColour;
  if (Values[i] > ReceivedValues[i])
    MinusButtons[i]->Visible = true;
  // One pool feeds all ten features, so spending the last point hides every plus button, not just
  // this one.
  if (PointsLeft == 0)
    ShowPlusButtons(false);
}

void TRav_MyFactionFeature::RemovePoint(int32_t k) {
  if (k < 1 || k > kFeatures)
    return;
  const auto i = static_cast<std::size_t>(k - 1);
  // The received value is the floor, so only points spent in this window come back. From -30, two
  // additions give -28; two removals return to -30 and hide the minus button again.
  if (Values[i] <= ReceivedValues[i])
    return;
  --Values[i];
  ++PointsLeft;
  if (Values[i] == ReceivedValues[i]) {
    Colours[i] = kPlainColour;
    MinusButtons[i]->Visible = false;
  }
  // This matters when the pool was empty: going from 0 to 1 brings back all the plus buttons.
  if (PointsLeft > 0)
    ShowPlusButtons(true);
}

void TRav_MyFactionFeature::ResetClick() {
  PointsLeft = ReceivedPoints;
  Values = ReceivedValues;
  // With no points received, none can have been spent, so buttons and colours are still as Fill
  // left them.
  if (PointsLeft > 0) {
    ShowPlusButtons(true);
    for (Tzu_AddButton *b : MinusButtons)
      b->Visible = false;
    Colours.fill(kPlainColour);
  }
}

void TRav_MyFactionFeature::OkClick() {
  ReceivedValues = Values;
  // The message has the layout that Fill reads: the unspent points in one byte, then ten 16-bit
  // values. A value of -50 goes out as 0xFFCE.
  std::string data(1, static_cast<char>(PointsLeft));
  for (int16_t v : Values)
    PutU16LE(data, static_cast<uint16_t>(v));
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(20, data);
  CloseWindow();
}

void TRav_MyFactionFeature::CloseWindow() {
  // A second call before the window is freed must not start the freeing again.
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_MyFactionFeature);
}

void TRav_MyFactionFeature::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  for (int32_t r = 0; r < 5; ++r) {
    const int32_t y = Top + 25 + 27 * r;
    for (int32_t x : {65, 210}) {
      // Each value box is built from two slices of one picture: 50 pixels of its left part, then
      // 18 pixels of its right end placed 40 further on, making a box 58 wide.
      c.DrawPictureRect(BoxPicture, true, {0, 0, 50, 24}, Left + x, y);
      c.DrawPictureRect(BoxPicture, true, {70, 0, 88, 24}, Left + x + 40, y);
    }
  }
  for (int32_t k = 1; k <= kFeatures; ++k)
    DrawAt(*this, MfeFeatureColumn(k) ? 173 : 28, MfeFeatureRowY(k), FeatureNames[static_cast<std::size_t>(k - 1)],
           0x001F, 250);
  c.DrawPictureRect(BoxPicture, true, {0, 0, 50, 24}, Left + 65, Top + 167);
  c.DrawPictureRect(BoxPicture, true, {70, 0, 88, 24}, Left + 105, Top + 167);
  DrawAt(*this, 28, 172, "点数", 0x001F, 250);
  // A hidden button leaves its place empty, so the third 15-pixel cell of its picture is painted
  // there instead.
  for (int32_t k = 1; k <= kFeatures; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    for (Tzu_AddButton *b : {PlusButtons[i], MinusButtons[i]})
      if (!b->Visible)
        c.DrawPictureRect(b->Picture, true, {30, 0, 45, 15}, Left + b->Left, Top + b->Top);
  }
  const std::string left = IntToStr(PointsLeft);
  // Text is right-aligned by counting 8 pixels per character: "10" starts at 110 - 16 = 94 and
  // ends at 110. The feature values below use the same rule, with 255 as the edge of the right
  // column.
  DrawAt(*this, 110 - 8 * static_cast<int32_t>(left.size()), 172, left, kPlainColour, 250);
  for (int32_t k = 1; k <= kFeatures; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const std::string v = IntToStr(Values[i]);
    const int32_t edge = MfeFeatureColumn(k) ? 255 : 110;
    DrawAt(*this, edge - 8 * static_cast<int32_t>(v.size()), MfeFeatureRowY(k), v, Colours[i], 250);
  }
}

void TRav_MyFactionFeature::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenFactionFeature(int32_t kind, const std::string &payload) {
  // A message that arrives while the window is open is ignored, so it cannot overwrite points
  // already being distributed.
  if (Rav_MyFactionFeature)
    return;
  auto *w = new TRav_MyFactionFeature();
  Register(w);
  Rav_MyFactionFeature = w;
  // Fill throws on a short payload, when the window is already registered and the global set.
  // Closing it here clears both, so a later message can open a new one; the error still goes on to
  // the caller.
  try {
    w->Fill(kind, payload);
  } catch (...) {
    w->CloseWindow();
    throw;
  }
}

} // namespace zu
