/*
 * Lists friend anchors and turns a press on a live anchor's button into the challenge setup. The
 * rows come from the model RLiveMgr supplies, while m_friList provides the user ids that showEvent
 * passes to getFightFriendListInfo, so setFriendList has to run before show(). The delegate paints
 * the rows, tests presses itself and emits sigChallengeSet; challenge() then swaps this window for
 * the setup window. m_releaseOnClose tells closeEvent whether the closing ends the flow or hands
 * it on.
 */
#include "room/pk/RChooseFriWidget.h"

#include "live/manager/RLiveMgr.h"
#include "records/FriAnchorListInfo.h"
#include "records/RFriAnchorListModel.h"
#include "room/pk/PkDialogFrame.h"
#include "room/pk/RChallengeSetWidget.h"
#include "rutility/rrUtility.h"
#include "widgets/FramelessShell.h"
#include "widgets/PixelFont.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QtPromise>

namespace {

constexpr int kRowWidth = 370;
constexpr int kFriendRowHeight = 72;

// A value of another type, such as the invalid one of a bad index, gives a default-constructed
// row. Both callers test userId for emptiness before they use the row.
FriAnchorListInfo rowOf(const QModelIndex& index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    return value.canConvert<FriAnchorListInfo>() ? value.value<FriAnchorListInfo>() : FriAnchorListInfo();
}

// The row's state word: 0 live, 1 in a fight, anything else offline (the
// fourth field of the row).
int anchorStateOf(const FriAnchorListInfo& row)
{
    return row.spare2;
}

using peltra::pixelFont;

} // namespace

RFriAnchorDelegate::RFriAnchorDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

// In a row of 370 by 72 the button ends at x 294 + 56 = 350 and y 22 + 28 = 50, which leaves 20 on
// the right and 22 below. editorEvent repeats this geometry as margins, so the two have to change
// together.
QRect RFriAnchorDelegate::inviteButtonRect(const QRect& row)
{
    return QRect(row.left() + 294, row.top() + 22, 56, 28);
}

void RFriAnchorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FriAnchorListInfo row = rowOf(index);
    if (row.userId.isEmpty())
        return;
    const QRect r = option.rect;
    // The view uses one painter for its rows; without save and restore the font, pen and render
    // hints set here would carry over into the next row.
    painter->save();
    QPixmap head;
    // The picture is loaded by file name on each repaint. If that fails, its place stays empty and
    // the rest of the row is still drawn.
    if (head.load(row.headImage)) {
        const QPixmap avatar = generatePixmap(head, QRect(0, 0, 41, 41), 41, false, 0, Qt::white);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(r.left() + 19, r.top() + 15, avatar);
    }

    const QFont nameFont = pixelFont(QStringLiteral("PingFangSC-Regular"), 14);
    painter->setFont(nameFont);
    painter->setPen(QColor(255, 255, 255, 255));
    // Starting at x 70 and cut to 126 pixels, the name ends by 196, well short of the button at
    // 294.
    const QString name = QFontMetrics(nameFont).elidedText(row.nickName, Qt::ElideRight, 126, Qt::TextShowMnemonic);
    // The rectangle has the row's full size but is shifted, so it reaches past the row; in effect
    // its top left corner places the text.
    painter->drawText(QRect(r.left() + 70, r.top() + 21, r.width(), r.height()), name, QTextOption());

    const int state = anchorStateOf(row);
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Regular"), 12));
    if (state == 0) {
        painter->setPen(QColor(255, 56, 199, 255));
        painter->drawText(
            QRect(r.left() + 70, r.top() + 42, r.width(), r.height()), QStringLiteral("开播中"), QTextOption());
    } else if (state == 1) {
        painter->setPen(QColor(76, 88, 255, 255));
        painter->drawText(
            QRect(r.left() + 70, r.top() + 42, r.width(), r.height()), QStringLiteral("对战中"), QTextOption());
    } else {
        painter->setPen(QColor(0, 0, 0, 77));
        painter->drawText(
            QRect(r.left() + 70, r.top() + 42, r.width(), r.height()), QStringLiteral("离线"), QTextOption());
    }

    const QRectF button = inviteButtonRect(r);
    QPainterPath path;
    path.addRoundedRect(button, 15, 15);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QColor(255, 255, 255, 0));
    // The bright gradient marks the one state in which editorEvent accepts a press; the other
    // states get the dim fill.
    if (state == 0) {
        QLinearGradient fill(button.topLeft(), button.topRight());
        fill.setColorAt(0, QColor(135, 18, 255, 255));
        fill.setColorAt(1, QColor(51, 180, 255, 255));
        painter->fillPath(path, fill);
    } else {
        painter->fillPath(path, QColor(0, 0, 0, 51));
    }
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Regular"), 12));
    painter->setPen(QColor(255, 255, 255, 255));
    painter->drawText(QRect(r.left() + 310, r.top() + 30, r.width(), r.height()), QStringLiteral("邀请"),
        QTextOption(Qt::AlignLeft | Qt::AlignTop));
    painter->restore();
}

