// The tool exchanger of the sample town, for the accounts whose name starts
// with "tooler": once the scene stands the character carries two tool
// vouchers (58239). The exchanger's list confirms a group with the
// exchange (163/18: the voucher, its value 0, the byte 200 and the group's
// line + 2); the server takes one voucher (11), gives the group's tools
// (36) and tells it on the system line (20/3). Without a voucher it only
// says so.
#include <array>
#include <cstdint>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kToolVoucher = 58239;

bool IsTooler(const Session &s) { return Starts(s, "tooler"); }

// The tools of the 27 groups, in the list's order; 0 ends a row.
constexpr std::array<std::array<uint16_t, 4>, 27> kGroupTools = {{
    {45317, 45318, 45319, 45320}, {45322, 45323, 45324, 0}, {45349, 45350, 0, 0},     {45321, 45328, 0, 0},
    {45321, 45329, 0, 0},         {45321, 45330, 0, 0},     {45351, 45340, 0, 0},     {45352, 45341, 0, 0},
    {45353, 45342, 0, 0},         {45337, 45340, 0, 0},     {45338, 45341, 0, 0},     {45339, 45342, 0, 0},
    {45343, 45340, 0, 0},         {45344, 45341, 0, 0},     {45345, 45342, 0, 0},     {45331, 45334, 0, 0},
    {45332, 45335, 0, 0},         {45333, 45336, 0, 0},     {45325, 45334, 45346, 0}, {45326, 45335, 45347, 0},
    {45327, 45336, 45348, 0},     {45308, 45311, 45312, 0}, {45309, 45311, 45355, 0}, {45310, 45311, 45356, 0},
    {45313, 45316, 45354, 0},     {45314, 45357, 45354, 0}, {45315, 45358, 45354, 0},
}};

void GiveVouchers(Session &s) {
  if (!IsTooler(s))
    return;
  GiveCarried(s, kToolVoucher, 2);
  s.Log("tools: vouchers given");
}

// 163/18: voucher id (16-bit), value (16-bit), 200, the group's line + 2.
bool AnswerExchange(Session &s, Request &r) {
  if (!IsTooler(s) || r.sub != 18 || r.bytes.size() != 8)
    return false;
  const int group = Byte(r, 7) - 3;
  if (zu::GetU16LE(r.bytes.data() + 2) != kToolVoucher || group < 0 || group >= static_cast<int>(kGroupTools.size())) {
    s.Log("tools: exchange refused");
    return true;
  }
  if (TakeCarried(s, kToolVoucher, 1) != 1) {
    s.Log("tools: no voucher");
    s.Send(20, U8(3) + std::string("身上没有工具兑换券"));
    return true;
  }
  std::string names;
  for (uint16_t tool : kGroupTools[static_cast<std::size_t>(group)]) {
    if (tool == 0)
      break;
    GiveCarried(s, tool, 1);
    names += (names.empty() ? "" : "、") + SampleItemName(tool);
  }
  s.Log("tools: exchanged group " + std::to_string(group + 1));
  s.Send(20, U8(3) + std::string("已兑换") + names);
  return true;
}

} // namespace

DEVGATE_FEATURE(ToolExchange) {
  OnFirstSceneReady(GiveVouchers);
  OnRequest(163, AnswerExchange);
}

} // namespace devgate
