/*
 * Builds one of the two ranked side lists of a prank menu as a column of clickable entries.
 * loadItems() takes the items from the live manager's model, tags each new entry with the list
 * type and wires it both ways: clicks go up through the list's signal, and the selection comes
 * back down to light or unlight entries. An entry does not light itself on a click; it waits for
 * that answer. The list type has to be set before loading.
 */
#include "room/prank/rPrankList.h"

#include "live/manager/RLiveMgr.h"
#include "room/prank/PrankItemLook.h"
#include "room/prank/rNewPrankModel.h"
#include "widgets/FlowLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kListWidth = 426;
const int kRowRoom = 335;

} // namespace

rPrankListItem::rPrankListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("prankListItem"));
    resize(340, 46);
    setMinimumSize(340, 46);
    setMaximumWidth(340);
    setStyleSheet(QStringLiteral("#label_text, #label_number { font: 16px \"微软雅黑\"; color: white; }\n"
                                 "#label_price { font: 14px \"微软雅黑\"; color: rgba(255, 255, 255, 123); }"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_itemBg = new QFrame(this);
    m_itemBg->setObjectName(QStringLiteral("frame_itemBg"));
    m_itemBg->setMinimumHeight(46);
    m_itemBg->setCursor(Qt::PointingHandCursor);
    outer->addWidget(m_itemBg);
    auto* row = new QHBoxLayout(m_itemBg);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    row->setContentsMargins(0, 1, 16, 1);
    auto* lines = new QVBoxLayout;
    lines->setObjectName(QStringLiteral("verticalLayout_2"));
    lines->setSpacing(0);
    lines->setContentsMargins(0, 0, 0, 0);
    row->addLayout(lines);
    auto* leftIcon = new QWidget(m_itemBg);
    leftIcon->setObjectName(QStringLiteral("widget_leftIcon"));
    leftIcon->setFixedSize(45, 49);
    m_leftIcon = new QLabel(leftIcon);
    m_leftIcon->setObjectName(QStringLiteral("label_leftIcon"));
    m_leftIcon->setGeometry(0, -1, 46, 46);
    m_leftIcon->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/icon_1.png);"));
    const prankitem::Row rows = prankitem::addRows(m_itemBg, lines, QStringLiteral("widget"), 45, leftIcon);
    // What the entry shows before its prank is set.
    rows.text->setText(QStringLiteral("1"));
    rows.number->setText(QStringLiteral("x1"));
    rows.price->setText(QStringLiteral("1"));
    // The badge lies on the frame that takes the clicks; letting the mouse through makes a click
    // on the badge count as one on the entry.
    for (QWidget* passes : { leftIcon, static_cast<QWidget*>(m_leftIcon) }) {
        passes->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The callback reads the list type and the id at the moment of the click, because both are set
    // after construction. Without the property the type would read as 0.
    m_form = new prankitem::ItemForm(
        this, m_itemBg, rows, [this] { emit sigOnePrankItemSelected(property("PrankListType").toInt(), m_info.id); });
}

rPrankListItem::~rPrankListItem() = default;

void rPrankListItem::setRankIndex(int index)
{
    // Badges exist for the first three places only; later places have none.
    m_leftIcon->setStyleSheet(index >= 0 && index < 3
            ? QStringLiteral("border-image: url(:/Prank/Prank/icon_%1.png);").arg(index + 1)
            : QString());
}

void rPrankListItem::setPrankInfo(const NewPrankInfo& info)
{
    m_info = info;
    m_form->show(info, kRowRoom);
}

// The index is the list type, not a row. Type and id must both match, so an item present in both
// lists lights up just in the one where it was chosen; other entries go dark on the same call.
void rPrankListItem::sltItemSelectedHandler(int index, QString prankId)
{
    m_form->setLit(index == property("PrankListType").toInt() && prankId == m_info.id);
}

rPrankList::rPrankList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("prankList"));
    setWindowTitle(QStringLiteral("Form"));
    resize(354, 152);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("widget_prankList"));
    column->addWidget(list);
    m_flowLayout = new FlowLayout(0, 6, 12);
    m_flowLayout->setContentsMargins(0, 0, 0, 16);
    list->setLayout(m_flowLayout);
}

rPrankList::~rPrankList() = default;

void rPrankList::loadItems()
{
    // Deletes the entries of the previous load, so calling this again replaces the list instead of
    // extending it.
    m_itemHolder.clear();
    const QVector<NewPrankInfo> items = RLiveMgr::getInstance()->getNewPrankModel()->getListByType(m_listType);
    for (int i = 0; i < items.size(); ++i) {
        auto* entry = new rPrankListItem(nullptr);
        // Must be set before the entry can be clicked or receive a selection, since it reads its
        // list type from here.
        entry->setProperty("PrankListType", m_listType);
        entry->setRankIndex(i);
        entry->setPrankInfo(items.at(i));
        // Upward path: the entry's click is passed on as the list's own signal.
        connect(entry, &rPrankListItem::sigOnePrankItemSelected, this, &rPrankList::sigItemSelectedHandler,
            Qt::UniqueConnection);
        // Downward path: whoever owns the list emits this signal with the chosen type and id, and
        // each entry decides for itself.
        connect(this, &rPrankList::sigPrankItemSelectHandler, entry, &rPrankListItem::sltItemSelectedHandler,
            Qt::UniqueConnection);
        m_itemHolder.add(entry);
        // The entry was made without a parent; the layout gives it the list widget as one.
        m_flowLayout->addWidget(entry);
    }
    // Entries are 340 wide and two would need 680, more than 426, so the height is that of one
    // entry per line. Passing a constant width makes it independent of the widget's current size.
    setFixedHeight(m_flowLayout->heightForWidth(kListWidth));
}
