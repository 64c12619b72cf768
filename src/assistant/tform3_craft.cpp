// The assistant's crafting tab: crafting for the organisation at an
// interval, the counts of the server's notices, material and money
// donations.
#include <algorithm>

#include "assistant/plug_in_data.h"
#include "assistant/tform3.h"
#include "assistant/zu_craftrequest.h"
#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_compos.h"
#include "net/nettext.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

void TForm3::BuildCraftTab() {
  TConvWindow &w = Window;
  auto add = [&](ConvKind kind, const std::string &name, int x, int y, int width,
                 const char *caption) -> TConvControl & {
    TConvControl &c = w.Add(kind, name);
    c.parent = "TabSheet3";
    c.caption = GbToDisplayText(caption);
    c.SetBounds(x, y, width, kind == ConvKind::Button ? 24 : 22);
    return c;
  };
  add(ConvKind::Label, "grp1", 8, 6, 0, "总坛合成物品");
  add(ConvKind::CheckBox, "chk1", 8, 32, 0, "开始自动合成");
  TConvControl &list = add(ConvKind::ComboBox, "cbb1", 160, 32, 200, "");
  // Filled in the order of kCraftItems, because CraftTick uses the list index directly as the
  // array index.
  for (uint16_t id : kCraftItems)
    list.lines.push_back(GbToDisplayText(ItemRecordAt(ItemIndexOf(id)).name()));
  list.itemIndex = 0;
  list.onChange = [this] { cbb1Change(); };
  add(ConvKind::Label, "lbl8", 8, 66, 0, "合成速度：");
  // Starts empty and is not among kSettings, so automatic crafting stays idle until a speed is
  // typed in.
  add(ConvKind::Edit, "edt1", 90, 64, 80, "").onKeyPress = &TForm3::FilterDigitKey;
  add(ConvKind::Label, "lbl9", 176, 66, 0, "毫秒");
  add(ConvKind::Label, "lbl10", 240, 66, 0, "成功：0");
  add(ConvKind::Label, "lbl11", 340, 66, 0, "失败：0");

  add(ConvKind::Label, "grp2", 8, 110, 0, "捐物资");
  TConvControl &materials = add(ConvKind::ComboBox, "cbb2", 8, 136, 120, "");
  for (const char *m : kMaterialNames)
    materials.lines.push_back(GbToDisplayText(m));
  materials.itemIndex = 0;
  materials.onChange = [this] { ShowMaterialCount(false); };
  add(ConvKind::Label, "lbl12", 140, 138, 0, "数量");
  add(ConvKind::Edit, "Edit16", 220, 136, 80, "").onKeyPress = &TForm3::FilterDigitKey;
  add(ConvKind::Button, "btn1", 310, 136, 60, "捐").onClick = [this] { btn1Click(); };

  add(ConvKind::Label, "grp3", 8, 184, 0, "捐钱给组织");
  add(ConvKind::Edit, "edt2", 8, 210, 120, "").onKeyPress = &TForm3::FilterDigitKey;
  add(ConvKind::Button, "btn2", 140, 210, 70, "捐钱").onClick = [this] { MoneyClick(true); };
  add(ConvKind::Button, "btn3", 220, 210, 70, "领钱").onClick = [this] { MoneyClick(false); };
}

void TForm3::CraftTick() {
  int32_t interval = GetEditInt("edt1");
  // The timer never runs faster than once a second, even with an empty or small value.
  if (interval < 1000)
    interval = 1000;
  if (!CraftTimer.Expired(static_cast<uint32_t>(interval)))
    return;
  CraftTimer.Start();
  // The raised interval above only paces this check; the typed value must itself reach 1000.
  // Typing 500 crafts nothing, while 5000 sends a request every five seconds at most.
  if (!Checked("chk1") || EditEmpty("edt1") || GetEditInt("edt1") < 1000)
    return;
  const TConvControl &list = Control("cbb1");
  if (list.itemIndex < 0 || list.itemIndex >= static_cast<int>(kCraftItems.size()))
    return;
  const uint16_t id = kCraftItems[static_cast<std::size_t>(list.itemIndex)];
  // Skips the first eleven list entries, indexes 0 to 10, leaving the box ticked.
  if (id >= 49053 && id <= 49063)
    return;
  // Stays set after the request, so HasCraftRecipe still answers true when the server's notice
  // arrives.
  CraftRecipe = id;
  CraftStep();
}

