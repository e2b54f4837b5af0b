#include "circuits/schematic_symbols.h"

#include <cmath>
#include <initializer_list>

namespace lokr {

namespace {

constexpr int kWhiteColour = 15;
// A stroke drawn in the caller's colour, or always white.
enum class Ink { kGiven, kWhite };

struct Point {
  int dx, dy;
};

struct Stroke {
  Point from, to;
  Ink ink;
};

// Whole numbers as the figures use them: BASIC's rounding, ties to even.
int Whole(float v) { return static_cast<int>(std::nearbyint(v)); }

class Figure {
 public:
  Figure(GraphicsScreen& g, float x, float y, float c)
      : g_(g), x_(Whole(x)), y_(Whole(y)), c_(Whole(c)) {}

  void Strokes(std::initializer_list<Stroke> strokes) const {
    for (const Stroke& s : strokes)
      g_.Line(x_ + s.from.dx, y_ + s.from.dy, x_ + s.to.dx, y_ + s.to.dy,
              s.ink == Ink::kWhite ? kWhiteColour : c_);
  }
  // Lines from each point to the next, in the caller's colour.
  void Chain(std::initializer_list<Point> points) const {
    const Point* p = points.begin();
    for (size_t i = 1; i < points.size(); ++i)
      g_.Line(x_ + p[i - 1].dx, y_ + p[i - 1].dy, x_ + p[i].dx, y_ + p[i].dy, c_);
  }

 private:
  GraphicsScreen& g_;
  int x_, y_, c_;
};

}  // namespace

void DrawCapacitorH(GraphicsScreen& g, float x, float y, float c) {
  Figure(g, x, y, c)
      .Strokes({
          {{0, -10}, {0, 10}, Ink::kGiven},  // left plate
          {{5, -10}, {5, 10}, Ink::kGiven},  // right plate
          {{-20, 0}, {0, 0}, Ink::kWhite},   // left lead
          {{5, 0}, {25, 0}, Ink::kWhite},    // right lead
      });
}

void DrawCapacitorV(GraphicsScreen& g, float x, float y, float c) {
  Figure(g, x, y, c)
      .Strokes({
          {{0, 0}, {28, 0}, Ink::kGiven},     // upper plate
          {{0, 5}, {28, 5}, Ink::kGiven},     // lower plate
          {{14, -25}, {14, 0}, Ink::kWhite},  // upper lead
          {{14, 5}, {14, 30}, Ink::kWhite},   // lower lead
      });
}

void DrawDiodeRight(GraphicsScreen& g, float x, float y, float c) {
  const Figure f(g, x, y, c);
  f.Chain({{0, -6}, {10, 0}, {0, 6}, {0, -6}});  // triangle
  f.Strokes({
      {{10, -6}, {10, 6}, Ink::kGiven},  // bar
      {{10, 0}, {30, 0}, Ink::kGiven},   // right lead
      {{-20, 0}, {0, 0}, Ink::kGiven},   // left lead
  });
}

void DrawDiodeLeft(GraphicsScreen& g, float x, float y, float c) {
  const Figure f(g, x, y, c);
  f.Chain({{0, -6}, {-10, 0}, {0, 6}, {0, -6}});  // triangle
  f.Strokes({
      {{-10, -6}, {-10, 6}, Ink::kGiven},  // bar
      {{0, 0}, {20, 0}, Ink::kGiven},      // right lead
      {{-30, 0}, {-10, 0}, Ink::kGiven},   // left lead
  });
}

void DrawGround(GraphicsScreen& g, float x, float y, float c) {
  Figure(g, x, y, c)
      .Strokes({
          {{-7, 0}, {7, 0}, Ink::kGiven},
          {{-5, 2}, {5, 2}, Ink::kGiven},
          {{-3, 4}, {3, 4}, Ink::kGiven},
          {{-1, 6}, {1, 6}, Ink::kGiven},
      });
}

void DrawOpAmp(GraphicsScreen& g, float x, float y, float c) {
  const Figure f(g, x, y, c);
  f.Chain({{-60, -30}, {0, 0}, {-60, 30}, {-60, -30}});  // triangle
  f.Strokes({
      {{-60, -15}, {-109, -15}, Ink::kGiven},  // upper (inverting) input lead
      {{-60, 15}, {-109, 15}, Ink::kGiven},    // lower (non-inverting) input lead
      {{0, 0}, {100, 0}, Ink::kGiven},         // output lead
      {{-55, -15}, {-49, -15}, Ink::kWhite},   // minus sign
      {{-55, 15}, {-49, 15}, Ink::kWhite},     // plus sign, bar
      {{-52, 12}, {-52, 18}, Ink::kWhite},     // plus sign, stem
  });
}

void DrawResistorH(GraphicsScreen& g, float x, float y, float c) {
  // Half strokes at both ends, seven full strokes between, so both ends lie on the axis.
  Figure(g, x, y, c)
      .Chain({{0, 0},
              {3, 3},
              {9, -3},
              {15, 3},
              {21, -3},
              {27, 3},
              {33, -3},
              {39, 3},
              {45, -3},
              {48, 0}});
}

}  // namespace lokr
