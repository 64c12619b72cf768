// Mail between players: the notice that mail arrived (63), the mailbox list
// (62) and the mails being read (70), and the answer to the question of a
// mail to the whole school.
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mail.h"
#include "features/social/tdul_mailforms.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

constexpr int32_t kSystemSender = 100000000;
constexpr uint8_t kFetchMailbox = 250, kMailboxFull = 255;
constexpr uint8_t kMailRead = 2, kMailWritten = 3;

constexpr auto MailMessagesLine = &SystemNote;

Tzu_BirdButton *Bird() { return zu_ControlForm ? zu_ControlForm->Bird : nullptr; }

TDul_Mail &EmptyList(std::unique_ptr<TDul_Mail> &list) {
  if (!list)
    list = std::make_unique<TDul_Mail>();
  list->Clear();
  return *list;
}

} // namespace

void TStageHandlers::OnMailNotice(const std::string &p) {
  const int32_t sender = PayloadI32(p, 0);
  const uint8_t state = PayloadU8(p, 4);
  if (state == kFetchMailbox) {
    if (zu_MsgSender)
      zu_MsgSender->SendWithId(36, std::string(1, '\x15'));
    return;
  }
  if (sender == kSystemSender)
    MailMessagesLine("系统寄信给你");
  else if (sender > kSystemSender)
    MailMessagesLine("客服中心 GM" + IntToStr(sender - kSystemSender) + "寄信给你");
  Tzu_BirdButton *bird = Bird();
  if (sender == 0) {
    if (bird)
      bird->SetMailWaiting(state != 0);
    return;
  }
  if (state == kMailboxFull) {
    if (const Tzu_Player *known = zu_PlayerManager ? zu_PlayerManager->FindPlayer(sender) : nullptr)
      MailMessagesLine(known->GetName() + "想寄信给你，但信箱已满");
    return;
  }
  if (bird) {
    bird->SetMailWaiting(true);
    bird->ReadFlag = 0;
  }
}

void TStageHandlers::OnMailList(const std::string &p) {
  TDul_Mail &box = EmptyList(Dul_MailBox);
  for (std::string rest = p; !rest.empty();)
    box.AddMailboxEntry(rest);
  Tzu_BirdButton *bird = Bird();
  // While a mail is read or written the list is replaced but not shown.
  if (bird && (bird->Busy == kMailRead || bird->Busy == kMailWritten))
    return;
  ShowMailbox();
}

void TStageHandlers::OnMailText(const std::string &p) {
  // A mail message without a mail has nothing to show.
  if (p.empty())
    return;
  TDul_Mail &read = EmptyList(Dul_MailRead);
  // A mail cut short, or one whose length cannot hold its title, ends the
  // message.
  for (std::string rest = p; !rest.empty() && read.AddReadMail(rest);) {
  }
  ShowReadMail();
}

void RegisterMailHandlers(TMessageTable &table) {
  table.Register(62, "OnMailList", &TStageHandlers::OnMailList);
  table.Register(63, "OnMailNotice", &TStageHandlers::OnMailNotice);
  table.Register(70, "OnMailText", &TStageHandlers::OnMailText);
}

} // namespace zu
