#pragma once
// Where content sits inside a rectangle: text in its label, children inside a layout group.
// Rows top to bottom, columns left to right; the numeric order matters (row = value / 3,
// column = value % 3).
enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};
