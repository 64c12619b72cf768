#include "mkdata/sample.h"
#include "mkdata/amusement_pictures.h"
#include "mkdata/assistant_items.h"
#include "mkdata/bank_pictures.h"
#include "mkdata/carts.h"
#include "mkdata/crafting_data.h"
#include "mkdata/cross_server.h"
#include "mkdata/family_services.h"
#include "mkdata/holy_beasts.h"
#include "mkdata/pet_data.h"
#include "mkdata/placed_objects.h"
#include "mkdata/sample_items.h"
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
#include "mkdata/fonts.h"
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
#include "mkdata/lovers_cliff.h"
#include "mkdata/mall_pictures.h"
#include "mkdata/martial_art_data.h"
#include "mkdata/martial_arts.h"
#include "mkdata/materials_box.h"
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "base/le.h"
#include "base/shortstring.h"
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

} // namespace

std::span<const ItemRecordFields> SampleItemFields() { return kSampleItems; }

namespace {

// The number the client asks for the escort boss's picture by (between
// the training dummies and the siege structures, as the file is sorted).
constexpr uint16_t kEscortBossTalkNpc = 39009;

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

// The game tips that the system tab's 贴心提醒 lists (dat\tip.dat): a word
// not read, the count, then records of 559 bytes: the tip's number (a short
// string of 5), its title (of 40) and its text (a length byte and 511).
std::string TipFile() {
  struct Tip {
    const char *number, *title, *text;
  };
  static const Tip kTips[] = {
      {"1", "如何与人交谈", "在对话栏输入文字，按Enter送出；对话栏左边的频道按钮可换成传音入密、门派交谈等频道。"},
      {"2", "如何使用物品", "按物品打开物品栏，在物品上按右键即可使用；药品也可拖到快捷栏，再按Alt加数字使用。"},
      {"3", "如何学习武功", "武馆教头传授剑法与刀法；学会的武功在右边的武功按钮里，可看到等级与熟练度。"},
      {"4", "商城与月卡", "右上角的两枚金币分别开启百宝商城与月卡储值；金币可以拖到画面的其他地方。"},
      {"5", "丹药的时效", "服下有时效的丹药之后，在指令的系统页按丹药时效显示，就能看到药效还剩多少时间。"},
  };
  std::string out(2, '\0');
  PutU16LE(out, static_cast<uint16_t>(std::size(kTips)));
  for (const Tip &t : kTips) {
    PutShortString(out, t.number, 5);
    PutShortString(out, t.title, 40);
    PutShortString(out, t.text, 511);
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
    // The training dummies: a fighter of one cell that stands on its post.
    static const char *const kLevels[kTrainingDummyLevels] = {"一", "二", "三", "四", "五", "六"};
    for (int level = 1; level <= kTrainingDummyLevels; ++level) {
      NpcTableRecord r;
      r.setU16(0, static_cast<uint16_t>(kTrainingDummyNpc + level - 1));
      r.setShortString(2, 20, std::string(kLevels[level - 1]) + "级练功木偶");
      r.setU16(25, kTrainingDummyFigure);
      r.setI32(29, 400);
      r.setI32(37, 400);
      r.setU8(54, 1);
      add(r);
    }
    // The escort agency's boss as the client names him when it asks the
    // consignment's fee itself: the town's boss wears the carter's figure,
    // and without a record of this number the fee question showed none.
    {
      NpcTableRecord r;
      r.setU16(0, kEscortBossTalkNpc);
      r.setShortString(2, 20, "镖局老板");
      r.setU16(25, SampleNpcFigure(4));
      add(r);
    }
    // The materials keeper of the town, whom the client knows by his
    // number (materials_box.h): the apothecary's figure.
    {
      NpcTableRecord r;
      r.setU16(0, kMaterialsKeeperNpc);
      r.setShortString(2, 20, "原料保管员");
      r.setU16(25, SampleNpcFigure(3));
      add(r);
    }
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
  if (second)
    for (const NpcTableRecord &r : CrossHallNpcRecords())
      add(r);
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
  items3.assign(std::begin(kSampleItems), std::end(kSampleItems) - kSecondTableItems);
  items4.assign(std::end(kSampleItems) - kSecondTableItems, std::end(kSampleItems));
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
  for (const ItemRecordFields &f : FamilyServiceItemFields())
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
  // check. A record of the sample's own table, which says what the item is
  // and does (a pill a feature's list sells is still a pill), stays.
  const std::size_t own = std::size(kSampleItems) - kSecondTableItems;
  std::map<std::pair<uint16_t, std::string>, std::size_t> seen;
  std::vector<ItemRecordFields> once;
  for (const ItemRecordFields &f : items3) {
    const auto [at, added] = seen.emplace(std::pair{f.id, std::string(f.name ? f.name : "")}, once.size());
    if (added)
      once.push_back(f);
    else if (at->second >= own)
      once[at->second] = f;
  }
  items3 = std::move(once);
}

namespace {

// Every sample file, with the current lettering.
bool WriteSampleFiles(const std::string &clientFolder, std::string &error) {
  ForgetWrittenPackages();
  const fs::path root(clientFolder);
  const fs::path share = fs::absolute(root).parent_path() / "share";
  std::vector<ItemRecordFields> items3, items4;
  SampleItemTables(items3, items4);
  std::vector<ItemRecordFields> ownIcons = GiveItemsTheirOwnIcons(items3, SampleItemIconNumbers());
  for (const ItemRecordFields &f : GiveItemsTheirOwnIcons(items4, SampleItemIconNumbers()))
    ownIcons.push_back(f);
  std::vector<ItemRecordFields> allItems = items3;
  allItems.insert(allItems.end(), items4.begin(), items4.end());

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
      {root / "dat" / "tip.dat", TipFile()},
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
         WriteGroundPictures(clientFolder, allItems, ownIcons, error) && WriteWeatherPictures(clientFolder, error) &&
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
         WriteLoversCliff(clientFolder, error) && WriteCrossHall(clientFolder, error) &&
         DropShadowedInterfacePictures(clientFolder, error);
}

// A fresh folder of its own for the traditional run, beside the temporary
// files; empty on failure.
fs::path ScratchFolder(std::string &error) {
  std::string pattern = (fs::temp_directory_path() / "mkdata-traditional-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a scratch folder for the traditional lettering";
    return {};
  }
  return pattern;
}

} // namespace

bool WriteSampleData(const std::string &clientFolder, std::string &error) {
  // The parts letter both twins of a picture with the same words, which
  // the simplified twin shows. The traditional twins come from a second run
  // of every part with the traditional lettering, into a scratch folder;
  // everything else is the simplified run's. The second run is a child
  // process beside the first (the parts keep their state in the process),
  // so that the sample takes hardly longer to write than one run.
  const fs::path scratch = ScratchFolder(error);
  if (scratch.empty())
    return false;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    SetLettering(Lettering::Traditional);
    std::string childError;
    const bool written = WriteSampleFiles((scratch / "client").string(), childError);
    if (!written)
      std::fprintf(stderr, "mkdata: %s\n", childError.c_str());
    std::fflush(nullptr);
    _exit(written ? 0 : 1);
  }
  bool ok = child > 0;
  if (!ok)
    error = "cannot start the run with the traditional lettering";
  ok = ok && WriteSampleFiles(clientFolder, error);
  int status = 0;
  if (child > 0 && (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) && ok) {
    error = "the run with the traditional lettering failed";
    ok = false;
  }
  const fs::path root = fs::absolute(fs::path(clientFolder));
  ok = ok && LetterTraditionalTwins(root, scratch / "client", error) &&
       LetterTraditionalTwins(root.parent_path() / "share", scratch / "share", error);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return ok;
}

} // namespace zu::mkdata
