// A list of mails as the server sends them: the mailbox list (sender, read
// flag and title of each mail) or the mails being read (sender, title and
// body). Each list is created on first use and emptied before it is filled
// again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class TDul_Mail {
public:
  static constexpr std::size_t kTitleBytes = 30;

  struct TMail {
    std::string Sender;
    uint8_t ReadFlag = 0; // 0 unread (mailbox list only)
    std::string Title;
    std::string Body; // mails being read only
  };
  std::vector<TMail> Mails;

  void Clear() { Mails.clear(); }
  // Reads one mailbox record (length byte, sender, read flag, 30-byte title)
  // at `at` and moves past it; false, with nothing read, when the payload
  // ends inside the record.
  bool ReadListRecord(const std::string &payload, std::size_t &at);
  // Reads one mail (length byte, sender, length byte m of title and body,
  // 30-byte title, m - 30 bytes of body); false, with nothing read, when
  // the payload ends inside it or m is below 30.
  bool ReadTextRecord(const std::string &payload, std::size_t &at);
};

// The mailbox list and the list of the mails being read.
extern std::unique_ptr<TDul_Mail> Dul_MailBox;
extern std::unique_ptr<TDul_Mail> Dul_MailRead;

} // namespace zu
