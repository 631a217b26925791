/*
 * Fits the wanted size inside the frame: 1000x800 in 800x600 at the origin with usualFrame gives
 * 792x560 at (4, 32).
 */
#include "host/window/screen_fit.h"

namespace kelvo::host::window {

QRect fittedGeometry(const QRect& available, QSize wanted, const QMargins& frame) {
  const QRect room = available.marginsRemoved(frame);
  const QSize size = wanted.boundedTo(room.size());
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(room.center());
  return placed;
}

}  // namespace kelvo::host::window
