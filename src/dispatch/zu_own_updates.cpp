// Own role updates: the five-second tick counter (137) and how strong a
// looked-at opponent is (117).
#include <array>

#include "base/clock.h"
#include "base/errors.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "hud/tzu_noteform.h"
#include "hud/zu_commandform.h"
#include "net/zu_msgsender.h"
#include "shell/zu_stage.h"

namespace zu {

// Kind 1 takes over the sent count, and kind 2 sends back whatever playCounter then holds; other
// kinds do nothing.
void Tzu_StageCtrl::OnTickCounter(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  if (kind == 1) {
    playCounter = PayloadI32(p, 1);
    // Count and mark change together, so the mark tells when this count arrived.
    playCounterMark = zu_NowTime;
    playCounterRunning = true;
  } else if (kind == 2 && zu_MsgSender) {
    zu_MsgSender->SendTickCount(playCounter);
  }
}

void Tzu_StageCtrl::OnConsiderResult(const std::string &p) {
  const uint8_t verdict = PayloadU8(p, 0);
  // The check must come before the lookup: a verdict of 0 would wrap verdict - 1u to a huge index.
  if (verdict < 1 || verdict > 9)
    throw ERangeError("consider verdict " + std::to_string(verdict));
  // The message carries only the verdict, so the name comes from the command form and is empty
  // without it.
  const std::string n = zu_CommandForm ? zu_CommandForm->considerTargetName : std::string();
  const std::array<std::string, 9> lines{
      n + " 简直就是不堪一击!",
      "你赤手空拳就可以打败 " + n + " 这种对手",
      "嘿嘿! 这下看 " + n + " 要往哪里跑?",
      n + " 看起来好像很好欺负的样子",
      n + " 看起来比你弱小一些",
      n + " 看起来跟你旗鼓相当",
      "你需要些运气才能打败这样的敌人...",
      "看来你可能需要很多的运气跟一些超级装备!",
      "你为什么不干脆先帮自己挖好坟墓呢?",
  };
  // Verdicts run from weakest to strongest opponent; 6, an even match, picks lines[5].
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(lines[verdict - 1u], 0);
}

void RegisterOwnUpdateHandlers(TMessageTable &table) {
  table.Register(137, "OnTickCounter", [](Tzu_StageCtrl &c, uint8_t, const std::string &p) { c.OnTickCounter(p); });
  table.Register(117, "OnConsiderResult",
                 [](Tzu_StageCtrl &c, uint8_t, const std::string &p) { c.OnConsiderResult(p); });
}

} // namespace zu
