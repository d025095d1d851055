/*
 * Filters picture announcements by target label and loads the file when the announcement names
 * this one.
 */
#include "widgets/RAsynLabel.h"

#include "rutility/rrUtility.h"

#include <QDebug>

RAsynLabel::RAsynLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
    , m_pLabel(this)
{ }

RAsynLabel::~RAsynLabel() = default;

void RAsynLabel::setScaled(bool scaled)
{
    m_bScaled = scaled;
}

void RAsynLabel::sltSetPixmap(QLabel* pObject, QString strPath)
{
    // One signal may serve many labels, so each compares the target with itself.
    if (pObject != m_pLabel || strPath.isEmpty()) {
        return;
    }
    if (!rrUtility::checkImageSize(strPath, QSize(128, 128))) {
        qInfo().noquote() << QStringLiteral("RAsynLabel图片不存在") << strPath;
        return;
    }
    qInfo().noquote() << QStringLiteral("RAsynLabel图片加载") << strPath;
    QPixmap pixmap(strPath);
    if (m_bScaled) {
        // Uses the size at delivery: a 200 x 100 picture in a 50 x 50 label becomes 50 x 25.
        pixmap = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    setPixmap(pixmap);
}
