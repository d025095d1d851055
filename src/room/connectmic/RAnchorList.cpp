/*
 * Paints the rows of an anchor list and handles the mouse on the button drawn in each row. No real
 * button exists per row: painting draws one at a fixed offset from the row's corner, and the event
 * handler works out from the same offset whether the pointer is on it. Mouse moves store the
 * pointer position, which the next painting compares with the button's rectangle to choose the
 * hover look. A left press on the button sends the request, removes the anchor from the shared
 * model and then signals the change.
 */
#include "room/connectmic/RAnchorList.h"

#include "live/manager/RLiveMgr.h"
#include "records/AnchorListInfo.h"
#include "records/RAnchorModel.h"
#include "rutility/rrUtility.h"
#include "widgets/FunLevelBadge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtPromise>

namespace {

// Offsets from the row's top left corner, shared by painting and mouse handling so that the drawn
// button and its active area start at the same point.
constexpr int kButtonLeft = 292;
constexpr int kButtonTop = 26;

QFont yaHei(int pointSize, int pixelSize)
{
    QFont font(QStringLiteral("微软雅黑"), pointSize, 50);
    // A valid pixel size replaces the point size given above. Qt refuses a pixel size of 0 or
    // less, so yaHei(10, -1) stays at 10 points while yaHei(12, 14) ends up at 14 pixels.
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

RAnchorList::RAnchorList()
    : m_button(new QPushButton())
{
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;font-size:11px;border-radius:14px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #3355FF,stop:1 #19B2FF);}"
        "QPushButton:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #388BFF,stop:1 #37DAFF);}"));
}

// Defined here because the header only forward-declares QPushButton, and QScopedPointer needs the
// complete type to delete it.
RAnchorList::~RAnchorList() = default;

void RAnchorList::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AnchorListInfo info = index.data(Qt::DisplayRole).value<AnchorListInfo>();
    // A row without a name stays blank but keeps its height. The return comes before save(), so
    // save and restore stay paired.
    if (info.nickName.isEmpty()) {
        return;
    }
    const QRect row = option.rect;
    const int left = row.left();
    const int top = row.top();
    painter->save();
    const QPixmap head = generatePixmap(QPixmap(info.headImage), QRect(0, 0, 41, 41), 41, false, 0, QColor(Qt::white));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->drawPixmap(left + 20, top + 20, head);

    QFont nameFont = yaHei(12, 14);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    // The name starts at 69 and may take 130 pixels, so it ends at 199, just where the badge
    // begins.
    const QString name = QFontMetrics(nameFont).elidedText(info.nickName, Qt::ElideRight, 130, Qt::TextShowMnemonic);
    painter->drawText(QRect(left + 69, top + 30, row.width(), row.height()), Qt::TextWordWrap, name);

    int x = left + 199;
    int y = top + 36;
    drawFunLevelBadge(painter, x, y, info.funLevel, true);

    // Level 0 still gets a pill; only a negative level leaves it out.
    if (info.anchorLevel >= 0) {
        const QRect pill(left + 248, top + 34, 37, 16);
        QPainterPath path;
        path.addRoundedRect(pill, 8, 8);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(255, 255, 255, 0));
        QLinearGradient fill(pill.topLeft(), pill.topRight());
        fill.setColorAt(0, QColor(255, 85, 255, 255));
        painter->setBrush(fill);
        painter->drawPath(path);
        painter->drawPixmap(left + 250, top + 37,
            QPixmap(QStringLiteral(":/liveLevel.png")).scaled(9, 9, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter->setFont(yaHei(8, 10));
        painter->setPen(Qt::white);
        painter->drawText(QRect(left + 266, top + 34, row.width(), row.height()), Qt::TextWordWrap,
            QStringLiteral("%1").arg(info.anchorLevel));
    }

    QStyleOptionButton button;
    button.rect = QRect(QPoint(left + kButtonLeft, top + kButtonTop), m_buttonSize);
    button.state = QStyle::State_Enabled;
    // Both sides are in the view's viewport coordinates. For a row at left 0 and top 70 the button
    // covers x 292 to 347 and y 96 to 123.
    if (button.rect.contains(m_mousePos)) {
        button.state |= QStyle::State_MouseOver;
    }
    button.text = QStringLiteral("添加");
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::transparent);
    painter->setFont(yaHei(10, -1));
    painter->setPen(Qt::white);
    // The hidden button is passed as the widget so that its style sheet, including the hover rule,
    // applies to the painted one.
    m_button->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_button.data());
    painter->restore();
}

QSize RAnchorList::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(370, 70);
}

bool RAnchorList::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Qt stacks override cursors. Dropping the one set by the previous move before a new one may
    // be set keeps the stack from growing with every move over the button.
    QGuiApplication::restoreOverrideCursor();
    const AnchorListInfo info = index.data(Qt::DisplayRole).value<AnchorListInfo>();
    if (info.userId.isEmpty()) {
        return false;
    }
    const QRect row = option.rect;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mouse->pos().x();
        if (mouse->button() == Qt::LeftButton && x >= row.left() + kButtonLeft && x < row.right() - 28) {
            RLiveMgr* mgr = RLiveMgr::getInstance();
            // The row goes without waiting for the reply, and the empty handler drops a failure.
            // info is a copy, so its userId stays valid after the model loses the row; index
            // should not be used from then on.
            mgr->addAnchorToCarousel(info.userId).fail([] {});
            mgr->getAnchorModel()->removeAnchor(info.userId);
            // Sent after the removal, so receivers find the model already without the anchor.
            emit sendData();
        }
    } else if (event->type() == QEvent::MouseMove) {
        m_mousePos = static_cast<QMouseEvent*>(event)->pos();
        if (QRect(QPoint(row.x() + kButtonLeft, row.y() + kButtonTop), m_buttonSize).contains(m_mousePos)) {
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        }
    }
    return true;
}
