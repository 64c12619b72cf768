#include "features/social/tdul_mail.h"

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

} // namespace

bool TDul_Mail::ReadListRecord(const std::string &p, std::size_t &at) {
  if (at >= p.size())
    return false;
  const std::size_t n = static_cast<uint8_t>(p[at]);
  if (p.size() - at < n + 2 + kTitleBytes)
    return false;
  TMail mail;
  mail.Sender = p.substr(at + 1, n);
  mail.ReadFlag = static_cast<uint8_t>(p[at + 1 + n]);
  mail.Title = Unpadded(p.substr(at + 2 + n, kTitleBytes));
  Mails.push_back(std::move(mail));
  at += n + 2 + kTitleBytes;
  return true;
}

bool TDul_Mail::ReadTextRecord(const std::string &p, std::size_t &at) {
  if (at >= p.size())
    return false;
  const std::size_t n = static_cast<uint8_t>(p[at]);
  if (p.size() - at < n + 2)
    return false;
  // Title and body together: a length below the title's own 30 bytes
  // cannot be a mail.
  const std::size_t m = static_cast<uint8_t>(p[at + 1 + n]);
  if (m < kTitleBytes || p.size() - at < n + 2 + m)
    return false;
  TMail mail;
  mail.Sender = p.substr(at + 1, n);
  mail.Title = Unpadded(p.substr(at + 2 + n, kTitleBytes));
  mail.Body = p.substr(at + 2 + n + kTitleBytes, m - kTitleBytes);
  Mails.push_back(std::move(mail));
  at += n + 2 + m;
  return true;
}

} // namespace zu
