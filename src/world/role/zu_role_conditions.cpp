// The names the status hint shows for the conditions in force.
#include "world/role/zu_role.h"

namespace zu {

const std::array<const char *, 28> ConditionNames = {
    "",     "醉",   "内伤", "麻痹", "走火入魔", "中毒",     "封穴",     "气血失调", "流血", "昏迷",
    "混乱", "蛇毒", "诅咒", "毒量", "毒等级",   "无力",     "蝎毒",     "药力",     "蛛毒", "寒冰毒",
    "蟾毒", "冻伤", "烧伤", "重创", "呕血",     "血流不止", "毒气攻心", "寒毒",
};

} // namespace zu
