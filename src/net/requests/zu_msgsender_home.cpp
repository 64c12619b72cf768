// Home and land requests (157, 158 with sub-codes 1-39) and the NPC service,
// crafting and sea-zone requests (158 with sub-codes 40-89, 165, 166).
#include <initializer_list>

#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// 158 with a fixed sub-code, then the caller's data (none for most).
void Land(int32_t subCode, const std::string &data = std::string()) { Request(158).code(subCode).raw(data).queue(); }

// For the 157 sub-codes that carry nothing more; methods with further fields build their requests
// themselves.
void Home(int32_t subCode) { Request(157).code(subCode).queue(); }

// A sub-code of the given set with the caller's data, else nothing.
void LandIfAccepted(int32_t subCode, std::initializer_list<int32_t> accepted, const std::string &data) {
  // Land queues on its own, so each call ends in exactly one queue call, with the empty request
  // for a refused sub-code.
  if (OneOf(subCode, accepted))
    Land(subCode, data);
  else
    Request::Empty().queue();
}

} // namespace

void Tzu_MsgSender::SendFurnishCommand(int32_t kind) {
  // Only 1 and 4 are sent from here; 2 and 3 have their own methods, SendFurnishLayout and
  // SendFurnishEnd.
  if (kind == 1 || kind == 4)
    Home(kind);
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendFurnishLayout(const std::string &data) { Request(157, {2}).raw(data).queue(); }

void Tzu_MsgSender::SendFurnishEnd() { Home(3); }

void Tzu_MsgSender::SendFurnitureByte(int32_t subCode, int32_t value) {
  // 5 and 6 carry a single byte; 7 and 8 belong to SendFurnitureItem, which writes four fields.
  if (subCode == 5 || subCode == 6)
    Request(157).code(subCode).u8(value).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendFurnitureItem(int32_t subCode, int32_t furniture, int32_t v1, int32_t v2, int32_t b) {
  if (subCode == 7 || subCode == 8)
    Request(157).code(subCode).u8(furniture).u16(v1).u16(v2).u8(b).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendFurnitureClose(int32_t furniture) { Request(157, {14}).u8(furniture).queue(); }

// Writes no sub-code, so data follows the id directly and has to bring whatever comes after it.
void Tzu_MsgSender::SendHomeRequest157(const std::string &data) { Request(157).raw(data).queue(); }

void Tzu_MsgSender::SendLandAnswer1(const std::string &data) { Land(1, data); }

void Tzu_MsgSender::SendBuildHouse(const std::string &data) { Land(2, data); }

// With no second argument Land appends an empty string, so the request ends after the sub-code.
void Tzu_MsgSender::SendLandRequest3() { Land(3); }

void Tzu_MsgSender::SendLandInput(int32_t subCode, const std::string &data) {
  // Sub-codes that belong to neighbouring methods, such as 6 or 12, are refused here.
  LandIfAccepted(subCode, {4, 5, 9, 11, 21, 26, 31, 32}, data);
}

void Tzu_MsgSender::SendLandCommand(int32_t subCode, const std::string &data) {
  // 6 and 7 go out alone even if the caller passes data; 15 and 30 carry it.
  if (subCode == 6 || subCode == 7)
    Land(subCode);
  else
    LandIfAccepted(subCode, {15, 30}, data);
}

void Tzu_MsgSender::SendLandCommand8(int32_t mode) {
  // The mode is written as a second code after the 8, and only 1 and 2 are accepted.
  if (mode == 1 || mode == 2)
    Request(158, {8}).code(mode).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendLandRequest10(const std::string &data) { Land(10, data); }

void Tzu_MsgSender::SendLandTradeAnswer(int32_t subCode, const std::string &data) {
  LandIfAccepted(subCode, {12, 27}, data);
}

void Tzu_MsgSender::SendLandConfirm(int32_t subCode, const std::string &data) {
  // For 13 the data is dropped, while 18, 19 and 22 pass it on.
  if (subCode == 13)
    Land(13);
  else
    LandIfAccepted(subCode, {18, 19, 22}, data);
}

// These six take no data, so an empty string is passed to fit the shared helper.
void Tzu_MsgSender::SendHomeRest(int32_t subCode) { LandIfAccepted(subCode, {16, 20, 33, 34, 35, 36}, std::string()); }

void Tzu_MsgSender::SendPurchaseOrder(const std::string &data) { Land(17, data); }

void Tzu_MsgSender::SendGroceryBuy(const std::string &data) { Land(23, data); }

void Tzu_MsgSender::SendHouseListRequest() { Land(24); }

void Tzu_MsgSender::SendLandRequest25(const std::string &data) { Land(25, data); }

void Tzu_MsgSender::SendGroceryOpen() { Land(28); }

void Tzu_MsgSender::SendRetailerOpen() { Land(29); }

void Tzu_MsgSender::SendRequest158Sub37() { Land(37); }

void Tzu_MsgSender::SendCancelPorter() {
  Land(38);
  // The line is shown as soon as the request is queued, without waiting for an answer from the
  // server.
  msgreq::SystemLine("脚夫功能已取消");
}

void Tzu_MsgSender::SendPorterAnswer(int32_t code) { Request(158, {39}).u8(code).queue(); }

// ---- NPC services, crafting and sea zones ---------------------------------

void Tzu_MsgSender::SendExpressService40() { Land(40); }
// Land forwards data as given, with no test of its length or content, so the layout after the
// sub-code is up to the caller.
void Tzu_MsgSender::SendServicePay41(const std::string &data) { Land(41, data); }
void Tzu_MsgSender::SendExpressService42() { Land(42); }

void Tzu_MsgSender::SendServiceAuthorise(int32_t kind, const std::string &data) {
  // The kind follows 43 as a second code, ahead of the data; a kind other than 1 or 2 gives the
  // empty request.
  if (kind == 1 || kind == 2)
    Request(158, {43}).code(kind).raw(data).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendExpressService44() { Land(44); }
void Tzu_MsgSender::SendFeatureRequest45(const std::string &data) { Land(45, data); }
void Tzu_MsgSender::SendServicePay46(const std::string &data) { Land(46, data); }
void Tzu_MsgSender::SendExpressService47() { Land(47); }
void Tzu_MsgSender::SendSkillRequest48(const std::string &data) { Land(48, data); }
void Tzu_MsgSender::SendRequest158Sub49(const std::string &data) { Land(49, data); }
void Tzu_MsgSender::SendMapRequest50() { Land(50); }
// Built directly rather than through Land because the argument is a byte field, not ready-made
// data; SendMerchantCall and SendStudyServant do the same.
void Tzu_MsgSender::SendOwlCommand(int32_t value) { Request(158, {51}).u8(value).queue(); }
void Tzu_MsgSender::SendHireServant() { Land(52); }
void Tzu_MsgSender::SendServantRequest53() { Land(53); }
void Tzu_MsgSender::SendMerchantCall(int32_t answer) { Request(158, {54}).u8(answer).queue(); }
void Tzu_MsgSender::SendStudyServant(int32_t value) { Request(158, {55}).u8(value).queue(); }
void Tzu_MsgSender::SendMapRequest56() { Land(56); }
void Tzu_MsgSender::SendCraftRequest57() { Land(57); }
void Tzu_MsgSender::SendFeatureRequest58(const std::string &data) { Land(58, data); }
void Tzu_MsgSender::SendFeatureRequest59(const std::string &data) { Land(59, data); }
void Tzu_MsgSender::SendSchoolAnswer60(const std::string &data) { Land(60, data); }
void Tzu_MsgSender::SendSchoolRequest61() { Land(61); }
void Tzu_MsgSender::SendWishMessage(const std::string &data) { Land(62, data); }
void Tzu_MsgSender::SendMakeWish(const std::string &data) { Land(63, data); }
void Tzu_MsgSender::SendItemRequest64() { Land(64); }
void Tzu_MsgSender::SendJewelBoxPut(const std::string &data) { Land(65, data); }
void Tzu_MsgSender::SendJewelBoxTake(const std::string &data) { Land(66, data); }
void Tzu_MsgSender::SendSeaWarCommand(const std::string &data) { Land(67, data); }
void Tzu_MsgSender::SendCommandRequest68(const std::string &data) { Land(68, data); }
void Tzu_MsgSender::SendSeaWarRam(const std::string &data) { Land(69, data); }

void Tzu_MsgSender::SendHeadquartersWarCommand(int32_t code, const std::string &data) {
  if (code == 70) {
    // A barred player gets the message and nothing is queued. Without a hook no bar applies and 70
    // is sent.
    if (NetHooks().headquartersWarBarred && NetHooks().headquartersWarBarred()) {
      msgreq::SystemLine("不是总坛组织人员或开战时间无法进入");
      return;
    }
    // 70 goes out alone and data is ignored; 71 carries the data and does not consult the bar
    // hook.
    Land(70);
  } else if (code == 71) {
    Land(71, data);
  } else {
    Request::Empty().queue();
  }
}

void Tzu_MsgSender::SendFeatureRequest72() { Land(72); }
void Tzu_MsgSender::SendFeatureRequest73(const std::string &data) { Land(73, data); }
void Tzu_MsgSender::SendRequest158Sub74(const std::string &data) { Land(74, data); }
void Tzu_MsgSender::SendFeatureRequest75(const std::string &data) { Land(75, data); }
void Tzu_MsgSender::SendStoneMakerOpen() { Land(77); }
void Tzu_MsgSender::SendStoneMakerCommand(const std::string &data) { Land(78, data); }
void Tzu_MsgSender::SendFeatureRequest79(const std::string &data) { Land(79, data); }
void Tzu_MsgSender::SendRequest158Sub80(const std::string &data) { Land(80, data); }
void Tzu_MsgSender::SendFeatureRequest81(const std::string &data) { Land(81, data); }
void Tzu_MsgSender::SendFeatureRequest82(const std::string &data) { Land(82, data); }
void Tzu_MsgSender::SendManualCraft(const std::string &data) { Land(83, data); }
void Tzu_MsgSender::SendFeatureRequest84(const std::string &data) { Land(84, data); }
void Tzu_MsgSender::SendMapRequest85(const std::string &data) { Land(85, data); }
void Tzu_MsgSender::SendSkillRequest88(const std::string &data) { Land(88, data); }
void Tzu_MsgSender::SendRequest158Sub89(const std::string &data) { Land(89, data); }
// Sends whatever sub-code it is given, with no set to test it against, so 14, 76, 86 and 87, which
// no other method here names, can go out this way. A 70 passed here does not go through the bar
// test of SendHeadquartersWarCommand.
void Tzu_MsgSender::SendCategory158Command(int32_t subCode, const std::string &data) { Land(subCode, data); }

void Tzu_MsgSender::SendConversionCommand(int32_t subCode, const std::string &data) {
  // Like the 166 method below, this tests no sub-code; the caller must choose a valid one.
  Request(165).code(subCode).raw(data).queue();
}

void Tzu_MsgSender::SendCategory166Command(int32_t subCode, const std::string &data) {
  Request(166).code(subCode).raw(data).queue();
}

} // namespace zu
