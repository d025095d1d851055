/*
 * Runs the decoration window: a preview of the room picture with mark and frame, above two pages
 * of selectable cells. Opening the window or changing tabs requests both lists; each reply goes
 * through onOwnItems, which updates the room picture and has the page cleared and rebuilt by
 * fillCells. The checked cell reaches setCurLabel or setCurFrame, which set the preview and the
 * save button's text. Saving sends the opposite of the current entry's isUse and requests that
 * list again, so the cells show what the server reports.
 */
#include "room/settings/RMarkWidget.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/settings/RDecorationPicture.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/MessageFields.h"
#include "service/requests/MyCmd.h"
#include "service/requests/UserItemsCmd.h"
#include "widgets/FramelessShell.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVector>
#include <QtPromise>

namespace {

// The frame pictures are named relative to this folder of the image server.
const char* const kFrameFolder = "/app/images/activity/roomFrame/";

// The selectors are the object names given in the constructor and buildPage; a name changed there
// silently loses its style. Cells have no rule by their own name, so the plain QPushButton rules
// dress them and the window's own buttons need id rules to differ. Frame cells repeat the rules
// under their container's id, which outranks the plain ones and lets a checked frame in use have
// its own picture.
const char* const kMarkStyle
    = "#frame_bg{background:#0D0C1A;border-radius:6px;border:2px solid #2C2B3D;}"
      "#label_title{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
      "stop:1 rgba(230,8,234,0.15));color:#FFFFFF;font-size:16px;padding-left:20px;"
      "border-top-left-radius:6px;border-top-right-radius:6px;}"
      "#label_show{border-radius:7px;border:2px solid rgba(255,255,255,0.3);}"
      "#label_empty,#label_emptyFrame{background-image:url(:/mark/mark/empty.png);background-position:center;"
      "background-repeat:no-repeat;color:rgba(255,255,255,0.5);}"
      "QScrollArea,#scrollAreaWidgetContents,#scrollAreaWidgetContentsFrame{background:transparent;border:none;}"
      "QScrollBar:vertical{width:6px;background:#FFFFFF;padding-left:1px;padding-right:1px;}"
      "QScrollBar::handle:vertical{background:rgba(70,182,191,0.2);border-radius:2px;}"
      "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
      "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"
      // The cells: selected is checked, in use is flat.
      "QPushButton,#scrollAreaWidgetContentsFrame>QPushButton{border:none;border-radius:8px;background:#1B1A2C;}"
      "QPushButton:checked,#scrollAreaWidgetContentsFrame>QPushButton:checked{background:#1B1A2C;"
      "border-radius:8px;border:1px solid #5D3EFF;}"
      "QPushButton:flat,#scrollAreaWidgetContentsFrame>QPushButton:flat{border-radius:8px;background:#1B1A2C;"
      "background-image:url(:/mark/mark/isUse.png);background-position:top right;background-repeat:no-repeat;}"
      "QPushButton:flat:checked{border:none;border-radius:8px;background:#1B1A2C;"
      "background-image:url(:/mark/mark/isUserFrame.png);background-position:top right;"
      "background-repeat:no-repeat;}"
      "#scrollAreaWidgetContentsFrame>QPushButton:flat:checked{border:none;border-radius:8px;background:#1B1A2C;"
      "border-image:url(:/mark/mark/isUserFrameFrame.png);}"
      // The window's own buttons.
      "#pushButton_close{border-radius:6px;background:rgba(255,255,255,25);"
      "border-image:url(:/mark/mark/close.png);}"
      "#pushButton,#pushButton_okFrame{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8712FF,"
      "stop:1 #33B4FF);color:#FFFFFF;font-size:14px;border-radius:20px;border:none;}"
      "#pushButton_mark,#pushButton_frame{border:none;background:transparent;color:rgba(255,255,255,0.8);"
      "font-size:14px;font-weight:400;}"
      "#pushButton_mark:checked,#pushButton_frame:checked{border:none;background:transparent;color:#FFFFFF;"
      "font-size:16px;font-weight:600;}";

// Fills one page of decoration cells from the server's entries. The cell in
// use, or the one the user chose before, is checked; with neither, the first
// one. Returns the number of cells.
template <typename Item, typename Info, typename Page, typename Chosen, typename SetCurrent>
int fillCells(Page& page, QButtonGroup& group, QObjectCleanupHandler& cells, const QVector<Info>& infos, Chosen chosen,
    SetCurrent setCurrent)
{
    // An empty list shows the hint and hides the save button; setCurrent is then not called, and
    // the current entry stays as it was.
    page.empty->setVisible(infos.isEmpty());
    page.save->setVisible(!infos.isEmpty());
    int count = 0;
    for (const Info& info : infos) {
        auto* item = new Item();
        // Added without an id, so the group assigns negative ones, from -2 downwards. They say
        // nothing about the position; the click slots turn them back into cells through the group.
        group.addButton(item);
        item->setInfo(info);
        // setCurrent overwrites the id that chosen compares with, so a cell in use beats an
        // earlier choice wherever it stands. With B chosen and A in use, the order A, B checks A
        // and then no longer matches B; the order B, A checks B, then moves the check to A.
        if (chosen(info)) {
            item->setChecked(true);
            setCurrent(info);
        }
        // Four cells to a row: the sixth, with count 5, goes to row 1, column 1. The grid also
        // gives the parentless cell its parent.
        page.grid->addWidget(item, count / 4, count % 4);
        ++count;
        // Lets clearLabels and clearFrames delete all cells of a page in one call.
        cells.add(item);
    }
    // setChecked emits no click, so the current entry has to be passed on by hand. The group is
    // exclusive and holds one checked cell at most, which makes this call settle the entry
    // whatever the loop passed on before.
    if (auto* checked = qobject_cast<Item*>(group.checkedButton())) {
        setCurrent(checked->getInfo());
    } else if (!group.buttons().isEmpty()) {
        auto* first = qobject_cast<Item*>(group.buttons().first());
        first->setChecked(true);
        setCurrent(first->getInfo());
    }
    return count;
}

// The label stretches whatever picture it gets to its rectangle, so callers need not scale first.
QLabel* scaledLabel(const char* name, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setScaledContents(true);
    return label;
}

using peltra::text;

bool useOf(const RProtoMsgPtr& msg)
{
    // Starts as true, so an entry whose flag getBool leaves untouched counts as in use.
    bool value = true;
    msg->getBool(QStringLiteral("isUse"), value, true);
    return value;
}

QString inFrameFolder(const QString& name)
{
    // "a.png" becomes "/app/images/activity/roomFrame/a.png". An empty name stays empty, so that
    // fetch yields no picture instead of asking for the folder.
    return name.isEmpty() ? name : QLatin1String(kFrameFolder) + name;
}

// The entries of a list's repeated field, each read by read.
template <typename Info, typename Read> QVector<Info> entriesOf(const RProtoMsgPtr& list, const char* field, Read read)
{
    QVector<Info> infos;
    for (const RProtoMsgPtr& entry : list->getMutableRepeatedPtrField(QLatin1String(field))) {
        infos.append(read(entry));
    }
    return infos;
}

// A list reply: its message, or a rejection with the reply's own text.
RProtoMsgPtr listMessage(const RRServerResponse& response)
{
    // Thrown inside a then step, this turns into a rejection that onOwnItems takes up in its fail
    // step. The returned message can still be null.
    if (response.state != RRServerResponse::kStateSuccess)
        throw RRPromiseError(response.text, response.state);
    return response.message;
}

} // namespace

