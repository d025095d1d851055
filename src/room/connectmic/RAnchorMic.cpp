/*
 * Searches anchors by number or nickname and shows the matches two to a row in a scrolling list. A
 * search text that is not all digits first passes a sensitive-word check; then the request is
 * sent, its reply is read into records, and the usable ones are kept as the result list. Only rows
 * near the visible part have widgets, which are bound to other rows as the list scrolls. The
 * search button's enabled state doubles as the busy flag, so each way a search can end has to
 * enable it again. Replies arrive later and reach the window through a guarded pointer.
 */
#include "room/connectmic/RAnchorMic.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "room/connectmic/RAnchorMicRow.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "service/MessageFields.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

#include <algorithm>

namespace {

using peltra::text;

// True for an empty text too, so the caller deals with that case first. QChar::isDigit also
// accepts decimal digits outside ASCII, such as full-width ones.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

} // namespace

RAnchorMic::RAnchorMic(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RAnchorMic"));
    // Made first, so that it hears a downloaded head image before the rows.
    m_logos = new RAnchorLogoCache(this);
    setWindowTitle(QStringLiteral("连麦申请"));
    resize(536, 502);
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->dragBy(QRect(0, 0, QWIDGETSIZE_MAX, 53));
    // The selectors match the object names given to the widgets below; a renamed widget loses its
    // look.
    setStyleSheet(QStringLiteral(
        "#frame_bg{background:rgba(13,12,26,1);}"
        "#widget_title{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,15%),"
        "stop:1 rgba(230,8,234,15%));border-top-left-radius:4px;border-top-right-radius:4px;}"
        "#label_title{font:16px \"微软雅黑\";color:rgba(255,255,255,0.85);}"
        "#pushButton_close{image:url(:/panel_close.png);border:none;}"
        "#pushButton_close:hover{background:rgba(255,255,255,0.06);border-radius:4px;}"
        "#widget_body{background:rgba(13,12,26,1);border-bottom-left-radius:4px;border-bottom-right-radius:4px;}"
        "#widget_search{background:rgba(27,26,44,1);border-radius:16px;}"
        "#lineEdit_search{border:none;background:transparent;font:14px \"微软雅黑\";color:#FFFFFF;}"
        "#pushButton_search{background:rgba(93,62,255,1);border-radius:16px;color:#FFFFFF;font:14px \"微软雅黑\";}"
        "#pushButton_search:hover{background:rgba(22,147,255,1);}"
        "#label_nofindicon{border-image:url(:/mainpanel/mainpanel/ic_qst_08.png);}"
        "#label_nofindtext{font:12px \"微软雅黑\";color:rgba(255,255,255,0.5);}"
        "#scrollArea_search,#scrollAreaWidgetContents_search{background:rgba(13,12,26,1);}"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_bg"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    grid->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* title = new QWidget(frame);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(52);
    auto* titleText = new QLabel(QStringLiteral("连麦申请"), title);
    titleText->setObjectName(QStringLiteral("label_title"));
    titleText->setGeometry(20, 15, 64, 22);
    auto* close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setFlat(true);
    close->setGeometry(494, 14, 24, 24);
    close->setToolTip(QStringLiteral("关闭"));
    close->setCursor(Qt::PointingHandCursor);
    column->addWidget(title);

    auto* body = new QWidget(frame);
    body->setObjectName(QStringLiteral("widget_body"));
    body->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(body, 1);

    auto* searchBar = new QWidget(body);
    searchBar->setObjectName(QStringLiteral("widget_search"));
    searchBar->setAttribute(Qt::WA_StyledBackground);
    searchBar->setGeometry(20, 14, 492, 32);
    auto* icon = new QLabel(searchBar);
    icon->setObjectName(QStringLiteral("label_searchicon"));
    icon->setGeometry(10, 4, 24, 24);
    icon->setPixmap(QPixmap(QStringLiteral(":/yyjy_ssxl_icon.png")));
    icon->setScaledContents(true);
    m_search = new QLineEdit(searchBar);
    m_search->setObjectName(QStringLiteral("lineEdit_search"));
    m_search->setGeometry(42, 6, 354, 20);
    m_search->setPlaceholderText(QStringLiteral("请输入主播ID或昵称"));
    m_search->setMaxLength(20);
    m_searchButton = new QPushButton(QStringLiteral("搜索"), searchBar);
    m_searchButton->setObjectName(QStringLiteral("pushButton_search"));
    m_searchButton->setFlat(true);
    m_searchButton->setGeometry(436, 0, 54, 32);
    m_searchButton->setCursor(Qt::PointingHandCursor);

    m_noFind = new QWidget(body);
    m_noFind->setObjectName(QStringLiteral("widget_nofind"));
    m_noFind->setGeometry(187, 160, 160, 144);
    auto* noFindIcon = new QLabel(m_noFind);
    noFindIcon->setObjectName(QStringLiteral("label_nofindicon"));
    noFindIcon->setGeometry(0, 0, 160, 117);
    m_noFindText = new QLabel(QStringLiteral("还没有搜索结果哦～"), m_noFind);
    m_noFindText->setObjectName(QStringLiteral("label_nofindtext"));
    m_noFindText->setGeometry(0, 127, 160, 17);
    m_noFindText->setAlignment(Qt::AlignCenter);

    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("scrollArea_search"));
    m_scroll->setGeometry(20, 60, 498, 360);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the viewport's size, but the fixed height set for each result list wins,
    // and that gives the scroll bar its range.
    m_scroll->setWidgetResizable(true);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_search"));
    contents->setGeometry(0, 0, 498, 360);
    // The row widgets are not added to this layout: they are children of the contents and placed
    // with move(). In the layout they would be packed together from the top instead of standing at
    // their row's position.
    m_rowsLayout = new QVBoxLayout(contents);
    m_rowsLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setAlignment(Qt::AlignTop);
    m_scroll->setWidget(contents);
    m_rowsArea = contents;

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_search, &QLineEdit::textChanged, this, &RAnchorMic::sltTextChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &RAnchorMic::sltPushButtonSearch);
    connect(m_searchButton, &QPushButton::clicked, this, &RAnchorMic::sltPushButtonSearch);
    m_search->installEventFilter(this);
    // Each change of the scroll position binds the widgets anew to the rows now in view.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &RAnchorMic::layoutRows);

    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        m_scroll->verticalScrollBar()->setStyleSheet(sheet);
    }
    // Sets the starting state. It touches the search box, the scroll area and the hint, so it has
    // to follow their creation.
    clearResults(false);
}

