#include "im/friends/IMToolBox.h"

#include "im/chat/rFriendChatManager.h"
#include "im/friends/rFriendChatDelegate.h"
#include "live/manager/RLiveMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "widgets/RListView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const int kHeaderHeight = 36;
const int kRowHeight = 58;

QString titleOf(int type)
{
    switch (type) {
    case E_ChatGroup_Stranger:
        return QStringLiteral("陌生人");
    case E_ChatGroup_Friend:
        return QStringLiteral("好友");
    case E_ChatGroup_CloseFriend:
        return QStringLiteral("亲密好友");
    default:
        return QString();
    }
}

rUserListModel* modelOf(int type)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    switch (type) {
    case E_ChatGroup_Stranger:
        return live->getStrangerListModel();
    case E_ChatGroup_Friend:
        return live->getFriendListModel();
    case E_ChatGroup_CloseFriend:
        return live->getCloseFriendListModel();
    default:
        return nullptr;
    }
}

// The private-chat rows at the section's fixed row height.
class SectionDelegate : public rFriendChatDelegate
{
public:
    using rFriendChatDelegate::rFriendChatDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }
};

} // namespace

// The clickable title bar: arrow, title with the row count, unread badge.
class IMToolBox::Header : public QWidget
{
public:
    explicit Header(IMToolBox* box)
        : QWidget(box)
        , m_box(box)
    {
        setObjectName(QStringLiteral("IMToolBoxHeader"));
        setFixedHeight(kHeaderHeight);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (underMouse()) {
            p.fillRect(rect(), QColor(255, 255, 255, 12));
        }
        // Arrow: pointing down when open, right when closed.
        QPainterPath arrow;
        const QPointF c(20, height() / 2.0);
        if (m_box->m_expanded) {
            arrow.moveTo(c + QPointF(-4, -2));
            arrow.lineTo(c + QPointF(4, -2));
            arrow.lineTo(c + QPointF(0, 3));
        } else {
            arrow.moveTo(c + QPointF(-2, -4));
            arrow.lineTo(c + QPointF(3, 0));
            arrow.lineTo(c + QPointF(-2, 4));
        }
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawPath(arrow);

        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(13);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255, 220));
        const QString text = QStringLiteral("%1 (%2)").arg(m_box->m_title).arg(m_box->rowCount());
        p.drawText(QRect(34, 0, width() - 90, height()), Qt::AlignLeft | Qt::AlignVCenter, text);

        if (m_box->m_unread > 0) {
            const QString number = m_box->m_unread > 99 ? QStringLiteral("99+") : QString::number(m_box->m_unread);
            QFont small(QStringLiteral("微软雅黑"));
            small.setPixelSize(10);
            p.setFont(small);
            const int w = qMax(16, p.fontMetrics().horizontalAdvance(number) + 8);
            const QRectF badge(width() - 16 - w, (height() - 16) / 2.0, w, 16);
            p.setBrush(QColor(0xFF, 0x3B, 0x5C));
            p.drawRoundedRect(badge, 8, 8);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, number);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
            m_box->sltMouseClickedIMToolBox();
        }
    }

private:
    IMToolBox* m_box;
};

IMToolBox::IMToolBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IMToolBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new Header(this);
    layout->addWidget(m_header);

    m_placeholder = new QLabel(QStringLiteral("暂无联系人"), this);
    m_placeholder->setObjectName(QStringLiteral("label_empty"));
    m_placeholder->setFixedHeight(40);
    m_placeholder->setIndent(34);
    m_placeholder->setStyleSheet(QStringLiteral("#label_empty{color:rgba(255,255,255,90);font-size:12px;}"));
    m_placeholder->hide();
    layout->addWidget(m_placeholder);

    m_listView = new RListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setUniformItemSizes(true);
    m_listView->setMouseTracking(true);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setStyleSheet(QStringLiteral("QListView{background:transparent;border:none;outline:none;}"
                                             "QListView::item{border:none;}"
                                             "QListView::item:hover{background:rgba(255,255,255,10);}"
                                             "QListView::item:selected{background:rgba(255,255,255,22);}"));
    m_delegate = new SectionDelegate(m_listView);
    m_listView->setItemDelegate(m_delegate);
    m_listView->viewport()->installEventFilter(this);
    layout->addWidget(m_listView);

    connect(rFriendChatManager::getInstance(), &rFriendChatManager::sigUpdate, m_listView->viewport(),
        QOverload<>::of(&QWidget::update));
    // The rows paint the heads and head frames from disk: a finished download
    // shows at once.
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, m_listView->viewport(),
        [viewport = m_listView->viewport()](QString, QString, E_LoadImageType type) {
            if (type == LoadHeadImage || type == LoadHeadFrame) {
                viewport->update();
            }
        });
}

IMToolBox::~IMToolBox() = default;

void IMToolBox::setGroupType(int type)
{
    rUserListModel* model = modelOf(type);
    if (!model) {
        return;
    }
    m_type = type;
    m_title = titleOf(type);
    m_model = model;
    m_listView->setModel(model);
    // The delegate counts its sections from 0.
    m_delegate->setGroupType(type - 1);
    const auto relayout = [this] { updateExpandState(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, relayout);
    connect(model, &QAbstractItemModel::rowsRemoved, this, relayout);
    connect(model, &QAbstractItemModel::modelReset, this, relayout);
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { m_listView->viewport()->update(); });
    updateExpandState();
}

int IMToolBox::rowCount() const
{
    return m_model ? m_model->rowCount(QModelIndex()) : 0;
}

void IMToolBox::updateUnreadBadge()
{
    const int unread = m_type ? rFriendChatManager::getInstance()->getUnreadCount(m_type) : 0;
    if (unread != m_unread) {
        m_unread = unread;
        m_header->update();
    }
}

void IMToolBox::updateExpandState()
{
    const int rows = rowCount();
    m_listView->setFixedHeight(rows * kRowHeight);
    m_listView->setVisible(m_expanded && rows > 0);
    m_placeholder->setVisible(m_expanded && rows == 0);
    m_header->update();
}

void IMToolBox::sltMouseClickedIMToolBox()
{
    m_expanded = !m_expanded;
    m_listView->clearSelection();
    updateExpandState();
}

bool IMToolBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listView->viewport() && event->type() == QEvent::MouseButtonPress && m_type) {
        emit sigSelected(static_cast<E_ChatGroupType>(m_type));
    }
    return QWidget::eventFilter(watched, event);
}