RMarkWidget::RMarkWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMarkWidget"));
    setWindowTitle(QStringLiteral("房间装扮"));
    setFixedSize(464, 461);
    auto* shell = new FramelessShell(this, Qt::Window, FramelessShell::Translucent);
    auto* frame = shell->addFrame({ QStringLiteral("frame_bg") }, QMargins(), QStringLiteral("gridLayout"));
    // Dragged from anywhere that lets the press through.
    shell->dragBy(this);
    FramelessShell::label(
        { QStringLiteral("label_title"), QRect(0, 0, 464, 52), {}, QStringLiteral("房间装扮") }, frame);
    FramelessShell::button({ QStringLiteral("pushButton_close"), QRect(425, 15, 24, 24) }, frame);
    QPushButton* close = frame->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    m_show = scaledLabel("label_show", QRect(182, 79, 100, 100), frame);
    m_mark = scaledLabel("label_mark", QRect(182, 79, 76, 37), frame);
    m_stack = new QStackedWidget(frame);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(0, 229, 464, 241);
    // The order of these two calls fixes the page indexes, 0 for marks and 1 for frames, on which
    // the tabs and the preview conditions rely. buildPage adds to m_stack, so the stack must exist
    // by now.
    m_markPage = buildPage("page_mark", "pushButton", "scrollArea", "scrollAreaWidgetContents", "gridLayout_mark",
        "label_empty", QStringLiteral("你还没有角标可以使用哦"));
    m_framePage = buildPage("page_frame", "pushButton_okFrame", "scrollArea_frame", "scrollAreaWidgetContentsFrame",
        "gridLayout_frame", "label_emptyFrame", QStringLiteral("你还没有房间框可以使用哦"));
    m_stack->setCurrentIndex(0);
    m_markTab = FramelessShell::button(
        { QStringLiteral("pushButton_mark"), QRect(40, 190, 141, 23), {}, QStringLiteral("我的角标") }, frame);
    m_markTab->setCheckable(true);
    m_markTab->setAutoExclusive(true);
    m_markTab->setChecked(true);
    m_frameTab = FramelessShell::button(
        { QStringLiteral("pushButton_frame"), QRect(230, 190, 141, 23), {}, QStringLiteral("我的房间框") }, frame);
    m_frameTab->setCheckable(true);
    m_frameTab->setAutoExclusive(true);
    // Stacked above the room picture: the frame around it, its anchor point
    // hanging from the frame's top edge.
    m_frame = scaledLabel("label_frame", QRect(174, 71, 116, 116), frame);
    m_anchorPoint = scaledLabel("label_anchorPointDiagram", QRect(205, 71, 54, 19), frame);
    // Siblings stack in order of creation, so the frame and its anchor point, made later, would
    // otherwise cover the mark.
    m_mark->raise();
    setStyleSheet(QString::fromUtf8(kMarkStyle));

    m_markGroup.setExclusive(true);
    m_frameGroup.setExclusive(true);
    connect(close, &QPushButton::clicked, this, &RMarkWidget::closeWindow);
    connect(m_markPage.save, &QPushButton::clicked, this, &RMarkWidget::saveLabel);
    connect(m_framePage.save, &QPushButton::clicked, this, &RMarkWidget::saveFrame);
    // Bound to clicked, not toggled, so that the setChecked in showWidget does not start a second
    // round of requests.
    connect(m_markTab, &QPushButton::clicked, this, [this](bool checked) {
        if (checked)
            setCurrentPage(0);
    });
    connect(m_frameTab, &QPushButton::clicked, this, [this](bool checked) {
        if (checked)
            setCurrentPage(1);
    });
    connect(&m_markGroup, &QButtonGroup::idClicked, this, &RMarkWidget::slot_btnClicked);
    connect(&m_frameGroup, &QButtonGroup::idClicked, this, &RMarkWidget::slot_btnFrameClicked);
}