RAnchorMic::~RAnchorMic()
{
    // The child widgets still exist at this point; the base class destructors delete them
    // afterwards.
    clearResults(false);
}

void RAnchorMic::reset()
{
    clearResults(false);
}

// With keepText the typed text stays and both list and hint are hidden, which leaves the area
// blank while a search runs. Without it the box is emptied and the first hint comes back.
void RAnchorMic::clearResults(bool keepText)
{
    if (!keepText) {
        m_search->clear();
    }
    m_search->setFocus(Qt::OtherFocusReason);
    // The row widgets stay for the next search, emptied and hidden.
    unbindRows();
    // Has to come before the scrolling below: moving the bar calls layoutRows(), which returns at
    // once when there are no rows but would otherwise bind the old anchors again.
    m_found.clear();
    m_keyword.clear();
    m_scroll->ensureVisible(0, 0, 0, 0);
    m_scroll->hide();
    if (keepText) {
        m_noFind->hide();
    } else {
        m_noFindText->setText(QStringLiteral("还没有搜索结果哦～"));
        m_noFind->show();
    }
}

// Leaves the search button alone; the end of the request chain enables it.
void RAnchorMic::showNoResult()
{
    m_scroll->hide();
    m_noFind->show();
    m_noFindText->setText(QStringLiteral("没有找到符合条件的用户～"));
}

void RAnchorMic::sltPushButtonSearch()
{
    // The return key leads here as well and does not go through the button, so a disabled button
    // has to be checked for explicitly.
    if (!m_searchButton->isEnabled()) {
        return;
    }
    m_searchButton->setEnabled(false);
    const QString text = m_search->text();
    if (text.isEmpty()) {
        clearResults(false);
        m_searchButton->setEnabled(true);
        return;
    }
    // Text of digits only, such as 12345, is searched directly; 12a goes through the word check
    // first.
    if (allDigits(text)) {
        searchAnchor(text);
        return;
    }
    // The window may be destroyed before the answer comes; the pointer is then null and the
    // handlers leave it alone.
    QPointer<RAnchorMic> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(text, 2030)
        .then([self, text](bool sensitive) {
            qInfo() << "主播连麦搜索敏感词" << text << sensitive;
            if (!self) {
                return;
            }
            if (sensitive) {
                emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("没找到相关内容，请重新填写"));
                self->m_searchButton->setEnabled(true);
                return;
            }
            // From here on searchAnchor() is responsible for enabling the button, in its own
            // promise chain.
            self->searchAnchor(text);
        })
        .fail([self, text] {
            qInfo() << "主播连麦搜索敏感词失败" << text;
            if (self) {
                self->m_searchButton->setEnabled(true);
            }
        });
}

