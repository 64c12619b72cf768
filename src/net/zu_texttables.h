// The client's constant text tables, indexed by number from all over the
// client. Every index is range-checked: an index outside a table raises
// ERangeError. The two prefix tables of the request frames live with the
// other protocol constants (net/zu_protocol.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"

namespace zu {

// Map regions, indexed by the region number (the first region is 1).
extern const CheckedArray<std::string, 1, 51> PlaceNames;
// Villages, towns and the harbour.
extern const CheckedArray<std::string, 0, 15> VillageNames;
// Caves and remote regions, numbered from 0 (the world map labels some).
extern const CheckedArray<std::string, 0, 23> CaveNames;
// Heroes of the hero battle mode; 0 is "随机英雄" (a random hero).
extern const CheckedArray<std::string, 0, 51> HeroNames;
// Codes of the self-made martial arts, numbered 1-120 (six digits and a letter).
extern const CheckedArray<std::string, 1, 120> SelfMadeArtCodes;
// The powers of a player-founded school's offices.
extern const CheckedArray<std::string, 1, 4> SchoolOfficeLabels;
// The chat channels of the channel settings.
extern const CheckedArray<std::string, 1, 8> ChatChannelNames;
// The schools, indexed by school id minus 10.
extern const CheckedArray<std::string, 0, 31> SchoolNames;
// A target's strength against the own character, verdicts 1-9; "%s" stands
// for the target's name.
extern const CheckedArray<std::string, 1, 9> StrengthComparisonTexts;
extern const std::string PublishingFailedText;
// The five time slots a headquarters siege may be booked for, 1-5.
extern const CheckedArray<std::string, 1, 5> BookingTimeSlots;
// The auction channels "一" to "十", numbered 1-10.
extern const CheckedArray<std::string, 1, 10> AuctionChannelNames;
// The eight headquarters that organisations bid for, numbered 1-8.
extern const CheckedArray<std::string, 1, 8> HeadquartersNames;
// "A" to "Z", numbered 1-26.
extern const CheckedArray<std::string, 1, 26> Letters;

// The operator's web site (twice) and four payment pages; configuration that
// start-up may fill, empty by default.
extern std::array<std::u16string, 6> WebAddresses;

} // namespace zu