RMarkWidget::~RMarkWidget()
{
    clearLabels();
    clearFrames();
    // A full page takes its spacers out of the grid, which then no longer owns
    // them: they are ours to delete, in or out of the grid.
    for (Page* page : { &m_markPage, &m_framePage }) {
        // The grids are still alive here, since child widgets go in ~QWidget, after this body. A
        // spacer left inside would be deleted again by its layout; removing one that is already
        // out does nothing.
        page->grid->removeItem(page->hSpacer);
        page->grid->removeItem(page->vSpacer);
        delete page->hSpacer;
        delete page->vSpacer;
    }
}

RMarkWidget::Page RMarkWidget::buildPage(const char* pageName, const char* saveName, const char* areaName,
    const char* contentsName, const char* gridName, const char* emptyName, const QString& emptyText)
{
    // The returned struct holds plain pointers. The widgets and the grid end up owned by the stack
    // through their parents; the spacers belong to the grid only while they are in it.
    Page page;
    page.page = new QWidget();
    page.page->setObjectName(QLatin1String(pageName));
    page.save = FramelessShell::button(
        { QLatin1String(saveName), QRect(80, 170, 312, 40), {}, QStringLiteral("确定") }, page.page);
    auto* area = new QScrollArea(page.page);
    area->setObjectName(QLatin1String(areaName));
    area->setGeometry(4, 0, 464, 153);
    area->setFixedSize(464, 153);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents widget grow with its grid, so that more rows than fit can be scrolled.
    area->setWidgetResizable(true);
    page.contents = new QWidget();
    page.contents->setObjectName(QLatin1String(contentsName));
    page.contents->resize(464, 153);
    area->setWidget(page.contents);
    page.grid = new QGridLayout(page.contents);
    page.grid->setObjectName(QLatin1String(gridName));
    page.grid->setSpacing(12);
    page.grid->setContentsMargins(16, 0, 16, 0);
    page.hSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    page.vSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page.grid->addItem(page.hSpacer, 0, 1);
    page.grid->addItem(page.vSpacer, 1, 0);
    page.empty = new QLabel(emptyText, page.page);
    page.empty->setObjectName(QLatin1String(emptyName));
    page.empty->setGeometry(4, 0, 464, 131);
    page.empty->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_stack->addWidget(page.page);
    return page;
}