void TForm3::CraftStep() {
  if (CraftRecipe == 0) {
    Control("chk1").checked = false;
    return;
  }
  TDul_ComPos &table = EnsureComPosTable();
  // The request carries this record number, not the item id, and the required rank is read from
  // the same record.
  const uint16_t record = table.RecordNumberOf(static_cast<uint16_t>(CraftRecipe));
  const uint16_t required = table.Record(record).OrgRank;
  // A requirement of 0 skips the rank test altogether.
  if (required != 0) {
    const int32_t own = zu_OrgManager ? zu_OrgManager->GetOwnRank() : -1;
    // A smaller number is a higher rank: with 3 required, own rank 2 passes and 4 is refused. An
    // own rank of -1, also used when there is no manager, passes only requirements of 5 or more.
    if ((own == -1 && required < 5) || (own != -1 && own > required)) {
      PrintSystemLine("组织位阶不够", 0);
      // No request is sent, but the box stays ticked, so the rank is tested again at the next
      // interval.
      return;
    }
  }
  SendCraftRequest(record);
}

int32_t TForm3::GetMaterialItemId() const {
  const TConvControl *c = Window.Find("cbb2");
  // An index outside the materials gives 0, which callers treat as nothing to count or donate.
  if (!c || c->itemIndex < 0 || c->itemIndex >= static_cast<int>(kMaterialItems.size()))
    return 0;
  return kMaterialItems[static_cast<std::size_t>(c->itemIndex)];
}

int32_t TForm3::ShowMaterialCount(bool silent) {
  const int32_t id = GetMaterialItemId();
  const int32_t held = id > 0 && zu_Role ? zu_Role->CountItem(static_cast<uint16_t>(id)) : 0;
  // With silent set the caller gets the number held while the label stays unchanged.
  if (!silent)
    ShowCount("lbl12", held);
  return held;
}

void TForm3::DonateMaterialOnce(bool use, int32_t itemId, int32_t &held) {
  // Uses one unit and lowers the caller's count through the reference, so a loop sees the
  // remainder without counting the bags again.
  if (use && itemId > 0 && held > 0 && zu_Role) {
    zu_Role->UseItemById(1, static_cast<uint16_t>(itemId));
    --held;
  }
  ShowCount("lbl12", held);
}

void TForm3::cbb1Change() {
  // A new choice must be ticked again before it is crafted, and both counters restart for it.
  Control("chk1").checked = false;
  SuccessCount = FailureCount = 0;
  Control("lbl10").caption = GbToDisplayText("成功：0");
  Control("lbl11").caption = GbToDisplayText("失败：0");
}

void TForm3::btn1Click() {
  if (EditEmpty("Edit16"))
    return;
  // The filter keeps typed text to digits, but 0 or an unreadable number still ends here.
  const int32_t n = GetEditInt("Edit16");
  if (n <= 0)
    return;
  const int32_t id = GetMaterialItemId();
  int32_t held = id > 0 && zu_Role ? zu_Role->CountItem(static_cast<uint16_t>(id)) : 0;
  if (held <= 0)
    return;
  // Limited by what is held: with 5 held, asking for 8 donates 5, while asking for 2 donates 2 and
  // leaves the label at 3.
  const int32_t times = std::min(held, n);
  for (int32_t k = 0; k < times; ++k)
    DonateMaterialOnce(true, id, held);
}

void TForm3::MoneyClick(bool give) {
  // Tests for an empty edit separately, because GetEditInt would turn it into an amount of 0.
  if (EditEmpty("edt2") || !zu_OrgManager)
    return;
  const int32_t amount = GetEditInt("edt2");
  if (give)
    zu_OrgManager->DonateFunds(true, amount);
  else
    zu_OrgManager->TakeFunds(true, amount);
}

void TForm3::CountSuccess() {
  // Counts across requests until cbb1Change resets it; unticking the box keeps the total.
  ++SuccessCount;
  Control("lbl10").caption = GbToDisplayText("成功：" + IntToStr(SuccessCount));
}

void TForm3::CountFailure() {
  ++FailureCount;
  Control("lbl11").caption = GbToDisplayText("失败：" + IntToStr(FailureCount));
}

// The next CraftTick then stops at its box test. CraftRecipe and both counters keep their values.
void TForm3::StopCrafting() { Control("chk1").checked = false; }

} // namespace zu
