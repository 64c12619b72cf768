/*
 * Asks the player to answer a marriage proposal and sends the reply. OpenMarriageProposal creates
 * the one window held in Rav_AskMarry; the buttons, the school warning or the timeout in Render
 * then lead to SendAnswer and CloseAndFree. The closed_ flag guards the time between closing and
 * the queued deletion, when clicks and drawing must do nothing.
 */
#include "features/social/trav_askmarry.h"

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_AskMarry *Rav_AskMarry = nullptr;

namespace {

using namespace formkit;

// Schools whose disciples need a pass item to marry: the lay-disciple
// school refuses without it, the other two warn of defection.
constexpr uint16_t kAmLaySchool = 10, kAmLayPass = 50060;
constexpr uint16_t kAmDefectSchoolA = 19, kAmDefectPassA = 50521;
constexpr uint16_t kAmDefectSchoolB = 23, kAmDefectPassB = 50606;
constexpr int32_t kAmEqual = 2;

// Without a role no pass counts as held.
bool AmHoldsExactlyOne(uint16_t item) { return zu_Role && zu_Role->CompareItemCount(item, kAmEqual, 1); }

} // namespace

TRav_AskMarry::TRav_AskMarry() {
  SetBounds(222, 100, 352, 255);
  Picture = GuiCanvas().PictureIndex("mag008");
  AcceptButton = MakeButton<Tzu_Button>(this, 83, 182, 56, 30, "Buy002");
  AcceptButton->OnClick = [this] { AcceptClick(); };
  RefuseButton = MakeButton<Tzu_Button>(this, 217, 182, 56, 30, "Buy003");
  RefuseButton->OnClick = [this] { RefuseClick(); };
  for (Tzu_Button *b : {AcceptButton, RefuseButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

// The global is cleared only if it still points here: CloseAndFree has reset it earlier, and a new
// proposal may have opened before this object was deleted.
TRav_AskMarry::~TRav_AskMarry() {
  if (Rav_AskMarry == this)
    Rav_AskMarry = nullptr;
}

void TRav_AskMarry::Open(const std::string &question) {
  Question = question;
  OpenedAt = zu_NowTime;
  Focus(this);
  Modal(true, this);
}

// The payload is the byte 7, the proposer's id as four bytes and the answer, 1 for yes or 2 for
// no. Proposer 258 accepted gives 07 02 01 00 00 01.
void TRav_AskMarry::SendAnswer(uint8_t answer) {
  std::string data(1, '\x07');
  PutI32LE(data, ProposerId);
  PutU8(data, answer);
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageCommand(data);
}

void TRav_AskMarry::AcceptClick() {
  if (closed_ || !zu_Role)
    return;
  // A married character's window closes without an answer being sent.
  if (zu_Role->SpouseId != 0 || !Trim(zu_Role->SpouseName).empty()) {
    SystemNote("你已婚");
    CloseAndFree();
    return;
  }
  const uint16_t school = zu_Role->GetFactionId();
  if (school == kAmLaySchool && !AmHoldsExactlyOne(kAmLayPass)) {
    SystemNote("俗家弟子才能结婚");
    CloseAndFree();
    return;
  }
  // Holding the school's pass skips the warning, and the yes goes out at once. Otherwise this
  // window stays open behind the question and its time keeps running, so the callback looks it up
  // through the global instead of keeping a pointer that the timeout could have freed.
  if ((school == kAmDefectSchoolA && !AmHoldsExactlyOne(kAmDefectPassA)) ||
      (school == kAmDefectSchoolB && !AmHoldsExactlyOne(kAmDefectPassB))) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "贵门派结婚会触发叛派，确定要结婚吗？", [](bool yes, int32_t) {
        if (Rav_AskMarry)
          Rav_AskMarry->SchoolWarningAnswer(yes);
      });
    return;
  }
  SendAnswer(1);
  CloseAndFree();
}

void TRav_AskMarry::RefuseClick() {
  if (closed_)
    return;
  SendAnswer(2);
  CloseAndFree();
}

// A no to the warning refuses the proposal itself; it does not lead back to the choice.
void TRav_AskMarry::SchoolWarningAnswer(bool yes) {
  if (closed_)
    return;
  if (!yes) {
    RefuseClick();
    return;
  }
  SendAnswer(1);
  CloseAndFree();
}

void TRav_AskMarry::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  Modal(false, this);
  // Cleared at once, not at deletion, so that the next proposal can open. The deletion is queued
  // because this runs inside the window's own click and Render calls.
  if (Rav_AskMarry == this)
    Rav_AskMarry = nullptr;
  QueueFree(this);
}

void TRav_AskMarry::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  PutText(kFontSmall, Left + 170, Top + 48, 0, 0xFFE0, 0, 144, 20, Question);
}

void TRav_AskMarry::Render(Tzu_MenuHandler &handler) {
  if (!Visible || closed_)
    return;
  // Tested while drawing, so a hidden window does not expire. At exactly 300000 ms the proposal
  // still stands; one more refuses it.
  if (TicksBetween(OpenedAt, zu_NowTime) > kAnswerTimeMs) {
    RefuseClick();
    return;
  }
  RenderWindow(handler);
}

void OpenMarriageProposal(int32_t proposerId) {
  if (Rav_AskMarry)
    return;
  std::string question;
  if (const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(proposerId) : nullptr) {
    const std::string own = zu_Role ? zu_Role->GetName() : std::string();
    question = own + "，你愿意和" + p->GetName() + "白头偕老，不离不弃，携手共渡一辈子吗？";
  }
  // An unknown proposer leaves the question empty, but the window still opens and can be answered.
  Rav_AskMarry = new TRav_AskMarry();
  Register(Rav_AskMarry);
  Rav_AskMarry->ProposerId = proposerId;
  Rav_AskMarry->Open(question);
}

} // namespace zu