void RMarkWidget::placeSpacers(const Page& page, int count)
{
    // Both come out first, as adding a spacer that is still in the grid would make the layout hold
    // it twice. With 3 cells, column 3 of row 0 is free and its spacer pushes them left; with 5,
    // rows 0 and 1 are taken and the one in row 2 pushes them up. From 8 cells on, neither is put
    // back.
    page.grid->removeItem(page.hSpacer);
    page.grid->removeItem(page.vSpacer);
    if (count < 4)
        page.grid->addItem(page.hSpacer, 0, 3);
    if (count < 8)
        page.grid->addItem(page.vSpacer, 2, 0);
}

void RMarkWidget::showWidget()
{
    // Checking the tab in code emits no click, so the page is switched and the lists are requested
    // here.
    m_markTab->setChecked(true);
    m_stack->setCurrentIndex(0);
    requestLabelInfo();
    requestFrameInfo();
    show();
}

void RMarkWidget::setCurrentPage(int index)
{
    m_stack->setCurrentIndex(index);
    // Both lists are needed although one page is visible: whether the mark or the frame appears in
    // the preview depends on the current page, and the replies run setCurLabel and setCurFrame
    // again.
    requestLabelInfo();
    requestFrameInfo();
}

void RMarkWidget::showRoomPicture(const QString& url)
{
    // Called for the reply of either list, so a full refresh sets the same label twice.
    m_roomUrl = url;
    QPointer<RMarkWidget> self(this);
    RDecorationPicture::fetch(url).then([self](const QString& path) {
        if (self)
            self->m_show->setPixmap(
                rrUtility::generatePixmap(path.isEmpty() ? QPixmap() : QPixmap(path), QSize(100, 100), 7));
    });
}

