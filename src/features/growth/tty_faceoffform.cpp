/*
 * Lets the player choose a head and a body style, each kept as one byte lying in one of two
 * separate ranges. Arrow clicks and slider drags both change head or body, then refresh the
 * arrows; the sliders are set from the bytes by PlaceThumbs. Paint previews the current pair, and
 * Confirm sends it. The constructor fixes the ranges from the own character's look and the
 * third-turn flag, so they hold for the life of the window. Confirm and Cancel both end in Close,
 * which frees it.
 */
#include "features/growth/tty_faceoffform.h"

#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tty_FaceOffForm> ty_FaceOffForm;

namespace {
namespace faceoff {

constexpr int32_t kHeadX0 = 87, kHeadX1 = 138, kBodyX0 = 248, kBodyX1 = 299;

bool IsSpecialByte(uint8_t v) { return (v >= 11 && v <= 18) || (v >= 138 && v <= 145); }

// Third-turn body styles 9..14 and 135..140 stand for sprite sets 11 higher.
bool ThirdTurnStyle(uint8_t v) { return (v >= 9 && v <= 14) || (v >= 135 && v <= 140); }

} // namespace faceoff
} // namespace

Tty_FaceOffForm::Tty_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  Picture = GuiCanvas().PictureIndex("cfc001");
  const Tzu_Man *own = OwnManOnMap();
  special = own && faceoff::IsSpecialByte(own->GetLook());
  thirdTurn = zu_Role && zu_Role->ThirdTurnDone;
  // Special forms use 11 to 14 and 138 to 141 for heads, 11 to 18 and 138 to 145 for bodies. The
  // default style 1 lies outside these, hence the start at 11.
  if (special) {
    headMax1 = 14;
    headMax2 = 141;
    bodyMax1 = 18;
    bodyMax2 = 145;
    head = body = 11;
  } else if (thirdTurn) {
    bodyMax1 = 14;
    bodyMax2 = 140;
  }
  const auto make = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
    Tzu_Button *b = formkit::MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->SetEnabled(true);
    b->SetVisible(true);
    return b;
  };
  HeadPrev = make(62, 287, 20, 18, "new007");
  HeadPrev->OnClick = [this] { HeadPreviousClick(); };
  HeadPrev->SetEnabled(false);
  HeadNext = make(165, 287, 20, 18, "new008");
  HeadNext->OnClick = [this] { HeadNextClick(); };
  BodyPrev = make(223, 318, 20, 18, "new007");
  BodyPrev->OnClick = [this] { BodyPreviousClick(); };
  BodyPrev->SetEnabled(false);
  BodyNext = make(326, 318, 20, 16, "new008");
  BodyNext->OnClick = [this] { BodyNextClick(); };
  const auto thumb = [this](int32_t x, int32_t y, int32_t x1) {
    auto *t = new Tzu_ScrollButton(this);
    t->SetBounds(x, y, 24, 20);
    t->Picture = GuiCanvas().PictureIndex("new009");
    t->Axis = 0;
    // These limits keep the thumb on its track, and HeadMoved and BodyMoved rely on them to stay
    // within the style range.
    t->SetMinPos(x);
    t->SetMaxPos(x1);
    t->SetEnabled(true);
    t->SetVisible(true);
    return t;
  };
  HeadThumb = thumb(faceoff::kHeadX0, 286, faceoff::kHeadX1);
  HeadThumb->OnMove = [this] { HeadMoved(); };
  HeadThumb->OnRelease = [this] { PlaceThumbs(); };
  BodyThumb = thumb(faceoff::kBodyX0, 317, faceoff::kBodyX1);
  BodyThumb->OnMove = [this] { BodyMoved(); };
  BodyThumb->OnRelease = [this] { PlaceThumbs(); };
  ConfirmButton = make(100, 376, 56, 30, "Saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = make(251, 376, 56, 30, "Saf002");
  CancelButton->OnClick = [this] { Cancel(); };
  SetVisible(true);
}

Tty_FaceOffForm::~Tty_FaceOffForm() = default;

