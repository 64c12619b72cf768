#include "mkdata/sample.h"
#include "mkdata/amusement_pictures.h"
#include "mkdata/assistant_items.h"
#include "mkdata/bank_pictures.h"
#include "mkdata/carts.h"
#include "mkdata/crafting_data.h"
#include "mkdata/holy_beasts.h"
#include "mkdata/pet_data.h"
#include "mkdata/placed_objects.h"
#include "mkdata/school_data.h"
#include "mkdata/self_made_art_data.h"
#include "mkdata/slot_ticket_keeper.h"
#include "mkdata/storage_items.h"
#include "mkdata/storage_pictures.h"

#include "mkdata/account_pictures.h"
#include "mkdata/arcade_games2.h"
#include "mkdata/arcade_games3.h"
#include "mkdata/arcade_pictures.h"
#include "mkdata/battle_data.h"
#include "mkdata/book_items.h"
#include "mkdata/card_album.h"
#include "mkdata/child_data.h"
#include "mkdata/child_items.h"
#include "mkdata/cursors.h"
#include "mkdata/escort_agency.h"
#include "mkdata/farm_village.h"
#include "mkdata/festival_data.h"
#include "mkdata/field_scene.h"
#include "mkdata/game_pictures.h"
#include "mkdata/ghost_pictures.h"
#include "mkdata/ground_pictures.h"
#include "mkdata/hero_battle.h"
#include "mkdata/hob_tables.h"
#include "mkdata/home_data.h"
#include "mkdata/home_layer_data.h"
#include "mkdata/hq_donation_data.h"
#include "mkdata/hud_pictures.h"
#include "mkdata/inventory_pictures.h"
#include "mkdata/item_icons.h"
#include "mkdata/item_pictures.h"
#include "mkdata/item_window_pictures.h"
#include "mkdata/jewel_pictures.h"
#include "mkdata/look_pictures.h"
#include "mkdata/lottery_pictures.h"
#include "mkdata/mall_pictures.h"
#include "mkdata/martial_art_data.h"
#include "mkdata/martial_arts.h"
#include "mkdata/npc_behaviour.h"
#include "mkdata/people_sprites.h"
#include "mkdata/pet_errand_pictures.h"
#include "mkdata/pictures.h"
#include "mkdata/placed_scenery.h"
#include "mkdata/race_markers.h"
#include "mkdata/recipes.h"
#include "mkdata/reward_pictures.h"
#include "mkdata/sea_data.h"
#include "mkdata/sea_hq.h"
#include "mkdata/second_map.h"
#include "mkdata/shark_pictures.h"
#include "mkdata/shark_pool.h"
#include "mkdata/ship_panel_pictures.h"
#include "mkdata/shipyard_harbour.h"
#include "mkdata/stall_data.h"
#include "mkdata/steward_town.h"
#include "mkdata/system_pictures.h"
#include "mkdata/table_games.h"
#include "mkdata/teaching_pictures.h"
#include "mkdata/town_events.h"
#include "mkdata/town_map.h"
#include "mkdata/trade_pictures.h"
#include "mkdata/travel_pictures.h"
#include "mkdata/weather_pictures.h"
#include "mkdata/wedding_data.h"
#include "mkdata/wish_radar_data.h"
#include "mkdata/workshop_data.h"
#include "mkdata/world_map_pictures.h"
#include "mkdata/zone_layer_data.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "data/tables/text_files.h"
#include "data/tables/zu_datakeys.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "support/res_builders.h"
#include "text/charset.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

