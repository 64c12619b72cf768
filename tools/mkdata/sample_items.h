// The sample item table's own records, in one place for the generator,
// which writes them into the client's item table, and for the local
// gateway, which prices what a player sells by them as the client does.
#pragma once

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

// id, name, kind, category, byte 172, durability, storage class, price, weight, icon, description
inline constexpr ItemRecordFields kSampleItems[] = {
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
    {"竹钓竿", 45010, '#', 0, 0, 50, 2, 80, 2, 45010, "钓鱼用的竹竿"},
    // The farm village's fishing rod (a tool of the fishing kind, drawn as
    // the rod above, named apart so that lists that hold both tell them
    // apart), axe, hoe and rice seed.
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
    // The belt pouch: carried in the third bag, it gives the inventory its
    // row of seven pouch cells, into which pieces of the other bags go.
    {"霹雳腰包", 40943, 30, 0, 0, 0, 0, 0, 1, 40943, "系在腰间的小包，可随身放七件物品"},
    // The money beside each price of the points exchange window: the window
    // draws this item's icon, and without the record every price stood
    // without its sign.
    {"金钱", 33090, 30, 0, 0, 0, 0, 0, 1, 33090, "兑换所需的金钱"},
    {"少林心法", 24060, 50, 0, 0, 0, 1, 2000, 1, 24060, "少林派的入门心法"},
    // A corpse on the map: its picture is the bundle of its belongings,
    // drawn over the bones and carried when the corpse is dragged.
    {"尸体", 40193, 30, 0, 0, 0, 0, 0, 1, 40193, "倒在地上的尸体"},
    {"神行符", 48022, 30, 0, 0, 0, 0, 500, 1, 40002, "写下欲到达之地点，即可前往"},
    {"乾坤诀", 58118, 30, 0, 0, 0, 0, 500, 1, 40002, "记忆一处地点，日後可以瞬间回到该处"},
    {"天工宝盒", 58535, 30, 0, 0, 0, 0, 800, 1, 50042, "选一种原料，加倍采集所得"},
    {"工具兑换券", 58239, 30, 0, 0, 0, 0, 0, 1, 40001, "可换取一组进阶工具"},
    // Items that open choice lists: the training dummy, the pet merchant's
    // call scroll and the island chart.
    {"练功木偶", 58521, 30, 0, 0, 0, 0, 0, 1, 40001, "召唤练功木偶对练"},
    {"Ｑ宝商人呼叫卷", 63036, 30, 0, 0, 0, 0, 0, 1, 40002, "随时呼叫Ｑ宝商人"},
    {"寻岛图", 63534, 30, 0, 0, 0, 0, 0, 1, 40002, "可前往海外岛屿"},
    // The crystal hammers, whose lists strike an attribute crystal of the
    // fourth bag (the first into another crystal, the second into the one
    // chosen; the crystals come with the holy beasts' items), and materials
    // the town's materials box stores.
    {"敲晶锤", 37136, 30, 0, 0, 0, 0, 0, 1, 37136, "敲打一颗属性水晶，敲出另一种属性水晶"},
    {"点晶锤", 37137, 30, 0, 0, 0, 0, 0, 1, 37137, "敲打一颗属性水晶，化为指定的属性水晶"},
    {"上等铁矿", 41101, 20, 0, 0, 0, 2, 30, 3, 41101, "可存入原料储藏箱的铁矿"},
    {"上等木材", 41102, 20, 0, 0, 0, 2, 20, 2, 41102, "可存入原料储藏箱的木材"},
    {"天蚕丝线", 63601, 20, 0, 0, 0, 2, 50, 1, 63601, "可存入原料储藏箱的丝线"},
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
    // The battle pills, of use only in a battle: 回春丹 is aimed as any
    // medicine is, the other three are special attack items, whose action
    // is ready at once and cures the fighters of the own camp around the
    // cell it is aimed at.
    {"回春丹", 28270, 18, 0, 0, 0, 0, 0, 1, 28270, "战斗中服用，恢复少许生命"},
    {"续命散", 28271, 18, 0, 0, 0, 0, 0, 1, 28271, "战斗中使用，救治身旁同伴"},
    {"百草灵药", 28272, 18, 0, 0, 0, 0, 0, 1, 28272, "战斗中使用，疗治同伴伤势"},
    {"九转金丹", 28331, 18, 0, 0, 0, 0, 0, 1, 28331, "战斗中使用，疗伤续命"},
    {"变装卡", 58013, '#', 0, 0, 0, 2, 200, 1, 30003, "可以变装成江湖人物"},
};

} // namespace zu::mkdata
