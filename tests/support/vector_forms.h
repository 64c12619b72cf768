// The pixel kernels choose their vector form at run time: a test of a kernel
// runs under each form the processor has, so the narrower forms stay
// checked on a processor that has the wider ones.
#pragma once

#include <string>

#include "platform/system.h"

namespace zu::test {

inline const char *VectorFormName(VectorInstructions form) {
  switch (form) {
  case VectorInstructions::Baseline:
    return "baseline";
  case VectorInstructions::Avx2:
    return "AVX2";
  default:
    return "AVX-512";
  }
}

// Runs body(form) with the kernels held to each form in turn (a form the
// processor lacks runs the widest it has), then lets them choose again.
template <typename Body> void ForEachVectorForm(Body body) {
  for (const VectorInstructions form :
       {VectorInstructions::Baseline, VectorInstructions::Avx2, VectorInstructions::Avx512}) {
    LimitVectorInstructions(form);
    body(std::string(VectorFormName(form)));
  }
  LimitVectorInstructions(VectorInstructions::Avx512);
}

} // namespace zu::test
