#pragma once
// The schematic symbols of the circuit pages: fixed figures of solid lines around an
// anchor point on the graphics screen. Each takes the anchor (x, y) and a colour c (0..15,
// rounded to the nearest integer); a few strokes are always white whatever c is.

#include "platform/graphics_screen.h"

namespace lokr {

// Vertical plates 5 px apart, leads left and right; anchor: middle of the left plate.
void DrawCapacitorH(GraphicsScreen& g, float x, float y, float c);
// Horizontal plates 28 px wide, 5 px apart, leads up and down; anchor: left end of the
// upper plate.
void DrawCapacitorV(GraphicsScreen& g, float x, float y, float c);
// Triangle pointing to +x with the bar at its tip; anchor: middle of the back edge.
void DrawDiodeRight(GraphicsScreen& g, float x, float y, float c);
// Triangle pointing to -x with the bar at its tip; anchor: middle of the back edge.
void DrawDiodeLeft(GraphicsScreen& g, float x, float y, float c);
// Four bars, each 2 px lower and 4 px narrower; anchor: middle of the top bar.
void DrawGround(GraphicsScreen& g, float x, float y, float c);
// Amplifier triangle pointing right, inverting input on top; anchor: the output tip.
void DrawOpAmp(GraphicsScreen& g, float x, float y, float c);
// Zigzag 48 px long, peaks 3 px off the axis, no leads; anchor: its left end.
void DrawResistorH(GraphicsScreen& g, float x, float y, float c);

}  // namespace lokr
