// The picture cache of the headquarters layout layer.
// TODO(TKDul_CachePic): the ring of 50 pictures over the KComMrg packages and
// the highlight memory; so far the cell of the last guardian beast drawn,
// which the scene's marked-square test reads.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TKDul_CachePic {
public:
  // The cell of the last guardian beast drawn; both 0 = no marked cell.
  int32_t MarkX = 0, MarkY = 0;
};

extern std::unique_ptr<TKDul_CachePic> KDul_CachePic;

} // namespace zu
