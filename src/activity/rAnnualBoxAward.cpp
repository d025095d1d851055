#include "activity/rAnnualBoxAward.h"

#include "live/manager/RLiveMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/WindowPolicy.h"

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

const QString kCardGradient
    = QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, stop:1 #FFF0DD);"
                     "border-radius: 16px;");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, stop:1 #FFA704);"
    " border: none; border-radius: 16px; color: #BA2912; font-size: 14px; padding-top: -2px; }");
const QString kScrollStyle = QStringLiteral(
    "QScrollArea { border: none; background: transparent; }"
    "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

QPushButton* button(const QString& text, QWidget* parent, const char* name, const QRect& geometry)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(geometry);
    result->setCursor(Qt::PointingHandCursor);
    result->setStyleSheet(kButtonStyle);
    return result;
}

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
    // It comes with the notice of a rain's result: beneath what the host has
    // open.
    peltra::arrivesByItself(this);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_pages);

    // The award page.
    auto* page1 = new QWidget(m_pages);
    page1->setObjectName(QStringLiteral("page_1"));
    auto* frame = new QFrame(page1);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 70, 304, 465);
    frame->setLineWidth(0);
    frame->setStyleSheet(QStringLiteral("#frame {") + kCardGradient
        + QStringLiteral("border: 2px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 "
                         "#FFDC3C); }"));
    auto* frameBg = new QFrame(frame);
    frameBg->setObjectName(QStringLiteral("frame_bg"));
    frameBg->setGeometry(15, 60, 267, 330);
    frameBg->setStyleSheet(
        QStringLiteral("#frame_bg { background: #FFFFFF; border-radius: 16px; border: 1px solid #FFAB0B; }"));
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
    auto* scroll = new QScrollArea(frameBg);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(kScrollStyle);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 265, 281);
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents { background: transparent; }"));
    m_users = new QVBoxLayout(contents);
    m_users->setObjectName(QStringLiteral("verticalLayout_user"));
    m_users->setSpacing(0);
    m_users->setContentsMargins(0, 0, 0, 0);
    m_users->setAlignment(Qt::AlignTop);
    scroll->setWidget(contents);
    scroll->viewport()->setAutoFillBackground(false);
    bgLayout->addWidget(scroll);
    QPushButton* send = button(QStringLiteral("发送感谢"), frame, "pushButton_send", QRect(92, 410, 114, 32));
    auto* title = new QLabel(QStringLiteral("恭喜你获得了"), frame);
    title->setObjectName(QStringLiteral("label_4"));
    title->setGeometry(0, 20, 304, 28);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setStyleSheet(
        QStringLiteral("font-size: 20px; font-weight: bold; color: #FF1E00; border: none; background: transparent;"));
    auto* band = new QLabel(page1);
    band->setObjectName(QStringLiteral("label"));
    band->setGeometry(0, 70, 304, 65);
    band->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_result_bg1.png")));
    band->setScaledContents(true);
    m_box = new QLabel(page1);
    m_box->setObjectName(QStringLiteral("label_box"));
    m_box->setGeometry(0, 0, 304, 120);
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_gift_1.png")));
    auto* close = new QPushButton(page1);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(260, 85, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    m_pages->addWidget(page1);

    // The page of a rain that awarded nothing.
    auto* page2 = new QWidget(m_pages);
    page2->setObjectName(QStringLiteral("page_2"));
    auto* frame2 = new QFrame(page2);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setGeometry(25, 80, 250, 135);
    frame2->setLineWidth(0);
    frame2->setStyleSheet(QStringLiteral("#frame_2 {") + kCardGradient + QStringLiteral("border: none; }"));
    auto* missed = new QLabel(QStringLiteral("很遗憾，您与奖励擦肩而过"), frame2);
    missed->setObjectName(QStringLiteral("label_2"));
    missed->setGeometry(0, 30, 250, 16);
    missed->setAlignment(Qt::AlignCenter);
    missed->setStyleSheet(QStringLiteral("color: #642121;\nfont-size: 14px;"));
    QPushButton* ok = button(QStringLiteral("好的"), frame2, "pushButton_ok", QRect(70, 75, 114, 32));
    m_pages->addWidget(page2);
    m_pages->setCurrentIndex(0);

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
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
    if (m_noticeType == 2 || m_resultList.isEmpty()) {
        m_pages->setCurrentIndex(1);
        return;
    }
    m_box->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_gift_%1.png").arg(m_rainType)));
    m_count->setText(QStringLiteral("X%1").arg(m_num));
    QPointer<rAnnualBoxAward> popup(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(annualTicketUrl(m_type))
        .then([popup](const QString& path) {
            if (popup && !path.isEmpty()) {
                popup->m_image->setPixmap(QPixmap(path));
            }
        })
        .fail([] {});
    for (int i = 0; i < m_resultList.size(); ++i) {
        auto* row = new rAnnualBoxResultUser(i + 1, this);
        row->setUserInfo(m_resultList.at(i));
        m_users->addWidget(row);
    }
    rUserInfoManager::getInstance()->requestUserOptList(RLiveMgr::getInstance()->getLiveAnchorId(), true).fail([] {});
}

void rAnnualBoxAward::sendThanks()
{
    RLiveMgr::getInstance()->sendRoomChatMsg(m_thanking, QStringList(), QStringList()).fail([] {});
    close();
}