// The first style of whichever range holds v. Arrows and sliders work between this and RangeMax,
// so neither can cross from one range to the other.
uint8_t Tty_FaceOffForm::RangeStart(uint8_t v) const {
  if (v >= Split())
    return Split();
  return special ? 11 : 1;
}

void Tty_FaceOffForm::SetArrows(uint8_t v, uint8_t max1, uint8_t max2, Tzu_Button *prev, Tzu_Button *next) {
  prev->SetEnabled(v != RangeStart(v));
  next->SetEnabled(v != RangeMax(v, max1, max2));
}

void Tty_FaceOffForm::Open(uint8_t headStyle, uint8_t bodyStyle, uint8_t newPurpose) {
  purpose = newPurpose;
  formkit::Focus(this);
  formkit::Modal(true, this);
  head = headStyle;
  body = bodyStyle;
  if (thirdTurn) {
    // Shapes 20 to 25 and 146 to 151 are sprite sets that BodySet produces, not styles that can be
    // picked, so the choice restarts at the first style of the same range.
    if (body >= 20 && body <= 25)
      body = 1;
    else if (body >= 146 && body <= 151)
      body = 128;
  }
  SetArrows(head, headMax1, headMax2, HeadPrev, HeadNext);
  SetArrows(body, bodyMax1, bodyMax2, BodyPrev, BodyNext);
  PlaceThumbs();
}

void Tty_FaceOffForm::HeadNextClick() {
  if (head >= RangeMax(head, headMax1, headMax2))
    return;
  ++head;
  SetArrows(head, headMax1, headMax2, HeadPrev, HeadNext);
  PlaceThumbs();
}

void Tty_FaceOffForm::HeadPreviousClick() {
  if (head <= RangeStart(head))
    return;
  --head;
  SetArrows(head, headMax1, headMax2, HeadPrev, HeadNext);
  PlaceThumbs();
}

void Tty_FaceOffForm::BodyNextClick() {
  if (body >= RangeMax(body, bodyMax1, bodyMax2))
    return;
  // Styles 5 and 131 are skipped: next goes from 4 to 6 and from 130 to 132, and BodyPreviousClick
  // mirrors this.
  if (!special && (body == 4 || body == 130))
    ++body;
  ++body;
  SetArrows(body, bodyMax1, bodyMax2, BodyPrev, BodyNext);
  PlaceThumbs();
}

void Tty_FaceOffForm::BodyPreviousClick() {
  if (body <= RangeStart(body))
    return;
  if (!special && (body == 6 || body == 132))
    --body;
  --body;
  SetArrows(body, bodyMax1, bodyMax2, BodyPrev, BodyNext);
  PlaceThumbs();
}

// Scales the thumb's offset on its 51-pixel track to the style range, rounding down: with heads 1
// to 4, Left 104 gives 1 + 17 * 3 / 51 = 2. The thumb is left where the drag put it; its release
// calls PlaceThumbs, which snaps it to the style.
void Tty_FaceOffForm::HeadMoved() {
  const int32_t s = RangeStart(head), m = RangeMax(head, headMax1, headMax2);
  head =
      static_cast<uint8_t>(s + (HeadThumb->Left - faceoff::kHeadX0) * (m - s) / (faceoff::kHeadX1 - faceoff::kHeadX0));
  SetArrows(head, headMax1, headMax2, HeadPrev, HeadNext);
}

void Tty_FaceOffForm::BodyMoved() {
  const int32_t s = RangeStart(body), m = RangeMax(body, bodyMax1, bodyMax2);
  body =
      static_cast<uint8_t>(s + (BodyThumb->Left - faceoff::kBodyX0) * (m - s) / (faceoff::kBodyX1 - faceoff::kBodyX0));
  // A drag can land on the skipped styles, so they fall back by one. With bodies 1 to 8, Left 278
  // gives 1 + 30 * 7 / 51 = 5, which becomes 4.
  if (body == 5)
    body = 4;
  else if (body == 131)
    body = 130;
  SetArrows(body, bodyMax1, bodyMax2, BodyPrev, BodyNext);
}

