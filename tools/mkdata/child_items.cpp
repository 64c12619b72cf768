/*
 * Builds item records for two fixed lists of ids, leaving out those the caller already has.
 * Resources come first with their own names, then the battle drops, whose names are put together
 * from a grade and a base word chosen by id range. One duplicate check serves both lists, so an id
 * is added at most once.
 */
#include "mkdata/child_items.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

namespace zu::mkdata {

namespace {

// The names are string literals, so records can point straight at them, unlike the composed drop
// names, which need storage of their own.
struct ChildItemName {
  uint16_t id;
  const char *name;
};

// Resources of the four tabs; every one is bag-3 goods.
constexpr ChildItemName kChildResources[] = {
    {44151, "松木"},  {44152, "杉木"}, {44153, "桦木"},   {44154, "檀木"},   {44155, "柏木"}, {44156, "楠木"},
    {44169, "桐木"},  {44001, "铜矿"}, {44002, "锡矿"},   {44003, "铁矿石"}, {44004, "银矿"}, {44005, "金矿"},
    {44006, "煤块"},  {44007, "硫磺"}, {44022, "寒铁矿"}, {44023, "水晶矿"}, {44026, "玉石"}, {44035, "陨铁"},
    {44206, "稻米"},  {44207, "小麦"}, {44208, "玉米"},   {44209, "黄豆"},   {44210, "绿豆"}, {44212, "花生"},
    {44213, "芝麻"},  {44214, "棉花"}, {44215, "茶叶"},   {44216, "甘蔗"},   {44217, "白菜"}, {44223, "萝卜"},
    {44224, "南瓜"},  {44225, "冬瓜"}, {44230, "茄子"},   {55701, "辣椒"},   {55702, "青葱"}, {55703, "大蒜"},
    {55704, "生姜"},  {55705, "莲藕"}, {55706, "人参"},   {55707, "当归"},   {55708, "枸杞"}, {55709, "黄芪"},
    {55710, "甘草"},  {55711, "菊花"}, {55712, "桑叶"},   {55713, "薄荷"},   {55714, "艾草"}, {55715, "红枣"},
    {55716, "荔枝"},  {55717, "龙眼"}, {44051, "鲫鱼"},   {44052, "鲤鱼"},   {44053, "草鱼"}, {44054, "鲢鱼"},
    {44055, "鳊鱼"},  {44056, "鳜鱼"}, {44057, "青鱼"},   {44058, "黄鱼"},   {44059, "带鱼"}, {44060, "墨鱼"},
    {44061, "鲈鱼"},  {44062, "鳗鱼"}, {44063, "甲鱼"},   {44064, "河虾"},   {44065, "螃蟹"}, {44066, "海参"},
    {44067, "鲍鱼"},  {58249, "金鲤"}, {28197, "银鱼"},   {28198, "珍珠贝"}, {40937, "海螺"}, {40938, "龙虾"},
    {40939, "鲨鱼鳍"}};

// What battles leave behind, named by the first digits of the id.
constexpr struct {
  // Both bounds are inclusive, and the ranges do not overlap, so the order of the rows does not
  // matter.
  uint16_t low, high;
  const char *name;
} kChildDropNames[] = {{11000, 11999, "衣衫"}, {12000, 12999, "布鞋"}, {13000, 13999, "头巾"}, {14000, 14999, "护腕"},
                       {15000, 15999, "腰带"}, {18000, 18999, "项链"}, {20000, 20999, "药丸"}, {22000, 22999, "短刀"},
                       {23000, 23999, "长剑"}, {24000, 24999, "铁棍"}, {25000, 25999, "长鞭"}, {26000, 26999, "钢枪"},
                       {27000, 27999, "暗器"}, {28000, 28999, "药散"}, {29000, 29999, "符纸"}, {31000, 31999, "兽皮"},
                       {32000, 32999, "兽骨"}, {33000, 33999, "羽毛"}, {34000, 34999, "丝线"}, {40000, 41999, "杂物"}};

// The order matters: it decides which grade each drop receives, so inserting an id changes the
// names of those after it.
constexpr uint16_t kChildDropIds[] = {
    33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
    32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
    11005, 11008, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006, 12006,
    15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053, 11067,
    32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012, 23026,
    18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 28048, 12008};

// The number of grades is repeated as the modulus in ChildListItemFields; change both together.
const char *const kChildDropGrades[] = {"粗", "旧", "好", "精", "上等", "珍品"};

} // namespace

// The returned records hold bare pointers to their names. Each call adds its drop names to the
// static store and removes none, so records from earlier calls stay valid.
std::vector<ItemRecordFields> ChildListItemFields(const std::vector<ItemRecordFields> &present) {
  // The names live as long as the program: the fields point into them.
  static std::deque<std::string> names;
  std::vector<ItemRecordFields> out;
  // Looks in the output as well as in the caller's items, so a repeated id within the lists is
  // dropped too.
  const auto have = [&](uint16_t id) {
    return std::any_of(present.begin(), present.end(), [id](const ItemRecordFields &f) { return f.id == id; }) ||
           std::any_of(out.begin(), out.end(), [id](const ItemRecordFields &f) { return f.id == id; });
  };
  for (const ChildItemName &r : kChildResources)
    if (!have(r.id))
      out.push_back({r.name, r.id, 20, 0, 0, 0, 2, 10, 1, 30001, nullptr});
  int32_t grade = 0;
  for (uint16_t id : kChildDropIds) {
    if (have(id))
      continue;
    // Stands for an id that falls in no range, such as one in 16000..17999.
    const char *base = "杂物";
    for (const auto &d : kChildDropNames)
      if (id >= d.low && id <= d.high)
        base = d.name;
    // The grade advances only for drops that are added. With nothing present, 33002 becomes 粗羽毛
    // and 31002 becomes 旧兽皮; if 33002 is present, 31002 takes 粗 instead. A deque keeps its
    // elements in place when it grows at the end, whereas a vector could move the strings and
    // leave the pointers taken below dangling.
    names.push_back(std::string(kChildDropGrades[grade++ % 6]) + base);
    out.push_back({names.back().c_str(), id, 20, 0, 0, 0, 2, 5, 1, 30001, nullptr});
  }
  return out;
}

} // namespace zu::mkdata
