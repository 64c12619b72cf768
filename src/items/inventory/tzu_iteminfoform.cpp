/*
 * Fills and draws the popup that describes one item: name, price, attributes, condition, use
 * requirements and description. A cell calls PaintItemCell, which goes through ShowItemInfo to
 * ShowItem; that stores the item id, value and quality, places the window and hands over to one of
 * three layouts. The value and quality are packed fields whose meaning depends on the item, and
 * some layout steps overwrite them for the steps that follow, so the order of the steps matters.
 * The labels are created once and reused for each item, so a layout has to empty what it does not
 * fill. LeftY and RightY hold the next free row of the two columns, and Height serves for a while
 * as the anchor of the bottom lines.
 */
#include "items/inventory/tzu_iteminfoform.h"

#include <algorithm>
#include <cstdlib>

#include "base/datetime.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "data/session/stage_session.h"
#include "data/tables/art_lookup.h"
#include "data/tables/zu_formatting.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_label.h"
#include "hud/commands/menu_actions.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_windows.h"
#include "items/inventory/zu_itemrules.h"
#include "items/windows/thob_store.h"
#include "items/zu_itemcommon.h"
#include "net/nettext.h"
#include "platform/system.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// ShowItemInfo and HideItemInfo reach the window through this pointer and do nothing while it is
// null.
Tzu_ItemInfoForm *zu_ItemInfoForm = nullptr;

namespace {

// The date-time of 31 December 9999, the last day the calendar converts.
constexpr double kLastCalendarDay = 2958466.0;

// Colours are 16-bit values with 5 bits of red, 6 of green and 5 of blue, so 0xF800 is full red
// and 0x07E0 full green.
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kCyan = 0x07FF;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBonus = 0xFD55;

// Fixed text tables; an index outside a table gives an empty text.
template <size_t N> std::string At(const std::array<const char *, N> &t, int32_t i, int32_t first = 1) {
  // The subtraction stays signed so that an index below the first one turns negative and fails the
  // range test before the cast to size_t. With the default first of 1, index 0 gives an empty
  // text, which suits packed fields where 0 means nothing is set.
  const int32_t k = i - first;
  return k >= 0 && k < static_cast<int32_t>(N) ? t[static_cast<size_t>(k)] : "";
}

// Read from index 1 by the class 1 rows of LayoutGeneral, where a stat number of 0 leaves the row
// empty.
const std::array<const char *, 7> kStatNames = {"臂力:", "胆识:", "悟性:", "福缘:", "定力:", "机敏:", "根骨:"};
const std::array<const char *, 10> kPracticePercents = {"4%",  "8%",  "12%", "16%", "20%",
                                                        "24%", "28%", "36%", "44%", "60%"};
// Indexed from 1 by the bonus kind of a suit stone. Kinds 3 to 5 are percentages, and
// LayoutGeneral appends the sign for them.
const std::array<const char *, 5> kBonusNames = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
const std::array<const char *, 7> kStatusNames = {"无", "无力", "流血", "内伤", "封穴", "麻痹", "混乱"};
const std::array<const char *, 12> kHourBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                    "午", "未", "申", "酉", "戌", "亥"};
// Indexed from 1 by the top four bits of a coated item's value. The size of the table also decides
// whether those bits count as a coating at all.
const std::array<const char *, 8> kPoisonNames = {"物品毒", "断肠散", "鹤顶红", "七步倒",
                                                  "含笑散", "化骨水", "五毒散", "孔雀胆"};
const std::array<const char *, 6> kSpecialWeaponNames = {"青龙偃月", "白虎啸天", "朱雀焚羽",
                                                         "玄武镇岳", "麒麟踏云", "凤凰栖梧"};
// The three inlay tables are indexed from 1 by four-bit fields of the value. Their order is
// therefore part of the item data: entries may be added at the end but not moved.
const std::array<const char *, 13> kInlay1 = {"日加5",  "月加5",     "星加5",     "日加15",    "月加15",
                                              "星加15", "麻痹减10%", "流血减10%", "混乱减10%", "防加50",
                                              "冰加5",  "冰加15",    "攻加30"};
const std::array<const char *, 12> kInlay2 = {"日加5",     "月加5",     "星加5",     "麻痹加10%",
                                              "流血加10%", "混乱加10%", "麻痹减50%", "流血减50%",
                                              "混乱减50%", "攻加50",    "防加100",   "冰加5"};
// The empty entries hold the places of indexes 9, 10 and 14, so that the texts after them keep
// their numbers.
const std::array<const char *, 15> kInlay3 = {"日加5",
                                              "月加5",
                                              "星加5",
                                              "胆识加3",
                                              "根骨加3",
                                              "日攻加20、日防加100",
                                              "月攻加20、月防加100",
                                              "星攻加20、星防加100",
                                              "",
                                              "",
                                              "冰加5",
                                              "冰攻加20,冰防加100",
                                              "防加200",
                                              "",
                                              "攻加100"};
const std::array<const char *, 5> kAntidoteModes = {"可以解同级与同等级以下的毒", "只能解同级的毒",
                                                    "逐量减轻同等级的毒", "可解同等级以下的毒，但只逐量减轻同等级的毒",
                                                    "逐量减轻同等级与同等级以下的毒"};
// Indexed from 0, in the same order as the role's AdvSkills; LayoutUseConditions uses one number
// for both.
const std::array<const char *, 15> kBaseSkillNames = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                                      "基本内功", "基本刺击", "基本身法", "基本毒术", "基本医术",
                                                      "基本阵法", "基本拳脚", "闪躲纵跃", "拆招卸力", "基本暗器"};

// Sets the colour along with the text because a label keeps the colour the previous item gave it.
void SetLine(Tzu_FixedLabel *l, const std::string &caption, uint16_t colour) {
  l->SetCaption(caption);
  l->SetFontColor(colour);
}

// Clears the text and leaves position and colour alone. An emptied label takes up a row only if it
// is also passed to PlaceLeft or PlaceRight.
void Empty(Tzu_FixedLabel *l) { l->SetCaption(std::string()); }

bool IsUseCountItem(int32_t id) {
  // Both ends of each range are included. For these ids the last line of the general layout shows
  // a plain number of uses instead of a wear grade.
  return InRanges(id, {{28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {33553, 33557}, {33624, 33635},
                       {33742, 33742}, {33788, 33813}, {35053, 35053}, {38101, 38105}, {40781, 40781}, {45018, 45026},
                       {45030, 45031}, {45307, 45307}, {48005, 48010}, {48012, 48019}, {48021, 48022}, {48024, 48026},
                       {48028, 48028}, {48033, 48034}, {48036, 48037}, {48040, 48040}, {48042, 48043}, {56001, 57966},
                       {57982, 57999}, {58134, 58134}, {58204, 58204}, {58414, 58414}, {58514, 58527}, {58536, 58538},
                       {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531}, {63535, 63535}, {63537, 63537}});
}

// The station names of a cart or ferry ticket (index 1-based): tickets
// 38001-38006 are for lines 1-6, whose stations in running order the cart
// captions show too. An index off the line's list shows no name.
std::string StationName(uint16_t ticket, int32_t index) {
  if (ticket < 38001 || ticket > 38006)
    return {};
  return HudTextOf("cart next station", ticket - 38000, index);
}

} // namespace

