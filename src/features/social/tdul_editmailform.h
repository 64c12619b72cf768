// The mail writing window: recipient, a title of up to 30 bytes, a body of up
// to 225 bytes, send and cancel, the friend list and the saved mails. One
// class serves four roles, each held in its own global: an ordinary mail
// (also to the customer service), a mail to the whole organisation, one to
// the whole school and a confession letter. Every send is first kept in the
// saved-mail file of the own character (the last ten mails).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollButton;
class TDul_Editor;
class TDul_Memo;

class TDul_EditMailForm : public Tzu_Form {
public:
  enum Role : uint8_t { Ordinary = 1, OrgWide = 2, SchoolWide = 3, Confession = 4 };
  static constexpr std::size_t kTitleBytes = 30;
  static constexpr int32_t kBodyBytes = 225;
  static constexpr int32_t kSavedMails = 10;

  explicit TDul_EditMailForm(Role role);
  ~TDul_EditMailForm() override;

  Role MailRole;
  uint8_t AddOnSelect = 0;    // flips at each opening of the friend list
  uint8_t SavedListShown = 0; // flips with the saved-mail button
  uint8_t FromFriendList = 0; // 1 once the friend list was opened here
  std::vector<std::string> SavedTitles;
  std::vector<std::string> SavedBodies; // unscrambled

  TDul_Editor *RecipientEditor = nullptr;
  TDul_Editor *TitleEditor = nullptr;
  Tzu_Button *FriendsButton = nullptr;
  Tzu_Button *SavedMailButton = nullptr;
  Tzu_Button *SendButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  TDul_Memo *Memo = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;

  void FocusTitle();
  void FocusBody();
  void FriendsClick();
  void SavedMailClick();
  void SendClick();
  // Cancel, and the end of every send: empties the window, forgets all four
  // roles and queues the window for freeing.
  void CloseAndClear();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ContentScrolled() override { PlaceThumb(); }

  // ---- the saved-mail file ----
  // The same routine scrambles and unscrambles (a keyed byte mask, kept only
  // so the file is not plain text; it protects nothing).
  static std::string ScrambleText(const std::string &text);
  static std::string SavedMailPath(int32_t roleId);
  static std::string OldSavedMailPath(int32_t roleId);
  // The file's records, oldest first; a count above 10 or past the file's
  // length reads only the whole records there are (at most 10).
  struct TSavedMail {
    std::string Title;
    std::string Body; // as stored (scrambled)
  };
  static std::vector<TSavedMail> DecodeSavedMails(const std::string &file);
  static std::string EncodeSavedMails(const std::vector<TSavedMail> &mails);
  // Keeps one more sent mail: the older-named file is removed, the new mail
  // appended (the oldest dropped past ten) and the file written owner-only.
  static void SaveMail(int32_t roleId, const std::string &title, const std::string &body);
  // Loads the file into this window's saved titles and bodies; without a
  // file they stay as they are.
  void LoadSavedMails(int32_t roleId);

private:
  // The recipients block: the count, then each name with its length.
  std::string RecipientsBlock() const;
  void SendConfession(const std::string &blocks, const std::string &text);
};

// The four roles' windows; nullptr while closed.
extern TDul_EditMailForm *Dul_EditMailForm;
extern TDul_EditMailForm *Dul_OrgMailForm;
extern TDul_EditMailForm *Dul_FactionMailForm;
extern TDul_EditMailForm *Dul_LoveMailForm;

// The names chosen in the friend list, each followed by ",".
extern std::string MailRecipientLine;

// The window of a role, created and registered when missing.
TDul_EditMailForm &OpenMailWindow(TDul_EditMailForm::Role role);
// The openers: the mail bird, the customer-service command, the
// organisation-wide mail (message 152 sub-code 1), the school-wide mail and
// the matchmaker's confession service.
void OpenMailFromBird();
void OpenServiceMail();
void OpenOrgWideMail();
void OpenSchoolWideMail();
void OpenConfessionMail();

} // namespace zu