QSize RFriAnchorDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kRowWidth, kFriendRowHeight);
}

// Returns true on every path, so the view takes the event as handled and goes no further with it.
// Presses beside the button, or on an anchor that is not live, are swallowed here.
bool RFriAnchorDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton)
        return true;
    const QRect r = option.rect;
    const QPoint at = press->pos();
    // QRect's right() and bottom() are the last pixels inside. For a row at 0,0 of 370 by 72 they
    // are 369 and 71, so x 294 to 349 and y 22 to 49 are accepted, exactly the pixels of the 56 by
    // 28 button.
    if (at.x() < r.left() + 294 || at.x() > r.right() - 20 || at.y() < r.top() + 22 || at.y() > r.bottom() - 22)
        return true;
    const FriAnchorListInfo row = rowOf(index);
    if (!row.userId.isEmpty() && anchorStateOf(row) == 0)
        emit sigChallengeSet(row.userId, row.nickName);
    return true;
}

RChooseFriWidget::RChooseFriWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RChooseFriWidget"));
    setWindowTitle(QStringLiteral("在线主播"));
    const pkdialog::Form form { QSize(378, 570),
        QStringLiteral("#widget{background-color:rgba(13,12,26,1);border:none;border-radius:10px;}"
                       "#listView{background:transparent;border:none;}"
                       "#label{font-family:'微软雅黑';}"),
        QStringLiteral("在线主播"), 15, 10 };
    FramelessShell* shell = pkdialog::shell(this, form);
    QWidget* panel = shell->addFrame({ QStringLiteral("widget") }, QMargins(1, 1, 7, 7),
        QStringLiteral("verticalLayout"), FramelessShell::Panel::Widget);
    panel->setAttribute(Qt::WA_StyledBackground);
    m_listView = new QListView(panel);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setGeometry(0, 50, 370, 512);
    m_listView->setFixedWidth(370);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragged by its title strip.
    pkdialog::addTitle(shell, form);

    RLiveMgr* mgr = RLiveMgr::getInstance();
    // A view does not take ownership of its model, so closing or destroying this window leaves the
    // manager's model alone.
    m_listView->setModel(mgr->getFriAnchorListModel());
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    // This stops the view from opening editors, but mouse events still reach the delegate's
    // editorEvent, on which the invite button depends.
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setUpdatesEnabled(true);
    m_listView->setItemDelegate(&m_delegate);
    peltra::appendSkinStyleSheet(m_listView->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));

    // Made without a parent, so it is a window of its own that stays up when this one closes; the
    // shared pointer owns it.
    m_challengeSet.reset(new RChallengeSetWidget(nullptr));

    pkdialog::followPkButton(this);
    connect(&m_delegate, &RFriAnchorDelegate::sigChallengeSet, this, &RChooseFriWidget::challenge);
    connect(&m_delegate, &RFriAnchorDelegate::sigUpdateFriAnchorList, this, [this] { update(); });
}

// m_delegate is a member and is destroyed before the QWidget base deletes its children, m_listView
// among them, so the view has to let go of it first.
RChooseFriWidget::~RChooseFriWidget()
{
    // The view must not outlive its delegate's use.
    m_listView->setItemDelegate(nullptr);
}

void RChooseFriWidget::challenge(const QString& userId, const QString& userName)
{
    // close() runs closeEvent before it returns. With the flag still true, that would emit
    // sigReleasePkIcon although the flow goes on in the setup window.
    m_releaseOnClose = false;
    close();
    peltra::centreOnMainScreen(m_challengeSet.data());
    m_challengeSet->setUser(userId, userName);
    m_challengeSet->show();
}

// Each showing asks for the friends' details anew, so reopening the window refreshes the rows. An
// empty m_friList still sends the request, with an empty id list.
void RChooseFriWidget::showEvent(QShowEvent* event)
{
    QStringList ids;
    for (const FightFriendItem& item : m_friList)
        ids << item.userId;
    RLiveMgr::getInstance()->getFightFriendListInfo(ids);
    QWidget::showEvent(event);
}

// The false value serves for one closing. It is set back to true here, so the next time the window
// is shown and closed without an invitation, sigReleasePkIcon goes out again.
void RChooseFriWidget::closeEvent(QCloseEvent* event)
{
    if (m_releaseOnClose)
        emit RLiveMgr::getInstance()->sigReleasePkIcon();
    else
        m_releaseOnClose = true;
    event->accept();
}
