/*
 * Runs the conversion in two halves joined by one static record: Open fills it, Ask arms it once
 * an item is found, and AnswerConfirm acts only while it is armed.
 */
#include "features/sea/tclrlearnpt.h"

#include <algorithm>

#include "base/chat_out.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TClrLearnPt> ClrLearnPt;

namespace {

TClrLearnPt::TPending pending;

} // namespace

// While a holder exists a second call changes nothing, so the item already stored is not
// overwritten.
void TClrLearnPt::Open(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (ClrLearnPt)
    return;
  ClrLearnPt = std::make_unique<TClrLearnPt>();
  pending = TPending{itemId, value, quality, false};
  ClrLearnPt->Ask();
}

void TClrLearnPt::Ask() {
  Counters = {};
  if (zu_Role)
    for (int32_t bag = 1; bag <= 5; ++bag) {
      // Only the entries in use: a bag with gaps is scanned to its used
      // length, never past it.
      const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
      for (int32_t i = 0; i < used; ++i) {
        const uint16_t id = zu_Role->Bags[bag][i].ItemId;
        for (std::size_t k = 0; k < kConversionItems.size(); ++k)
          if (id == kConversionItems[k])
            ++Counters[k];
      }
    }
  // Leaving here keeps Waiting false, so no answer can use up the item.
  if (std::all_of(Counters.begin(), Counters.end(), [](int32_t c) { return c == 0; })) {
    SystemNote("未持有该道具");
    return;
  }
  pending.Waiting = true;
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTextTag(std::string(), "确定要转换?",
                                    [](bool ok, const std::string &) { TClrLearnPt::AnswerConfirm(ok); });
}

void TClrLearnPt::AnswerConfirm(bool ok) {
  if (!pending.Waiting)
    return;
  // Disarmed before acting, so a repeated answer cannot remove the item or send the request twice.
  pending.Waiting = false;
  if (!ok) {
    SystemNote("取消转换");
    return;
  }
  // Item id 0 means there is nothing to use up; the request is still sent.
  if (zu_Role && pending.ItemId != 0)
    zu_Role->RemoveItem(pending.ItemId, pending.Value, pending.Quality, 0);
  if (zu_MsgSender)
    zu_MsgSender->SendConversionCommand(1, std::string());
  SystemNote("开始转换");
  if (ClrLearnPt)
    ClrLearnPt->Confirmed = 1;
}

void TClrLearnPt::Close() { ClrLearnPt.reset(); }

} // namespace zu
