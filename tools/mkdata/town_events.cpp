#include "mkdata/town_events.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "mkdata/arcade_hosts.h"
#include "mkdata/bank_pictures.h"
#include "mkdata/carts.h"
#include "mkdata/escort_agency.h"
#include "mkdata/family_services.h"
#include "mkdata/famous_envoy.h"
#include "mkdata/field_scene.h"
#include "mkdata/lotto_merchant.h"
#include "mkdata/lovers_cliff.h"
#include "mkdata/martial_art_data.h"
#include "mkdata/materials_box.h"
#include "mkdata/mercenary_merchant.h"
#include "mkdata/pet_keeper.h"
#include "mkdata/sample.h"
#include "mkdata/skill_master.h"
#include "mkdata/slot_ticket_keeper.h"
#include "mkdata/steward_town.h"
#include "mkdata/town_services.h"
#include "support/event_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// An NPC's game command (effect kind 18): the game choice as 32 bits.
std::string MiniGameCommand(int32_t choice) {
  std::string s(1, '\x12');
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(choice) >> (8 * i)) & 0xFF));
  return s;
}

// The inn boy's calls: ten texts, which go round over his head.
constexpr int32_t kShopBoyCalls = 1601;
// Where the way back from the ferry village sets the character down in the
// town: the tile below the red gate (tiles (14, 4) and (15, 4)).
constexpr int32_t kTownGateArrivalX = 14, kTownGateArrivalY = 6;
// The constable's one line.
constexpr int32_t kConstableWord = 1013;
// The stable keeper's question and its answers.
constexpr int32_t kGroomAsks = 3901, kGroomTakeBack = 3902, kGroomStable = 3903, kGroomLeave = 3904;
// What the inn's boy and the storyteller say to a player who clicks them:
// their calls go round over their heads for everyone, and a click on them
// answered nothing.
constexpr int32_t kShopBoyWord = 1014, kStorytellerWord = 1015;

} // namespace

