/*
 * Paints the icon for a main menu button at run time on a transparent square. The picture kind
 * chooses the drawing: one or two figures, a cross, or a dark box with the button's sign.
 */
#include "app/windows/button_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The icon is a square as wide as one picture of a strip, rounded down to whole pixels.
constexpr int Side = PictureStripWidth / PicturesPerStrip;

// x is the middle of the figure: the head reaches 3.5 to either side, the shoulders 5.5. The
// heights are fixed, from 3 down to 21, and do not follow Side.
void Person(QPainter& p, double x, const QColor& colour) {
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(x - 3.5, 3, 7, 7));
    p.drawRoundedRect(QRectF(x - 5.5, 11, 11, 10), 3, 3);
}

const char* Sign(MenuButton button) {
    switch (button) {
        case MenuButton::SingleZEB: return "1";
        case MenuButton::MultiZEB: return "3";
        case MenuButton::List: return "DB";
        case MenuButton::Pick5: return "12";
        case MenuButton::IACA: return "%";
        case MenuButton::IFCA: return "$";
        case MenuButton::RIA: return "R";
        case MenuButton::ReturnOfPremium: return "RP";
        case MenuButton::LifeCompanyForms: return "F";
        case MenuButton::BulletionsAndFileFinder: return "B";
        case MenuButton::InstallMobile: return "M";
        case MenuButton::Install: return "I";
        case MenuButton::Help: return "?";
        case MenuButton::bbClose: return "X";
        // A button without a sign gets an empty box.
        default: return "";
    }
}

}  // namespace

QIcon MenuButtonIcon(MenuButton button, ButtonPicture picture) {
    QPixmap pixmap(Side, Side);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
        case ButtonPicture::SingleLife:
            Person(p, Side / 2.0, QColor(170, 20, 20));
            break;
        case ButtonPicture::Joint:
            // Figures 11 wide and 10 apart overlap by 1 at the shoulders, while the heads stay 3
            // apart.
            Person(p, Side / 2.0 - 5, QColor(20, 60, 170));
            Person(p, Side / 2.0 + 5, QColor(20, 60, 170));
            break;
        case ButtonPicture::CriticalIllness:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 150, 0));
            p.drawRect(QRectF(Side / 2.0 - 3, 3, 6, Side - 6));
            p.drawRect(QRectF(3, Side / 2.0 - 3, Side - 6, 6));
            break;
        case ButtonPicture::Own: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 70));
            p.drawRoundedRect(QRectF(1, 1, Side - 2, Side - 2), 4, 4);
            p.setPen(Qt::white);
            QFont font = p.font();
            // A size in pixels, not points, keeps the sign in proportion to the box at any screen
            // resolution.
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, Sign(button));
            break;
        }
    }
    return QIcon(pixmap);
}
