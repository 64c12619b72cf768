// The sample town's lotto merchant (乐透商人), on the road east of the
// square right of the post clerk, beyond the views of the day's walk: his menu opens the lotto ticket window and the
// lotto's results and prize window, where a drawn period's prizes are claimed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

constexpr int32_t kLottoMerchantX = 29, kLottoMerchantY = 6;

void AddLottoMerchant(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
void AddLottoMerchantTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
