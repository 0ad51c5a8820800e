#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QWidget>

namespace vemo {

// Dialog units to pixels for a dialog's font: a quarter of its average
// character width across and an eighth of its height down, rounded to nearest.
QPoint dialogUnitsToPixels(const QFontMetrics& metrics, int x, int y);

// The modal About box, owned by `owner` and placed against the top-left
// corner of `client` (the owner's client area). Returns once it has closed;
// how it was closed does not matter.
void showAboutBox(QWidget& owner, const QWidget& client);

}  // namespace vemo