// The reverse of the drag calculation: body 6 in 1 to 8 puts the thumb at 248 + 51 * 5 / 7 = 284.
// A range of one style would divide by zero, so it uses the track's start.
void Tty_FaceOffForm::PlaceThumbs() {
  const auto place = [this](Tzu_ScrollButton *t, uint8_t v, uint8_t max1, uint8_t max2, int32_t x0, int32_t x1) {
    const int32_t s = RangeStart(v), m = RangeMax(v, max1, max2);
    t->SetLeft(m == s ? x0 : x0 + (x1 - x0) * (v - s) / (m - s));
  };
  place(HeadThumb, head, headMax1, headMax2, faceoff::kHeadX0, faceoff::kHeadX1);
  place(BodyThumb, body, bodyMax1, bodyMax2, faceoff::kBodyX0, faceoff::kBodyX1);
}

// Style 9 becomes set 20 and style 140 becomes set 151; other styles are their own set.
int32_t Tty_FaceOffForm::BodySet() const { return thirdTurn && faceoff::ThirdTurnStyle(body) ? body + 11 : body; }

// Special heads 11, 12, 13 and 14 map to portraits 1, 3, 5 and 6, as do 138 to 141. Otherwise each
// range counts from 1, so head 130 gives first index 1 and number 3. The look is read afresh here,
// not taken from the special flag.
void Tty_FaceOffForm::PortraitOf(int32_t &first, int32_t &kind, int32_t &number) const {
  first = head >= 128 ? 1 : 0;
  const Tzu_Man *own = OwnManOnMap();
  if (own && faceoff::IsSpecialByte(own->GetLook())) {
    kind = 4;
    if (head == 11 || head == 138)
      number = 1;
    else if (head == 12 || head == 139)
      number = 3;
    else
      number = head >= 138 ? head - 135 : head - 8;
    return;
  }
  kind = 0;
  number = head >= 128 ? head - 127 : head;
}

void Tty_FaceOffForm::Confirm() {
  const int32_t sent = BodySet();
  // The third turn's purpose 3 goes out as 1; other purposes are sent unchanged.
  const uint8_t kindByte = purpose == 3 ? 1 : purpose;
  if (zu_MsgSender)
    zu_MsgSender->SendFaceChange(sent, head, kindByte);
  Close();
}

void Tty_FaceOffForm::Cancel() {
  if (purpose == 3) {
    // Giving up the third turn also clears the role's flag, which the constructor reads when the
    // next window is built.
    if (zu_Role)
      zu_Role->ThirdTurnDone = 0;
    purpose = 1;
  }
  Close();
}

void Tty_FaceOffForm::Close() {
  formkit::CloseAndFreeWindow(this, ty_FaceOffForm); // frees this window: nothing may follow
}

void Tty_FaceOffForm::Paint() {
  GuiCanvas().DrawPicture(Picture, false, Left, Top);
  Preview.Step(body);
  if (mainrole && GuiTarget()) {
    std::array<uint16_t, 3> parts{};
    const TRect clip{0, 0, 0, 0};
    mainrole->DrawRoleToSurface(Left + 285, Top + 238, BodySet(), Preview.action, 4, Preview.frame, parts, *GuiTarget(),
                                clip, 0, 0);
  }
  if (zu_CachePicDB) {
    int32_t first = 0, kind = 0, number = 0;
    PortraitOf(first, kind, number);
    try {
      GuiCanvas().DrawPicture(zu_CachePicDB->GetFacePicture(first, kind, number), true, Left + 65, Top + 142);
    } catch (const ERangeError &) {
      // A style with no portrait in the table shows none.
    }
  }
}

void Tty_FaceOffForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenFaceOffForm(uint8_t purpose) {
  // A window that is still open is reused with the ranges from its creation; only the styles and
  // purpose are set again. Without an own character both styles start at 1.
  if (!ty_FaceOffForm) {
    ty_FaceOffForm = std::make_unique<Tty_FaceOffForm>();
    formkit::Register(ty_FaceOffForm.get());
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  ty_FaceOffForm->Open(own ? own->GetLook() : 1, own ? own->GetShape() : 1, purpose);
}

} // namespace zu
