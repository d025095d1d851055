/*
 * Lets the user pick a chat bubble from a grid and puts the choice into use. requestBubbleInfo()
 * fetches the list, and onBubbleInfoReply() refills m_mapBubble and rebuilds the cells from it. A
 * cell holds a radio button that carries its bubble id as a property, and all of them share one
 * button group. sltConfirm() reads the checked button and then closes, offers the noble page, sets
 * the bubble or says it is not owned. After a bubble is set, the widget stays open until
 * sltSetConfigResult() has shown the outcome.
 */
#include "membership/NobilityBubble.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/UserItemsCmd.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/RMonLayer.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Four tiles of 104 with gaps of 5 and side margins of 10 and 5 need 446 of the 484 pixels, which
// leaves room for the scroll bar.
constexpr int kBubbleColumns = 4;

} // namespace

NobilityBubble::NobilityBubble(QWidget* parent)
    : QWidget(parent)
{
    m_pMonLayer = new RMonLayer(this);
    setObjectName(QStringLiteral("NobilityBubble"));
    resize(484, 370);
    setWindowTitle(QStringLiteral("选择喊话内容"));
    // The indicator is shrunk to nothing, so a radio button looks like a plain tile and only the
    // border tells which one is checked.
    setStyleSheet(QStringLiteral("* { font-family: 微软雅黑; color: white; }\n"
                                 "QRadioButton { background: #1B1A2C; border-radius: 6px; }\n"
                                 "QRadioButton:checked { border: 2px solid #5D3EFF; }\n"
                                 "QRadioButton::indicator { border: none; width: 0px; height: 0px; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame { background: #0D0C1A; border-radius: 6px; }"));
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QFrame(frame);
    top->setObjectName(QStringLiteral("frame_top"));
    top->setFixedHeight(48);
    top->setStyleSheet(QStringLiteral("#frame_top { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%)); }"));
    auto* title = new QLabel(QStringLiteral("选择气泡"), top);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 14, 484, 21);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 16px; color: white;"));
    auto* close = new QPushButton(top);
    close->setObjectName(QStringLiteral("close"));
    close->setGeometry(448, 12, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/panel_close.png);"));
    column->addWidget(top);

    auto* scroll = new QScrollArea(frame);
    scroll->setObjectName(QStringLiteral("scrollAreaContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the width of the view, so the size given to them below is only a
    // starting value.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("#scrollAreaContent { background: transparent; }"));
    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // If the style file cannot be read, the scroll bar keeps its default look.
    if (ok) {
        scroll->verticalScrollBar()->setStyleSheet(scrollBar);
    }
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(484, 255);
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents { background: transparent; }"));
    m_grid = new QGridLayout(contents);
    m_grid->setObjectName(QStringLiteral("gridLayoutBubble"));
    m_grid->setSpacing(5);
    m_grid->setContentsMargins(10, 13, 5, 0);
    // Keeps a short list packed in the top left corner instead of spread over the whole area.
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(contents);
    // The stretch gives the list whatever the fixed bars leave: 370 - 48 - 67 = 255 pixels.
    column->addWidget(scroll, 1);

    auto* bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("frame_bottom"));
    bottom->setFixedHeight(67);
    auto* cancel = new QPushButton(QStringLiteral("取消"), bottom);
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    cancel->setGeometry(100, 10, 139, 34);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("background: #0D0C1A; border: 1px solid #5D3EFF; border-radius: 17px; "
                                         "font-size: 16px; color: white;"));
    m_confirm = new QPushButton(QStringLiteral("确定"), bottom);
    m_confirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_confirm->setGeometry(245, 10, 139, 34);
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                            "stop:0 #8712FF, stop:1 #33B4FF); border-radius: 17px; "
                                            "font-size: 16px; color: white; }\n"
                                            "QPushButton:disabled { background: rgb(190, 190, 190); }"));
    column->addWidget(bottom);

    peltra::shapeToWhatItDraws(this);
    // Qt::Window is not among the flags, so with a parent the widget stays a child inside it, and
    // without one it becomes a window of its own.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // Each radio button sits in its own cell, where Qt's exclusiveness among siblings would not
    // reach the others; the group makes them exclude each other.
    m_buttonGroup.setExclusive(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_confirm, &QPushButton::clicked, this, &NobilityBubble::sltConfirm);
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigSetBubbleConfig, this,
        &NobilityBubble::sltSetConfigResult);
    connect(&m_buttonGroup, &QButtonGroup::idClicked, this, &NobilityBubble::sltButtonClicked);
    m_pMonLayer->resize(size());
    m_pMonLayer->hide();
}

