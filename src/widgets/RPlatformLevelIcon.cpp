/*
 * Shows a level as a picture with a number capsule beside it, both picked from six colour bands of
 * five levels each. setLevel clamps the level for the text but hands the raw level to the two
 * static helpers, which clamp it through bandOf, so they can also be called on their own.
 */
#include "widgets/RPlatformLevelIcon.h"

#include "widgets/SkinStyle.h"

#include <QLabel>

namespace {

struct PlatformBand
{
    const char* backgroundStart;
    const char* backgroundEnd;
    const char* borderStart;
    const char* borderEnd;
};

const PlatformBand kBands[] = {
    { "#93C6E5", "#658CB0", "#8BDCE3", "#FDFDFD" },
    { "#4FEE9F", "#0F9556", "#8BE3A4", "#FDFDFD" },
    { "#5FC0FF", "#1D66C0", "#95CBFF", "#FDFDFD" },
    { "#C86DFB", "#A13FD2", "#CF99FF", "#FDFDFD" },
    { "#FF69E2", "#C523A9", "#FB97FC", "#FDFDFD" },
    { "#FF7175", "#D62127", "#FA9897", "#FDFDFD" },
};

// Gives an index into kBands. The clamp keeps it in 0..5: levels 1 to 5 give 0, 6 gives 1, and 99
// counts as 30 and gives 5. A change of the range or the divisor needs matching rows in kBands.
int bandOf(int level)
{
    return (qBound(1, level, 30) - 1) / 5;
}

} // namespace

RPlatformLevelIcon::RPlatformLevelIcon(QWidget* parent)
    : RLevelIconBase(QStringLiteral("RPlatformLevelIcon"), QSize(37, 22), parent)
{
    m_rect = new QLabel(m_background);
    m_rect->setObjectName(QStringLiteral("label_rect"));
    m_rect->setGeometry(7, 4, 30, 14);
    m_rect->setFixedSize(30, 14);
    // The capsule starts at x 7, so an indent of 15 puts the text at x 22, just past the 22 px
    // picture that covers the capsule's left end.
    m_rect->setIndent(15);
    m_rect->setText(QStringLiteral("30"));
    m_rect->setStyleSheet(
        QStringLiteral("font: 75 10px \"微软雅黑\"; color: rgb(255, 255, 255); border-radius: 7px; background-color: "
                       "qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(57, 135, 25, 255), "
                       "stop:1 rgba(153, 218, 37, 255));"));
    m_pic = new QLabel(m_background);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setGeometry(0, 0, 22, 22);
    m_pic->setFixedSize(22, 22);
    m_pic->setScaledContents(true);

    peltra::appendSkinStyleSheet(this, QStringLiteral("MouseHover.qss"));
}

RPlatformLevelIcon::~RPlatformLevelIcon() = default;

QString RPlatformLevelIcon::capsuleStyleSheet(int level)
{
    const PlatformBand& band = kBands[bandOf(level)];
    return QStringLiteral("border-radius: 7px; color: rgb(255, 255, 255); font: 75 10px; background-color: "
                          "qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2); "
                          "border: 1px solid; border-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, "
                          "y2 : 0, stop : 0 %3, stop:1 %4);")
        .arg(QLatin1String(band.backgroundStart), QLatin1String(band.backgroundEnd), QLatin1String(band.borderStart),
            QLatin1String(band.borderEnd));
}

QString RPlatformLevelIcon::bandImagePath(int level)
{
    // The image names count from 1: level 12 is in band 2 and gives "3_.png".
    return QStringLiteral("%1/levels/platformLevel/%2_.png")
        .arg(QString::fromLatin1(peltra::skinFolder()))
        .arg(bandOf(level) + 1);
}

void RPlatformLevelIcon::setLevel(int level)
{
    m_rect->setText(QString::number(qBound(1, level, 30)));
    // This replaces the whole sheet set in the constructor, so capsuleStyleSheet has to repeat the
    // radius, font and text colour.
    m_rect->setStyleSheet(capsuleStyleSheet(level));
    m_pic->setPixmap(QPixmap(bandImagePath(level)));
}

void RPlatformLevelIcon::setIconSize(int w, int h)
{
    m_pic->setFixedSize(w, h);
    m_rect->hide();
    shrinkToPicture(w, h);
}