bool WriteTownEvents(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  // Events: 0 the inn boy's calls (off, it only talks: its lines go round
  // over his head), 1 the elder's talk once the server
  // agrees (it has a condition), 2 the door to the next town, 3 the
  // storyteller's chatter (an event that is off and only talks: its lines
  // go round over his head), 4 the inn master's question whose first answer
  // runs 5, his reply once the server agrees. Each event's effect has the
  // event's number (the gateway confirms the conditioned events so). In a dialogue the even lines are
  // the player's: an NPC that speaks first starts with an empty line.
  // 6 is the apothecary's shop (the gateway's shop 1, which sells the
  // wound medicine). 7 is the grocer's greeting and his question, whose
  // first answer runs 8, his shop (the gateway's shop 2).
  test::ScriptBuilder script;
  script.Event({}, {0}, 0).Event({0}, {1}).Event({}, {2}).Event({}, {3}, 0).Event({}, {4}).Event({0}, {5});
  script.Event({}, {6}).Event({}, {7, 8}).Event({}, {9});
  script.Condition(std::string("\x09\x00", 2));
  script.Effect(test::ScriptBuilder::Dialogue({kShopBoyCalls, kShopBoyCalls + 1}));
  script.Effect(test::ScriptBuilder::Dialogue({-1, 1003}));
  script.Effect(test::ScriptBuilder::Door(kTownDoorScene, 12, 10, 4));
  script.Effect(test::ScriptBuilder::Dialogue({1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109}));
  script.Effect(test::ScriptBuilder::Menu(1004, {{1005, 5}, {1006, -1}}));
  script.Effect(test::ScriptBuilder::Dialogue({-1, 1007}));
  script.Effect(test::ScriptBuilder::Shop(1));
  script.Effect(test::ScriptBuilder::Dialogue({-1, 1011, -1, 1012}));
  script.Effect(test::ScriptBuilder::Menu(1008, {{1009, 8}, {1010, -1}}));
  script.Effect(test::ScriptBuilder::Shop(2));
  AddCartStationEvents(script);
  // The square's plan. Whatever hangs over a head (an NPC's name 82 pixels
  // over his feet, his calls 170 over them, a player's plate from 118 over
  // them down to his name, a speech bubble reaching 83 left of the feet)
  // must read apart from everything else over a head wherever the README's
  // day takes the player: arriving in the square's middle (400, 300), where
  // the chat window covers the map's western strip; walking south-east to
  // the road in front of the medicine shop (672, 440), where the view has
  // followed him and the chat window covers the square's western and
  // southern middle (map 272..552 across, from 204 down); saying a line
  // there, his bubble hanging to the left of his plate; and walking north
  // to the door. So the square holds its people at its north side, above
  // the arriving character's title, and at its east side; its middle and
  // its south-west stay empty of names (the corpses and the placed
  // campfire and castle lie there). The gateway's players stand by the
  // same plan (devgate's people.cpp): the escort head at the north side,
  // the others on the road east.
  //
  // Free places for more of the town's people, away from the square and
  // off the day's ways, each clear of every name, call, plate and figure
  // around (tiles of 48 pixels): on the grass south-west of the square,
  // tile (3, 20), west of the midwife; on the road's far east, beyond the
  // slot keeper, tile (34, 7). (Tile (13, 22), south-east of the
  // matchmaker, holds the materials keeper.) The grass north of the flower bed is full (the logistics
  // agent, the building-material dealer, the gateway's walker between him
  // and the weapon smith), and so are the tiles beside the midwife and the
  // slot keeper. Stand a newcomer there, not on the square, and look at the
  // frame.
  //
  // The inn's boy calls out to passers-by on the road east of the square,
  // out of the arriving player's view: his lines, which stand 170 pixels
  // over his feet and 80 left of them, begin east of the side bar there.
  std::vector<test::ObjectSpec> objects = {
      test::Object(0, 18, 7, 1, 2, 48, 64, {0}, "店小二"),
      // The elder stands at the square's south-east side, off the way
      // from the square to the door, his name just over the road in front
      // of the shop.
      test::Object(1, 13, 8, 2, 2, 48, 64, {1}, "村长"),
      test::Object(2, 14, 4, 3, 0, 96, 48, {2}),
      // The storyteller stands under the arch on the road south of the inn:
      // his lines, which go round high over his head, show right of the
      // player standing in front of the shop, below his plate and bubble.
      // (On the square they lay under the chat window there.)
      test::Object(5, 17, 12, 6, 2, 48, 64, {3}, "说书人"),
      // A bandit who roams the grass south of the square, between the tree
      // and the road below the storyteller's arch, and hunts the own
      // character. His rest and his wander (110 pixels round his place)
      // keep him off the square, under whose people's names he would walk,
      // east of the strip the chat window covers for good, so that a
      // player walking south sees him, and east of the chat window or
      // below the view in front of the shop; from there he still spots
      // whoever arrives in the square's middle (no more than 450 pixels
      // away each way).
      test::Object(6, 15, 15, 101, 3, 0, 0, {}, "山贼"),
      // The inn master stands at his inn's door, at the square's north-west
      // corner, his name clear of the grocer's below him.
      test::Object(7, 7, 3, 1, 2, 48, 64, {4}, "掌柜"),
      // The apothecary keeps his shop at the square's east edge, right of
      // the elder and below the money-house clerk.
      test::Object(8, 14, 8, 3, 2, 48, 64, {6}, "药店掌柜"),
  };
  // The constable keeps his post at the square's north-east side, left of
  // the door. The carter walks up and down west of his cart, which stands
  // at the station below the square (carts.h); he keeps east of the strip that the
  // chat window covers for good (the view goes no further west than the
  // map's edge), west of the grass the bandit roams, and low enough that
  // the chat window in front of the shop does not come over his name.
  test::ObjectSpec constable = test::Object(3, 13, 5, 5, 2, 48, 64, {}, "捕快");
  constable.style = 4;
  constable.style2 = 0;
  test::ObjectSpec carter = test::Object(4, 7, 14, 4, 2, 48, 64, {}, "驿站车夫");
  carter.style = 6;
  carter.style2 = 1;
  carter.x2 = 7;
  carter.y2 = 16;
  objects.push_back(constable);
  objects.push_back(carter);
  // The grocer stands at the square's north-west side, left of the
  // arriving player's title and above the chat window's top edge in front
  // of the shop; he talks before he sells. The town's people who deal with
  // the player (the grocer, the apothecary, the elder, the money-house
  // clerk) stand where a player arriving in the square's middle reads
  // their names: east of the strip that the chat window covers for good
  // (the view goes no further west than the map's edge), west of the side
  // bar, and clear of one another's names and figures.
  objects.push_back(test::Object(9, 7, 5, 2, 2, 48, 64, {7}, "杂货商"));
  AddCartStationObjects(objects);
  AddBankClerk(script, objects);
  AddEscortAgencyEvents(script, objects);
  AddArtsTeacher(script, objects);
  AddMercenaryMerchant(script, objects);
  AddLottoMerchant(script, objects);
  AddFamousEnvoy(script, objects);
  AddSlotTicketKeeper(script, objects);
  AddPetKeeper(script, objects);
  AddTownServices(script, objects);
  AddSkillMaster(script, objects);
  AddFamilyServices(script, objects);
  AddMaterialsKeeper(objects);
  // The road's east end, at the town's border (tiles (38, 7) and (38, 8)),
  // leads out to the walled town of scene 2000, below the north end of its
  // road, the way back. Both are towns, so a horse comes along where the
  // ferry village's gate sends it to the stable.
  {
    const int32_t event = script.EventCount(), effect = script.EffectCount();
    script.Event({}, {effect});
    script.Effect(test::ScriptBuilder::Door(kStewardScene, kWalledTownArrivalX, kWalledTownArrivalY, 4));
    objects.push_back(test::Object(test::NextSlot(objects), 38, 7, 0, 0, 48, 96, {event}));
  }
  // The constable answers a click with a word of his own: a newcomer who
  // clicks the man at the gate found that nothing at all happened. So do
  // the inn's boy and the storyteller, after their calls: their first
  // event is off and only lends its lines to the calls, so a click passes
  // it by and runs the word.
  for (const auto &[number, name, word] : {std::tuple<uint16_t, const char *, int32_t>{5, "捕快", kConstableWord},
                                           {1, "店小二", kShopBoyWord},
                                           {6, "说书人", kStorytellerWord}}) {
    const int32_t event = script.EventCount(), effect = script.EffectCount();
    script.Event({}, {effect});
    script.Effect(test::ScriptBuilder::Dialogue({-1, word}));
    for (test::ObjectSpec &o : objects)
      if (o.number == number && o.name == name)
        o.events.push_back(event);
  }
  // The town's people answer a click on them, not a walk: a walk-in place
  // round an NPC on the square lay across the ways a player walks (west
  // past the grocer, south-east past the elder, east past the apothecary),
  // and walking past opened his talk or his shop.
  for (test::ObjectSpec &o : objects)
    if (o.type == 2)
      o.width = o.height = 0;
  using TownTextLines = std::vector<std::pair<uint32_t, std::string>>;
  TownTextLines sampleTownTexts = TownTextLines({{1001, "客官里边请！"},
                                                 {1002, "本店酒菜齐全，价钱公道。"},
                                                 {1003, "年轻人，江湖险恶，好自为之。"},
                                                 {1004, "客官要住店吗？"},
                                                 {1005, "住一晚"},
                                                 {1006, "不了"},
                                                 {1007, "客房在楼上，请慢歇。"},
                                                 {1008, "客官要买点什么？"},
                                                 {1009, "买卖货物"},
                                                 {1010, "随便看看"},
                                                 {1011, "小店新到了一批货。"},
                                                 {1012, "药材木料，应有尽有。"},
                                                 {kConstableWord, "城里太平，少侠安心走动。"},
                                                 {kShopBoyWord, "客官，楼上雅座还空着，里边请！"},
                                                 {kStorytellerWord, "客官来得正好，且坐下听完这一回。"},
                                                 {1101, "话说当年华山论剑……"},
                                                 {1102, "且听下回分解！"},
                                                 {1103, "列位看官，请坐。"},
                                                 {1104, "一把铁剑走天涯。"},
                                                 {1105, "那少侠纵身一跃……"},
                                                 {1106, "各位，赏几个铜板吧。"},
                                                 {1107, "江湖传闻，山贼又出没了。"},
                                                 {1108, "刀光剑影，血雨腥风。"},
                                                 {1109, "欲知后事如何……"},
                                                 {1110, "散了散了，明日请早。"},
                                                 {1201, "野狼夹着尾巴逃进了林子。"},
                                                 // The boy's ten calls, short
                                                 // enough to end before the
                                                 // side buttons.
                                                 {kShopBoyCalls, "客官里边请！"},
                                                 {kShopBoyCalls + 1, "好酒好菜！"},
                                                 {kShopBoyCalls + 2, "客官请留步。"},
                                                 {kShopBoyCalls + 3, "楼上有雅座。"},
                                                 {kShopBoyCalls + 4, "新到的女儿红！"},
                                                 {kShopBoyCalls + 5, "热茶一壶！"},
                                                 {kShopBoyCalls + 6, "小店童叟无欺。"},
                                                 {kShopBoyCalls + 7, "里边请，里边请！"},
                                                 {kShopBoyCalls + 8, "客官吃好喝好。"},
                                                 {kShopBoyCalls + 9, "客官慢走！"},
                                                 {1202, "你被野狼咬伤，只得退回渡口。"},
                                                 {kArcadeHostWinText, "好身手！这一局是你赢了。"},
                                                 {kArcadeHostLoseText, "胜败乃兵家常事，下回再来。"},
                                                 {kGroomAsks, "客官的马儿交给小的照看，包您放心。"},
                                                 {kGroomTakeBack, "领回马匹"},
                                                 {kGroomStable, "寄放马匹"},
                                                 {kGroomLeave, "随便看看"}});
  AddBankClerkTexts(sampleTownTexts);
  AddMercenaryMerchantTexts(sampleTownTexts);
  AddLottoMerchantTexts(sampleTownTexts);
  AddFamousEnvoyTexts(sampleTownTexts);
  AddSlotTicketKeeperTexts(sampleTownTexts);
  AddPetKeeperTexts(sampleTownTexts);
  AddTownServiceTexts(sampleTownTexts);
  AddSkillMasterTexts(sampleTownTexts);
  AddFamilyServiceTexts(sampleTownTexts);
  AddLoversCliffTexts(sampleTownTexts);
  const std::string text = TextEntryWithEscorts(sampleTownTexts);
  // Named entries rather than temporaries in the calls: the sanitizer build
  // of the compiler cannot follow the temporaries' lifetimes and warns.
  // The ferry village behind the door: the road west of the quay leads out
  // to the field. By the quay the wine master offers the drinking game
  // (an NPC's game command, effect kind 18, choice 0: game 1); he stands
  // a step south-east of where the door sets the character down, his name
  // clear of its figure.
  test::ScriptBuilder village;
  village.Event({}, {0}).Event({}, {1});
  village.Effect(test::ScriptBuilder::Door(kFieldScene, (kFieldArrivalX - 10) / 20, (kFieldArrivalY - 10) / 20, 4));
  village.Effect(MiniGameCommand(0));
  std::vector<test::ObjectSpec> villageObjects = {test::Object(0, 9, 11, 0, 0, 96, 48, {0}),
                                                  test::Object(1, 14, 13, 2, 2, 48, 64, {1}, "酒仙")};
  AddArcadeHosts(village, 2, 2, villageObjects);
  // The village road's north end leads back to the town, in front of its
  // red gate (one tile below it, so that the arrival does not walk into the
  // gate again): without it a player who went through the gate had no way
  // home.
  {
    const int32_t event = village.EventCount(), effect = village.EffectCount();
    village.Event({}, {effect});
    village.Effect(test::ScriptBuilder::Door(1000, kTownGateArrivalX, kTownGateArrivalY, 4));
    villageObjects.push_back(test::Object(static_cast<uint16_t>(villageObjects.size()), 8, 1, 0, 0, 48, 48, {event}));
  }
  // The village keeps the horses that the town's red gate sends to the
  // stable: its groom, on the grass east of the house, in view where the
  // gate sets the character down, takes a horse back out of the stable or
  // puts the following one in. Without him a horse that went through the
  // gate was never seen again.
  {
    const int32_t event = village.EventCount(), effect = village.EffectCount();
    village.Event({}, {effect});
    village.Effect(test::ScriptBuilder::Menu(
        kGroomAsks, {{kGroomTakeBack, event + 1}, {kGroomStable, event + 2}, {kGroomLeave, -1}}));
    // The horse commands: 67 asks for the stabled horses (refused while a
    // horse follows), 68 puts the following horse into the stable.
    village.Event({}, {effect + 1});
    village.Effect(test::ScriptBuilder::FirstSetCommand(67));
    village.Event({}, {effect + 2});
    village.Effect(test::ScriptBuilder::FirstSetCommand(68));
    test::ObjectSpec groom = test::Object(test::NextSlot(villageObjects), 15, 8, 4, 2, 48, 64, {event}, "马夫");
    // A click talks to him; walking past does not.
    groom.width = groom.height = 0;
    villageObjects.push_back(groom);
  }
  // The field: a wolf east of the arrival point fights whoever comes near;
  // its battle ends in one of two lines. It is a hunter of the field, which
  // spots a character that comes near and, sent after it by the server,
  // runs it down: the server can then hide it once it has been beaten, as
  // it cannot a plain NPC of the map. Its object has no size: its battle
  // starts when it catches the character, not when someone walks over the
  // spot it started from (where a beaten, hidden wolf would still fight).
  test::ScriptBuilder field;
  field.Event({}, {0}).Event({}, {1}).Event({}, {2});
  field.Effect(test::ScriptBuilder::Battle(1, 2));
  field.Effect(test::ScriptBuilder::Dialogue({-1, 1201}));
  field.Effect(test::ScriptBuilder::Dialogue({-1, 1202}));
  // The path's west end, at the field's left edge, leads back to the
  // village, onto its road north of the crossing beside the way out (the
  // tile (8, 10)): the field had no way back at all.
  field.Event({}, {3});
  field.Effect(test::ScriptBuilder::Door(kTownDoorScene, 8, 10, 6));
  const std::vector<test::ObjectSpec> fieldObjects = {
      test::Object(0, kFieldWolfX / 20, kFieldWolfY / 20, 102, 3, 0, 0, {0}, "野狼"),
      test::Object(1, 2, 30, 0, 0, 40, 40, {3})};
  test::MrgEntry hallObjects, hallEvents;
  ArcadeHallEntries(hallObjects, hallEvents);
  const std::vector<test::MrgEntry> npcs{
      {"1000", test::LzssEncodeLiterals(test::BuildObjectBody("town Map", objects), true)},
      {std::to_string(kTownDoorScene),
       test::LzssEncodeLiterals(test::BuildObjectBody("village Map", villageObjects), true)},
      {std::to_string(kFieldScene), test::LzssEncodeLiterals(test::BuildObjectBody("field", fieldObjects), true)},
      hallObjects};
  const std::vector<test::MrgEntry> events{
      {"1000", test::LzssEncodeLiterals(script.Body(), true)},
      {std::to_string(kTownDoorScene), test::LzssEncodeLiterals(village.Body(), true)},
      {std::to_string(kFieldScene), test::LzssEncodeLiterals(field.Body(), true)},
      {std::to_string(kStewardScene), test::LzssEncodeLiterals(WalledTownEvents(), true)},
      hallEvents};
  const std::vector<test::MrgEntry> texts{{"Text", text}};
  if (!WritePackage((pic / "NpcMrg2.mrg").string(), npcs) || !WritePackage((pic / "EvtMrg2.mrg").string(), events) ||
      !WritePackage((pic / "TextMrg.mrg").string(), texts)) {
    error = "cannot write the town's events";
    return false;
  }
  return WriteArcadeHallMap(clientFolder, error);
}

} // namespace zu::mkdata
