#include "stats/quartile_places.h"

namespace hakohige {

namespace {

// The middle of positions from to to: one position, or the two either side of the middle.
ValuePlaces Middle(int from, int to) {
  const int length = to - from + 1;
  if (length % 2 == 1) return {from + length / 2, from + length / 2};
  return {from + length / 2 - 1, from + length / 2};
}

}  // namespace

QuartilePlaces QuartilePlacesOf(int count) {
  QuartilePlaces places;
  places.median = Middle(1, count);
  if (count == 1) {
    places.firstQuartile = places.thirdQuartile = places.median;
    places.upperHalfStart = 2;
    return places;
  }
  const int half = count / 2;
  places.lowerHalfEnd = half;
  places.upperHalfStart = count - half + 1;
  places.firstQuartile = Middle(1, half);
  places.thirdQuartile = Middle(places.upperHalfStart, count);
  return places;
}

}  // namespace hakohige
