/*
 * Turns the text of a small search line into a popup list of rows placed directly below it. Edits,
 * clears and presses on the button all go through sigRealTimeSearch, whose queued slot drops the
 * old rows, places the popup and searches according to the live mode. Signals of RLiveMgr clear
 * the text, collapse the popup or put the line back to rest. The popup counts as closed by
 * shrinking to zero size, and m_items holds exactly the rows now in its layout.
 */
#include "room/settings/RRoomSearchComboBox.h"

#include "live/manager/RLiveMgr.h"
#include "room/settings/RRoomSearchResultItem.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

RRoomSearchComboBox::RRoomSearchComboBox(QWidget* parent)
    : QWidget(parent)
    , m_searchResult(RLiveMgr::getInstance()->m_livePanel)
{
    setObjectName(QStringLiteral("RRoomSearchComboBox"));
    resize(270, 28);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("widget_bg"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#widget_bg{border-radius: 12px;background-color: rgba(255, 255, 255, 5%);}"
        "#label_search{background:transparent;}"
        "#lineEdit_search{background:transparent;border:none;font:75 14px \"微软雅黑\";color:#FFFFFF;}"
        "#pushButton_go{border-radius:14px;font:75 12px \"微软雅黑\";color:#FFFFFF;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(135,18,255,1),stop:1 rgba(51,180,255,1));}"
        "#pushButton_go:disabled{background:rgba(156,158,208,0.3);}"));
    auto* row = new QHBoxLayout(m_background);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(4);
    m_icon = new QLabel(m_background);
    m_icon->setObjectName(QStringLiteral("label_search"));
    m_icon->setFixedSize(24, 24);
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/yyjy_ssxl_icon.png")));
    m_edit = new QLineEdit(m_background);
    m_edit->setObjectName(QStringLiteral("lineEdit_search"));
    m_edit->setFixedHeight(20);
    m_edit->setMaxLength(20);
    m_go = new QPushButton(QStringLiteral("确定"), m_background);
    m_go->setObjectName(QStringLiteral("pushButton_go"));
    m_go->setFixedSize(54, 28);
    m_go->setFlat(true);
    m_go->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_icon);
    row->addWidget(m_edit, 1);
    row->addWidget(m_go);
    layout->addWidget(m_background);

    m_edit->installEventFilter(this);
    m_icon->installEventFilter(this);
    installEventFilter(this);
    // textEdited fires for user input only, not for clear(), so code that clears the box has to
    // emit sigRealTimeSearch itself.
    connect(m_edit, &QLineEdit::textEdited, this, &RRoomSearchComboBox::sltTextChanged);
    // Queued, so the rows are rebuilt after the current event has been handled. Requests run in
    // the order they were emitted: the empty one from setSearchActive(false) arrives last and
    // leaves the popup collapsed.
    connect(this, &RRoomSearchComboBox::sigRealTimeSearch, this, &RRoomSearchComboBox::sltRealTimeSearch,
        Qt::QueuedConnection);
    connect(m_go, &QPushButton::clicked, this, &RRoomSearchComboBox::sltPushButtonGo);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigHideSearchResult, this, [this]() {
        m_searchResult.setFixedSize(0, 0);
        clearResults();
        setSearchActive(false);
    });
    // Unlike the two handlers around it, this one empties the text but leaves the search line
    // active.
    connect(mgr, &RLiveMgr::sigClearSearchText, this, [this]() {
        m_edit->clear();
        m_go->setEnabled(false);
        emit sigRealTimeSearch(QString());
    });
    connect(mgr, &RLiveMgr::sigResetRoomSearch, this, [this]() { setSearchActive(false); });
    setSearchActive(false);

    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok)
        m_searchResult.scrollArea()->verticalScrollBar()->setStyleSheet(sheet);
}

RRoomSearchComboBox::~RRoomSearchComboBox() = default;

void RRoomSearchComboBox::setSearchActive(bool on)
{
    if (on) {
        m_background->setStyleSheet(QString());
        m_bSearching = true;
        m_edit->setPlaceholderText(QString());
        m_go->show();
        m_edit->setFocus(Qt::OtherFocusReason);
    } else {
        m_edit->clear();
        m_edit->clearFocus();
        m_go->setEnabled(false);
        emit sigRealTimeSearch(QString());
        m_bSearching = false;
        m_edit->setPlaceholderText(QStringLiteral("搜索"));
        m_go->hide();
    }
}

void RRoomSearchComboBox::sltTextChanged(QString text)
{
    m_go->setEnabled(!text.isEmpty());
    emit sigRealTimeSearch(text);
}

