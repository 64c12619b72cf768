#include "scene/tdul_eventpack.h"

namespace zu {

std::unique_ptr<TDul_EventPack> Dul_Event;

// ---- TDul_War ----

TDul_War::TDul_War() : Texts1(1), Texts2(1) {}

void TDul_War::Clear() {
  Byte4 = 0;
  Value = 0;
  Byte12 = 0;
  Byte13 = 0;
  Texts1.clear();
  Texts2.clear();
  Value22 = 0;
  Enemies.clear();
  WinEvent = -1;
  LoseEvent = -1;
}

void TDul_War::Assign(const TDul_War &source) {
  Byte4 = source.Byte4;
  Value = source.Value;
  Byte12 = source.Byte12;
  Byte13 = source.Byte13;
  Texts1 = source.Texts1;
  Texts2 = source.Texts2;
  Value22 = source.Value22;
  Enemies = source.Enemies;
  WinEvent = source.WinEvent;
  LoseEvent = source.LoseEvent;
}

// ---- TDul_Effect ----

void TDul_Effect::Clear() {
  ItemEntries.clear();
  Kind = 0;
  AttrEntries.clear();
  Option1 = 0;
  Option2 = 0;
  War.Clear();
  Value1 = 0;
  Value2 = 0;
  SkillEntries.clear();
  TargetScene = -1;
  TargetX = 0;
  TargetY = 0;
  TargetByte = 0;
  Value3 = -1;
  Value4 = -1;
  Flag13 = true;
  IntList1.clear();
  IntList2.clear();
  Pairs.clear();
}

void TDul_Effect::AssignFrom(const TDul_Effect &source, int32_t eventIndex) {
  ItemEntries = source.ItemEntries;
  Kind = source.Kind;
  AttrEntries = source.AttrEntries;
  Option1 = source.Option1;
  Option2 = source.Option2;
  War.Assign(source.War);
  Value1 = source.Value1;
  Value2 = source.Value2;
  SkillEntries = source.SkillEntries;
  TargetScene = source.TargetScene;
  TargetX = source.TargetX;
  TargetY = source.TargetY;
  TargetByte = source.TargetByte;
  Value3 = source.Value3;
  Value4 = source.Value4;
  Flag13 = source.Flag13;
  IntList1 = source.IntList1;
  IntList2 = source.IntList2;
  Index = source.Index;
  Pairs = source.Pairs;
  EventIndex = eventIndex;
}

} // namespace zu
