#include "room/prank/RNewPrankMenuWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "room/prank/rNewPrankModel.h"
#include "service/users/rPhoneBinding.h"
#include "widgets/FlowLayout.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

void tell(const QString& text)
{
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString());
}

} // namespace

RNewPrankShowItem::RNewPrankShowItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RNewPrankShowItem"));
    setMinimumHeight(46);
    setFixedWidth(264);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    m_bg->setAttribute(Qt::WA_StyledBackground);
    m_bg->setCursor(Qt::PointingHandCursor);
    outer->addWidget(m_bg);
    auto* row = new QHBoxLayout(m_bg);
    row->setContentsMargins(14, 1, 16, 1);
    row->setSpacing(6);
    m_text = new QLabel(m_bg);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_number = new QLabel(m_bg);
    m_number->setObjectName(QStringLiteral("label_number"));
    m_price = new QLabel(m_bg);
    m_price->setObjectName(QStringLiteral("label_price"));
    for (QLabel* label : { m_text, m_number, m_price }) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_text->setStyleSheet(QStringLiteral("font: 16px \"微软雅黑\"; color: #FFFFFF;"));
    m_number->setStyleSheet(QStringLiteral("font: 16px \"微软雅黑\"; color: #FFFFFF;"));
    m_price->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgba(255, 255, 255, 123);"));
    row->addWidget(m_text, 1);
    row->addWidget(m_number);
    row->addWidget(m_price);
    setLook(false);
}

void RNewPrankShowItem::setPrankInfo(const NewPrankInfo& info, int index)
{
    m_index = index;
    m_selected = false;
    m_text->setText(info.prankContent);
    m_number->setText(QStringLiteral("x%1").arg(info.giftNum));
    m_price->setText(QStringLiteral("%1钻石").arg(info.diamond));
    m_invalid = info.giftValid == 0;
    if (m_invalid) {
        m_bg->setStyleSheet(QStringLiteral("#widget_bg { background: rgba(0, 0, 0, 125); border-radius: 23px; }"));
    } else {
        setLook(false);
    }
}

void RNewPrankShowItem::setLook(bool selected)
{
    m_bg->setStyleSheet(selected
            ? QStringLiteral("#widget_bg { border-radius: 23px; background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: "
                             "1, stop: 0 rgba(18, 141, 255, 1), stop: 1 rgba(51, 180, 255, 1)); }")
            : QStringLiteral("#widget_bg { border-radius: 23px; background: rgba(255, 255, 255, 0.15); }"
                             "#widget_bg:hover { background: rgba(255, 255, 255, 0.25); }"));
}

void RNewPrankShowItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_selected && m_bg->geometry().contains(event->pos())) {
        m_selected = true;
        emit sigOnePrankItemSelected(m_index);
    }
    event->accept();
}

void RNewPrankShowItem::sltHasPrankItemSelected(int index)
{
    if (m_invalid) {
        return;
    }
    if (index == m_index) {
        setLook(true);
    } else {
        m_selected = false;
        setLook(false);
    }
}

RNewPrankMenuWidget::RNewPrankMenuWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RNewPrankMenu"));
    setWindowTitle(QStringLiteral("整蛊菜单"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(496, 700);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setGeometry(0, 35, 496, 566);
    frame->setStyleSheet(QStringLiteral("#frame { background: rgba(104, 30, 255, 1); border-radius: 30px; }"
                                        "QLabel { font: 16px \"微软雅黑\"; color: #FFFFFF; }"));

    auto* title = new QLabel(QStringLiteral("整蛊菜单"), frame);
    title->setObjectName(QStringLiteral("label_title"));
    title->setGeometry(40, 16, 300, 30);
    title->setStyleSheet(QStringLiteral("font: bold 20px \"微软雅黑\"; color: #FCD500;"));

    auto* minButton = new QPushButton(frame);
    minButton->setObjectName(QStringLiteral("pushButton_min"));
    minButton->setToolTip(QStringLiteral("最小化"));
    minButton->setGeometry(410, 16, 26, 26);
    minButton->setCursor(Qt::PointingHandCursor);
    minButton->setText(QStringLiteral("－"));
    auto* closeButton = new QPushButton(frame);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    closeButton->setToolTip(QStringLiteral("关闭"));
    closeButton->setGeometry(448, 16, 26, 26);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/ic_gb.png);"));
    minButton->setStyleSheet(
        QStringLiteral("QPushButton { color: #FFFFFF; background: transparent; border: none; font: bold 18px; }"));

    auto* center = new QWidget(frame);
    center->setObjectName(QStringLiteral("widget_mainCener"));
    center->setAttribute(Qt::WA_StyledBackground);
    center->setGeometry(17, 63, 464, 412);
    center->setStyleSheet(
        QStringLiteral("#widget_mainCener { border-radius: 24px; border: 2px solid #FCD500; background: #2259DF; }"));
    m_stack = new QStackedWidget(center);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(1, 36, 462, 360);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #widget_list { background: transparent; border: none; }"));
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("widget_list"));
    m_flowLayout = new FlowLayout(0, 8, 12);
    m_flowLayout->setContentsMargins(20, 6, 20, 24);
    m_list->setLayout(m_flowLayout);
    scroll->setWidget(m_list);
    m_listPage = scroll;
    m_stack->addWidget(scroll);

    auto* emptyPage = new QWidget;
    emptyPage->setObjectName(QStringLiteral("page_default"));
    auto* emptyText = new QLabel(QStringLiteral("主播暂未添加菜单，提醒一下笨笨的主播吧"), emptyPage);
    emptyText->setObjectName(QStringLiteral("label_noTxt"));
    emptyText->setGeometry(89, 160, 300, 20);
    emptyText->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgba(255, 255, 255, 128);"));
    m_stack->addWidget(emptyPage);

    m_sendButton = new QPushButton(QStringLiteral("发 送"), frame);
    m_sendButton->setObjectName(QStringLiteral("pushButton_send"));
    m_sendButton->setGeometry(94, 487, 308, 65);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->setStyleSheet(QStringLiteral("QPushButton { font: 20px \"微软雅黑\"; color: #000000; background: "
                                               "#FCCF00; border-radius: 30px; }"
                                               "QPushButton:disabled { background: #BFA23A; }"));

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_sendButton, &QPushButton::clicked, this, &RNewPrankMenuWidget::sltSendPrankMenu);
}

