/*
 * Turns the server's mail payloads into entries of a list, taking one record at a time off the
 * front of the string, so that repeated calls walk through a whole payload. Mailbox entries and
 * mails being read share one record type but have different layouts. Parsing also reaches the
 * screen: an unread entry changes the mail bird's flag, and a mail being read captions the open
 * reading window.
 */
#include "features/social/tdul_mail.h"

#include "features/social/tdul_mailforms.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"

namespace zu {

std::unique_ptr<TDul_Mail> Dul_MailBox;
std::unique_ptr<TDul_Mail> Dul_MailRead;

namespace {

// A fixed text field without the zero bytes that pad it.
std::string Unpadded(std::string text) {
  const std::size_t end = text.find('\0');
  if (end != std::string::npos)
    text.resize(end);
  return text;
}

// Removes n bytes (or all there are) from the front.
void Drop(std::string &p, std::size_t n) { p.erase(0, std::min(n, p.size())); }

} // namespace

void TDul_Mail::AddMailboxEntry(std::string &p) {
  if (p.empty())
    return;
  const std::size_t n = static_cast<uint8_t>(p[0]);
  TMail mail;
  mail.Sender = p.substr(1, n);
  const bool hasFlag = p.size() > n + 1;
  if (hasFlag) {
    mail.ReadFlag = static_cast<uint8_t>(p[n + 1]);
    // hasFlag ensures p holds at least n + 2 bytes, so this substr cannot throw; at exactly n + 2
    // the title is empty.
    mail.Title = Unpadded(p.substr(n + 2, kTitleBytes));
    if (mail.ReadFlag == 0 && zu_ControlForm && zu_ControlForm->Bird)
      zu_ControlForm->Bird->ReadFlag = 0;
  }
  Mails.push_back(std::move(mail));
  // A 4-byte sender makes the entry 1 + 4 + 1 + 30 = 36 bytes.
  Drop(p, n + 2 + kTitleBytes);
}

bool TDul_Mail::AddReadMail(std::string &p) {
  const std::size_t n = p.empty() ? 0 : static_cast<uint8_t>(p[0]);
  // A length below the title's own 30 bytes cannot be a mail.
  const std::size_t m = p.size() >= n + 2 ? static_cast<uint8_t>(p[n + 1]) : 0;
  if (p.size() < n + 2 || m < kTitleBytes || p.size() < n + 2 + m) {
    p.clear();
    return false;
  }
  TMail mail;
  mail.Sender = p.substr(1, n);
  mail.Title = Unpadded(p.substr(n + 2, kTitleBytes));
  mail.Body = p.substr(n + 2 + kTitleBytes, m - kTitleBytes);
  if (Dul_ReadMailForm && Dul_ReadMailForm->TitleLabel)
    Dul_ReadMailForm->TitleLabel->SetCaption(mail.Title);
  Mails.push_back(std::move(mail));
  Drop(p, n + 2 + m);
  return true;
}

void TDul_Mail::DeleteAt(int32_t index) {
  if (index >= 0 && index < Count())
    Mails.erase(Mails.begin() + index);
}

} // namespace zu
