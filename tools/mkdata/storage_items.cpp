#include "mkdata/storage_items.h"

namespace zu::mkdata {

namespace {

// Name, id, kind 20 (the treasures kind 34, which the fourth bag holds),
// price, weight and the shared icon.
const ItemRecordFields kStorageServiceItems[] = {
    {"小型置物箱", 37122, 20, 0, 0, 0, 1, 1000, 1, 30001, "可存放物品的小箱子"},
    {"大型置物箱", 37123, 20, 0, 0, 0, 1, 3000, 1, 30001, "可存放物品的大箱子"},
    {"特大型置物箱", 37124, 20, 0, 0, 0, 1, 6000, 1, 30001, "可存放物品的特大箱子"},
    {"便利钱庄", 48012, 20, 0, 0, 0, 1, 500, 1, 30001, "随时使用钱庄的服务"},
    {"随身镖局", 58518, 20, 0, 0, 0, 1, 500, 1, 30001, "随时托镖与领取托运物品"},
    {"随身物流", 58519, 20, 0, 0, 0, 1, 500, 1, 30001, "随时使用物流中心的服务"},
    {"火绳枪", 58001, 20, 0, 0, 0, 1, 3000, 5, 30001, "可装填子弹的枪枝"},
    {"子弹", 58214, 20, 0, 0, 0, 1, 10, 1, 30001, "枪枝用的子弹"},
    {"夜明珠", 59201, 34, 0, 0, 0, 1, 5000, 2, 30001, "可存入聚宝盒的宝物"},
    {"和氏璧", 59202, 34, 0, 0, 0, 1, 8000, 3, 30001, "可存入聚宝盒的宝物"},
};

} // namespace

std::span<const ItemRecordFields> StorageItemFields() { return kStorageServiceItems; }

} // namespace zu::mkdata
