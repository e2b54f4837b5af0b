#include "loop/figure_evaluator.h"

namespace lokr::loop {

int FigureIndex(std::span<const FigureInfo> figures, FigureRole role) {
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i].role == role) return static_cast<int>(i);
  return -1;
}

}  // namespace lokr::loop
