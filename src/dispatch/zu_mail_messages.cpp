// Mail between players: the notice that mail arrived (63), the mailbox list
// (62) and the mails being read (70), and the answer to the question of a
// mail to the whole school.
#include "base/pstring.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "features/social/tdul_mail.h"
#include "hud/tzu_noteform.h"
#include "hud/zu_chatchannels.h"
#include "hud/zu_controlform.h"
#include "net/zu_msgsender.h"
#include "shell/zu_stage.h"
#include "world/tzu_playermanager.h"

namespace zu {

namespace {

constexpr int32_t kSystemSender = 100000000;
constexpr uint8_t kFetchMailbox = 250, kMailboxFull = 255;
constexpr uint8_t kMailRead = 2, kMailWritten = 3;

constexpr auto Line = &SystemNote;

Tzu_BirdButton *Bird() { return zu_ControlForm ? zu_ControlForm->Bird : nullptr; }

TDul_Mail &EmptyList(std::unique_ptr<TDul_Mail> &list) {
  if (!list)
    list = std::make_unique<TDul_Mail>();
  list->Clear();
  return *list;
}

} // namespace

void Tzu_StageCtrl::OnMailNotice(const std::string &p) {
  const int32_t sender = PayloadI32(p, 0);
  const uint8_t state = PayloadU8(p, 4);
  if (state == kFetchMailbox) {
    if (zu_MsgSender)
      zu_MsgSender->SendWithId(36, std::string(1, '\x15'));
    return;
  }
  if (sender == kSystemSender)
    Line("系统寄信给你");
  else if (sender > kSystemSender)
    Line("客服中心 GM" + IntToStr(sender - kSystemSender) + "寄信给你");
  Tzu_BirdButton *bird = Bird();
  if (sender == 0) {
    if (bird)
      bird->SetMailWaiting(state != 0);
    return;
  }
  if (state == kMailboxFull) {
    if (const Tzu_Player *known = zu_PlayerManager ? zu_PlayerManager->FindPlayer(sender) : nullptr)
      Line(known->GetName() + "想寄信给你，但信箱已满");
    return;
  }
  if (bird) {
    bird->SetMailWaiting(true);
    bird->ReadFlag = 0;
  }
}

void Tzu_StageCtrl::OnMailList(const std::string &p) {
  TDul_Mail &box = EmptyList(Dul_MailBox);
  Tzu_BirdButton *bird = Bird();
  // A record cut short ends the list.
  for (std::size_t at = 0; box.ReadListRecord(p, at);)
    if (box.Mails.back().ReadFlag == 0 && bird)
      bird->ReadFlag = 0;
  if (bird && (bird->Busy == kMailRead || bird->Busy == kMailWritten))
    return;
  // TODO(TDul_ListMailForm): the mailbox window is created and registered on
  // first use, filled from the list (which sets the all-read flag), focused,
  // and the mail window state becomes 1.
}

void Tzu_StageCtrl::OnMailText(const std::string &p) {
  TDul_Mail &read = EmptyList(Dul_MailRead);
  // A record cut short, or one whose length cannot hold its title, ends
  // the list.
  for (std::size_t at = 0; read.ReadTextRecord(p, at);) {
  }
  // TODO(TDul_ReadMailForm): the reading window is created and registered on
  // first use, its title label shows each title in turn and its memo the
  // first body; it takes the focus and the mail window state becomes 2.
}

void Tzu_StageCtrl::AnswerSchoolMail(bool ok) {
  if (!ok)
    return;
  // TODO(TDul_EditMailForm): the writing window opens with the recipient
  // "全门派人员" (disabled), empty title and body, the title focused, and the
  // mail window state becomes 3; until it exists nothing opens.
}

void RegisterMailHandlers(TMessageTable &table) {
  table.Register(62, "OnMailList", &Tzu_StageCtrl::OnMailList);
  table.Register(63, "OnMailNotice", &Tzu_StageCtrl::OnMailNotice);
  table.Register(70, "OnMailText", &Tzu_StageCtrl::OnMailText);
}

} // namespace zu
