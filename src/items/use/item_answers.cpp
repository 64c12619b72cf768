/*
 * Turns the player's answer to an item's question into the matching request, checking again first
 * whatever may have changed or been typed badly.
 */
#include "items/use/item_answers.h"

#include "base/chat_out.h"
#include "base/le.h"
#include "data/session/stage_session.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "text/typed_text.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint16_t kRestoreDoll = 37114;

} // namespace

void RestoreDollAnswer(bool ok, int32_t entry) {
  if (ok && zu_Role)
    zu_Role->SendUseItem(3, entry, 0);
}

void RestoreDollShortcutAnswer(bool ok, int32_t slot) {
  if (!ok || !zu_Role || slot < 0 || slot > 7)
    return;
  // The slot may have changed while the question stood: the doll is found
  // by its own value and quality.
  const Tzu_Role::TFoundEntry found = zu_Role->FindItem(kRestoreDoll, 0, 200);
  // The bag may have lost the doll since the question; the slot is then emptied and nothing is
  // sent.
  if (!found.found) {
    TShortcutSlot &s = zu_Role->Shortcut[slot];
    s.ItemId = 0;
    s.Value = 0;
    s.Extra = 0;
    s.Filled = 0;
    return;
  }
  // `found` is a copy, so clearing the slot leaves it intact for the request below.
  zu_Role->ClearShortcutSlot(slot);
  if (found.bag == 1 || found.bag == 3 || found.bag == 4)
    zu_Role->SendUseItem(found.bag, found.index, 0);
}

void RenameAnswer(bool ok, const std::string &name, int32_t itemId) {
  if (!ok)
    return;
  // Without a stage session the forbidden-word test is skipped and the blank test alone decides.
  const bool forbidden = StageSession() && StageSession()->ContainsForbiddenWord(name);
  if (forbidden || !Tzu_CommandForm::HasNoBlankChars(name)) {
    SystemNote("不正确的新名称");
    return;
  }
  std::string request = "1;";
  PutU16LE(request, static_cast<uint16_t>(itemId));
  request += TypedTextToServer(name, TypedTextForm::AsTyped);
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(request);
}

} // namespace zu