NobilityBubble::~NobilityBubble() = default;

void NobilityBubble::requestBubbleInfo()
{
    // The widget may be gone when the answer arrives; the guarded pointer then drops it.
    QPointer<NobilityBubble> self(this);
    UserItemsCmd_getBubbleInfo().then([self](const RRServerResponse& response) {
        if (self) {
            self->onBubbleInfoReply(response);
        }
    });
}

void NobilityBubble::onBubbleInfoReply(const RRServerResponse& response)
{
    // Both checks come before the map and the cells are cleared, so a refused or empty answer
    // leaves the old grid in place.
    if (response.state != 1) {
        throw RRPromiseError(response.text, response.state);
    }
    if (!response.message) {
        return;
    }
    m_mapBubble.clear();
    // Two lists put the owned bubbles first while the server's order holds within each list.
    QList<RBubbleConfigInfo> owned;
    QList<RBubbleConfigInfo> others;
    for (const RProtoMsgPtr& element :
        response.message->getMutableRepeatedPtrField(QStringLiteral("totalBubbleInfos"))) {
        if (!element) {
            continue;
        }
        RBubbleConfigInfo info;
        element->getString(QStringLiteral("bubbleId"), info.bubbleId, QString());
        element->getString(QStringLiteral("name"), info.name, QString());
        element->getString(QStringLiteral("showTips"), info.showTips, QString());
        element->getBool(QStringLiteral("isUse"), info.isUse, true);
        element->getBool(QStringLiteral("isOwn"), info.isOwn, true);
        (info.isOwn ? owned : others).append(info);
        m_mapBubble.insert(info.bubbleId, info);
    }
    clearBubbleCells();
    addNoneCell();
    // Index 0 belongs to the cell for no bubble, so the list starts at 1. With two owned and three
    // other bubbles, the owned ones take 1 and 2 and the others 3 to 5.
    int index = 1;
    for (const RBubbleConfigInfo& info : owned + others) {
        addBubbleCell(index++, info);
    }
}

void NobilityBubble::clearBubbleCells()
{
    qInfo() << "贵族气泡样式清除";
    // addCell() enters each cell here, the one for no bubble included; a cell built without that
    // step would be missed when the grid is rebuilt.
    m_cleanupHandler.clear();
}

// Returns the radio button and not the cell, because callers place their picture inside the tile.
// The index serves both as the button's id in the group and as its place in the grid.
QWidget* NobilityBubble::addCell(int index, const QString& bubbleId, const QString& name, bool owned, bool checked)
{
    auto* cell = new QWidget(m_grid->parentWidget());
    auto* box = new QVBoxLayout(cell);
    box->setSpacing(5);
    box->setContentsMargins(0, 0, 0, 0);
    box->setAlignment(Qt::AlignHCenter);
    auto* radio = new QRadioButton(cell);
    radio->setObjectName(QStringLiteral("radioButton"));
    radio->setFixedSize(104, 80);
    radio->setCursor(Qt::PointingHandCursor);
    // sltConfirm() finds the chosen bubble by this property; the id in the group tells only the
    // position.
    radio->setProperty("bubbleId", bubbleId);
    m_buttonGroup.addButton(radio, index);
    // Checked after joining the group, so the group unchecks an earlier one: if several are marked
    // as in use, the last one added stays checked. Setting it from code does not emit idClicked.
    radio->setChecked(checked);
    auto* label = new QLabel(name, cell);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(20);
    box->addWidget(radio, 0, Qt::AlignHCenter);
    box->addWidget(label, 0, Qt::AlignHCenter);
    if (owned) {
        auto* tag = new QLabel(radio);
        tag->setGeometry(0, 0, 43, 16);
        tag->setScaledContents(true);
        tag->setStyleSheet(QStringLiteral("image:url(:/Noble/noble/xz_yongyou.png);"));
    }
    // Fills row by row: index 6 goes to row 1, column 2, both counted from 0.
    m_grid->addWidget(cell, index / kBubbleColumns, index % kBubbleColumns);
    m_cleanupHandler.add(cell);
    return radio;
}

