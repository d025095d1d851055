/*
 * Shows one corner mark as a button with a single picture label. setInfo stores the entry and sets
 * the flat state before the picture is fetched, since updateImage consults that state when it
 * arrives.
 */
#include "room/settings/RMarkItem.h"

#include "room/settings/RDecorationPicture.h"

#include <QLabel>
#include <QPointer>

RMarkItem::RMarkItem(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("RMarkItem"));
    setCheckable(true);
    setFixedSize(99, 57);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(6, 12, 92, 45);
    m_label->setFixedSize(92, 45);
    m_label->setScaledContents(true);
    installEventFilter(this);
}

RMarkItem::~RMarkItem() = default;

bool RMarkItem::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}

void RMarkItem::setInfo(const stAnchorLabelInfo& info)
{
    m_info = info;
    if (info.isUse)
        setFlat(true);
    // The cell can be deleted by a refresh of the window before its picture arrives.
    QPointer<RMarkItem> self(this);
    RDecorationPicture::fetch(info.imageUrl).then([self](const QString& path) {
        if (self)
            self->setImage(path);
    });
}

void RMarkItem::setImage(const QString& path)
{
    m_pixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    updateImage();
}

void RMarkItem::updateImage()
{
    if (!isFlat()) {
        m_label->setPixmap(m_pixmap);
        return;
    }
    // Scaled to the label's 92 x 45 before cutting, so the missing corner measures 15 pixels on
    // screen. An empty picture stays empty and blanks the label.
    m_label->setPixmap(RDecorationPicture::clipPixmap(
        m_pixmap, m_label->size(), RDecorationPicture::cutCorner(m_label->width(), m_label->height(), kCutCorner)));
}