// ---- construction ----

Tzu_ItemInfoForm::Tzu_ItemInfoForm() {
  // The height of 288 is the resting height of the window. LayoutUseConditions puts it back after
  // the layout has borrowed Height, so the two numbers have to agree.
  SetBounds(242, 112, 316, 288);
  SetBorderWidth(8);
  UseFrameStyle2();
  Enabled = true;
  BackgroundPicture = GuiCanvas().PictureIndex("add014");
  struct TLabelSpec {
    Tzu_FixedLabel **into;
    int32_t left, top, width;
    uint16_t font;
    uint16_t back;
    bool centred, blink;
  };
  // A back colour of 0 means a transparent label and not a black one. The pointer to the new label
  // is written through the spec into the member it names.
  auto make = [this](const TLabelSpec &s) {
    auto *l = new Tzu_FixedLabel(this);
    l->SetBounds(s.left, s.top, s.width, 15);
    l->SetFontColor(s.font);
    l->SetBackColor(s.back);
    l->Transparent = s.back == 0;
    l->Visible = true;
    if (s.centred)
      l->SetAlignment(1);
    l->Blink = s.blink;
    *s.into = l;
  };
  // Several labels start at the same spot, such as the condition and poison lines at 200 and 220.
  // The tops given here are mostly starting values, since the layouts move the labels they fill.
  const TLabelSpec specs[] = {
      {&NameLabel, 0, 148, 160, kWhite, 0, true, false},
      {&PriceLabel, 0, 166, 160, kCyan, 0, true, false},
      {&AttrLabel1, 170, 140, 128, colours::kYellow, 0, false, false},
      {&AttrLabel2, 170, 158, 128, kGreen, 0, false, false},
      {&AttrLabel3, 170, 176, 128, kCyan, 0, false, false},
      {&BonusLabel, 170, 176, 128, kCyan, 0, false, false},
      {&ConditionLabel1, 12, 200, 276, kGreen, 0, false, false},
      {&ConditionLabel2, 12, 220, 276, kGreen, 0, false, false},
      {&PoisonLabel1, 12, 200, 276, kGreen, 0, false, false},
      {&PoisonLabel2, 12, 220, 276, kGreen, 0, false, false},
      {&PoisonLabel3, 12, 220, 276, kGreen, 0, false, false},
      {&WeightLabel, 170, 220, 128, kWhite, 0, false, false},
      {&UsesLabel, 170, 220, 128, kWhite, 0, false, false},
      {&RefusalLabel1, 12, 240, 276, kRed, kGreen, true, true},
      {&RefusalLabel2, 12, 260, 276, kRed, colours::kYellow, true, true},
      {&RowLabel1, 12, 172, 276, kWhite, 0, false, false},
      {&RowLabel2, 12, 192, 276, kWhite, 0, false, false},
      {&RowLabel3, 12, 212, 276, kWhite, 0, false, false},
  };
  for (const TLabelSpec &s : specs)
    make(s);
  // The grid labels are kept out of the table because they sit in an array. Index 0 has its own
  // place and colour; the others start alike and get their bounds from the layout that uses them.
  make({&GridLabels[0], 12, 248, 256, kGreen, 0, false, false});
  for (size_t i = 1; i < GridLabels.size(); ++i)
    make({&GridLabels[i], 12, 210, 276, colours::kYellow, 0, false, false});
  make({&PracticeLabel, 170, 170, 276, kRed, kGreen, false, true});
}

Tzu_ItemInfoForm::~Tzu_ItemInfoForm() {
  // The global pointer is cleared only if it refers to this object, so destroying a second
  // instance does not take the active window away.
  if (zu_ItemInfoForm == this)
    zu_ItemInfoForm = nullptr;
}

// ---- static helpers ----

std::string Tzu_ItemInfoForm::AttributeName(int32_t code) {
  // The names come back with a trailing space to separate them from the number. An empty result
  // tells ShowAttributeLines that the code has no plain line; codes such as 6205, 6214 and 8001 to
  // 8004 are missing here because they are worded elsewhere.
  static const std::pair<int32_t, const char *> kNames[] = {
      {22, "精"},       {24, "气"},       {26, "神"},       {27, "内力"},       {28, "最大内力"}, {30, "臂力"},
      {31, "胆识"},     {32, "悟性"},     {33, "福缘"},     {34, "定力"},       {35, "机敏"},     {36, "根骨"},
      {40, "学点"},     {41, "武器强度"}, {47, "武器强度"}, {42, "防具强度"},   {48, "防具强度"}, {44, "武攻"},
      {45, "暗攻"},     {52, "饱食度"},   {54, "饮水度"},   {55, "杀气"},       {61, "声望"},     {171, "读书"},
      {6201, "酒醉"},   {6202, "内伤"},   {6203, "麻痹"},   {6204, "走火入魔"}, {6206, "封穴"},   {6207, "气血失调"},
      {6208, "流血"},   {6209, "昏迷"},   {6210, "混乱"},   {6215, "无力"},     {10007, "照明"},  {6211, "断肠散"},
      {6212, "鹤顶红"}, {6216, "七步倒"}, {6218, "含笑散"}, {6220, "化骨水"}};
  for (auto [c, name] : kNames)
    if (c == code)
      return std::string(name) + " ";
  return {};
}

std::tuple<int32_t, int32_t, int32_t> Tzu_ItemInfoForm::SplitLotteryNumbers(uint16_t value) {
  // Three numbers packed as 6, 5 and 5 bits from the top. For example 5353 is 5 * 1024 + 7 * 32 +
  // 9 and gives 5, 7 and 9.
  return {value >> 10, (value >> 5) & 31, value & 31};
}

std::string HouseDeedAddress(uint16_t value) {
  // The hundreds of the value select the scene and the last two digits the plot, two values to a
  // plot. For 23105 the scene is 105 / 100 + 21000 = 21001 and the plot (5 + 1) >> 1 = 3; 23106
  // gives plot 3 as well. The 24001 range does the same from scene 22000.
  int32_t scene = 0, plot = 0;
  if (value >= 23001 && value <= 23999)
    scene = (value % 23000) / 100 + 21000;
  else if (value >= 24001 && value <= 24999)
    scene = (value % 24000) / 100 + 22000;
  // A scene of 0 marks a value outside both ranges, and the result is then an empty address.
  if (scene != 0)
    plot = ((value % 100) + 1) >> 1;
  return scene != 0 ? HudTextOf("plot address", scene, plot) : std::string();
}

