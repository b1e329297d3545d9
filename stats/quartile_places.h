#pragma once

// Where the school rule takes the median and the quartiles from in a sorted series, as a lesson
// shows them: the positions of the middle value (or the two it is the mean of), the two halves
// it splits the series into, and each half's middle. SummarizeSeries computes the same numbers
// from the same positions.

namespace hakohige {

// One number of the summary: the value at first, or the mean of the values at first and second.
struct ValuePlaces {
  int first = 0;
  int second = 0;  // first where the number is one value

  bool pair() const { return second != first; }
  friend bool operator==(const ValuePlaces&, const ValuePlaces&) = default;
};

struct QuartilePlaces {
  ValuePlaces median;
  // The lower half is positions 1 to lowerHalfEnd and the upper half upperHalfStart to the
  // count; an odd count's middle value lies between them, in neither.
  int lowerHalfEnd = 0;
  int upperHalfStart = 1;
  ValuePlaces firstQuartile;
  ValuePlaces thirdQuartile;

  friend bool operator==(const QuartilePlaces&, const QuartilePlaces&) = default;
};

// For a series of count values, 1 to 50. One value is its own median and quartiles, with
// halves of nothing, as SummarizeSeries has it.
QuartilePlaces QuartilePlacesOf(int count);

}  // namespace hakohige