void RNewPrankMenuWidget::loadPrankItems(const QString& anchorId)
{
    m_anchorId = anchorId;
    m_menuItems.clear();
    m_selectedIndex = -1;
    for (RNewPrankShowItem* item : qAsConst(m_showItems)) {
        m_flowLayout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_showItems.clear();

    rNewPrankModel* model = RLiveMgr::getInstance()->getNewPrankModel();
    const QList<NewPrankInfo> items = model ? model->prankItems() : QList<NewPrankInfo>();
    auto* opacity = new QGraphicsOpacityEffect(m_sendButton);
    if (items.isEmpty()) {
        m_stack->setCurrentIndex(1);
        m_sendButton->setEnabled(false);
        opacity->setOpacity(0.6);
        m_sendButton->setGraphicsEffect(opacity);
        FramelessShell::centre(this);
        return;
    }
    m_stack->setCurrentIndex(0);
    m_sendButton->setEnabled(true);
    opacity->setOpacity(1.0);
    m_sendButton->setGraphicsEffect(opacity);
    for (int i = 0; i < items.size(); ++i) {
        auto* tile = new RNewPrankShowItem(nullptr);
        tile->setPrankInfo(items.at(i), i);
        connect(
            tile, SIGNAL(sigOnePrankItemSelected(int)), this, SLOT(sltOnePrankItemSelected(int)), Qt::UniqueConnection);
        connect(
            this, SIGNAL(sigHasPrankItemSelected(int)), tile, SLOT(sltHasPrankItemSelected(int)), Qt::UniqueConnection);
        m_flowLayout->addWidget(tile);
        m_showItems.append(tile);
        m_menuItems.append(items.at(i));
    }
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    move((screen.width - width()) / 2 + screen.x, (screen.height - height()) / 2 + screen.y);
}

NewPrankInfo RNewPrankMenuWidget::selectedPrankInfo() const
{
    if (m_selectedIndex >= 0 && m_selectedIndex < m_menuItems.size()) {
        return m_menuItems.at(m_selectedIndex);
    }
    return NewPrankInfo();
}

void RNewPrankMenuWidget::sltOnePrankItemSelected(int index)
{
    m_selectedIndex = index;
    emit sigHasPrankItemSelected(index);
}

void RNewPrankMenuWidget::sltSendPrankMenu()
{
    if (rPhoneBinding::isRequired(E_SysConfig_PrankNoPhone)) {
        rPhoneBinding::show();
        return;
    }
    if (m_selectedIndex < 0 || m_selectedIndex >= m_menuItems.size()) {
        tell(QStringLiteral("你还没选想整蛊的项目哦!"));
        return;
    }
    if (RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == m_anchorId) {
        tell(QStringLiteral("不可以整蛊自己哦!"));
        return;
    }
    m_sendButton->setEnabled(false);
    const NewPrankInfo info = selectedPrankInfo();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const bool valid = RGiftListMgr::getInstance()->checkGiftValid(info.giftId, mgr->getServerTime());
    qInfo() << "整蛊发送" << m_selectedIndex << info.id << info.prankContent << info.giftId << info.giftNum << valid;
    if (!valid) {
        tell(QStringLiteral("该礼物已下架"));
        m_sendButton->setEnabled(true);
        return;
    }
    // The live window may replace this window while the gift is on its way.
    QPointer<RNewPrankMenuWidget> self(this);
    rGiftManager::getInstance()
        ->sendGift(m_anchorId, info.giftId, 1, mgr->m_roomId, info.giftNum, info.id, QString())
        .then([self, info] {
            RLiveMgr::getInstance()->sendPrankMsg(info.prankContent);
            if (self) {
                self->close();
            }
        })
        .finally([self] {
            if (self) {
                self->m_sendButton->setEnabled(true);
            }
        })
        .fail([] {});
}

void RNewPrankMenuWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 20 && event->pos().y() < 135) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void RNewPrankMenuWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void RNewPrankMenuWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
