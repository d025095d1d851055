/*
 * Shows one frame as a button with two labels on it, the picture and the smaller anchor point
 * above it. setInfo stores the entry, sets the flat state and then loads both pictures one after
 * the other; updateImage reads the flat state to decide whether the corner is cut.
 */
#include "room/settings/RFrameItem.h"

#include "room/settings/RDecorationPicture.h"

#include <QLabel>
#include <QPointer>

RFrameItem::RFrameItem(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("RFrameItem"));
    setCheckable(true);
    setFixedSize(99, 99);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(10, 9, 80, 80);
    m_label->setFixedSize(80, 80);
    m_label->setScaledContents(true);
    m_anchorPoint = new QLabel(this);
    m_anchorPoint->setObjectName(QStringLiteral("label_anchorPointDiagram"));
    m_anchorPoint->setGeometry(31, 9, 36, 13);
    m_anchorPoint->setScaledContents(true);
    installEventFilter(this);
}

RFrameItem::~RFrameItem() = default;

bool RFrameItem::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}

void RFrameItem::setInfo(const stRoomFrameInfo& info)
{
    m_info = info;
    // Set before the download starts, because updateImage looks at it when the picture arrives. It
    // is not cleared here; RMarkWidget builds new cells for each reply.
    if (info.isUse)
        setFlat(true);
    // RMarkWidget deletes its cells on every refresh, possibly while a download is still running,
    // so each step checks the pointer first.
    QPointer<RFrameItem> self(this);
    const QString anchorPoint = info.anchorPointDiagram;
    RDecorationPicture::fetch(info.thumbnail)
        .then([self, anchorPoint](const QString& path) {
            if (self)
                self->setImage(path);
            return RDecorationPicture::fetch(anchorPoint);
        })
        .then([self](const QString& path) {
            if (self)
                self->m_anchorPoint->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
        });
}

void RFrameItem::setImage(const QString& path)
{
    m_pixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    updateImage();
}

void RFrameItem::updateImage()
{
    // The uncut picture is stretched by the label itself. A cut one is scaled to the label's 80 x
    // 80 beforehand, so that the corner stays kCutCorner pixels.
    if (!isFlat()) {
        m_label->setPixmap(m_pixmap);
        return;
    }
    m_label->setPixmap(RDecorationPicture::clipPixmap(
        m_pixmap, m_label->size(), RDecorationPicture::cutCorner(m_label->width(), m_label->height(), kCutCorner)));
}