// Gives an empty list when the reply carries no message. Records without an id or room are
// included; showAnchors() sorts them out. It uses no window state, so it can run even when the
// window is gone.
QVector<stAnchorMicInfo> RAnchorMic::readAnchors(const RRServerResponse& response)
{
    QVector<stAnchorMicInfo> anchors;
    if (!response.message) {
        return anchors;
    }
    for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("dataList"))) {
        stAnchorMicInfo info;
        info.anchorId = text(entry, "anchorId");
        info.roomId = text(entry, "roomId");
        info.nickName = text(entry, "nickName");
        info.nickName = urlDecode(info.nickName);
        info.headUrl = text(entry, "headUrl");
        info.headFramId = text(entry, "headFramId");
        info.unionId = text(entry, "unionId");
        info.anchorIdCute = text(entry, "anchorIdCute");
        anchors.append(info);
    }
    return anchors;
}

void RAnchorMic::showAnchors(const QVector<stAnchorMicInfo>& anchors, const QString& keyword)
{
    // Must happen before the list is replaced. A widget still marked as showing row 0 would count
    // as already bound in layoutRows() and keep the anchors of the old search.
    unbindRows();
    // Usually every record is usable and the list is taken as it is.
    m_found = anchors;
    const auto usable = [](const stAnchorMicInfo& info) { return !info.anchorId.isEmpty() && !info.roomId.isEmpty(); };
    if (!std::all_of(anchors.cbegin(), anchors.cend(), usable)) {
        m_found.clear();
        for (const stAnchorMicInfo& info : anchors) {
            if (!usable(info)) {
                qInfo() << "getAnchorMicSearch item invalid" << info.anchorId << info.roomId << info.nickName
                        << info.headUrl << info.headFramId << info.unionId << info.anchorIdCute << keyword;
                continue;
            }
            m_found.append(info);
        }
    }
    m_keyword = keyword;
    m_logos->forgetPendingDownloads();
    // Reached when the reply had records but none was usable, or when the list passed in was
    // empty.
    if (m_found.isEmpty()) {
        showNoResult();
        return;
    }
    // Only the rows in view get widgets; the area is as tall as all rows.
    m_rowsArea->setFixedHeight(rowCount() * kRowHeight);
    m_scroll->show();
    m_noFind->hide();
    // Called directly because the scroll bar signals only a changed value, and a new list usually
    // starts at the same position 0.
    layoutRows();
}

// The widgets are kept in m_rows with the mark -1, which makes layoutRows() treat them as free.
void RAnchorMic::unbindRows()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rowShown.at(i) >= 0) {
            m_rows.at(i)->clearAnchors();
            m_rows.at(i)->hide();
            m_rowShown[i] = -1;
        }
    }
}

RAnchorMicRow* RAnchorMic::makeRow()
{
    // Built inside the results so that its style is resolved once, not again
    // for every child when it is placed.
    auto* row = new RAnchorMicRow(m_rowsArea);
    row->setLogoCache(m_logos);
    connect(row, &RAnchorMicRow::sigCloseAnchorMic, this, &RAnchorMic::sltCloseAnchorMic);
    // Both lists grow together: the entry at an index of m_rowShown belongs to the widget at the
    // same index of m_rows.
    m_rows.append(row);
    m_rowShown.append(-1);
    return row;
}

