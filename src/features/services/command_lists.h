// The two lists the command menu opens in the service list window: the
// self-founded schools to merge with ("自创门派名单") and the kinds the own
// character carries for removal ("物品消除").
#pragma once

namespace zu {

// One line per known self-founded school (school id 99 and above), named
// by the school, its line's value the head's role id; answered by
// TRav_Form::SchoolMergeChoose.
void OpenSchoolMergeList();
// One line per item kind carried in the bags, "%-16s" name, the cost
// "5点/1个" and the count; answered by TRav_Form::ItemRemovalChoose.
void OpenItemRemovalList();

} // namespace zu