void NobilityBubble::addNoneCell()
{
    // The id "0" stands for wearing no bubble. It is tagged as owned and starts checked when that
    // is the user's current setting.
    QWidget* radio = addCell(0, QStringLiteral("0"), QStringLiteral("无"), true,
        rUserInfoManager::getInstance()->getUseBubble().useBubble == QLatin1String("0"));
    auto* pill = new QLabel(radio);
    // Centred in the 104 x 80 tile: 16 + 72 + 16 across and 29 + 22 + 29 down. A new tile size in
    // addCell() needs new numbers here and in addBubbleCell().
    pill->setGeometry(16, 29, 72, 22);
    pill->setStyleSheet(QStringLiteral("background:rgba(0, 0, 0, 0.4); border-radius:11px;"));
    pill->lower();
}

void NobilityBubble::addBubbleCell(int index, const RBubbleConfigInfo& info)
{
    QWidget* radio = addCell(index, info.bubbleId, info.name, info.isOwn, info.isUse);
    auto* picture = new RImageLabelNormal(radio);
    picture->setGeometry(8, 25, 88, 30);
    picture->setScaledContents(true);
    picture->lower();
    const QString url = RBubbleConfigMgr::getInstance()->getImageUrlById(info.bubbleId);
    // A bubble without a picture address still gets its tile and name, and can be chosen.
    if (!url.isEmpty()) {
        picture->loadImage(url, info.bubbleId, Qt::IgnoreAspectRatio);
    }
}

// The order of the checks matters: a choice already in use ends early, then comes the noble offer,
// and only then the question of ownership.
void NobilityBubble::sltConfirm()
{
    QAbstractButton* checked = m_buttonGroup.checkedButton();
    // With nothing checked the widget stays open and does nothing.
    if (!checked || !checked->property("bubbleId").isValid()) {
        return;
    }
    const QString id = checked->property("bubbleId").toString();
    const stBubbleInfo& mine = rUserInfoManager::getInstance()->getUseBubble();
    // The bubble already in use needs no request, so confirming it just closes.
    if (id.isEmpty() || id == mine.useBubble) {
        close();
        return;
    }
    const RBubbleConfigInfo config = RBubbleConfigMgr::getInstance()->getInfoById(id);
    // Asked before m_mapBubble, so a bubble of type 1 that the user lacks brings the offer instead
    // of the plain notice at the end. A type that is not a number converts to 0 and passes on.
    if (!mine.bubbleList.contains(id) && id != QLatin1String("0") && config.bubbleType.toInt() == 1) {
        if (showTip(QStringLiteral("仅限贵族使用哦，开通贵族马上享受气泡哦"), QStringLiteral("立即开通"))) {
            // A bubble id is no noble level: the page opens on the user's own level.
            emit RLiveMgr::getInstance()->sigOpenNobleIntroduce(0, false);
            close();
        }
        // Reached after a declined offer too; the widget then stays open for another choice.
        return;
    }
    auto entry = m_mapBubble.constFind(id);
    // An id the server did not list counts as allowed, which is how "0" gets through when the list
    // has no entry for it. Closing is left to sltSetConfigResult().
    if (entry == m_mapBubble.constEnd() || entry->isOwn) {
        rUserInfoManager::getInstance()->setUseBubble(id);
        return;
    }
    showTip(QStringLiteral("您还没有获取这个气泡呢"), QString());
}

void NobilityBubble::sltButtonClicked(int index)
{
    Q_UNUSED(index)
    m_confirm->setEnabled(true);
}

void NobilityBubble::sltSetConfigResult(bool success)
{
    // The message is answered before the widget closes, and it closes after a failure as well.
    showTip(success ? QStringLiteral("设置气泡成功") : QStringLiteral("设置气泡失败"), QString());
    close();
}

// Covers the widget with the layer for as long as the message is open, and returns true only when
// it was accepted with Ok. The layer is resized each time, so it fits the widget's current size.
bool NobilityBubble::showTip(const QString& text, const QString& acceptText)
{
    m_pMonLayer->resize(size());
    m_pMonLayer->show();
    const int answer = MyMessageBox::showMessage(this, QString(), text, true, acceptText);
    m_pMonLayer->hide();
    return answer == QMessageBox::Ok;
}

void NobilityBubble::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The press point stays under the cursor, as a window or as a child of the live room.
        m_dragOffset = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void NobilityBubble::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while the left button alone is held. Pressed at (30, 10) and now at (35, 12), a
    // widget at (100, 100) goes to (105, 102).
    if (m_dragging && event->buttons() == Qt::LeftButton) {
        // mapToParent() gives parent coordinates for a child and screen coordinates for a window,
        // so one line serves both. A false result from follow() ends the drag until the next
        // press.
        m_dragging = RWindowDrag::follow(this, mapToParent(event->pos() - m_dragOffset));
    }
    QWidget::mouseMoveEvent(event);
}

void NobilityBubble::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
