/*
 * Fills the client's text tables while the program starts, before main runs. Most go through
 * Table, which numbers its texts from the table's lower bound; the hero names and letters are
 * built by code of their own. A text's position is its number, so inserting or reordering entries
 * changes what existing numbers mean. Code in other source files that runs during static
 * initialisation must not read these tables, as they may not be built yet.
 */
#include "net/zu_texttables.h"

#include <initializer_list>

#include "base/errors.h"
#include "net/net_settings.h"

namespace zu {

namespace {

// Low and High must match the header's declaration, and the list must have exactly High - Low + 1
// texts.
template <long Low, long High> CheckedArray<std::string, Low, High> Table(std::initializer_list<const char *> texts) {
  static_assert(High >= Low);
  CheckedArray<std::string, Low, High> t;
  // The list's size is only compared at run time. As the tables are globals, a wrong count throws
  // before main and ends the program at start-up.
  if (texts.size() != CheckedArray<std::string, Low, High>::count)
    throw ERangeError("text table of the wrong size");
  long i = Low;
  for (const char *s : texts)
    t[i++] = s;
  return t;
}

// Heroes 0 to 40 come from the list, where the empty texts at 13 and 15 only hold the place until
// they are overwritten below.
CheckedArray<std::string, 0, 51> BuildHeroNames() {
  static const char *const kNames[] = {
      "随机英雄", "烈火刀客", "寒江钓叟", "青衫剑侠", "铁臂神拳", "飞燕女侠", "白发琴师", "赤发鬼王", "无影神偷",
      "金刚力士", "逍遥散人", "碧水仙子", "醉卧狂僧", "",         "紫电剑姬", "",         "追风猎手", "断魂枪王",
      "冷月刀客", "铁扇书生", "霹雳火神", "玉面狐仙", "黑风寨主", "天山雪女", "镇南将军", "大漠孤狼", "苗疆蛊师",
      "东海龙女", "西域刀王", "北冥道长", "南海神尼", "巨灵神将", "长白参客", "洞庭渔隐", "昆仑剑仙", "峨嵋神尼",
      "少林金刚", "武当真人", "华山剑宗", "丐帮长老", "明教护法",
  };
  CheckedArray<std::string, 0, 51> t;
  for (long i = 0; i <= 40; ++i)
    t[i] = kNames[i];
  // Several heroes show the name of another.
  t[13] = t[4];
  t[15] = t[6];
  // Entry i - 41 names the hero whose text is reused: 41 shows the name of 16, and 51 that of 40.
  // The list needs one entry for each number from 41 to 51.
  const long sameAs[] = {16, 18, 21, 22, 23, 25, 36, 37, 38, 39, 40};
  for (long i = 41; i <= 51; ++i)
    t[i] = t[sameAs[i - 41]];
  return t;
}

} // namespace

const CheckedArray<std::string, 1, 51> PlaceNames = Table<1, 51>({
    "洛阳", "长安", "开封", "扬州", "苏州", "杭州", "成都", "大理", "襄阳", "泉州", "金陵", "太原", "幽州",
    "凉州", "汴梁", "临安", "江陵", "岳阳", "武昌", "桂林", "福州", "广州", "洞庭", "泰山", "华山", "嵩山",
    "衡山", "恒山", "峨嵋", "武当", "昆仑", "天山", "长白", "大漠", "玉门", "雁门", "黄河", "长江", "太湖",
    "西湖", "东海", "南海", "北原", "西域", "苗疆", "蜀道", "秦岭", "终南", "巫山", "雪原", "荒漠",
});

// Numbered from 0, unlike PlaceNames: "桃花村" is 0 and "海港" is 15.
const CheckedArray<std::string, 0, 15> VillageNames = Table<0, 15>({
    "桃花村",
    "杏花村",
    "柳林村",
    "石桥村",
    "清水镇",
    "白沙镇",
    "青石镇",
    "枫林镇",
    "落霞村",
    "飞云镇",
    "望江镇",
    "龙门镇",
    "凤鸣村",
    "卧牛村",
    "渔家村",
    "海港",
});

const CheckedArray<std::string, 0, 23> CaveNames = Table<0, 23>({
    "蝙蝠洞", "白骨洞", "万蛇窟", "寒冰洞", "烈火洞", "幽冥谷", "毒龙潭", "古剑冢",
    "迷魂林", "黑风洞", "水帘洞", "千佛洞", "石林洞", "落雁谷", "鬼哭岭", "天池",
    "雪岭",   "戈壁",   "瀚海",   "孤岛",   "南疆",   "北漠",   "东瀛",   "西洲",
});

const CheckedArray<std::string, 0, 51> HeroNames = BuildHeroNames();

// Entries 1 to 113 are in ascending order, but the last seven start again at "100605A". A binary
// search by code would therefore fail, and sorting the list would renumber the arts.
const CheckedArray<std::string, 1, 120> SelfMadeArtCodes = Table<1, 120>({
    "100602A", "100603A", "100603B", "100604A", "100604B", "100607B", "100608B", "100609B", "100701A", "100702B",
    "100703B", "100705B", "100708B", "100710B", "100801B", "100802B", "100804B", "100805B", "100806B", "100807B",
    "100808B", "100809B", "100810B", "100901A", "100901B", "100902B", "100903B", "100904B", "100905B", "100906B",
    "100907B", "100908B", "101001A", "101003B", "101004B", "101006B", "101007B", "101008B", "101010B", "101101B",
    "101102B", "101104B", "101105B", "101107B", "101108B", "101109B", "101110B", "101201A", "101201B", "101203B",
    "101204B", "101205B", "101206B", "101207B", "101208B", "101209B", "101210B", "101301A", "101301B", "101302B",
    "101303B", "101304B", "101305B", "101307B", "101308B", "101309B", "101310B", "120201B", "120202B", "120203B",
    "120204B", "120205B", "120206B", "120207B", "120208B", "120209B", "120210B", "120301B", "120303B", "120304B",
    "120305B", "120306B", "120307B", "120309B", "120402B", "120404B", "120405B", "120406B", "120408B", "120409B",
    "120501B", "120502B", "120503B", "120504B", "120505B", "120506B", "120507B", "120603B", "120605B", "120701B",
    "120702B", "120703B", "120704B", "120705B", "120901B", "120903B", "120904B", "120905B", "120906B", "120907B",
    "120908B", "120909B", "120910B", "100605A", "100605B", "100606B", "100609A", "100704B", "100707B", "100709B",
});

const CheckedArray<std::string, 1, 4> SchoolOfficeLabels =
    Table<1, 4>({"位阶封号", "门派发信", "门派特赦", "物品管理"});

// The slot after midnight is number 1, so the numbers follow the clock within one calendar day.
const CheckedArray<std::string, 1, 5> BookingTimeSlots =
    Table<1, 5>({"00:00～01:30", "16:00～17:30", "18:00～19:30", "20:00～21:30", "22:00～23:30"});

const CheckedArray<std::string, 1, 10> AuctionChannelNames =
    Table<1, 10>({"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"});

const CheckedArray<std::string, 1, 8> ChatChannelNames = Table<1, 8>({
    "千里传音",
    "传音入密",
    "轻声细语",
    "门派交谈",
    "组织交谈",
    "队伍交谈",
    "好友交谈",
    "客服中心",
});

// With the school id minus 10 as index, "少林派" belongs to id 10 and "东海派" to id 41.
const CheckedArray<std::string, 0, 31> SchoolNames = Table<0, 31>({
    "少林派", "武当派", "峨嵋派", "青城派", "昆仑派", "华山派", "崆峒派", "点苍派", "衡山派", "恒山派", "嵩山派",
    "紫阳派", "明教",   "全真教", "唐门",   "逍遥派", "丐帮",   "古墓派", "五毒教", "灵鹫宫", "桃花岛", "星宿派",
    "神龙教", "泰山派", "天龙寺", "铁掌帮", "白驼山", "雪山派", "血刀门", "长白派", "南海派", "东海派",
});

// Only verdicts 1 to 6 contain "%s"; 7 to 9 have no place for a name, so code that fills it in
// must accept a text without one.
const CheckedArray<std::string, 1, 9> StrengthComparisonTexts = Table<1, 9>({
    "%s 简直就是不堪一击!",
    "你赤手空拳就可以打败 %s 这种对手",
    "嘿嘿! 这下看 %s 要往哪里跑?",
    "%s 看起来好像很好欺负的样子",
    "%s 看起来比你弱小一些",
    "%s 看起来跟你旗鼓相当",
    "你需要些运气才能打败这样的敌人...",
    "看来你可能需要很多的运气跟一些超级装备!",
    "你为什么不干脆先帮自己挖好坟墓呢?",
});

const std::string PublishingFailedText = "刊登失败";

const CheckedArray<std::string, 1, 8> HeadquartersNames = Table<1, 8>({
    "青龙总坛",
    "白虎总坛",
    "朱雀总坛",
    "玄武总坛",
    "麒麟总坛",
    "凤凰总坛",
    "蛟龙总坛",
    "天鹰总坛",
});

// The lambda runs once, at initialisation, so the table can be filled by a loop and still be
// const. Number 1 gives 'A' + 0 and number 26 gives 'A' + 25, which is 'Z'.
const CheckedArray<std::string, 1, 26> Letters = [] {
  CheckedArray<std::string, 1, 26> t;
  for (long i = 1; i <= 26; ++i)
    t[i] = std::string(1, static_cast<char>('A' + i - 1));
  return t;
}();

// Unlike the tables above, this is a plain std::array that counts from 0, can be written to, and
// has no range check on operator[].
std::array<std::u16string, 6> WebAddresses;

} // namespace zu
