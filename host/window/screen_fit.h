#pragma once

// Where a window opens on a screen: the size it asks for, made smaller
// where the screen's available area (less the window manager's frame) is
// smaller, and centred there, so that neither the window nor its frame is
// ever off the screen.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kelvo::host::window {

// A window manager's frame as most desktops draw it, for the first
// placement before the real frame is known: a title bar of up to 32 pixels,
// thin sides and a bottom edge or grip of up to 8.
inline constexpr QMargins usualFrame{4, 32, 4, 8};

// The window's own geometry (without the frame) inside `available`.
QRect fittedGeometry(const QRect& available, QSize wanted, const QMargins& frame);

}  // namespace kelvo::host::window
