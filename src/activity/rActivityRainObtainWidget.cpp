/*
 * Builds the popup's widgets once and refills them for each award through fill(), which both
 * public setters share. A flag picks one of the two rain models held by RLiveMgr, and the row
 * delegate has to be switched along with the list because it looks its rows up by user id. The
 * skin's pictures arrive later through promises, each applied on its own. The close timer is not
 * part of filling: it runs only after startCloseTimer().
 */
#include "activity/rActivityRainObtainWidget.h"

#include "activity/ActivityRainDataModel.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"

#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- rows

ActivityRainRankDelegate::ActivityRainRankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

// Every row has this size, and the offsets in paint() count on it: a 24 pixel head drawn 7 pixels
// down leaves 38 - 7 - 24 = 7 pixels below it.
QSize ActivityRainRankDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(228, 38);
}

// The display role carries only the user id; name and head picture come from the rain model. The
// rank is simply the row position plus one, so the model's order decides it and row 0 is drawn as
// 1.
void ActivityRainRankDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    // An index without a user id leaves its row blank.
    if (userId.isEmpty()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // This choice has to match the model that fill() gave to the list, otherwise ids from one
    // model would be looked up in the other.
    const ActivityRainRankInfo row
        = m_mode == 2 ? mgr->getActivityRainModelAlt()->getItem(userId) : mgr->getActivityRainModel()->getItem(userId);
    const QRect r = option.rect;
    // The view uses the same painter for its other rows, so font, pen and render hints are put
    // back at the end.
    painter->save();
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(m_rankColor);
    painter->drawText(
        QRect(r.x() + 16, r.y() + 10, r.width(), r.height()), QString::number(index.row() + 1), QTextOption());
    if (!row.headPath.isEmpty()) {
        const QPixmap head(row.headPath);
        // A head that does not load leaves the space from x + 38 to x + 62 empty; the name still
        // starts at x + 70, so the columns stay aligned.
        if (!head.isNull()) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawPixmap(r.x() + 38, r.y() + 7, rrUtility::generatePixmap(head, QSize(24, 24), 24));
        }
    }
    painter->setPen(m_nameColor);
    painter->drawText(QRect(r.x() + 70, r.y() + 9, r.width(), r.height()),
        QFontMetrics(font).elidedText(row.nickName, Qt::ElideRight, 90, Qt::TextShowMnemonic), QTextOption());
    painter->restore();
}

// ---------------------------------------------------------------- the popup

