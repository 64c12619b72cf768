// Message 188's school merging (67, 68, 70 to 73) and the treasure box's
// results (80, 81).
#include "dispatch/social/zu_message188_school.h"

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_jewelbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "net/zu_payload_reader.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Handles the sub-codes of message 188 about merging schools and about the treasure box, and
// returns true for those it knows, even when a setting or an absent record leaves nothing to show.
// An invitation becomes a question whose answer goes out as request 59. The later merge steps set
// the vote flag on zu_Role and finally move the own player to the new school and drop the old one.
// Schools and players are found by id in their managers, and an unknown school gives null.
const Tzu_Faction *SchoolMergeFaction(int32_t schoolId) {
  return zu_FactionManager ? zu_FactionManager->FindFaction(schoolId) : nullptr;
}

void SchoolMergeBox(const std::string &text) {
  if (zu_MessageForm)
    zu_MessageForm->ShowText(text);
}

// Sends one byte, 1 for yes and 2 for no. The tag is ignored, so the inviter's id is not sent
// back.
void SchoolMergeAnswer(bool ok, int32_t) {
  if (zu_MsgSender)
    zu_MsgSender->SendFeatureRequest59(std::string(1, static_cast<char>(ok ? 1 : 2)));
}

Tzu_Player *SchoolMergeOwnPlayer() {
  return zu_PlayerManager && zu_Role ? zu_PlayerManager->FindPlayer(zu_Role->RoleId) : nullptr;
}

void JewelBoxResult(const char *verb, const std::string &payload) {
  TPayloadReader r(payload);
  // The reader moves forward with each call, so the word must be read before the byte.
  const uint16_t id = r.Word();
  const uint8_t count = r.Byte();
  const std::string name = zu_ItemTable ? ItemRecordOf(id).name() : std::string();
  SystemNote(std::string(verb) + IntToStr(count) + "颗" + name);
  if (mox_JewelBox)
    mox_JewelBox->CloseAndFree();
}

} // namespace

bool HandleSchoolMessage188(uint8_t sub, const std::string &payload) {
  switch (sub) {
  case 67: {
    const int32_t inviter = PayloadNonNegative(PayloadI32(payload, 0), "merge inviter");
    // With merging switched off in the settings the invitation ends here: no question is asked and
    // no answer is sent.
    if (!zu_GameSet || !zu_GameSet->acceptSchoolMerge)
      return true;
    const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(inviter) : nullptr;
    if (p && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(inviter, p->GetName() + "邀你合并门派", SchoolMergeAnswer);
    return true;
  }
  case 68:
    if (const Tzu_Faction *f = SchoolMergeFaction(PayloadU16(payload, 0)))
      SchoolMergeBox(f->name + "同意并派");
    return true;
  case 70: {
    const uint16_t newId = PayloadU16(payload, 0), oldId = PayloadU16(payload, 2);
    if (zu_Role)
      zu_Role->SchoolMergeVote = 0;
    if (Tzu_Player *own = SchoolMergeOwnPlayer()) {
      // With old id 12 and new id 30, an own player in 12 moves to 30, while one in 7 stays. The
      // name below is looked up by the id after this change, so it must follow it.
      if (own->schoolId == oldId)
        own->schoolId = newId;
      const Tzu_Faction *f = SchoolMergeFaction(own->schoolId);
      own->SetFactionName(f ? f->name : std::string());
    }
    // The old record goes last, after the name has been copied from the faction found above.
    if (zu_FactionManager)
      zu_FactionManager->RemoveFaction(oldId);
    if (zu_PlayerManager)
      zu_PlayerManager->ClearFaction(0, oldId);
    return true;
  }
  case 71:
    SystemNote("门派仓库的东西太多,无法被并");
    return true;
  case 72: {
    // The flag is set before the school is looked up, so it holds even when the school is unknown
    // and no box appears.
    if (zu_Role)
      zu_Role->SchoolMergeVote = 1;
    const Tzu_Faction *f = SchoolMergeFaction(PayloadU16(payload, 0));
    if (!f)
      return true;
    const Tzu_Player *own = SchoolMergeOwnPlayer();
    const Tzu_Faction *ownSchool = own ? SchoolMergeFaction(own->schoolId) : nullptr;
    SchoolMergeBox((ownSchool ? ownSchool->name : std::string()) + "将并入" + f->name + " 请去投票吧");
    return true;
  }
  case 73: {
    const Tzu_Faction *f = SchoolMergeFaction(PayloadU16(payload, 0));
    SystemNote("门主同意将" + (f ? f->name : std::string()) + "并入");
    return true;
  }
  case 80:
    JewelBoxResult("已成功放置", payload);
    return true;
  case 81:
    JewelBoxResult("已成功提领", payload);
    return true;
  default:
    return false;
  }
}

} // namespace zu
