// The information lists of the shared list window that the command menu
// opens: the game tips of "\dat\tip.dat", the own character's running timed
// effects and light-and-shadow overlays, and the prizes for entertainment
// coins. They read the data files and the own character, and fill or answer
// the list window.
#include "hud/lists/zu_infolists.h"

#include <algorithm>
#include <utility>

#include "base/battle_clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "base/shortstring.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "data/zu_effect.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/lists/trav_form.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "world/map/tflashpicmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr size_t kTipRecord = 559;

} // namespace

// ---- tips ----

std::vector<TTipRecord> ParseTipFile(const std::string &bytes) {
  std::vector<TTipRecord> tips;
  if (bytes.size() < 4) {
    if (!bytes.empty())
      WriteErrorLog("tip.dat: shorter than its header");
    return tips;
  }
  const uint16_t n = GetU16LE(reinterpret_cast<const uint8_t *>(bytes.data()) + 2);
  const size_t whole = (bytes.size() - 4) / kTipRecord;
  if (whole < n)
    WriteErrorLog(Format("tip.dat: %d tips announced, %d whole in the file", n, static_cast<int32_t>(whole)));
  for (size_t i = 0; i < std::min<size_t>(n, whole); ++i) {
    const size_t at = 4 + i * kTipRecord;
    tips.push_back({ShortStringAt(bytes, at, 5), ShortStringAt(bytes, at + 6, 40), ShortStringAt(bytes, at + 47, 511)});
  }
  return tips;
}

const std::vector<TTipRecord> &LoadTips() {
  static std::vector<TTipRecord> tips;
  if (tips.empty()) {
    const std::string path = DataRoot + "dat\\tip.dat";
    std::string bytes;
    if (FileExists(path) && ReadWholeFile(path, bytes))
      tips = ParseTipFile(bytes);
  }
  return tips;
}

std::vector<std::string> TipListLines() {
  std::vector<std::string> lines;
  for (const TTipRecord &t : LoadTips())
    lines.push_back(Format("%s.%-35s", t.number, t.title));
  return lines;
}

// ---- timed effects ----

void TipChosen(int32_t line) {
  const std::vector<TTipRecord> &tips = LoadTips();
  if (line < 1 || line > static_cast<int32_t>(tips.size()))
    return;
  // An empty text only closes an open question window.
  OpenItemTipWindow(tips[static_cast<size_t>(line - 1)].text);
}

namespace {

// The playing overlay of the own character with the id, null without one.
const TSingleFlashPicDraw *PlayingOverlay(int32_t id) {
  const Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own || id == 0)
    return nullptr;
  for (const TSingleFlashPicDraw &d : own->FlashOverlays)
    if (d.OverlayId() == id && d.IsPlaying())
      return &d;
  return nullptr;
}

} // namespace

void FillOverlayList(TRav_Form &list) {
  list.LineValues.clear();
  const Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own)
    return;
  for (const TSingleFlashPicDraw &d : own->FlashOverlays) {
    if (!d.IsPlaying() || !d.Slot || !d.Slot->Record)
      continue;
    std::string time;
    OverlayTimeLeftText(d, time);
    list.AddLine(d.Slot->Record->DisplayName + "  " + time);
    list.LineValues.push_back(d.OverlayId());
  }
}

void OverlayChosen(TRav_Form &list, int32_t line) {
  // The list never offers more than three lines.
  if (line < 1 || line > 3 || line > static_cast<int32_t>(list.LineValues.size()))
    return;
  const int32_t id = list.LineValues[static_cast<size_t>(line - 1)];
  const TSingleFlashPicDraw *d = PlayingOverlay(id);
  if (!d || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(id, "是否要删除光影[" + d->Slot->Record->DisplayName + "]",
                              [](bool ok, int32_t tag) { DeleteOverlayAnswered(ok, tag); });
}

void DeleteOverlayAnswered(bool ok, int32_t overlayId) {
  if (!ok)
    return;
  std::string data{'\x3A', '\x03'};
  PutU16LE(data, static_cast<uint16_t>(overlayId));
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command(data);
  if (Rav_Form)
    Rav_Form->CloseWindow();
}

std::string CoinPrizeLine(const std::string &header, const std::string &name, int32_t price) {
  const std::string number = IntToStr(price);
  const size_t length = name.size() + number.size();
  const size_t pad = header.size() > length ? header.size() - length : 0;
  return name + std::string(pad, ' ') + number;
}

void OpenCoinPrizeList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  // The bounds come first: setting them resets the other settings.
  f.SetBounds(250, 80, 263, 312);
  f.ClearLines();
  f.Background = "lote02";
  f.Title = "娱乐币兑换";
  const std::string header = std::string("奖品") + std::string(12, ' ') + "所需点数";
  f.Subtitle = header;
  // The list's six layout values (1397, 18, 31, 32, 31, 32) are given
  // without the fields they go to, so the window keeps its own defaults.
  // The command window's choice handler would exchange the coins for the
  // chosen prize; what it sends is not known, so a choice exchanges nothing.
  for (const SyncPair &p : zu_SyncPairs)
    f.AddLine(CoinPrizeLine(header, ItemRecordOf(p.a).name(), p.b));
  f.ShowList(2);
  f.SetLineHeight(21);
  // The lines are as long as the heading and centred: the heading stands
  // where they do, its two words over their columns (at the window's edge
  // it stood a column's width left of them).
  if (!f.LineLefts.empty())
    f.SubtitleX = f.LineLefts.front();
}

bool EffectLine(const std::string &name, int64_t remainingMs, std::string &line) {
  if (name.size() > 20)
    return false;
  std::string padded = name;
  if (padded.size() < 15)
    padded.append(16 - padded.size(), ' ');
  line = Format("%-s%-s", padded, DurationMsToText(remainingMs, false));
  return true;
}

std::vector<std::string> EffectListLines() {
  std::vector<std::string> lines;
  std::string line;
  // The own role's three timed pills first, while time is left of them.
  if (zu_Role) {
    static constexpr std::pair<uint16_t, const char *> kPills[] = {
        {28202, "杀气不减丹"}, {28203, "练功丹"}, {28204, "内力不减丹"}};
    const double now = BattleNow();
    for (const auto &[pill, name] : kPills) {
      const int32_t left = zu_Role->PillSecondsLeft(pill, now);
      if (left > 0 && EffectLine(name, int64_t{left} * 1000, line))
        lines.push_back(line);
    }
  }
  if (EffectManager)
    for (int32_t i = 1; i <= TEffectManager::kSlots; ++i) {
      const TEffectOperator *e = EffectManager->SlotAt(i);
      if (e && e->active && e->record && EffectLine(e->record->name(), e->remaining, line))
        lines.push_back(line);
    }
  return lines;
}

} // namespace zu
