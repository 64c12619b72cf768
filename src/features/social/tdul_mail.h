// A list of mails as the server sends them: the mailbox list (sender, read
// flag and title of each mail) or the mails being read (sender, title and
// body). Each list is created on first use, emptied before it is filled
// again and freed with the window that shows it.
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

  int32_t Count() const { return static_cast<int32_t>(Mails.size()); }
  void Clear() { Mails.clear(); }
  // Takes one mailbox entry (length byte, sender, read flag, 30-byte title)
  // off the front of the payload. An entry cut short is still kept with what
  // could be read (unread, empty title when the flag is missing) and the
  // rest of the payload is used up. An unread entry clears the mail bird's
  // all-read flag.
  void AddMailboxEntry(std::string &payload);
  // Takes one mail (length byte, sender, length byte m of title and body,
  // 30-byte title, m - 30 bytes of body) off the front of the payload and
  // shows its title in the reading window when that is open. False, with
  // the payload emptied and nothing kept, when the mail is cut short or m
  // cannot even hold the title.
  bool AddReadMail(std::string &payload);
  // Removes the mail at index; an index outside the list does nothing.
  void DeleteAt(int32_t index);
};

// The mailbox list and the list of the mails being read.
extern std::unique_ptr<TDul_Mail> Dul_MailBox;
extern std::unique_ptr<TDul_Mail> Dul_MailRead;

} // namespace zu
