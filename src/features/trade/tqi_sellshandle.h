// The auction house: four channels, each with the offer on sale now and the
// next five waiting. The handle lives while the auction house is open: it
// keeps the channel records the server fills, the batch of bag items
// assembled for the next consignment (their bag entries reserved in state
// 21 until the server answers) and the four offer icons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TQI_SellsItemImage;

// One item of the auction.
struct TSellsObjType {
  int16_t ItemId = 0; // 0: empty
  int16_t Value = 0;
  uint8_t Quality = 0;
  uint8_t OfferByte = 0;
  uint8_t Spare = 0;
  std::string Name;
};

// One auction channel.
struct TChanelInfo {
  TSellsObjType Offer;
  std::string Bidder;
  uint8_t Status = 0;
  int32_t Price = 0;
  std::array<TSellsObjType, 5> Queue{};
};

class TQI_SellsHandle {
public:
  static constexpr uint8_t kReservedState = 21;
  static constexpr int32_t kChannels = 4;
  static constexpr int32_t kBatchColumns = 4, kBatchRows = 6, kBatchMax = 24;
  static constexpr int32_t kPriceLimit = 12000000;

  // Opens the auction house: the open request, the main window shown
  // modal and the four offer icons.
  TQI_SellsHandle();
  // Frees the icons and gives back every item of the batch.
  ~TQI_SellsHandle();
  TQI_SellsHandle(const TQI_SellsHandle &) = delete;
  TQI_SellsHandle &operator=(const TQI_SellsHandle &) = delete;

  uint8_t CurrentChannel = 0; // 0..3
  std::array<TChanelInfo, kChannels> Channels{};
  std::array<std::array<TSellsObjType, kBatchRows>, kBatchColumns> Batch{}; // [column][row]
  int32_t BatchCount = 0;
  struct TLastConsigned {
    uint16_t ItemId = 0, Value = 0;
    uint8_t Quality = 0, Count = 0;
  } LastConsigned;
  std::array<TQI_SellsItemImage *, kChannels> ChannelImages{};

  // The channel record of a channel number from the server (1..4); raises
  // for any other.
  TChanelInfo &ChannelOf(uint8_t channel);
  // Empties the batch without touching the bags.
  void ResetSelection();
  void AskBid(uint8_t channel);
  void OnBidEntered(bool ok, int32_t amount);
  void OpenLotSelection(uint8_t channel);
  bool MatchesBatch(uint16_t itemId, uint16_t value, uint8_t quality) const;
  void OnConsignPriceEntered(bool ok, int32_t amount);
  // Gives every batch item's bag entry back and empties the batch.
  void ClearSelection();

  // Frees the first reserved bag entry of the item (state 21 back to 0);
  // its index, or -1 when none is reserved.
  static int32_t ReleaseLotItem(uint16_t itemId, uint16_t value, uint8_t quality);
  // Bag entries the auction may show and take.
  static bool IsBagEntryUsable(int32_t bag, int32_t index);
};

extern std::unique_ptr<TQI_SellsHandle> QI_SellsHandle;

} // namespace zu
