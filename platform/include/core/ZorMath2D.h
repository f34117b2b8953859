#pragma once

// Plane geometry of the widgets: a point (which also serves as a dimension, width and height)
// and a vector (an offset), two floats each.

// A point, or a dimension (width x, height y).
struct ZorMathPoint2Df {
  // The coordinates, x and y; one each.
  float x = 0.0f;
  float y = 0.0f;
  ZorMathPoint2Df() = default;
  ZorMathPoint2Df(float iX, float iY) : x(iX), y(iY) {}
  // As a dimension: each of width and height.
  float GetWidth() const { return x; }
  float GetHeight() const { return y; }
  friend bool operator==(const ZorMathPoint2Df& a, const ZorMathPoint2Df& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend bool operator!=(const ZorMathPoint2Df& a, const ZorMathPoint2Df& b) { return !(a == b); }
};

// A displacement.
struct ZorMathVector2Df {
  // The components, x and y; one each.
  float x = 0.0f;
  float y = 0.0f;
  ZorMathVector2Df() = default;
  ZorMathVector2Df(float iX, float iY) : x(iX), y(iY) {}
  friend bool operator==(const ZorMathVector2Df& a, const ZorMathVector2Df& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend bool operator!=(const ZorMathVector2Df& a, const ZorMathVector2Df& b) { return !(a == b); }
};