// ---- placing ----

void Tzu_ItemInfoForm::PlaceRight(Tzu_FixedLabel *label) {
  // Uses the current free row and moves on by 18, which leaves 3 pixels between labels 15 high.
  // The order of the calls is therefore the order of the lines on screen.
  label->SetTop(RightY);
  RightY += 18;
}

void Tzu_ItemInfoForm::PlaceLeft(Tzu_FixedLabel *label) {
  label->SetTop(LeftY);
  LeftY += 18;
}

void Tzu_ItemInfoForm::Open() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetPopup(this);
}

// ---- ShowItem ----

void Tzu_ItemInfoForm::ShowItem(uint16_t itemId, uint16_t value, uint8_t quality, int32_t centreX, int32_t centreY,
                                int32_t price) {
  // The window is centred on the given point and then kept 20 pixels inside an 800 by 600 area. At
  // 316 by 288 that limits Left to 20 to 464 and Top to 20 to 292. This relies on Height being
  // back at 288 when the next item is shown.
  Left = centreX - Width / 2;
  if (Left < 20)
    Left = 20;
  else if (Left > 780 - Width)
    Left = 780 - Width;
  Top = centreY - Height / 2;
  if (Top < 20)
    Top = 20;
  else if (Top > 580 - Height)
    Top = 580 - Height;
  // Working copies: the layouts overwrite Value and Quality so that later lines read something
  // sensible. Anything that needs the raw numbers has to read them before that or use the
  // parameters.
  ItemId = itemId;
  Value = value;
  Quality = quality;
  const ItemTableRecord &r = ItemRecordOf(itemId);
  std::string name = r.name();
  // Game masters see the id, value and quality as passed in, taken before a layout changes the
  // copies.
  if (GameMasterFlag) {
    LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
    name += "(" + IntToStr(itemId) + "-" + IntToStr(value) + "-" + IntToStr(quality) + ")";
    LANYU_STRING_INSERT_END
  }
  NameLabel->SetCaption(name);
  // The left column starts at the price line, just under the name; the right one starts at the
  // first attribute line. Both have to be reset before ShowAttributeLines, which advances them.
  LeftY = 166;
  RightY = 140;
  ShowAttributeLines(price);
  // Classes 2 and 6 get a row for the practice bonus directly below the attributes. The row is
  // reserved here, while LayoutGeneral supplies the text later, after LayoutGeneralLines has
  // emptied the label.
  const int32_t cls = SpecialItemClassOf(itemId);
  if (cls == 2 || cls == 6) {
    PracticeLabel->SetTop(RightY);
    RightY += 18;
  }
  // The two weapon ranges look up a separate attribute record by the item's value, so they bypass
  // the general layout and its decoding of Value and Quality.
  if (itemId >= 15901 && itemId <= 15906)
    LayoutSpecialWeapon();
  else if (InRanges(itemId,
                    {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}}))
    LayoutAncientWeapon();
  else
    LayoutGeneral(price);
}

void Tzu_ItemInfoForm::ShowAttributeLines(int32_t price) {
  const ItemTableRecord &r = ItemRecordOf(ItemId);
  const uint8_t kind = r.kind();
  // A price of -1 means that the caller has none, as when a cell is hovered. The line then shows a
  // word for the kind of item, or a price worked out from the item table.
  if (price != -1) {
    PriceLabel->SetCaption("价格 " + IntToStr(price) + " 两");
    LeftY += 18;
  } else {
    PriceLabel->SetCaption(kind == ' ' ? "用毒物" : kind == '!' ? "施毒物" : kind == '$' ? "抹毒物" : "");
    if (kind == '3') {
      // The list price stands unless the quality calls for a sell price of 70 percent, scaled by
      // the quality when that is 1 to 198 and below the maximum. With a list price of 1000,
      // quality 50 and maximum 100 this is 50 * 700 / 100 = 350; quality 199 gives the full 700.
      const int64_t listPrice = r.price();
      const int32_t most = r.maxDurability();
      PriceLabel->SetCaption("价格 " + IntToStr(listPrice) + " 两");
      // The sell price is worked out in 64 bits: the product of a large
      // price and the quality does not fit 32.
      if (Quality >= 1 && Quality <= 198 && Quality < most)
        PriceLabel->SetCaption("卖价 " + IntToStr(Quality * (listPrice * 70 / 100) / most) + " 两");
      else if (Quality == 199)
        PriceLabel->SetCaption("卖价 " + IntToStr(listPrice * 70 / 100) + " 两");
    }
    if (kind == ' ' || kind == '!' || kind == '$' || kind == '3')
      LeftY += 18;
  }
  Tzu_FixedLabel *labels[3] = {AttrLabel1, AttrLabel2, AttrLabel3};
  for (int32_t k = 0; k < 3; ++k) {
    // The record holds three pairs of code and amount, 8 bytes apart: codes at 134, 142 and 150,
    // amounts at 138, 146 and 154.
    const int32_t code = r.i32(134 + 8 * static_cast<size_t>(k));
    const int32_t v = r.i32(138 + 8 * static_cast<size_t>(k));
    Tzu_FixedLabel *l = labels[k];
    const std::string attr = code == 0 ? std::string() : AttributeName(code);
    // A missing or unnamed attribute is emptied without taking a row, so the lines below it close
    // up. LayoutGeneralLines may fill and place that label afterwards.
    if (code == 0) {
      Empty(l);
    } else if (!attr.empty()) {
      if (v >= 0)
        SetLine(l, attr + "+" + IntToStr(v), colours::kYellow);
      else
        SetLine(l, attr + " " + IntToStr(v), kGreen);
      PlaceRight(l);
    } else if (code == 6205) {
      // The sign of the amount chooses between curing and poisoning. A negative number brings its
      // own minus sign, so none is added.
      SetLine(l, (v > 0 ? "解毒 " : "中毒 ") + IntToStr(v), colours::kYellow);
      PlaceRight(l);
    } else {
      Empty(l);
    }
  }
}