rActivityRainObtainWidget::rActivityRainObtainWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rActivityRainObtainWidget"));
    setFixedSize(319, 527);
    // Dragged by its top band, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    // width() is already 319 because the fixed size was set above; asked earlier, it would give
    // the widget's default width and the band would not match the popup.
    shell->dragBy(QRect(0, 0, width(), kDragBand));
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget"));
    m_background->setGeometry(0, 0, 319, 527);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(259, 74, 21, 20);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("#pushButton_close { border-radius: 10px; border: none; background: "
                                          "transparent; }"));
    m_rewardIcon = new QLabel(this);
    m_rewardIcon->setObjectName(QStringLiteral("label_rewardIcon"));
    m_rewardIcon->setGeometry(136, 136, 48, 48);
    m_rewardIcon->setScaledContents(true);
    m_rewardName = new QLabel(this);
    m_rewardName->setObjectName(QStringLiteral("label_rewardName"));
    m_rewardName->setGeometry(0, 192, 319, 16);
    m_rewardName->setAlignment(Qt::AlignCenter);
    // The award name comes in with the award data, so it is shown literally and any markup in it
    // is not interpreted.
    m_rewardName->setTextFormat(Qt::PlainText);
    m_rewardName->setFont([] {
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(12);
        return font;
    }());
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(48, 225, 222, 178);
    m_pages->setStyleSheet(QStringLiteral("#stackedWidget, #page_listView, #page_no { border: none; background: "
                                          "transparent; }"));
    auto* listPage = new QWidget(m_pages);
    listPage->setObjectName(QStringLiteral("page_listView"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(listPage);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setStyleSheet(QStringLiteral("#listView { border-radius: 4px; background: rgba(59,66,79,0); border: "
                                         "none; }"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->horizontalScrollBar()->hide();
    m_list->verticalScrollBar()->hide();
    listLayout->addWidget(m_list);
    // The order of adding matters: this page gets index 0 and the "nobody" page index 1, and
    // fill() selects them by these numbers.
    m_pages->addWidget(listPage);
    auto* emptyPage = new QWidget(m_pages);
    emptyPage->setObjectName(QStringLiteral("page_no"));
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->setSpacing(0);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    auto* none = new QLabel(QStringLiteral("本场无人抢夺噢～"), emptyPage);
    none->setObjectName(QStringLiteral("label_default"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("font-size: 14px; font-family: 微软雅黑; color: rgba(0,0,0,1);"));
    emptyLayout->addWidget(none);
    m_pages->addWidget(emptyPage);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    m_ok->setGeometry(94, 411, 110, 32);
    m_ok->setCursor(Qt::PointingHandCursor);
    m_ok->setStyleSheet(QStringLiteral("#pushButton_OK { border-radius: 16px; font-size: 14px; font-family: 微软雅黑; "
                                       "color: #FFFFFF; border: none; background: transparent; }"));

    connect(m_ok, &QPushButton::clicked, this, &rActivityRainObtainWidget::sltButtonClicked);
    connect(m_close, &QPushButton::clicked, this, &rActivityRainObtainWidget::sltButtonClose);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kCloseAfterMs);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        m_closeTimer.setInterval(kCloseAfterMs);
        m_closeTimer.stop();
        close();
    });
    setWindowTitle(QStringLiteral("活动页面"));
}

void rActivityRainObtainWidget::setRainAwardInfo(ActivityRainAwardInfo info)
{
    fill(info, false);
}

void rActivityRainObtainWidget::setRainAwardInfoWithThanks(ActivityRainAwardInfo info)
{
    fill(info, true);
}

// Starting a QTimer that is already running begins its interval anew, so each call gives the full
// 29 seconds from that moment.
void rActivityRainObtainWidget::startCloseTimer()
{
    m_closeTimer.start();
}

// Both variants reuse the same widgets, so each branch has to set everything the other one
// changes: the mode, the close button, the delegate's model and the list's model. Miss one and a
// popup filled first with thanks and then without would keep traces of the former.
void rActivityRainObtainWidget::fill(const ActivityRainAwardInfo& info, bool thanks)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    ActivityRainDataModel* model = nullptr;
    if (thanks) {
        // The thank-you line needs something to address, so the id stands in for an empty name.
        // The value is read for the chat line only in thanks mode, which is why the other branch
        // leaves it alone.
        m_thanksName = info.userName.isEmpty() ? info.userId : info.userName;
        m_thanksMode = true;
        m_close->show();
        m_rankDelegate.useAltModel();
        model = mgr->getActivityRainModelAlt();
    } else {
        m_thanksMode = false;
        m_close->hide();
        m_rankDelegate.useMainModel();
        model = mgr->getActivityRainModel();
    }
    m_rankDelegate.setRankColor(info.rankFontColor);
    m_rankDelegate.setNameColor(info.userNameColor);
    m_list->setModel(model);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    // Neither setModel() nor setItemDelegate() hands ownership to the view. The delegate is a
    // member of the popup, and the model has to outlive its use by the list.
    m_list->setItemDelegate(&m_rankDelegate);
    // The page is chosen from the row count at this moment: 0 rows give page 1, one or more give
    // page 0. Nothing here switches it when rows come later, so the model has to be filled before
    // the setters are called.
    m_pages->setCurrentIndex(model->rowCount() == 0 ? 1 : 0);

    // The pictures may arrive after the popup was deleted. The QPointer is null by then and the
    // callbacks do nothing, where a captured "this" would dangle. A failed request or an empty
    // path leaves that part of the popup as it looked before.
    QPointer<rActivityRainObtainWidget> popup(this);
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    images->requestTempImage(info.awardImage)
        .then([popup](const QString& path) {
            if (popup && !path.isEmpty()) {
                popup->m_rewardIcon->setPixmap(QPixmap(path));
            }
        })
        .fail([] {});
    images->requestTempImage(info.successBg)
        .then([popup](const QString& path) {
            if (popup && !path.isEmpty()) {
                popup->applyBackground(path);
            }
        })
        .fail([] {});
    // The close button is hidden in the plain variant, so its picture is requested only here.
    if (thanks) {
        images->requestTempImage(info.turnOffIcon)
            .then([popup](const QString& path) {
                if (popup && !path.isEmpty()) {
                    applyButtonPicture(popup->m_close, path);
                }
            })
            .fail([] {});
    }
    images->requestTempImage(info.buttonIcon)
        .then([popup](const QString& path) {
            if (popup && !path.isEmpty()) {
                applyButtonPicture(popup->m_ok, path);
            }
        })
        .fail([] {});
    // A name "Rose" with an awardTime of "3" reads "Rose*3". With an empty name both the text and
    // its colour stay as they were.
    if (!info.awardName.isEmpty()) {
        m_rewardName->setText(info.awardName + QStringLiteral("*") + info.awardTime);
        QPalette palette = m_rewardName->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, QColor(info.awardFontColor));
        m_rewardName->setPalette(palette);
    }
}

// The picture is scaled to fit inside the 319 x 527 background with its proportions kept: 638 x
// 1054 fits exactly, while 400 x 400 becomes 319 x 319. A brush repeats its picture over the
// remaining area, so a skin needs the widget's proportions to appear once.
void rActivityRainObtainWidget::applyBackground(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull()) {
        return;
    }
    QPalette palette = m_background->palette();
    palette.setBrush(QPalette::All, QPalette::Window,
        QBrush(picture.scaled(m_background->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_background->setPalette(palette);
    // A plain child widget does not paint its palette's window brush by itself; without this the
    // picture would stay invisible.
    m_background->setAutoFillBackground(true);
}

void rActivityRainObtainWidget::applyButtonPicture(QPushButton* button, const QString& path)
{
    const QPixmap picture(path);
    // A skin that does not load keeps the button as it was, so the popup can
    // still be closed.
    if (picture.isNull()) {
        qInfo().noquote() << QStringLiteral("活动雨按钮图片加载失败") << path;
        return;
    }
    // Only the size follows the picture; the top left corner stays where the constructor put it.
    // The icon size has to be raised as well, since the style's default icon size would draw the
    // picture small.
    button->setFixedSize(picture.size());
    button->setIcon(QIcon(picture));
    button->setIconSize(button->size());
}

// In thanks mode every "{}" in the configured line is replaced by the stored name, so "Thanks {}!"
// with "Tom" is sent as "Thanks Tom!". The popup closes at once without waiting for the chat
// request, and a failed send is dropped silently. In the plain variant the button merely closes.
void rActivityRainObtainWidget::sltButtonClicked()
{
    if (m_thanksMode) {
        QString line = RSystemConfigMgr::getInstance()->getInfoByDefine(103).configValue;
        line.replace(QStringLiteral("{}"), m_thanksName);
        RLiveMgr::getInstance()->sendRoomChatMsg(line, QStringList(), QStringList()).fail([] {});
    }
    close();
}

// Leaves the popup without posting the chat line, which is what sets this button apart from the
// other one in thanks mode.
void rActivityRainObtainWidget::sltButtonClose()
{
    close();
}
