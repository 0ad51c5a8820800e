#include "shell/qt/about_box.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "shell/qt/icon.h"
#include "shell/texts.h"

namespace vemo {

namespace {

int scaled(int units, int base, int per) {
    return (units * base + per / 2) / per;
}

// Every position and size below is in dialog units, the box's own font
// deciding the pixels, so the box keeps its proportions with any font.
// Both corners are converted, as dialog templates do, so neighbours that
// meet in dialog units also meet in pixels.
QRect pixelRect(const QFontMetrics& metrics, int x, int y, int width, int height) {
    return {dialogUnitsToPixels(metrics, x, y),
            dialogUnitsToPixels(metrics, x + width, y + height) - QPoint(1, 1)};
}

// The box's own place and size, in the order the layout lists them.
struct DialogBox {
    int x, y, width, height;
};
constexpr DialogBox ABOUT_BOX{VEMO_ABOUT_BOX};

}  // namespace

QPoint dialogUnitsToPixels(const QFontMetrics& metrics, int x, int y) {
    return {scaled(x, metrics.averageCharWidth(), 4), scaled(y, metrics.height(), 8)};
}

void showAboutBox(QWidget& owner, const QWidget& client) {
    QDialog box(&owner);
    box.setWindowTitle(QStringLiteral(VEMO_ABOUT_CAPTION));
    const QFontMetrics metrics(box.font());

    auto* icon = new QLabel(&box);
    const QPixmap picture = mainIcon().pixmap(32, 32);
    icon->setPixmap(picture);
    // Like an icon control, the label takes the picture's own size.
    icon->setGeometry(QRect(dialogUnitsToPixels(metrics, VEMO_ABOUT_ICON_AT), picture.size()));

    auto* version = new QLabel(QStringLiteral(VEMO_ABOUT_VERSION_LINE), &box);
    version->setTextFormat(Qt::PlainText);
    version->setGeometry(pixelRect(metrics, VEMO_ABOUT_VERSION_AT));

    auto* line = new QLabel(QStringLiteral(VEMO_ABOUT_LINE), &box);
    line->setTextFormat(Qt::PlainText);
    line->setGeometry(pixelRect(metrics, VEMO_ABOUT_LINE_AT));

    auto* ok = new QPushButton(QStringLiteral(VEMO_ABOUT_OK), &box);
    ok->setGeometry(pixelRect(metrics, VEMO_ABOUT_OK_AT));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    const QPoint size = dialogUnitsToPixels(metrics, ABOUT_BOX.width, ABOUT_BOX.height);
    box.setFixedSize(size.x(), size.y());
    // An explicit position also keeps QDialog from centring the box on its owner.
    box.move(client.mapToGlobal(QPoint(0, 0)) +
             dialogUnitsToPixels(metrics, ABOUT_BOX.x, ABOUT_BOX.y));
    box.exec();
}

}  // namespace vemo