bool WriteDataFile(const fs::path &path, const std::string &bytes, std::string &error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

namespace {

// A file of at least `size` bytes that takes no room on disk.
bool WriteSparse(const fs::path &path, std::uintmax_t size, std::string &error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (fs::exists(path) && fs::file_size(path) >= size)
    return true;
  { std::ofstream touch(path, std::ios::binary | std::ios::trunc); }
  fs::resize_file(path, size, ec);
  if (ec) {
    error = "cannot size " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Lines masked the way the client's small text files are stored.
std::string MaskedLines(const std::vector<std::string> &lines) {
  std::string out;
  for (const std::string &line : lines)
    out += UnmaskTextLine(line) + "\r\n";
  return out;
}

// id, name, kind, category, byte 172, durability, storage class, price, weight, icon, description
const ItemRecordFields kItems[] = {
    {"铁剑", 10001, 1, 6, 0, 100, 1, 120, 5, 10001, "寻常铁匠打造的长剑"},
    {"青锋剑", 10002, 1, 6, 0, 120, 1, 800, 5, 10002, "剑身青光隐隐，锋利无比"},
    {"玄铁重剑", 10003, 1, 6, 0, 200, 1, 5000, 12, 10003, "重剑无锋，大巧不工"},
    {"布衣", 11001, 2, 2, 0, 80, 1, 60, 2, 11001, "粗布缝制的衣裳"},
    {"皮甲", 11002, 2, 2, 0, 150, 1, 400, 6, 11002, "以兽皮制成的护甲"},
    {"草鞋", 12001, 3, 3, 0, 60, 1, 20, 1, 12001, "走起路来轻便"},
    {"斗笠", 13001, 4, 4, 0, 60, 1, 30, 1, 13001, "遮风挡雨"},
    {"金创药", 20001, 10, 0, 0, 0, 0, 50, 1, 20001, "恢复少许生命"},
    {"大还丹", 20002, 10, 0, 0, 0, 0, 900, 1, 20002, "恢复大量生命"},
    {"清心散", 20003, 10, 0, 0, 0, 0, 120, 1, 20003, "恢复少许内力"},
    {"狂暴丹", 20004, 11, 0, 0, 0, 4, 600, 1, 20004, "一段时间内攻击大增"},
    {"铁甲丹", 20005, 11, 0, 0, 0, 4, 600, 1, 20005, "一段时间内防御大增"},
    {"止血散", 28101, 21, 0, 0, 0, 0, 30, 1, 28101, "止血疗伤的药散"},
    {"木材", 30001, 20, 0, 0, 0, 2, 5, 2, 30001, "砍伐所得的木材"},
    {"铁矿", 30002, 20, 0, 0, 0, 2, 8, 3, 30002, "开采所得的铁矿"},
    {"鲜鱼", 30003, 20, 0, 0, 0, 2, 6, 1, 30003, "刚钓上来的鱼"},
    {"钓竿", 45010, '#', 0, 0, 50, 2, 80, 2, 45010, "钓鱼用的竹竿"},
    // The farm village's fishing rod (a tool of the fishing kind, drawn as
    // the rod above), axe, hoe and rice seed.
    {"钓竿", 45001, '#', 0, 0, 50, 2, 80, 2, 45010, "钓鱼用的竹竿"},
    {"柴刀", 45023, '#', 0, 0, 50, 2, 60, 2, 45010, "砍柴用的柴刀"},
    {"锄头", 45014, '#', 0, 0, 50, 2, 60, 2, 45010, "耕地用的锄头"},
    {"稻种", 44201, 45, 0, 0, 0, 2, 5, 1, 30001, "可以种在田里的稻种"},
    {"赏金猎人执照", 40147, 30, 0, 0, 30, 1, 0, 1, 40001, "赏金猎人的凭证"},
    {"镖局包裹", 47001, 30, 0, 0, 0, 1, 0, 2, 40002, "代送镖局的包裹"},
    // The strengthening sample: a gem that takes stones (the strengthening
    // window takes the gems of the fourth bag; it belongs in a second socket,
    // so the one-socket sword below refuses it), the three stones and the
    // zodiac draw's prize.
    {"赤晶石", 61811, 34, 0, 0, 0, 1, 0, 1, 61811, "可镶入装备第二孔的宝石，可用强化石强化"},
    // The inlay sample: a sword of the first grade with one socket and the
    // gem for its first socket. Its class 11 (byte 176) makes the tooltip
    // show its sockets and the gems in them from the value word.
    {"镶孔铁剑", 34481, 1, 6, 0, 100, 11, 300, 5, 34481, "剑身开有一孔，可镶嵌宝石"},
    {"玄晶石", 61812, 34, 0, 0, 0, 1, 0, 1, 61812, "可镶入装备第一孔的宝石"},
    // The repair sample: an advanced sun-class sword (kind 11; its recipe,
    // of grade 1, is the first of the advanced ones) and the crystal that
    // mends a tenth of it at a time.
    {"日曜剑", 34101, 11, 6, 0, 100, 1, 3000, 5, 10002, "进阶铸剑所成的日系宝剑，损坏后可请人修复"},
    {"日系1级修复晶", 61001, 34, 0, 0, 0, 1, 0, 1, 44119, "修复日系1级进阶装备的晶石"},
    {"初级强化石", 44119, 34, 0, 0, 0, 1, 0, 1, 44119, "强化0至2级的装备"},
    {"中级强化石", 44120, 34, 0, 0, 0, 1, 0, 1, 44120, "强化3至6级的装备"},
    {"高级强化石", 44121, 34, 0, 0, 0, 1, 0, 1, 44121, "强化7至10级的装备"},
    {"元宵礼包", 37915, 21, 0, 0, 0, 1, 0, 1, 37915, "元宵生肖猜猜乐的奖品"},
    {"回城符", 40001, 30, 0, 0, 0, 0, 100, 1, 40001, "使用後回到最近的城镇"},
    {"金之内丹", 37309, 30, 0, 0, 0, 0, 0, 1, 37309, "五行属金的内丹"},
    {"木之内丹", 37310, 30, 0, 0, 0, 0, 0, 1, 37310, "五行属木的内丹"},
    {"土之内丹", 37311, 30, 0, 0, 0, 0, 0, 1, 37311, "五行属土的内丹"},
    {"水之内丹", 37312, 30, 0, 0, 0, 0, 0, 1, 37312, "五行属水的内丹"},
    {"火之内丹", 37313, 30, 0, 0, 0, 0, 0, 1, 37313, "五行属火的内丹"},
    {"离线练功令", 37368, 30, 0, 0, 0, 0, 0, 1, 37368, "设定离线时修练的武功"},
    {"武学秘本", 63576, 30, 0, 0, 0, 0, 0, 1, 37368, "记载武学心得的秘本"},
    {"定性珠", 37534, 30, 0, 0, 0, 0, 0, 1, 37534, "强化内丹之用"},
    {"菩提珠", 37535, 30, 0, 0, 0, 0, 0, 1, 37535, "精化内丹之用"},
    {"内丹强化谱", 62803, 30, 0, 0, 0, 0, 0, 1, 62803, "随身携带可强化内丹"},
    {"传送符", 40002, 30, 0, 0, 0, 0, 300, 1, 40002, "使用後可传送到指定地点"},
    {"灵芝", 44151, 20, 0, 0, 0, 2, 40, 1, 44151, "采集所得的灵芝"},
    {"百宝袋", 50042, 40, 0, 0, 0, 1, 1000, 1, 50042, "可以装下许多东西的袋子"},
    // The money beside each price of the points exchange window: the window
    // draws this item's icon, and without the record every price stood
    // without its sign.
    {"金钱", 33090, 30, 0, 0, 0, 0, 0, 1, 33090, "兑换所需的金钱"},
    {"少林心法", 24060, 50, 0, 0, 0, 1, 2000, 1, 24060, "少林派的入门心法"},
    // A corpse on the map: its picture is the bundle of its belongings,
    // drawn over the bones and carried when the corpse is dragged.
    {"尸体", 40193, 30, 0, 0, 0, 0, 0, 1, 40193, "倒在地上的尸体"},
    {"乾坤诀", 58118, 30, 0, 0, 0, 0, 500, 1, 40002, "记忆一处地点，日後可以瞬间回到该处"},
    {"天工宝盒", 58535, 30, 0, 0, 0, 0, 800, 1, 50042, "选一种原料，加倍采集所得"},
    {"工具兑换券", 58239, 30, 0, 0, 0, 0, 0, 1, 40001, "可换取一组进阶工具"},
    // Items that open choice lists: the training dummy, the pet merchant's
    // call scroll and the island chart.
    {"练功木偶", 58521, 30, 0, 0, 0, 0, 0, 1, 40001, "召唤练功木偶对练"},
    {"Ｑ宝商人呼叫卷", 63036, 30, 0, 0, 0, 0, 0, 1, 40002, "随时呼叫Ｑ宝商人"},
    {"寻岛图", 63534, 30, 0, 0, 0, 0, 0, 1, 40002, "可前往海外岛屿"},
    // The item families used from the bag: a conditional use, a pill record,
    // stored study points, a key with its chest, a special request and a
    // festival item.
    {"名声丹", 28283, 21, 0, 0, 0, 0, 0, 1, 20001, "增加名声"},
    {"朝阳无极丹", 28249, 21, 0, 0, 0, 0, 0, 1, 20002, "一段时间内功力大增"},
    {"记忆天书(空)", 58264, 30, 0, 0, 0, 0, 0, 1, 40002, "可记忆一万学点"},
    {"经典秘宝", 37156, 30, 0, 0, 0, 0, 0, 1, 50042, "需以钥匙开启的宝箱"},
    {"经典秘钥", 37158, 30, 0, 0, 0, 0, 0, 1, 40001, "开启经典秘宝的钥匙"},
    {"易容符", 58011, 30, 0, 0, 0, 0, 0, 1, 40001, "改变外貌的符咒"},
    {"端午香包", 40917, 30, 0, 0, 0, 0, 0, 1, 40002, "端午节的应景物品"},
    // Goods of the trade classes the trade and the stores tell apart: a
    // keepsake that may be stored but never handed over (9) and a stall
    // voucher that passes the trade (10).
    {"师门信物", 30006, 20, 0, 0, 0, 9, 0, 1, 30003, "师门所赐，可以存放却不可交易"},
    {"摆摊凭证", 30007, 20, 0, 0, 0, 10, 0, 1, 30001, "随身摊可用的凭证"},
    // The house goods: two furniture pieces (a wardrobe, a game table), the
    // house deed and the house-tax voucher.
    {"雕花衣柜", 49501, 20, 0, 0, 0, 2, 8000, 5, 30001, "可以放进家里的衣柜"},
    {"棋盘桌", 49505, 20, 0, 0, 0, 2, 6000, 5, 30001, "家里摆放的棋盘桌"},
    {"房契", 40840, 20, 0, 0, 0, 8, 0, 1, 30003, "房屋的地契"},
    {"房税券", 63063, 20, 0, 0, 0, 2, 0, 1, 30003, "缴纳房税所用的凭证"},
    {"进阶厨刀", 45349, '#', 0, 0, 50, 2, 300, 2, 45010, "进阶厨师用的菜刀"},
    {"雄黄", 30004, 34, 0, 0, 0, 2, 10, 1, 30002, "可以加倍采集的原料"},
    {"中华彩晶", 30005, 34, 0, 0, 0, 2, 20, 1, 30001, "可以加倍采集的原料"},
    {"进阶炒锅", 45350, '#', 0, 0, 50, 2, 300, 3, 45010, "进阶厨师用的炒锅"},
    {"小鬼钵", 45030, '#', 0, 0, 0, 2, 500, 1, 30002, "养小鬼用的钵"},
    {"鬼粮", 46011, 20, 0, 0, 0, 2, 20, 1, 30001, "成长期小鬼的食物"},
    {"变装卡", 58013, '#', 0, 0, 0, 2, 200, 1, 30003, "可以变装成江湖人物"},
};

} // namespace

std::span<const ItemRecordFields> SampleItemFields() { return kItems; }

namespace {

const std::pair<uint16_t, const char *> kNpcs[] = {
    {1, "店小二"}, {2, "铁匠"},   {3, "药店掌柜"}, {4, "驿站车夫"},   {5, "捕快"},   {6, "说书人"},
    {100, "野狗"}, {101, "山贼"}, {102, "野狼"},   {103, "土匪头目"}, {104, "毒蛇"}, {105, "黑熊"},
};

std::string ItemFile(const std::vector<ItemRecordFields> &items, bool placeholderFirst) {
  std::string out;
  auto add = [&](ItemTableRecord r) {
    ApplyRecordScramble(r.raw.data(), r.raw.size(), ItemRecordSwaps(), ItemRecordMasks());
    out.append(r.raw.begin(), r.raw.end());
  };
  if (placeholderFirst)
    add(ItemTableRecord{});
  for (const ItemRecordFields &f : items) {
    ItemTableRecord r = MakeItemRecord(f);
    r.setShortString(450, 5, GroundPictureName(f.id));
    ApplySlotTicketRecord(f.id, r);
    ApplyHolyBeastFood(f.id, r);
    if (const char *look = SampleItemLook(f.id)) {
      r.setShortString(186, 6, look); // worn by a woman
      r.setShortString(460, 6, look); // worn by a man
    }
    add(r);
  }
  return out;
}

// The strengthening table: the gem 61811 goes into a second socket and
// takes stones up to level 12 for an attack bonus of 5 a level; the gem
// 61812 goes into a first socket and adds 8 to the defence a level, up to
// 10; a zero record ends the table. A socket slot of 0 would fit the gem
// into any socket at all.
std::string SuitStoneFile() {
  const auto record = [](uint16_t id, uint8_t socket, uint8_t attribute, uint8_t maxLevel, int32_t step) {
    SuitStoneRecord r;
    r.clear();
    r.setU16(0, id);
    r.setU8(2, socket);
    r.setU8(3, attribute);
    r.setU8(4, maxLevel);
    for (int k = 1; k <= 15; ++k)
      r.setI32(5 + 4 * static_cast<std::size_t>(k - 1), step * k);
    return std::string(r.raw.begin(), r.raw.end());
  };
  return record(61811, 2, 1, 12, 5) + record(61812, 1, 2, 10, 8) + std::string(65, '\0');
}

// The verification codes: 100 x 100 codes of four letters and digits.
std::string PassCodeFile() {
  static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz0123456789";
  std::string out;
  uint32_t state = 20261214;
  for (int i = 0; i < 100 * 100 * 4; ++i) {
    state = state * 134775813u + 1;
    out += kChars[(state >> 16) % (sizeof kChars - 1)];
  }
  return out;
}

// The arts teacher of the town: the constable's figure, and the sword and
// blade arts as teaching pairs 3..5.
NpcTableRecord TeacherNpcRecord() {
  NpcTableRecord r;
  r.setU16(0, kSampleTeacherNpc);
  r.setShortString(2, 20, "武馆教头");
  r.setU16(25, SampleNpcFigure(5));
  const uint16_t pairs[3][2] = {{1001, 100}, {2501, 120}, {1202, 80}};
  for (std::size_t k = 0; k < 3; ++k) {
    r.setU16(161 + 4 * (3 + k), pairs[k][0]);
    r.setU16(163 + 4 * (3 + k), pairs[k][1]);
  }
  return r;
}

std::string NpcFile(bool second) {
  std::string out;
  auto add = [&](NpcTableRecord r) {
    ApplyRecordScramble(r.raw.data(), r.raw.size(), NpcRecordSwaps(), NpcRecordMasks());
    out.append(r.raw.begin(), r.raw.end());
  };
  add(NpcTableRecord{});
  for (const auto &[id, name] : kNpcs) {
    if (second != (id == 6 || id == 105))
      continue;
    if (id == 100) // the file stays sorted by id: the teacher before the wild ones
      add(TeacherNpcRecord());
    NpcTableRecord r;
    r.setU16(0, id);
    // Names of the second file carry one extra leading byte.
    r.setShortString(2, 20, std::string(second ? "#" : "") + name);
    r.setI32(73, 10 * id);
    r.setU16(25, SampleNpcFigure(id));
    // The waiter and the smith have portraits; the others show their
    // figure in the dialogue window.
    if (id == 1 || id == 2)
      r.setU16(23, id);
    if (id >= 100) {
      // The wild ones fight: their life and a one-cell body.
      r.setI32(29, 300 + 20 * (id - 100));
      r.setI32(37, 300 + 20 * (id - 100));
      r.setU8(54, 1);
    }
    for (int i = 0; i < 15; ++i)
      r.setU16(93 + 2 * static_cast<std::size_t>(i), static_cast<uint16_t>(10 + id % 50 + i));
    add(r);
  }
  if (!second) {
    // The siege structures of the headquarters battles (their step cost and
    // life) and the battlefield steward whose talk panel offers the battle
    // choices.
    const struct {
      uint16_t id;
      const char *name;
      uint8_t stepCost;
      int32_t life;
    } structures[] = {{45007, "石制箭塔", 30, 35}, {46001, "木箭坑", 1, 35}, {46004, "战场总管", 0, 0}};
    for (const auto &st : structures) {
      NpcTableRecord r;
      r.setU16(0, st.id);
      r.setShortString(2, 20, st.name);
      r.setI32(29, st.life);
      r.setI32(37, st.life);
      r.setU8(51, st.stepCost);
      // The steward wears the constable's figure, in the town and in his
      // talk panel.
      if (st.id == kStewardNpc)
        r.setU16(25, SampleNpcFigure(5));
      add(r);
    }
  }
  // The hero battle's NPCs: their ids fall between and after the others',
  // and the client's merge of the second file sorts them in.
  if (second)
    for (NpcTableRecord r : HeroBattleNpcRecords()) {
      r.setShortString(2, 20, "#" + r.name());
      add(r);
    }
  return out;
}

std::string EffectFile() {
  struct E {
    int32_t id, kind;
    const char *name, *list1, *list2;
  } effects[] = {
      {1, 1, "狂暴", "", "NewKuangBaoDan:20"},
      {2, 2, "铁甲", "", "NewTieJiaDan:20"},
      {3, 3, "增加生命上限", "CheckPlayTime:1", "AddMaxLife:200"},
      {4, 4, "双倍经验", "", "AddFightExpRate:100"},
  };
  std::string out;
  PutI32LE(out, static_cast<int32_t>(std::size(effects)));
  for (const E &e : effects) {
    EffectRecord r;
    r.setI32(0, e.id);
    r.setI32(4, e.kind);
    r.setShortString(74, 255, e.name);
    r.setShortString(652, 260, e.list1);
    r.setShortString(913, 255, e.list2);
    out.append(r.raw.begin(), r.raw.end());
  }
  return out;
}

std::string DayLoginFile() {
  std::string out;
  PutI32LE(out, 7);
  // The day key, then three rewards of item and count: as many wound
  // medicines as the day's number, a calming powder on the other odd days
  // and a great pill on the seventh.
  for (int day = 1; day <= 7; ++day) {
    DayLoginRecord r;
    r.setI32(0, day);
    r.setU16(4, 20001);
    r.setU16(6, static_cast<uint16_t>(day));
    if (day == 7) {
      r.setU16(8, 20002);
      r.setU16(10, 1);
    } else if (day % 2) {
      r.setU16(8, 20003);
      r.setU16(10, 1);
    }
    out.append(r.raw.begin(), r.raw.end());
  }
  return out;
}

std::string MoveMapFile() {
  // A group header, then its places: name, scene, x, y.
  const struct {
    uint8_t group;
    const char *name;
    int32_t scene, x, y;
  } places[] = {
      {1, "中原城镇", 0, 0, 0}, {0, "洛阳城", 1201, 30, 45}, {0, "长安城", 1301, 52, 60}, {0, "襄阳城", 1401, 18, 27}};
  std::string out;
  PutI32LE(out, 4);
  for (const auto &p : places) {
    MoveMapRecord r;
    r.setU8(0, p.group);
    r.setShortString(5, 255, p.name);
    r.setI32(261, p.scene);
    r.setI32(265, p.x);
    r.setI32(269, p.y);
    out.append(r.raw.begin(), r.raw.end());
  }
  return out;
}

} // namespace

std::string SquareTone(int hz, int ms, int16_t amplitude) {
  constexpr int kRate = 22050;
  std::string samples;
  for (int i = 0; i < kRate * ms / 1000; ++i) {
    // A square wave keeps the generator free of floating-point differences.
    const int16_t v = ((i * hz * 2 / kRate) % 2) ? amplitude : static_cast<int16_t>(-amplitude);
    PutU16LE(samples, static_cast<uint16_t>(v));
  }
  return test::BuildWave(samples);
}

void SampleItemTables(std::vector<ItemRecordFields> &items3, std::vector<ItemRecordFields> &items4) {
  items3.assign(std::begin(kItems), std::end(kItems) - 4);
  items4.assign(std::end(kItems) - 4, std::end(kItems));
  for (const ItemRecordFields &f : PetItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : CartItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : WeddingItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : PlacedObjectItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : AssistantItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : HolyBeastItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : AmusementItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : CraftingItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : ShipyardItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : WorkshopItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : EscortItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : StorageItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : RewardItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : HqDonationItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : StallItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : BookItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : CardAlbumItemFields())
    items3.push_back(f);
  for (const ItemRecordFields &f : SlotTicketItemFields())
    items3.push_back(f);
  {
    std::vector<ItemRecordFields> present = items3;
    present.insert(present.end(), items4.begin(), items4.end());
    for (const ItemRecordFields &f : ChildListItemFields(present))
      items3.push_back(f);
    present = items3;
    present.insert(present.end(), items4.begin(), items4.end());
    for (const ItemRecordFields &f : QuizPrizeItemFields(present))
      items3.push_back(f);
  }
  // An item two tables list (a slot machine's prize the clan shop also
  // sells) is one record: the client's index finds one record an id, so a
  // second record's name would be lost and its picture the first's. The
  // later table's record, which says what the item is for, takes the
  // first's place; two names for one id stay and fail the look report's
  // check.
  std::map<std::pair<uint16_t, std::string>, std::size_t> seen;
  std::vector<ItemRecordFields> once;
  for (const ItemRecordFields &f : items3) {
    const auto [at, added] = seen.emplace(std::pair{f.id, std::string(f.name ? f.name : "")}, once.size());
    if (added)
      once.push_back(f);
    else
      once[at->second] = f;
  }
  items3 = std::move(once);
}

bool WriteSampleData(const std::string &clientFolder, std::string &error) {
  ForgetWrittenPackages();
  const fs::path root(clientFolder);
  const fs::path share = fs::absolute(root).parent_path() / "share";
  std::vector<ItemRecordFields> items3, items4;
  SampleItemTables(items3, items4);
  std::vector<ItemRecordFields> ownIcons = GiveItemsTheirOwnIcons(items3, SampleItemIconNumbers());
  for (const ItemRecordFields &f : GiveItemsTheirOwnIcons(items4, SampleItemIconNumbers()))
    ownIcons.push_back(f);

  // Charset order patches: a few pairs, written as the built-in tables hold them.
  std::vector<std::string> gbOrder, big5Order;
  for (const char *pair : {"们", "国", "说"}) {
    int index = GbPairIndex(pair);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", GbToBig5Table[static_cast<std::size_t>(index)]);
    gbOrder.push_back(std::to_string(index) + "," + hex);
  }
  for (const char *pair : {"\xAD\xCC", "\xB0\xEA"}) { // 們 國 in Big5
    int index = Big5PairIndex(pair);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", Big5ToGbTable[static_cast<std::size_t>(index)]);
    big5Order.push_back(std::to_string(index) + "," + hex);
  }

  const std::vector<std::pair<fs::path, std::string>> files = {
      {root / "Other.dat", std::string("\x00\x01", 2)},
      {root / "GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n"},
      {root / "version" / "RKHSVer.ini", "[LanguageType]\r\nType=0\r\n"},
      // The server list: the cross-server ranking names its servers by the
      // first five bytes of these names, so the other two keep within them.
      {root / "server.ini", "本地测试服*127.1.0.1*1\r\n东区1*127.1.0.2*2\r\n西区2*127.1.0.3*3\r\n"},
      {root / "setting" / "Setting.ini", "[Test]\r\n"},
      {root / "agrees.dat", MaskedLines({"用户协议", "", "欢迎来到江湖。请遵守游戏规则，文明游戏。",
                                         "本客户端与样例资料仅供开发与测试使用。"})},
      {root / "dat" / "FontAr.dat", MaskedLines(gbOrder)},
      {root / "dat" / "FontAr_BIG5.dat", MaskedLines(big5Order)},
      {root / "dat" / "Item3.dat", ItemFile(items3, true)},
      {root / "dat" / "Item4.dat", ItemFile(items4, false)},
      {root / "dat" / "SuitStone.dat", SuitStoneFile()},
      {root / "dat" / "PassCode.dat", PassCodeFile()},
      {root / "dat" / "Npc3.Dat", NpcFile(false)},
      {root / "dat" / "Npc4.Dat", NpcFile(true)},
      {root / "dat" / "Effect.dat", EffectFile()},
      {root / "dat" / "KFAtr.dat", MartialArtAttributes()},
      {root / "dat" / "KFName.dat", MartialArtNames()},
      {root / "dat" / "DayLoginItem.dat", DayLoginFile()},
      {root / "dat" / "PlugIn_MoveMap.dat", MoveMapFile()},
      {root / "dat" / "HobBulletin.dat", MallBulletinFile()},
      {root / "dat" / "DirtyWord.Dat", MaskedLines({"fuck", "操你", "法轮"})},
      {root / "Sound" / "Sounds.mrg", test::BuildMrgPackage({{"CLICK", SquareTone(880, 60)},
                                                             {"OPEN", SquareTone(660, 120)},
                                                             {"CLOSE", SquareTone(440, 120)},
                                                             {"AMMU01", SquareTone(110, 300)},
                                                             {"AMMU02", SquareTone(150, 250)},
                                                             {"AMMU09", SquareTone(90, 200)}})},
      {root / "Sound" / "Sound2.mrg",
       test::BuildMrgPackage({{"BAK001", SquareTone(220, 2000)}, {"SCENE1", SquareTone(262, 2000)}})},
  };
  for (const auto &[path, bytes] : files)
    if (!WriteDataFile(path, bytes, error))
      return false;
  for (const char *folder : {"log", "prlfile", "pic", "role", "rol", "FightPic", "mainpic", "cursor"}) {
    std::error_code ec;
    fs::create_directories(root / folder, ec);
  }
  for (const auto &[name, bytes] : SampleCursors())
    if (!WriteDataFile(root / "cursor" / name, bytes, error))
      return false;
  if (!WriteCraftingPictures(clientFolder, error))
    return false;
  return WritePeopleSprites(clientFolder, PaintedPeopleFolder(), error) && WritePictures(clientFolder, error) &&
         WriteItemPictures(clientFolder, error) && WriteBattleData(clientFolder, error) &&
         WriteHudPictures(clientFolder, error) && WriteInventoryPictures(clientFolder, ownIcons, error) &&
         WriteTradePictures(clientFolder, error) && WriteTownMap(clientFolder, error) &&
         WriteTownEvents(clientFolder, error) && WriteSecondMap(clientFolder, error) &&
         WriteRaceMarkers(clientFolder, error) && WriteNpcBehaviour(clientFolder, error) &&
         WriteFieldScene(clientFolder, error) && WriteWorldMapPictures(clientFolder, error) &&
         WriteGroundPictures(clientFolder, error) && WriteWeatherPictures(clientFolder, error) &&
         WriteChildData(clientFolder, error) && WriteTravelData(clientFolder, error) &&
         WriteSparse(share / "role" / "npc31.mrg", 36000000, error) &&
         WriteSparse(share / "role" / "npc32.mrg", 30000000, error) && WriteAccountPictures(clientFolder, error) &&
         WriteSystemPictures(clientFolder, error) && WriteLookPictures(clientFolder, error) &&
         WriteJewelPictures(clientFolder, error) && WriteStewardTown(clientFolder, error) &&
         WriteFestivalData(clientFolder, error) && WriteGamePictures(clientFolder, error) &&
         WriteMartialArtData(clientFolder, error) && WriteHeroBattleData(clientFolder, error) &&
         WritePetPictures(clientFolder, error) && WriteHomeData(clientFolder, error) &&
         WriteTablePictures(clientFolder, error) && WriteArcadePictures(clientFolder, error) &&
         WriteSeaData(clientFolder, error) && WriteShipPanelPictures(clientFolder, error) &&
         WriteCartData(clientFolder, error) && WriteDicePictures(clientFolder, error) &&
         WriteRecipeData(clientFolder, error) && WriteArcadeGamesTwo(clientFolder, error) &&
         WriteArcadeGamesThree(clientFolder, error) && WriteSelfMadeArtData(clientFolder, error) &&
         WritePlacedObjectData(clientFolder, error) && WriteLotteryPictures(clientFolder, error) &&
         WriteBankPictures(clientFolder, error) && WriteSeaHqPictures(clientFolder, error) &&
         WritePlacedScenery(clientFolder, error) && WriteFarmVillage(clientFolder, error) &&
         WriteAmusementPictures(clientFolder, error) && WriteHomeLayerData(clientFolder, error) &&
         WriteWishRadarData(clientFolder, error) && WriteWorkshopData(clientFolder, error) &&
         WriteEscortAgencyPictures(clientFolder, error) && WritePetErrandPictures(clientFolder, error) &&
         WriteStoragePictures(clientFolder, error) && WriteSharkPictures(clientFolder, error) &&
         WriteSchoolData(clientFolder, error) && WriteHqLayerData(clientFolder, error) &&
         WriteTeachingPictures(clientFolder, error) && WriteGhostPictures(clientFolder, error) &&
         WriteRewardPictures(clientFolder, error) && WriteHqDonationPictures(clientFolder, error) &&
         WriteCardAlbumData(clientFolder, error) && WriteSharkPool(clientFolder, error) &&
         DropShadowedInterfacePictures(clientFolder, error);
}

} // namespace zu::mkdata