// The general layout's lines before the special-class rows: bonuses, poison
// and antidote values, launchers and deeds, tickets, fixed attributes,
// beast food, the countdown and the beast gauge.
void Tzu_ItemInfoForm::LayoutGeneralLines(const ItemTableRecord &r) {
  const int32_t id = ItemId;
  const uint8_t kind = r.kind();
  const int32_t most = r.maxDurability();
  const int32_t poisonLevel = r.listedGrade();
  const int32_t attr1 = r.i32(134);
  const int32_t attr1Value = r.i32(138);
  // M1: while the online slot machine is open its prizes 24034..24038 show
  // the bonus of 6 they carry.
  // M2: the attribute bonus of a bonus item.
  Empty(BonusLabel);
  // In each row, lo is the first of 16 values and stands for step 1. Item 20029 with value 21003
  // is step 3, and its factor of 2 makes the bonus 6. Each item id occurs in one row, so the label
  // is placed at most once.
  static const struct {
    int32_t lo, item, factor;
    const char *text;
  } kBonusRows[] = {{21001, 20029, 2, "悟性 +"}, {21021, 22029, 1, "机敏 +"}, {21041, 25027, 1, "臂力 +"},
                    {21061, 26035, 1, "福缘 +"}, {21081, 27079, 1, "定力 +"}, {21101, 24034, 1, "悟性 +"},
                    {21121, 24035, 1, "机敏 +"}, {21141, 24036, 1, "臂力 +"}, {21161, 24037, 1, "福缘 +"},
                    {21181, 24038, 1, "定力 +"}};
  for (const auto &row : kBonusRows)
    if (id == row.item && Value >= row.lo && Value <= row.lo + 15) {
      SetLine(BonusLabel, row.text + IntToStr(row.factor * (Value - (row.lo - 1))), kBonus);
      PlaceRight(BonusLabel);
    } else if (id == row.item && HudWindowExists("online slot machine") && id >= 24034 && id <= 24038) {
      SetLine(BonusLabel, row.text + IntToStr(6), kBonus);
      PlaceRight(BonusLabel);
    }
  // M3: poison-value items.
  if (attr1 == 6214) {
    // Code 6214 has no name in AttributeName, so the first label was left empty and unplaced until
    // now. An amount below 1 is shown as poison and a positive one as a cure; the poison grade is
    // added for negative amounts.
    if (attr1Value < 1)
      SetLine(AttrLabel1, "毒值 " + IntToStr(attr1Value), kRed);
    else
      SetLine(AttrLabel1, "解毒值 " + IntToStr(attr1Value), kGreen);
    PlaceRight(AttrLabel1);
    if (attr1Value < 0 && poisonLevel != 0) {
      SetLine(AttrLabel2, "毒等 " + IntToStr(poisonLevel), kGreen);
      PlaceRight(AttrLabel2);
    }
  }
  // M4: antidotes.
  if (kind == 18 && poisonLevel != 0) {
    SetLine(AttrLabel2, "解药等级：" + IntToStr(poisonLevel), kGreen);
    PlaceRight(AttrLabel2);
    // The mode is indexed from 1. Three rows of 18 are reserved because the longer mode texts do
    // not fit on one line of the narrow right column.
    SetLine(AttrLabel3, "解毒：" + At(kAntidoteModes, r.u16(174)), colours::kYellow);
    AttrLabel3->SetTop(RightY);
    RightY += 54;
  }
  // M5: launchers, summoning items, house deeds.
  if (id >= 14901 && id <= 14908) {
    // Bits 2 to 7 hold the loaded rounds and the bits from 10 up the amount taken off the maximum.
    // Value 10260 is 10 * 1024 + 5 * 4, so 5 rounds are loaded, and with a maximum of 200 the
    // shots left are 200 - 10 + 5 = 195.
    const int32_t loaded = (Value >> 2) & 63;
    SetLine(AttrLabel2, "已装填:" + IntToStr(loaded) + "发", colours::kYellow);
    PlaceRight(AttrLabel2);
    SetLine(AttrLabel3, "还能发射" + IntToStr(most - (Value >> 10) + loaded) + "次", colours::kYellow);
    PlaceRight(AttrLabel3);
    // The value has been used up here. Setting it to 0 keeps the poison rows of LayoutGeneral from
    // reading its upper bits as a coating.
    Value = 0;
  } else if (id == 23045 || id == 23046) {
    // Value 0 with quality 200 marks an item that has no target yet. In other cases the two fields
    // together form a player id, which is looked up among the registered players.
    if (Value == 0 && Quality == 200) {
      SetLine(AttrLabel2, "尚未指定召唤对象", kRed);
      PlaceRight(AttrLabel2);
    } else {
      SetLine(AttrLabel2, "召唤:", colours::kYellow);
      PlaceRight(AttrLabel2);
      const int32_t roleId = CombinePlayerId(Value, Quality);
      // An id below 1 or a missing manager becomes index -1. The next line tests that index before
      // using the manager, so the pointer is not followed when it is null.
      const int32_t index = roleId < 1 || !zu_PlayerManager ? -1 : zu_PlayerManager->IndexOfId(roleId);
      const Tzu_Player *p = index < 0 ? nullptr : zu_PlayerManager->GetPlayer(index);
      if (!p)
        SetLine(AttrLabel3, "被召唤人不在线上", kRed);
      else
        SetLine(AttrLabel3, "  " + p->GetName(), colours::kYellow);
      PlaceRight(AttrLabel3);
    }
  } else if (id == 40840) {
    SetLine(AttrLabel2, HouseDeedAddress(Value), colours::kYellow);
    PlaceRight(AttrLabel2);
    static const std::array<const char *, 4> kHouses = {"村庄小房子", "村庄大房子", "城镇小房子", "城镇大房子"};
    // The house type is kept in the quality and counts from 2, so 2 to 5 cover the four names.
    SetLine(AttrLabel3, At(kHouses, Quality, 2), kCyan);
    PlaceRight(AttrLabel3);
  }
  // M6: cart and ferry tickets.
  if (kind == 28 && id >= 38001 && id <= 38006) {
    // A ticket packs the start station in bits 3 to 7, the passengers in bits 8 to 10 and the end
    // station in bits 11 to 15. Value 4872 is 2 * 2048 + 3 * 256 + 8, which is station 1 to
    // station 2 for 3 people.
    const int32_t start = (Value >> 3) & 31;
    const int32_t end = Value >> 11;
    auto station = [this](Tzu_FixedLabel *l, const std::string &caption) {
      SetLine(l, caption, colours::kYellow);
      l->SetTop(RightY);
      // A long station name needs a second line, so the next row moves down by 36. The size is
      // counted in bytes and not in characters, so the limit of 14 depends on the text encoding.
      RightY += caption.size() < 14 ? 18 : 36;
    };
    station(AttrLabel1, "起站： " + StationName(ItemId, start));
    station(AttrLabel2, "讫站： " + StationName(ItemId, end));
    SetLine(AttrLabel3, "搭乘人数： " + IntToStr((Value >> 8) & 7), kGreen);
    PlaceRight(AttrLabel3);
  }
  // M7, M8: fixed attribute lines.
  if (id >= 14909 && id <= 14911) {
    // The amounts run 1, 3, 5 over the three ids; 14910, for example, gives 2 * 1 + 1 = 3.
    SetLine(AttrLabel1, "胆识:" + IntToStr(2 * (id - 14909) + 1), colours::kYellow);
    PlaceRight(AttrLabel1);
  }
  if (id >= 58404 && id <= 58406) {
    SetLine(AttrLabel1, "根骨:" + IntToStr(2 * (id - 58404) + 1), colours::kYellow);
    PlaceRight(AttrLabel1);
  }
  // M9: holy-beast food; the sign is written once, before the amount.
  if (attr1 >= 8001 && attr1 <= 8004) {
    SetLine(AttrLabel1, "喂养单位值:" + std::string(attr1Value > 0 ? "  +" : "  -") + IntToStr(std::abs(attr1Value)),
            colours::kYellow);
    PlaceRight(AttrLabel1);
    // From here on the quality passed in is ignored, and the condition line is worked out from
    // 200.
    Quality = 200;
  }
  // M10: the timed item shows what is left of the bar's countdown; the
  // second one while the mouse is over the right-hand bag column.
  if (id == 37148 && zu_ControlForm) {
    const bool second =
        zu_MenuHandler && PtInRectXY({553, 107, 634, 353}, zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
    const Tzu_ControlForm::TCountdown &c = zu_ControlForm->Countdowns[second ? 1 : 0];
    // A frozen countdown shows its stored seconds. A running one subtracts the whole seconds
    // passed since its start tick; the signed 64-bit result can fall below 0 once time is up, and
    // the clamp below keeps that from turning into a huge unsigned duration.
    const int64_t left =
        c.frozen ? c.seconds : int64_t{c.seconds} - static_cast<int64_t>((GetTickCount() - c.start) / 1000);
    SetLine(AttrLabel1, c.frozen ? "剩余时间:(冻结)" : "剩余时间:", colours::kYellow);
    PlaceRight(AttrLabel1);
    SetLine(AttrLabel2, FormatDuration(static_cast<uint32_t>(std::clamp<int64_t>(left, 0, UINT32_MAX))),
            colours::kYellow);
    PlaceRight(AttrLabel2);
  }
  // M11.
  for (Tzu_FixedLabel *l : {RowLabel1, RowLabel2, RowLabel3, PoisonLabel1, PoisonLabel2, PoisonLabel3, PracticeLabel})
    Empty(l);
  // The grid labels may still hold a weapon or beast gauge from the item shown before. They have
  // to be emptied before the gauge below fills three of them again.
  for (size_t i = 1; i < GridLabels.size(); ++i)
    Empty(GridLabels[i]);
  // M12: the beast gauge the bar keeps.
  if ((id == 63026 || id == 63027) && zu_ControlForm) {
    const Tzu_ControlForm &bar = *zu_ControlForm;
    // The gauge lines sit at fixed tops of 180, 200 and 220 and do not advance the column
    // counters.
    GridLabels[4]->SetCaption("受创值:    " + IntToStr(bar.BeastWound) + "/" + IntToStr(bar.BeastWoundMax));
    GridLabels[4]->SetBounds(30, 180, GridLabels[4]->Width, 15);
    SetLine(GridLabels[5], "属性值:    " + IntToStr(bar.BeastAttribute), colours::kYellow);
    GridLabels[5]->SetBounds(30, 200, GridLabels[5]->Width, 15);
    GridLabels[6]->SetCaption("附加状态:  " +
                              std::string(bar.BeastStatus < kStatusNames.size() ? kStatusNames[bar.BeastStatus] : ""));
    GridLabels[6]->SetBounds(30, 220, GridLabels[6]->Width, 15);
  }
  // M13.
  Empty(GridLabels[0]);
}

void Tzu_ItemInfoForm::LayoutGeneral(int32_t price) {
  const ItemTableRecord &r = ItemRecordOf(ItemId);
  const int32_t id = ItemId;
  const uint8_t kind = r.kind();
  const int32_t most = r.maxDurability();
  const int32_t poisonLevel = r.listedGrade();
  // This has to come first: it empties the row, poison and practice labels that the class rows
  // fill, and it may change Value and Quality, which those rows read.
  LayoutGeneralLines(r);
  // M14: rows by the special item class.
  const int32_t cls = SpecialItemClassOf(id);
  if (cls == 1) {
    if (Value != 0) {
      if (id == 26098 || id == 26099) {
        RowLabel1->SetCaption(Value == 1000 ? "效果未启用" : "效果已启用");
      } else {
        // Two stat changes and a 10-bit state share the value and the quality. Value 5715 with
        // quality 232 gives stat 1 with 3, stat 2 with 4, and e = 3 * 256 + 232 = 1000, which
        // reads as not yet activated.
        const int32_t a = Value >> 12, b = (Value >> 9) & 7, c = (Value >> 5) & 15, d = (Value >> 2) & 7;
        const int32_t e = (Value & 3) * 256 + Quality;
        if (a != 0)
          RowLabel1->SetCaption(At(kStatNames, a) + (b > 0 ? "+" : "-") + IntToStr(b));
        if (c != 0)
          RowLabel2->SetCaption(At(kStatNames, c) + (d > 0 ? "+" : "-") + IntToStr(d));
        RowLabel3->SetCaption(e == 1000 ? "效果未启用" : "效果已启用");
      }
      // The quality byte held part of the state and not wear. It is replaced by the maximum so
      // that the condition line does not grade those bits.
      Quality = static_cast<uint8_t>(most);
    }
  } else if (cls == 2) {
    // Quality 200 stands for a piece that has not been used: it counts as full at 1000 with
    // practice level 1. The last line shows the changed Value out of 1000.
    if (Quality == 200) {
      Value = 1000;
      Quality = 1;
    }
    // In the mall the item is shown as it is sold: fresh, quality 3.
    if (MallShown()) {
      Value = 1000;
      Quality = 3;
    }
    if (Quality >= 1 && Quality <= 10)
      PracticeLabel->SetCaption("自修熟练度 +" + At(kPracticePercents, Quality));
  } else if (cls == 4) {
    // The position counts from 1, and a result below 1 means that the item is not in the stone
    // table; the rows then stay empty.
    const int32_t pos = FindSuitStone(ItemId);
    if (pos >= 1 && zu_ItemTable) {
      const auto &stone = zu_ItemTable->suitStones[static_cast<size_t>(pos - 1)];
      // A stone has at most 15 levels, because its bonuses are fifteen 4-byte numbers starting at
      // offset 5. Level 3, for example, is read at 5 + 4 * 2 = 13.
      const int32_t levels = std::min<int32_t>(stone.u8(4), 15);
      // A filled star for each level reached, a hollow one for each still
      // open (the marks came from a Big5 text, where the two stars have the
      // codes GBK gives to 」 and 「).
      std::string marks = "等级:";
      for (int32_t k = 1; k <= levels; ++k)
        marks += Value >= k ? "★" : "☆";
      RowLabel1->SetCaption(marks);
      std::string effect = "效果:";
      const int32_t bonusKind = stone.u8(3);
      // Value is the level reached. Level 0 has no bonus, and a level above 15 would read past the
      // bonus list, so both leave the effect line without a number.
      if (Value != 0 && Value <= 15) {
        effect += At(kBonusNames, bonusKind) + IntToStr(stone.i32(5 + 4 * static_cast<size_t>(Value - 1)));
        if (bonusKind >= 3 && bonusKind <= 5)
          effect += "%";
      }
      RowLabel2->SetCaption(effect);
    }
  } else if (cls == 6) {
    if (Value != 0)
      PracticeLabel->SetCaption("自修熟练度额外+" + IntToStr(Value));
  } else if (r.storageClass() == 11) {
    for (Tzu_FixedLabel *l : {RowLabel1, RowLabel2, RowLabel3})
      Empty(l);
    // Bits 2 and 3 count the open slots, and three four-bit fields above them name the inlays.
    // Value 6732 has 3 slots with inlays 1, 10 and 4, shown as 日加5, 攻加50 and 胆识加3.
    const int32_t slots = (Value >> 2) & 3;
    if (slots >= 1)
      RowLabel1->SetCaption("人: " + At(kInlay1, Value >> 12));
    if (slots >= 2)
      RowLabel2->SetCaption("地: " + At(kInlay2, (Value >> 8) & 15));
    if (slots >= 3)
      RowLabel3->SetCaption("天: " + At(kInlay3, (Value >> 4) & 15));
  } else if (!InRanges(
                 id,
                 {{11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094}, {15118, 15118}, {18119, 18119}})) {
    // Poison shows only to a player whose poison or medicine skill, AdvSkills 8 or 9, reaches ten
    // times the item's grade, with 100 as the most asked. Grade 4 needs level 40 and grade 12
    // needs 100; with no role nothing is revealed.
    const int32_t threshold = std::min<int64_t>(10LL * poisonLevel, 100);
    const bool knows =
        zu_Role && (zu_Role->AdvSkills[8].Level >= threshold || zu_Role->AdvSkills[9].Level >= threshold);
    const int32_t p = Value >> 12;
    // A value whose upper bits name no poison (a count, say) is no coating:
    // the line would end in a bare verb.
    const bool coated = Value != 0 && p >= 1 && p <= static_cast<int32_t>(kPoisonNames.size());
    // Kinds 1 to 9 show the poison and the doses left in bits 8 to 11. Value 5404 is 4096 + 5 *
    // 256 + 7 * 4: poison 1, 5 doses, grade 7. The grade in bits 2 to 7 is shown for poison 1
    // alone.
    if (knows && coated && kind >= 1 && kind <= 9) {
      SetLine(PoisonLabel1, "抹了" + At(kPoisonNames, p), colours::kYellow);
      PlaceLeft(PoisonLabel1);
      SetLine(PoisonLabel2, "剩余毒 " + IntToStr((Value >> 8) & 15) + " 次", colours::kYellow);
      PlaceLeft(PoisonLabel2);
      if (p == 1) {
        SetLine(PoisonLabel3, "毒等级 " + IntToStr((Value >> 2) & 63), kGreen);
        PlaceLeft(PoisonLabel3);
      }
    } else if (knows && coated && kind >= 21 && kind <= 24) {
      SetLine(PoisonLabel1, "施了" + At(kPoisonNames, p), colours::kYellow);
      PlaceLeft(PoisonLabel1);
      if (p == 1) {
        SetLine(PoisonLabel2, "毒等级 " + IntToStr((Value >> 2) & 63), kGreen);
        PlaceLeft(PoisonLabel2);
      }
    }
  }
  // M15.
  WeightLabel->SetCaption("重量 " + IntToStr(r.weight()));
  PlaceRight(WeightLabel);
  // M16: the uses line.
  if (InRanges(id, {{56001, 56999}, {58523, 58525}, {58536, 58538}, {63531, 63531}, {63535, 63535}, {63537, 63537}}))
    Quality = 1;
  // With a price the item is shown as offered, so the count is the table's maximum. Without one it
  // is what this item has left, or 1 for the ids set just above.
  if (IsUseCountItem(id)) {
    SetLine(UsesLabel, "可使用次数 " + IntToStr(price != -1 ? most : Quality), kGreen);
  } else if (kind == '3') {
    Empty(UsesLabel);
    if (Quality >= 1 && Quality <= 198)
      SetLine(UsesLabel, "可使用次数 " + IntToStr(Quality), kGreen);
  } else if (id == 40840) {
    Empty(UsesLabel);
  } else if (id == 23045 || id == 23046) {
    SetLine(UsesLabel, "状况：极佳", kCyan);
  } else if (cls == 2) {
    const uint16_t c = Value >= 800   ? kCyan
                       : Value >= 600 ? kGreen
                       : Value >= 400 ? kWhite
                       : Value >= 200 ? colours::kYellow
                                      : kRed;
    SetLine(UsesLabel, IntToStr(Value) + "/1000", c);
  } else if (Quality == 0) {
    // The code treats quality 0 as no condition to report, but the row is still taken below.
    Empty(UsesLabel);
  } else {
    std::string text;
    uint16_t c;
    if (Quality == most)
      text = "状况：极佳", c = kCyan;
    else if (5 * Quality >= 4 * most)
      text = "状况：佳", c = kCyan;
    else if (5 * Quality >= 3 * most)
      text = "状况：良好", c = kGreen;
    else if (5 * Quality >= 2 * most)
      text = "状况：普通", c = kWhite;
    else if (5 * Quality >= most)
      text = "状况：不佳", c = colours::kYellow;
    else
      text = "状况：快坏了", c = kRed;
    if (GameMasterFlag)
      text = Format("%s(%d/200)", text, Quality);
    SetLine(UsesLabel, text, c);
  }
  // The row is taken even when the line is empty, so the bottom lines stay equally far below the
  // weight.
  PlaceRight(UsesLabel);
  // M17: the description.
  DescriptionText = r.description();
  if (id == 40322) {
    // DescriptionText is a copy of the table's text, so adding the numbers does not alter the
    // record. Without a role the draw shows as 0.
    const auto [a, b, c] = SplitLotteryNumbers(Value);
    const int32_t draw = zu_Role ? zu_Role->LotteryRound : 0;
    DescriptionText = "第" + IntToStr(draw) + "期" + DescriptionText + "       " + "号码:" + IntToStr(a) + " " +
                      IntToStr(b) + " " + IntToStr(c);
  } else if (id == 40916) {
    // The value is the day times 100 plus the index of the hour branch, counted from 0. Value 1507
    // is day 15 and branch 7, 未.
    DescriptionText += "          场次：" + IntToStr(Value / 100) + "日 " + At(kHourBranches, Value % 100, 0) + "时";
  } else if (id == 41014 || id == 37180) {
    DescriptionText += " (" + IntToStr(Value & 255) + " 级宝藏)";
  }
  // M18.
  Height = std::max(LeftY, RightY) + 26;
  // Height is at this moment the lower end of the longer column plus 26, and LayoutUseConditions
  // anchors its lines to it. With the columns at 184 and 212 it is 238, so the first condition
  // sits at 218. The same call then restores the real height, so it has to run before Open.
  LayoutUseConditions();
  Open();
}

void Tzu_ItemInfoForm::ShowWeaponLines(uint16_t base, uint8_t k1, uint8_t v1, uint8_t k2, uint8_t v2,
                                       uint16_t durability, uint16_t maxDurability) {
  // Attribute kind 15 adds 50 strength per point to the base; if both attributes are of that kind,
  // the first alone counts. Base 610 with kind 15 and 3 points gives 760.
  const int32_t strength = base + (k1 == 15 ? 50 * v1 : k2 == 15 ? 50 * v2 : 0);
  SetLine(GridLabels[4], "武器强度   +" + IntToStr(strength), colours::kYellow);
  GridLabels[4]->SetBounds(154, 130, GridLabels[4]->Width, 15);
  const bool armour = k1 == 16 || k2 == 16;
  if (armour)
    SetLine(GridLabels[6], "防具强度   +" + IntToStr(50 * (k1 == 16 ? v1 : v2)), colours::kYellow);
  else
    Empty(GridLabels[6]);
  GridLabels[6]->SetBounds(154, 149, GridLabels[6]->Width, 15);
  // An armour line takes the second row, which pushes the weight from 149 to 168 and the
  // durability from 168 to 187.
  const int32_t durTop = armour ? 187 : 168;
  // Three labels make up one line, so that the current and the maximum durability can have their
  // own colours. The spaces and the slash leave room for the two numbers, and those above 999
  // start 4 pixels further left to fit.
  SetLine(GridLabels[1], "耐久度：    /", kCyan);
  GridLabels[1]->SetBounds(154, durTop, GridLabels[1]->Width, 15);
  SetLine(GridLabels[2], IntToStr(durability), kRed);
  GridLabels[2]->SetBounds(durability > 999 ? 215 : 219, durTop, GridLabels[2]->Width, 15);
  SetLine(GridLabels[3], IntToStr(maxDurability), colours::kYellow);
  GridLabels[3]->SetBounds(maxDurability > 999 ? 258 : 262, durTop, GridLabels[3]->Width, 15);
  SetLine(GridLabels[5], "重量 " + IntToStr(ItemRecordOf(ItemId).weight()), kWhite);
  GridLabels[5]->SetBounds(154, armour ? 168 : 149, GridLabels[5]->Width, 15);
}

void Tzu_ItemInfoForm::StartWeaponLayout() {
  // Empties what a general item may have left behind. The attribute lines are not touched, as
  // ShowAttributeLines has already set them for this item.
  for (Tzu_FixedLabel *l : {WeightLabel, UsesLabel, RowLabel1, RowLabel2, RowLabel3, BonusLabel, PoisonLabel1,
                            PoisonLabel2, PoisonLabel3, PracticeLabel})
    Empty(l);
  DescriptionText = ItemRecordOf(ItemId).description();
}

void Tzu_ItemInfoForm::ShowWeaponFoot(void (*attrText)(int32_t, int32_t, std::string &), int32_t slot, bool marked,
                                      const char *mark) {
  // This has to run before the attribute texts are written: it sets both refusal labels itself and
  // leaves Height at 288, which puts the two lines at 208 and 228. The texts then replace any
  // refusal message.
  LayoutUseConditions();
  std::string text;
  attrText(slot, 1, text);
  RefusalLabel1->SetCaption(text);
  // The attribute text function takes the slot and a line number of 1 or 2 and writes into the
  // shared string, so each result is handed to its label before the next call.
  RefusalLabel1->SetTop(Height - 80);
  attrText(slot, 2, text);
  RefusalLabel2->SetCaption(text);
  RefusalLabel2->SetTop(Height - 60);
  if (marked) {
    GridLabels[7]->SetCaption(mark);
    GridLabels[7]->SetBounds(90, 250, GridLabels[7]->Width, 15);
  } else {
    Empty(GridLabels[7]);
  }
}

void Tzu_ItemInfoForm::LayoutSpecialWeapon() {
  StartWeaponLayout();
  int32_t slot = 0;
  TSpecialWeaponAttr rec;
  // The item's value is the id of a weapon record. The loop stops at the first match, so rec still
  // holds the matching record when slot is not 0.
  for (int32_t s = 1; s <= 4 && slot == 0; ++s) {
    rec = SpecialWeaponAttrRecord(s);
    if (rec.recordId == Value)
      slot = s;
  }
  // If none of the four records matches, the window opens with the table name, attributes and
  // description, without strength or durability.
  if (slot == 0) {
    Open();
    return;
  }
  NameLabel->SetCaption(At(kSpecialWeaponNames, rec.nameIndex));
  ShowWeaponLines(rec.baseStrength, rec.attrKind1, rec.attrValue1, rec.attrKind2, rec.attrValue2, rec.durability,
                  rec.maxDurability);
  ShowWeaponFoot(SpecialWeaponAttrText, slot, rec.flags & 2, "已使用过还原粉");
  Open();
}

void Tzu_ItemInfoForm::LayoutAncientWeapon() {
  StartWeaponLayout();
  int32_t slot = 0;
  TWeaponAttr rec;
  // Same search as for the special weapons, over 40 records. The slot number is kept because the
  // attribute text is asked for by slot and not by record id.
  for (int32_t s = 1; s <= 40 && slot == 0; ++s) {
    rec = WeaponAttrRecord(s);
    if (rec.recordId == Value)
      slot = s;
  }
  if (slot != 0) {
    ShowWeaponLines(rec.baseStrength, rec.attrKind1, rec.attrValue1, rec.attrKind2, rec.attrValue2, rec.durability,
                    rec.maxDurability);
    ShowWeaponFoot(WeaponAttrText, slot, rec.flags & 1, "无毁水晶效果存在");
  }
  // The online slot machine's prize weapon shows the strength and the full
  // durability it is given with.
  if (HudWindowExists("online slot machine"))
    ShowWeaponLines(610, rec.attrKind1, rec.attrValue1, rec.attrKind2, rec.attrValue2, 1000, 1000);
  Open();
}

// ---- the bottom lines ----

void Tzu_ItemInfoForm::LayoutUseConditions() {
  const ItemTableRecord &r = ItemRecordOf(ItemId);
  // Lines start 20 above Height and go down by 18 for each one shown, so a condition that does not
  // apply leaves no gap. Callers have to set Height to the wanted anchor first.
  const int32_t base = Height - 20;
  int32_t offset = 0;
  bool ok = true;
  int32_t art = r.u16(158);
  int32_t level = r.u16(160);
  // Art 3616 can stand in for 3607: if the player passes the check for 3616 but not for 3607, both
  // the line and the test below switch to 3616 at level 60.
  if (zu_Role && art == 3607 && !items::OwnArtAtLevel(3607, 1, 2) && items::OwnArtAtLevel(3616, 1, 2)) {
    art = 3616;
    level = 60;
  }
  if (art != 0) {
    // An art requirement counts as unmet until a matching skill is found, so without a role the
    // item is shown as unusable. The search covers at most the first 50 skills.
    ok = false;
    if (zu_Role)
      for (int32_t i = 0; i < zu_Role->SkillCount && i <= 49; ++i)
        if (zu_Role->Skills[i].ArtId == art && zu_Role->Skills[i].Level >= level)
          ok = true;
    const std::string artName = ArtNameOr(art, IntToStr(art));
    ConditionLabel1->SetCaption("使用条件 " + artName + " " + IntToStr(level) + "级");
    ConditionLabel1->SetTop(base + offset);
    offset += 18;
  } else {
    Empty(ConditionLabel1);
  }
  const int32_t code = r.i32(166);
  const int32_t need = r.u16(170);
  if (code == 0) {
    Empty(ConditionLabel2);
  } else {
    std::string text;
    if (code == 170) {
      text = "读书识字 " + IntToStr(need) + " 级";
      // From here on conditions can turn ok to false but not back to true, so an unmet art
      // requirement is not hidden by a later one that is met. A missing role does not fail these
      // checks.
      ok = ok && !(zu_Role && need > zu_Role->ReadingLevel);
    } else if (code == 172) {
      text = "交易之道 " + IntToStr(need) + " 级";
      ok = ok && !(zu_Role && need > zu_Role->TradingLevel);
    } else {
      // The tens and hundreds of the code give the skill and the last digit says what is measured.
      // Code 1081 is skill 8 by level and 1082 the same skill by points; another last digit shows
      // the number without a check.
      const int32_t skill = (code / 10) % 100;
      const int32_t digit = code % 10;
      // Guards the AdvSkills lookups below; a number outside 0 to 14 gets an empty name and no
      // check.
      const bool known = skill >= 0 && skill <= 14;
      std::string unit;
      if (digit == 1) {
        unit = "级";
        if (zu_Role && known && need > zu_Role->AdvSkills[skill].Level)
          ok = false;
      } else if (digit == 2) {
        unit = "点";
        if (zu_Role && known && need > zu_Role->AdvSkills[skill].Exp)
          ok = false;
      }
      text = At(kBaseSkillNames, skill, 0) + " " + IntToStr(need) + " " + unit;
    }
    ConditionLabel2->SetCaption("使用条件 " + text);
    ConditionLabel2->SetTop(base + offset);
    offset += 18;
  }
  // 0 means that either sex may use the item. A mismatch has no line of its own and shows through
  // the general refusal.
  const uint8_t sex = r.u8(165);
  if (sex != 0 && zu_Role && sex != zu_Role->Sex)
    ok = false;
  if (ok) {
    Empty(RefusalLabel1);
    Empty(RefusalLabel2);
  } else {
    RefusalLabel1->SetCaption("无法使用此道具");
    RefusalLabel1->SetTop(base + offset);
    offset += 18;
    Empty(RefusalLabel2);
  }
  const int32_t attr1 = r.i32(134);
  // The beast line takes over the first refusal label. If a refusal was just written there, its
  // text is replaced and the label moves one row down.
  if (attr1 >= 8001 && attr1 <= 8004) {
    static const std::array<const char *, 4> kBeasts = {"『日系』圣兽专用", "『月系』圣兽专用", "『星系』圣兽专用",
                                                        "圣兽专用"};
    RefusalLabel1->SetCaption(At(kBeasts, attr1 - 8000));
    RefusalLabel1->SetTop(base + offset);
    offset += 18;
  }
  if (ItemId >= 37186 && ItemId <= 37191 && StageSession()) {
    // The god's item shows when its offering ends; a time past the calendar's
    // end (from a spoilt message) shows nothing.
    for (const TStageSession::TGuardianGod &god : StageSession()->GuardianGods) {
      // The six item ids match god kinds 1 to 6. The test is written as not greater than 0 so that
      // it skips a time that is not a number as well as zero and negative ones.
      if (god.Kind + 37185 != ItemId || !(god.Ritual > 0))
        continue;
      if (god.Ritual < kLastCalendarDay) {
        RefusalLabel1->SetCaption("托管结束时间" + DateTimeToDisplayText(god.Ritual));
        RefusalLabel1->SetTop(base + offset);
      }
      break;
    }
  }
  // Ends the use of Height as an anchor. The clamping in ShowItem and the line positions in
  // ShowWeaponFoot count on 288 from here on.
  Height = 288;
}

// ---- drawing ----

void Tzu_ItemInfoForm::Paint() {
  GuiCanvas().DrawPicture(BackgroundPicture, true, Left, Top);
  GuiCanvas().DrawItemPreview(Left + 28, Top + 28, ItemId);
  GuiCanvas().DrawText(kFontSmall, Left + TextOffsetX + 4, Top + TextOffsetY + 4, 0, kWhite, 0, 128, 16,
                       DescriptionText, true);
}

void Tzu_ItemInfoForm::Render(Tzu_MenuHandler &handler) {
  // The background, preview and description are painted before the base class renders, so they do
  // not cover what it draws.
  if (!Visible)
    return;
  Paint();
  Tzu_Form::Render(handler);
}

// ---- for the cells ----

void ShowItemInfo(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price) {
  if (zu_ItemInfoForm)
    zu_ItemInfoForm->ShowItem(itemId, value, quality, x, y, price);
}

void HideItemInfo() {
  if (zu_ItemInfoForm)
    zu_ItemInfoForm->SetVisible(false);
}

void PaintItemCell(Tzu_Image &cell, TCellHover &hover, uint16_t itemId, uint16_t value, uint8_t quality) {
  // A cell being dragged keeps its Empty and Picture as they were, and neither its icon nor the
  // popup is drawn.
  if (cell.Dragging)
    return;
  // Both fields are refreshed on each paint, so an emptied cell is marked even though nothing is
  // drawn for it. Drop handlers such as EquipCellDropped test Empty to decide whether a cell can
  // take an item.
  cell.Empty = itemId == 0;
  cell.Picture = itemId;
  if (cell.Empty)
    return;
  const TRect r = cell.ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, itemId);
  // The cell's top left corner serves as the centre of the popup, and ShowItem moves it back
  // inside the screen near the edges. The price of -1 asks for the lines without a caller's price.
  if (hover.Due(false))
    ShowItemInfo(itemId, value, quality, r.Left, r.Top, -1);
}

} // namespace zu