void RMarkWidget::onOwnItems(
    const QtPromise::QPromise<RRServerResponse>& request, std::function<void(const RProtoMsgPtr& list)> show)
{
    // The show callbacks capture a bare this. That holds because they run right after the check of
    // self, in the same step.
    QPointer<RMarkWidget> self(this);
    request
        .then([self, show](const RRServerResponse& response) {
            if (!self)
                return;
            // A refused request or a missing message ends before show is called, so the old cells
            // stay in place.
            const RProtoMsgPtr msg = listMessage(response);
            if (!msg)
                return;
            self->showRoomPicture(text(msg, "roomUrl"));
            show(msg);
        })
        .fail([](const RRPromiseError&) {});
}

void RMarkWidget::requestLabelInfo()
{
    onOwnItems(UserItemsCmd_getAnchorLabelInfo(), [this](const RProtoMsgPtr& list) {
        // The group must be empty before fillCells runs, or its checkedButton() could return a
        // cell of the previous list.
        clearLabels();
        const QVector<stAnchorLabelInfo> infos
            = entriesOf<stAnchorLabelInfo>(list, "ownLabelInfos", [](const RProtoMsgPtr& entry) {
                  stAnchorLabelInfo info;
                  info.labelId = text(entry, "labelId");
                  info.isUse = useOf(entry);
                  info.name = text(entry, "name");
                  info.imageUrl = text(entry, "imageUrl");
                  return info;
              });
        m_labelCount = fillCells<RMarkItem>(
            m_markPage, m_markGroup, m_labelCells, infos,
            [this](const stAnchorLabelInfo& info) { return info.labelId == m_selectedLabelId || info.isUse; },
            [this](const stAnchorLabelInfo& info) { setCurLabel(info); });
        placeSpacers(m_markPage, m_labelCount);
    });
}

void RMarkWidget::requestFrameInfo()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    onOwnItems(UserItemsCmd_getRoomFrameInfo(roomId), [this](const RProtoMsgPtr& list) {
        // The old cells go once the reply is here, not when the request is sent, so the page does
        // not go blank while waiting.
        clearFrames();
        const QVector<stRoomFrameInfo> infos
            = entriesOf<stRoomFrameInfo>(list, "ownRoomFrameInfos", [](const RProtoMsgPtr& entry) {
                  stRoomFrameInfo info;
                  info.frameId = text(entry, "frameId");
                  info.isUse = useOf(entry);
                  info.name = text(entry, "name");
                  info.anchorPointDiagram = inFrameFolder(text(entry, "anchorPointDiagram"));
                  info.thumbnail = inFrameFolder(text(entry, "thumbnail"));
                  return info;
              });
        m_frameCount = fillCells<RFrameItem>(
            m_framePage, m_frameGroup, m_frameCells, infos,
            [this](const stRoomFrameInfo& info) { return info.frameId == m_selectedFrameId || info.isUse; },
            [this](const stRoomFrameInfo& info) { setCurFrame(info); });
        placeSpacers(m_framePage, m_frameCount);
    });
}

void RMarkWidget::setCurLabel(const stAnchorLabelInfo& info)
{
    // saveLabel sends this entry. The id is kept apart, so that a later refresh finds the same
    // cell again when no mark is in use.
    m_curLabel = info;
    m_selectedLabelId = info.labelId;
    QPointer<RMarkWidget> self(this);
    RDecorationPicture::fetch(info.imageUrl).then([self](const QString& path) {
        if (!self)
            return;
        // Judged when the picture arrives, not when it was requested. On the frame page, index 1,
        // a mark that is merely selected is left out and one in use stays visible, so the preview
        // there shows marks the anchor really wears.
        const bool shown = self->m_stack->currentIndex() == 0 || self->m_curLabel.isUse;
        self->m_mark->setPixmap(shown && !path.isEmpty() ? QPixmap(path) : QPixmap());
    });
    // The text names what saveLabel will do: take off a mark in use, or put on one that is not.
    m_markPage.save->setText(info.isUse ? QStringLiteral("卸下") : QStringLiteral("确认"));
}