void RRoomSearchComboBox::clearResults()
{
    QLayout* layout = m_searchResult.contents()->layout();
    if (!layout)
        return;
    m_searchResult.noFind()->hide();
    // A row leaves the layout at once but is destroyed only when control returns to the event
    // loop. chooseFirst depends on that delay.
    for (QWidget* item : qAsConst(m_items)) {
        layout->removeWidget(item);
        item->deleteLater();
    }
    m_items.clear();
}

void RRoomSearchComboBox::sltRealTimeSearch(QString strSearch)
{
    // The layout is made on the first search and has to exist before clearResults, which returns
    // early without one.
    auto* layout = qobject_cast<QVBoxLayout*>(m_searchResult.contents()->layout());
    if (!layout) {
        layout = new QVBoxLayout(m_searchResult.contents());
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->setAlignment(Qt::AlignTop);
    clearResults();
    QWidget* panel = m_searchResult.parentWidget();
    // The popup is positioned in its parent's coordinates. With this widget at global (500, 100),
    // the panel's origin at (200, 60) and a height of 28, it lands at (300, 68). Without a parent
    // the global point is used as it is.
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const QPoint at = panel ? panel->mapFromGlobal(global) : global;
    m_searchResult.move(at + QPoint(0, height()));
    if (strSearch.isEmpty()) {
        m_searchResult.setFixedSize(0, 0);
        m_searchResult.noFind()->show();
        return;
    }
    m_searchResult.setFixedSize(270, 303);
    m_searchResult.raise();
    // Mode 1 searches without rooms and mode 2 with them; any other mode adds no rows.
    const int mode = RLiveMgr::getInstance()->m_liveMode;
    if (mode == 1)
        search(strSearch, layout, false);
    else if (mode == 2)
        search(strSearch, layout, true);
}

void RRoomSearchComboBox::search(const QString& text, QVBoxLayout* layout, bool roomsToo)
{
    if (!layout)
        return;
    const QVector<stRoomSearchItem> records = rRoomInfoManager::getInstance()->searchRooms(text, roomsToo);
    for (const stRoomSearchItem& record : records) {
        // Type 3 is accepted in both modes, type 9 only when rooms are wanted. A type 9 record in
        // mode 1, or one with an empty id, is logged and skipped.
        const bool typeOk = record.type == 3 || (roomsToo && record.type == 9);
        if (!typeOk || record.id.isEmpty()) {
            qInfo() << (roomsToo ? "searchUnionLiveRoom item invalid" : "searchRoomUser item invalid") << record.type
                    << record.id << record.name << record.text1 << record.parentId;
            continue;
        }
        auto* item = new RRoomSearchResultItem();
        item->setData(record, text);
        layout->addWidget(item);
        m_items.append(item);
    }
    // Tests the rows, not the records, so the notice also appears when each record found was
    // skipped. This relies on clearResults having emptied m_items first.
    if (m_items.isEmpty())
        m_searchResult.noFind()->show();
}

// The caller must make sure that m_items is not empty. The row is fetched before the signals,
// because sigHideSearchResult runs clearResults, which empties m_items and schedules the row for
// deletion. It is still alive for emitSelected() only thanks to deleteLater(); a plain delete
// there would leave a dangling pointer here.
void RRoomSearchComboBox::chooseFirst()
{
    auto* item = qobject_cast<RRoomSearchResultItem*>(m_items.first());
    if (!item)
        return;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigClearSearchText();
    emit mgr->sigHideSearchResult();
    item->emitSelected();
}

void RRoomSearchComboBox::sltPushButtonGo()
{
    // The first press with a closed popup only repeats the search; with rows showing, a press
    // picks the topmost one.
    m_edit->setFocus(Qt::OtherFocusReason);
    if (!m_searchResult.isOpen()) {
        m_go->setEnabled(!m_edit->text().isEmpty());
        emit sigRealTimeSearch(m_edit->text());
    } else if (!m_items.isEmpty()) {
        chooseFirst();
    }
}

bool RRoomSearchComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a quick pair arrives as a double click, so both types count and a double
    // click on the icon toggles twice.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const bool noRoom = RLiveMgr::getInstance()->m_liveMode == 0;
    if (watched == m_icon || watched == this) {
        setSearchActive(noRoom ? false : !m_bSearching);
        // The press is consumed here. A label ignores mouse presses, so one on the icon would
        // otherwise travel up to this widget and toggle the search straight back.
        return true;
    }
    // A press in the box never ends a running search; it starts one or reopens a closed popup for
    // the text already there. It is then passed on, so the line edit still places its cursor.
    if (watched == m_edit) {
        if (noRoom)
            setSearchActive(false);
        else if (!m_bSearching)
            setSearchActive(true);
        else if (!m_searchResult.isOpen())
            sltTextChanged(m_edit->text());
    }
    return QWidget::eventFilter(watched, event);
}
