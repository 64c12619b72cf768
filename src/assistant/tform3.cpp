/*
 * Builds the assistant window in code, restores and saves its settings, and drives its periodic
 * work. The controls are the shared state: handlers look them up by name and read thresholds,
 * ticks and list choices from them at the moment of use. The constructor must therefore create
 * every named control before settings are loaded or a tick runs. ToggleHelperWindow loads the
 * settings on the first allowed call, closing the window writes them back, and Tick passes each
 * frame to the battle, timed item, place and crafting steps.
 */
#include "assistant/tform3.h"

#include <iterator>

#include "assistant/plug_in_data.h"
#include "assistant/tform4.h"
#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/settings/config.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "net/nettext.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/input.h"
#include "world/role/zu_role.h"

namespace zu {

// Can be null, so the menu action tests it before use.
std::unique_ptr<TForm3> Form3;

namespace {

// Loading and saving share this section name; changing it would leave values in existing files
// unread.
constexpr const char *kSection = "AutoUse";

// The 27 settings in the order they are read and written, with the control
// each one belongs to.
struct TSettingKey {
  // Key inside the section; a renamed key reads as absent, and the control then keeps its current
  // value.
  const char *key;
  // Must name a control that the constructor creates, because Control dereferences the result of
  // Find without a test.
  const char *control;
};
constexpr TSettingKey kSettings[] = {
    {"RunTime_Medicine", "Edit1"},  {"Check_Rest", "CheckBox1"},    {"Value_Rest_Low", "Edit2"},
    {"Value_Rest_High", "Edit3"},   {"Check_Life", "CheckBox2"},    {"Item_Life", "ComboBox1"},
    {"Value_Life_Low", "Edit4"},    {"Check_InPower", "CheckBox3"}, {"Item_InPower", "ComboBox2"},
    {"Value_InPower_Low", "Edit5"}, {"Check_Kill", "CheckBox4"},    {"Item_Kill", "ComboBox3"},
    {"Value_Kill_Low", "Edit6"},    {"Check_Spirit", "CheckBox5"},  {"Item_Spirit", "ComboBox4"},
    {"Value_Spirit_Low", "Edit7"},  {"Check_God", "CheckBox6"},     {"Item_God", "ComboBox5"},
    {"Value_God_Low", "Edit8"},     {"Check_Escape", "CheckBox7"},  {"Value_Escape_Low", "Edit9"},
    {"Check_UseItm1", "CheckBox8"}, {"Time_UseItm1", "Edit10"},     {"Item_UseItm1", "ComboBox6"},
    {"Check_UseItm2", "CheckBox9"}, {"Time_UseItm2", "Edit11"},     {"Item_UseItm2", "ComboBox7"},
};

// The use of each item row, in the order of its list (ComboBox1 to 7).
constexpr int32_t (TForm3::*kRowUses[])(bool) = {
    &TForm3::UseLifeItem, &TForm3::UseInPowerItem, &TForm3::UseKillItem,  &TForm3::UseSpiritItem,
    &TForm3::UseGodItem,  &TForm3::UseTimedItem1,  &TForm3::UseTimedItem2};

// The literals are GB encoded and must be converted before a caption can show them.
std::string Shown(const char *gb) { return GbToDisplayText(gb); }

// Goes from item id to table index to record, then converts the record's GB name.
std::string ItemName(uint16_t id) { return GbToDisplayText(ItemRecordAt(ItemIndexOf(id)).name()); }

// Keeps the order of the ids, so a list's itemIndex is also the index into the id array.
// GetChosenItemId depends on this.
template <std::size_t N> std::vector<std::string> ItemNames(const std::array<uint16_t, N> &ids) {
  std::vector<std::string> names;
  for (uint16_t id : ids)
    names.push_back(ItemName(id));
  return names;
}

} // namespace

// ---- creation ----

TForm3::TForm3() {
  // 1. The move-map table.
  PlugIn_Common = std::make_unique<TPlugIn_Common>();
  // 2. The window: no maximise button, its place and size, the first tab.
  Window.caption = Shown("内挂");
  Window.left = 565;
  Window.top = 194;
  Window.width = 572;
  Window.height = 482;
  Window.topmost = true;
  // The game window is the player's screen: the window stands inside it,
  // and F12 still hides it while it has the focus.
  Window.withinGameWindow = true;
  Window.gameKeys = {VK_F12};
  Window.onClose = [this] { FormClose(); };
  Window.onShow = [this] { FormShow(); };
  // Covers characters that captions receive only later, such as the digits ShowCount puts after
  // the count word.
  Window.laterTexts = Shown("数量:0123456789成功：失败：组织位阶不够");
  Window.Add(ConvKind::MenuItem, "N3").caption = Shown("批量冲卡");
  Window.Find("N3")->parent = Shown("指令");
  Window.Find("N3")->onClick = [this] { N3Click(); };
  const struct {
    const char *name, *caption;
    bool tab;
  } pages[] = {{"TabSheet1", "自动加药", true}, {"TabSheet2", "移动地图", true},
               {"TabSheet3", "自动合成", true}, {"TabSheet4", "战斗一", false},
               {"TabSheet5", "热键一", false},  {"TabSheet6", "小游戏/自修/猜谜", false}};
  // Pages are added before the tab builders run, since the controls name their page as parent. The
  // last three pages exist but have no visible tab.
  for (const auto &p : pages) {
    TConvControl &page = Window.Add(ConvKind::Page, p.name);
    page.caption = Shown(p.caption);
    page.SetBounds(4, 56, 564, 420);
    page.tabVisible = p.tab;
  }
  Window.activePage = "TabSheet1";
  // 3. The timers start expired; the settings wait for the first enabled
  // opening.
  SettingsNotLoaded = true;
  // 4. and 5. The captions and the lists, tab by tab.
  BuildFirstTab();
  BuildPlacesTab();
  BuildCraftTab();
  BuildHiddenTabs();
  LoadPlaces();
  DisableStudyControls();
  Window.RegisterAs("Form3");
}

// The table is a global created by the constructor, so it lives exactly as long as the form does.
TForm3::~TForm3() { PlugIn_Common.reset(); }

void TForm3::BuildFirstTab() {
  TConvWindow &w = Window;
  int n = 0;
  // The shared counter n gives each plain label its own name: T1Label1, T1Label2 and so on.
  auto label = [&](int x, int y, const char *text) -> TConvControl & {
    TConvControl &c = w.Add(ConvKind::Label, "T1Label" + IntToStr(++n));
    c.parent = "TabSheet1";
    c.caption = Shown(text);
    c.SetBounds(x, y, 0, 20);
    return c;
  };
  auto edit = [&](const char *name, int x, int y, int width, const char *text) -> TConvControl & {
    TConvControl &c = w.Add(ConvKind::Edit, name);
    c.parent = "TabSheet1";
    c.text = text;
    c.SetBounds(x, y, width, 22);
    // Typing is limited to digits, so a minus sign cannot be typed; values from the settings file
    // do not pass through this filter.
    c.onKeyPress = &TForm3::FilterDigitKey;
    return c;
  };
  auto box = [&](const char *name, int x, int y, const char *text) -> TConvControl & {
    TConvControl &c = w.Add(ConvKind::CheckBox, name);
    c.parent = "TabSheet1";
    c.caption = Shown(text);
    c.SetBounds(x, y, 0, 22);
    return c;
  };
  auto combo = [&](const char *name, int x, int y, std::vector<std::string> items) -> TConvControl & {
    TConvControl &c = w.Add(ConvKind::ComboBox, name);
    c.parent = "TabSheet1";
    c.lines = std::move(items);
    // The first entry is preselected, so a character without stored settings starts with a valid
    // choice.
    c.itemIndex = 0;
    c.SetBounds(x, y, 150, 22);
    return c;
  };
  label(8, 6, "战斗内自动");
  label(8, 32, "设定侦测速度");
  edit("Edit1", 110, 30, 56, "300");
  label(172, 32, "毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)");
  box("CheckBox1", 8, 60, "自动休");
  label(100, 62, "血低于");
  edit("Edit2", 150, 60, 70, "0");
  label(226, 62, "休");
  label(260, 62, "直到血多于");
  edit("Edit3", 346, 60, 70, "0");
  label(422, 62, "停");
  const struct {
    const char *box, *list, *edit, *count, *below;
    std::vector<std::string> items;
  } rows[] = {{"CheckBox2", "ComboBox1", "Edit4", "lbl1", "血低于", ItemNames(kLifeItems)},
              {"CheckBox3", "ComboBox2", "Edit5", "lbl2", "内低于", ItemNames(kInPowerItems)},
              {"CheckBox4", "ComboBox3", "Edit6", "lbl3", "杀气低于", ItemNames(kKillItems)},
              {"CheckBox5", "ComboBox4", "Edit7", "lbl4", "精低于", ItemNames(kSpiritItems)},
              {"CheckBox6", "ComboBox5", "Edit8", "lbl5", "神低于", ItemNames(kGodItems)}};
  // Five rows 30 apart start at 92, 122, 152, 182 and 212, which leaves y at 242 for the hidden
  // escape row.
  int y = 92;
  for (const auto &r : rows) {
    box(r.box, 8, y, "自动使用");
    combo(r.list, 100, y, r.items);
    label(258, y + 2, r.below);
    edit(r.edit, 322, y, 70, "0");
    label(398, y + 2, "使用");
    TConvControl &count = w.Add(ConvKind::Label, r.count);
    count.parent = "TabSheet1";
    count.caption = Shown("数量:0");
    count.SetBounds(440, y + 2, 0, 20);
    y += 30;
  }
  // The escape row is kept in the settings only.
  box("CheckBox7", 8, y, "自动逃离").visible = false;
  // CheckBox7 and this edit must exist although hidden: kSettings lists both, and loading or
  // saving would otherwise dereference a null control.
  edit("Edit9", 322, y, 70, "0").visible = false;
  label(258, y + 2, "血低于").visible = false;
  label(398, y + 2, "逃离").visible = false;
  // The timed rows stand at 256 and 288. They overlap the escape row at 242, which does not matter
  // while that row is invisible.
  y = 256;
  const struct {
    const char *box, *edit, *list, *count, *button;
  } timed[] = {{"CheckBox8", "Edit10", "ComboBox6", "lbl6", "Button1"},
               {"CheckBox9", "Edit11", "ComboBox7", "lbl7", "Button2"}};
  int row = 0;
  for (const auto &t : timed) {
    ++row;
    box(t.box, 8, y, "每隔几秒自动使用物品");
    edit(t.edit, 196, y, 48, "60");
    label(250, y + 2, "秒");
    combo(t.list, 272, y, ItemNames(kTimedItems)).width = 130;
    TConvControl &count = w.Add(ConvKind::Label, t.count);
    count.parent = "TabSheet1";
    count.caption = Shown("数量:0");
    count.SetBounds(410, y + 2, 0, 20);
    TConvControl &b = w.Add(ConvKind::Button, t.button);
    b.parent = "TabSheet1";
    b.caption = Shown("使用物品");
    b.SetBounds(472, y, 80, 24);
    // The row number is captured by value, giving 1 for Button1 and 2 for Button2; a reference
    // would dangle once this method returns.
    b.onClick = [this, row] { UseTimedItemNow(row); };
    y += 32;
  }
  TConvControl &hint = w.Add(ConvKind::Label, "Label21");
  hint.parent = "TabSheet1";
  hint.caption = Shown("可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹.....");
  hint.SetBounds(8, 330, 0, 20);
  // A list change shows the new item's count (and unticks a row whose item
  // is not held).
  const char *lists[] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7"};
  // Pairs the lists with kRowUses by position, so both must keep the same order. Passing false
  // refreshes the count without using an item.
  for (std::size_t k = 0; k < std::size(lists); ++k)
    w.Find(lists[k])->onChange = [this, use = kRowUses[k]] { (this->*use)(false); };
}

// ---- shared helpers ----

int32_t TForm3::GetEditInt(const std::string &edit) const {
  // The const reference selects the const Find. A missing control, an empty text and a text that
  // is no number all give 0, which is why callers that must tell empty from zero also ask
  // EditEmpty.
  const TConvWindow &w = Window;
  const TConvControl *c = w.Find(edit);
  if (!c)
    return 0;
  return StrToIntDef(c->text, 0);
}

void TForm3::ShowCount(const std::string &label, int32_t count) {
  // Negative counts are shown as 0, and a count of zero or less gets a different colour from a
  // positive one.
  TConvControl &c = Control(label);
  c.caption = GbToDisplayText("数量:" + IntToStr(count > 0 ? count : 0));
  c.color = count > 0 ? 0 : 0xFF0000;
}

void TForm3::FilterDigitKey(char &key) {
  // Code 8 is backspace and has to pass, or typed digits could not be deleted. Any other non-digit
  // is replaced by 0.
  if ((key < '0' || key > '9') && key != 8)
    key = 0;
}

// ---- opening ----

void TForm3::ToggleHelperWindow(bool toggle) {
  // While the switch is 0 nothing is loaded or shown, and SettingsNotLoaded stays set, so the
  // first call after the switch changes still loads the settings.
  if (AssistantSwitch == 0) {
    if (toggle)
      PrintSystemLine("内挂功能暂时未开放", 0);
    return;
  }
  if (SettingsNotLoaded) {
    // Cleared before loading, so later calls keep what the user has changed in the window instead
    // of reading the file again.
    SettingsNotLoaded = false;
    LoadSettings();
  }
  if (toggle) {
    if (Window.Visible())
      Window.Hide();
    else
      Window.Show();
  }
  // Reached on every allowed call, also when toggle is false and the window is left as it is.
  AppendOwnArtNames();
}

void TForm3::FormShow() {
  // The window stays above the others at its bounds (set at creation).
  Window.topmost = true;
}

void TForm3::FormClose() { SaveSettings(); }

void TForm3::N3Click() {
  if (Form4)
    Form4->Window.Show();
}

std::string TForm3::SettingsFileName() {
  // Role id 42 gives PlugIn_42.ini; without a role the name becomes PlugIn_0.ini.
  const int32_t roleId = zu_Role ? zu_Role->RoleId : 0;
  return DataRootFolder() + "mainpic\\PlugIn_" + IntToStr(roleId) + ".ini";
}

void TForm3::LoadSettings() {
  TIniFile ini(SettingsFileName());
  for (const auto &s : kSettings) {
    TConvControl &c = Control(s.control);
    switch (c.kind) {
    case ConvKind::Edit:
      // The current value is the default, so a missing RunTime_Medicine leaves Edit1 at 300. An
      // empty edit without a stored value becomes "0".
      c.text = IntToStr(ini.ReadInteger(kSection, s.key, GetEditInt(s.control)));
      break;
    case ConvKind::ComboBox: {
      const int32_t v = ini.ReadInteger(kSection, s.key, c.itemIndex);
      // An index outside the list means no choice. ComboBox1 has five entries, so a stored 7
      // becomes -1; the count pass below then finds no item and unticks that row.
      c.itemIndex = v >= 0 && v < static_cast<int32_t>(c.lines.size()) ? v : -1;
      break;
    }
    case ConvKind::CheckBox:
      // Only a stored 1 changes the box; any other value leaves it as it was.
      if (ini.ReadInteger(kSection, s.key, c.checked ? 1 : 0) == 1)
        c.checked = true;
      break;
    default:
      break;
    }
  }
  // The counts, without using anything.
  for (const auto use : kRowUses)
    (this->*use)(false);
  // Intervals count from here, so with Edit10 at 60 the first timed use comes no sooner than 60
  // seconds after loading.
  DetectTimer.Start();
  TimedItem1Timer.Start();
  TimedItem2Timer.Start();
  RestThrottle.Start();
  ShowMaterialCount(false);
  CraftTimer.Start();
}

void TForm3::SaveSettings() {
  const std::string name = SettingsFileName();
  TIniFile ini;
  // The old file is read first so that entries outside kSettings are carried into the rewritten
  // text. If it cannot be read, the text is built from the settings alone.
  if (std::string old; ReadWholeFile(name, old))
    ini.LoadFromText(old);
  for (const auto &s : kSettings) {
    const TConvControl &c = Control(s.control);
    int32_t v = 0;
    switch (c.kind) {
    case ConvKind::Edit:
      // An empty edit is stored as 0, so the difference between empty and zero is lost in the
      // file.
      v = GetEditInt(s.control);
      break;
    case ConvKind::ComboBox:
      // No choice is stored as -1, which loading turns back into no choice.
      v = c.itemIndex;
      break;
    case ConvKind::CheckBox:
      v = c.checked ? 1 : 0;
      break;
    default:
      break;
    }
    ini.WriteInteger(kSection, s.key, v);
  }
  // The folder may not exist yet, so it is created before the write. A failed write is only
  // logged, and the values stay in the controls.
  ForceDirectories(DataRootFolder() + "mainpic");
  if (!WriteWholeFile(name, ini.ToText()))
    WriteErrorLog("assistant settings not written: " + name);
}

// ---- the frame ----

void TForm3::Tick() {
  // The switch is read each frame, so setting it to 0 stops all automatic work at once, including
  // that of Form4.
  if (AssistantSwitch == 0)
    return;
  // The battle, timed item and crafting steps keep their own timers, so calling them every frame
  // does not mean acting every frame.
  BattleTick();
  TimedItemsTick();
  ReenablePlaceTree();
  CraftTick();
  if (Form4)
    Form4->Tick();
}

} // namespace zu