void RMarkWidget::setCurFrame(const stRoomFrameInfo& info)
{
    m_curFrame = info;
    m_selectedFrameId = info.frameId;
    QPointer<RMarkWidget> self(this);
    const QString anchorPoint = info.anchorPointDiagram;
    // The mirror of the rule for marks: a frame not in use is previewed on its own page, index 1,
    // alone. It takes a bare pointer, so both callers test self first.
    auto shown = [](RMarkWidget* w) { return w->m_stack->currentIndex() == 1 || w->m_curFrame.isUse; };
    RDecorationPicture::fetch(info.thumbnail)
        .then([self, anchorPoint, shown](const QString& path) {
            if (self)
                self->m_frame->setPixmap(shown(self) && !path.isEmpty() ? QPixmap(path) : QPixmap());
            // Returned to the chain, so the next step waits for the anchor point's picture, which
            // follows the same display rule as the frame.
            return RDecorationPicture::fetch(anchorPoint);
        })
        .then([self, shown](const QString& path) {
            if (self)
                self->m_anchorPoint->setPixmap(shown(self) && !path.isEmpty() ? QPixmap(path) : QPixmap());
        });
    m_framePage.save->setText(info.isUse ? QStringLiteral("卸下") : QStringLiteral("确认"));
}

void RMarkWidget::clearLabels()
{
    // buttons() returns a copy of the list, so cells can leave the group during the loop.
    for (QAbstractButton* button : m_markGroup.buttons())
        m_markGroup.removeButton(button);
    // Deletes the cells at once. Downloads they started find a null QPointer and change nothing.
    m_labelCells.clear();
    m_mark->clear();
}

void RMarkWidget::clearFrames()
{
    for (QAbstractButton* button : m_frameGroup.buttons())
        m_frameGroup.removeButton(button);
    // The cells are out of the group by now and are deleted here. m_curFrame keeps its last value
    // until setCurFrame runs again.
    m_frameCells.clear();
    m_frame->clear();
    m_anchorPoint->clear();
}

void RMarkWidget::slot_btnClicked(int id)
{
    // An id the group no longer knows gives null; the cast passes it on and the click is ignored.
    if (auto* item = qobject_cast<RMarkItem*>(m_markGroup.button(id)))
        setCurLabel(item->getInfo());
}

void RMarkWidget::slot_btnFrameClicked(int id)
{
    if (auto* item = qobject_cast<RFrameItem*>(m_frameGroup.button(id)))
        setCurFrame(item->getInfo());
}

void RMarkWidget::saveLabel()
{
    QPointer<RMarkWidget> self(this);
    // Sends the flag reversed: a mark in use is taken off, another one is put on. After taking
    // off, m_selectedLabelId still names the mark, so its cell is checked again if no other is in
    // use.
    MyCmd_setAnchorLabelInfo(m_curLabel.labelId, !m_curLabel.isUse)
        .then([self](const RRServerResponse& response) {
            // A refusal skips the refresh and ends in the empty fail step, so cells and preview
            // stay as they were.
            if (response.state != RRServerResponse::kStateSuccess)
                throw RRPromiseError(response.text, response.state);
            if (self)
                self->requestLabelInfo();
        })
        .fail([](const RRPromiseError&) {});
}

void RMarkWidget::saveFrame()
{
    QPointer<RMarkWidget> self(this);
    // Works like saveLabel, but a frame belongs to a room, so the room id goes along, and just the
    // frame list is requested afterwards.
    MyCmd_setRoomFrameInfo(
        m_curFrame.frameId, !m_curFrame.isUse, RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
        .then([self](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess)
                throw RRPromiseError(response.text, response.state);
            if (self)
                self->requestFrameInfo();
        })
        .fail([](const RRPromiseError&) {});
}

void RMarkWidget::closeWindow()
{
    // With the choice forgotten, the next opening starts from the mark in use, or from the first
    // one. The cells can go too, since showWidget requests both lists anew.
    m_selectedLabelId.clear();
    close();
    clearLabels();
    clearFrames();
}