// Works out the range of rows that need a widget, leaves widgets already showing a row of that
// range untouched, and gives the other rows a free widget or a new one. At position 720 with a
// height of 360 the range is 8 to 16; one row further, at 792, it is 9 to 17, so the widget of row
// 8 moves on to row 17 and the rest stay as they are.
void RAnchorMic::layoutRows()
{
    const int rows = rowCount();
    if (rows == 0) {
        return;
    }
    // The rows in view and two on either side, so that a step of the wheel
    // finds them ready.
    constexpr int kAround = 2;
    const int top = m_scroll->verticalScrollBar()->value();
    const int first = qMax(0, top / kRowHeight - kAround);
    // The -1 takes the last visible pixel: at position 0 and height 360 that is 359 / 72 = 4,
    // while 360 / 72 would count row 5, which lies just below the view.
    const int last = qMin(rows - 1, (top + qMax(m_scroll->height(), 1) - 1) / kRowHeight + kAround);

    // Widgets whose row left the range are free for the rows that entered it.
    QVector<int> freeWidgets;
    QVector<bool> bound(last - first + 1, false);
    for (int i = 0; i < m_rows.size(); ++i) {
        const int shown = m_rowShown.at(i);
        if (shown >= first && shown <= last) {
            bound[shown - first] = true;
        } else {
            // Also catches the hidden widgets, since their mark -1 is below any first row.
            freeWidgets.append(i);
        }
    }
    for (int row = first; row <= last; ++row) {
        if (bound.at(row - first)) {
            continue;
        }
        int index = -1;
        if (!freeWidgets.isEmpty()) {
            index = freeWidgets.takeLast();
        } else {
            makeRow();
            index = m_rows.size() - 1;
        }
        RAnchorMicRow* widget = m_rows.at(index);
        // A reused widget may still hold the anchors of another row, and addAnchor() is called up
        // to twice for the new one.
        widget->clearAnchors();
        widget->addAnchor(m_found.at(2 * row), m_keyword);
        // Row n shows the records 2n and 2n + 1. With five records row 2 gets record 4 alone; the
        // first index is always valid because rowCount() rounds up.
        if (2 * row + 1 < m_found.size()) {
            widget->addAnchor(m_found.at(2 * row + 1), m_keyword);
        }
        widget->move(0, row * kRowHeight);
        widget->show();
        m_rowShown[index] = row;
    }
    // Widgets left over still show a row outside the range; they are emptied, hidden and marked
    // free. Those already at -1 need nothing.
    for (const int index : qAsConst(freeWidgets)) {
        if (m_rowShown.at(index) >= 0) {
            m_rows.at(index)->clearAnchors();
            m_rows.at(index)->hide();
            m_rowShown[index] = -1;
        }
    }
}

// Clears the old results at once, then fills the list when the reply comes. An error thrown in the
// reply handler goes to the first fail handler that accepts its type: RRPromiseError, then
// QString, then the one that takes anything else. All three show the no-result hint, and finally
// enables the button after success and failure alike.
void RAnchorMic::searchAnchor(const QString& keyword)
{
    clearResults(true);
    QPointer<RAnchorMic> self(this);
    RLiveMgr::searchAnchorList(keyword, 1, 1000)
        .then([self, keyword](const RRServerResponse& response) {
            if (response.state != 1) {
                const QString text = getResponseErrorText(response);
                qInfo() << "getAnchorMicSearch fail1 error" << text << response.state << keyword;
                throw RRPromiseError(text, response.state);
            }
            if (!response.message) {
                qInfo() << "getAnchorMicSearch fail2 null" << response.state << keyword;
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            const QVector<stAnchorMicInfo> anchors = readAnchors(response);
            qInfo() << "getAnchorMicSearch succeed size:" << anchors.size() << keyword;
            // Checked only now because the steps above use just the reply and the captured
            // keyword.
            if (!self) {
                return;
            }
            if (anchors.isEmpty()) {
                self->showNoResult();
                return;
            }
            self->showAnchors(anchors, keyword);
        })
        .fail([self](const RRPromiseError& error) {
            qInfo() << "getAnchorMicSearch fail1" << error.getText() << error.getCode();
            if (self) {
                self->showNoResult();
            }
        })
        .fail([self](const QString& text) {
            qInfo() << "getAnchorMicSearch fail2" << text;
            if (self) {
                self->showNoResult();
            }
        })
        .fail([self] {
            if (self) {
                self->showNoResult();
            }
        })
        .finally([self] {
            if (self) {
                self->m_searchButton->setEnabled(true);
            }
        });
}

void RAnchorMic::sltCloseAnchorMic()
{
    // The row that sent the signal is emptied and hidden by closeEvent(), not deleted, so it still
    // exists when the call returns to it.
    close();
}

void RAnchorMic::sltTextChanged(QString text)
{
    Q_UNUSED(text)
}

void RAnchorMic::sltPushButtonGuanbi()
{
    // Empties only the box; rows already shown and their keyword stay.
    m_search->clear();
    m_search->setFocus();
}

void RAnchorMic::closeEvent(QCloseEvent* event)
{
    // The next opening then starts without old results. The button is enabled here too, since the
    // window may close while a search is still running.
    clearResults(false);
    m_searchButton->setEnabled(true);
    QWidget::closeEvent(event);
}

bool RAnchorMic::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}
