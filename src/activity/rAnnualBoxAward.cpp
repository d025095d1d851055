/*
 * Builds a popup with two pages and fills it from a notice message. The constructor lays out both
 * pages with the annualbox helpers and keeps pointers just to the widgets that change later.
 * setAwardInfo then copies the notice, showAward picks the page and fills it, and the popup is
 * shown last. The ticket picture comes through a request of its own, so the page can be on screen
 * before it. The thanks button and the OK button both end in close().
 */
#include "activity/rAnnualBoxAward.h"

#include "activity/rAnnualBoxForm.h"

#include "live/manager/RLiveMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Bare declarations without selector or braces, since annualbox::card wraps them in a rule for its
// own frame. The closing semicolon matters, because callers append a border declaration to this
// text.
const QString kCardGradient
    = QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, stop:1 #FFF0DD);"
                     "border-radius: 16px;");
} // namespace

rAnnualBoxAward::rAnnualBoxAward(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("rAnnualBoxAward"));
    setWindowTitle(QStringLiteral("年度盛典"));
    setFixedSize(304, 536);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    // Dragged by its own base class.
    new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    // It comes with the notice of a rain's result and waits for its close
    // button: among the results of the main window the host is in.
    peltra::arrive(this);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_pages);

    // The award page.
    QWidget* page1 = annualbox::addPage(m_pages, "page_1");
    QFrame* frame = annualbox::card(page1, "frame", QRect(0, 70, 304, 465),
        kCardGradient
            + QStringLiteral("border: 2px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 "
                             "#FFDC3C); "));
    frame->setLineWidth(0);
    QFrame* frameBg = annualbox::card(frame, "frame_bg", QRect(15, 60, 267, 330),
        QStringLiteral(" background: #FFFFFF; border-radius: 16px; border: 1px solid #FFAB0B; "));
    auto* bgLayout = new QVBoxLayout(frameBg);
    bgLayout->setObjectName(QStringLiteral("verticalLayout"));
    bgLayout->setSpacing(0);
    bgLayout->setContentsMargins(0, 0, 0, 0);
    auto* ticketRow = new QWidget(frameBg);
    ticketRow->setObjectName(QStringLiteral("widget"));
    ticketRow->setFixedHeight(42);
    auto* rowLayout = new QHBoxLayout(ticketRow);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setSpacing(4);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(ticketRow);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setFixedSize(40, 40);
    m_image->setScaledContents(true);
    m_count = new QLabel(QStringLiteral("X1张"), ticketRow);
    m_count->setObjectName(QStringLiteral("label_num"));
    m_count->setStyleSheet(QStringLiteral("font-size: 20px;\nfont-weight: bold;\ncolor: #FF1E00;"));
    // Equal expanding spacers at both ends keep the picture and the amount centred as a pair,
    // whatever the width of the amount.
    rowLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rowLayout->addWidget(m_image);
    rowLayout->addWidget(m_count);
    rowLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bgLayout->addWidget(ticketRow);
    auto* rule = new QLabel(QString(64, QLatin1Char('-')), frameBg);
    rule->setObjectName(QStringLiteral("label_3"));
    rule->setFixedHeight(5);
    rule->setAlignment(Qt::AlignCenter);
    rule->setStyleSheet(QStringLiteral("color:#FF8400;\nfont-size:11px;"));
    bgLayout->addWidget(rule);
    // The list takes exactly what the inner card has left: 330 high less a 1-pixel border at top
    // and bottom, the 42-pixel ticket row and the 5-pixel rule is 281, and 267 wide less two
    // borders is 265.
    const annualbox::UserList users = annualbox::makeUserList(frameBg, QSize(265, 281));
    users.area->setFrameShape(QFrame::NoFrame);
    m_users = users.rows;
    bgLayout->addWidget(users.area);
    QPushButton* send
        = annualbox::button(QStringLiteral("发送感谢"), frame, "pushButton_send", QRect(92, 410, 114, 32));
    annualbox::title(QStringLiteral("恭喜你获得了"), frame, "label_4", 20,
        QStringLiteral("font-size: 20px; font-weight: bold; color: #FF1E00; border: none; background: transparent;"));
    // Made after the card because later siblings stack higher in Qt: the head overlaps the card
    // from y 70 down, and its close button would get no clicks from beneath it. Only the gift
    // label is kept, for showAward to change; the page owns the rest.
    m_box = annualbox::makeHead(page1, 260, this).box;

    // The page of a rain that awarded nothing.
    QWidget* page2 = annualbox::addPage(m_pages, "page_2");
    QFrame* frame2
        = annualbox::card(page2, "frame_2", QRect(25, 80, 250, 135), kCardGradient + QStringLiteral("border: none; "));
    frame2->setLineWidth(0);
    annualbox::notice(QStringLiteral("很遗憾，您与奖励擦肩而过"), frame2, QRect(0, 30, 250, 16),
        QStringLiteral("color: #642121;\nfont-size: 14px;"));
    QPushButton* ok = annualbox::button(QStringLiteral("好的"), frame2, "pushButton_ok", QRect(70, 75, 114, 32));
    // Index 0 is the award page and index 1 the other one, by the order of the addPage calls;
    // showAward relies on that order.
    m_pages->setCurrentIndex(0);

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(send, &QPushButton::clicked, this, &rAnnualBoxAward::sendThanks);
}

rAnnualBoxAward::~rAnnualBoxAward() = default;

void rAnnualBoxAward::setAwardInfo(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    msg->getInt32(QStringLiteral("noticeType"), m_noticeType, 0);
    msg->getInt32(QStringLiteral("type"), m_type, 0);
    msg->getInt32(QStringLiteral("num"), m_num, 0);
    msg->getInt32(QStringLiteral("rainType"), m_rainType, 0);
    msg->getString(QStringLiteral("thanking"), m_thanking);
    m_resultList = readAnnualBoxResultList(msg);
    showAward();
    show();
}

void rAnnualBoxAward::showAward()
{
    // Notice type 2 leads to the second page even if winners came with it, and an empty winner
    // list does so whatever the type. Returning here also skips the picture and user requests,
    // which serve the award page.
    if (m_noticeType == 2 || m_resultList.isEmpty()) {
        m_pages->setCurrentIndex(1);
        return;
    }
    // Two separate kinds are in play: the rain type picks the gift picture in the head, while
    // m_type picks the ticket picture beside the amount. An m_num of 3 reads X3.
    annualbox::showPrize(m_box, m_rainType);
    m_count->setText(QStringLiteral("X%1").arg(m_num));
    // The popup may be destroyed before the picture arrives, so the callback holds a guarded
    // pointer instead of this. With an empty path or a failed request the amount simply stands
    // without a new picture.
    QPointer<rAnnualBoxAward> popup(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(annualTicketUrl(m_type))
        .then([popup](const QString& path) {
            if (popup && !path.isEmpty()) {
                popup->m_image->setPixmap(QPixmap(path));
            }
        })
        .fail([] {});
    annualbox::addWinners(m_users, m_resultList, this);
    rUserInfoManager::getInstance()->requestUserOptList(RLiveMgr::getInstance()->getLiveAnchorId(), true).fail([] {});
}

void rAnnualBoxAward::sendThanks()
{
    // The post is not waited for: the popup closes at once, and a failure is dropped without
    // telling the host.
    RLiveMgr::getInstance()->sendRoomChatMsg(m_thanking, QStringList(), QStringList()).fail([] {});
    close();
}
