#include "room/prank/rPrankList.h"

#include "live/manager/RLiveMgr.h"
#include "room/prank/PrankItemLook.h"
#include "room/prank/rNewPrankModel.h"
#include "widgets/FlowLayout.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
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
    auto* first = new QHBoxLayout;
    first->setObjectName(QStringLiteral("horizontalLayout_2"));
    first->setSpacing(6);
    first->setContentsMargins(0, 0, 0, 0);
    lines->addLayout(first);
    auto* leftIcon = new QWidget(m_itemBg);
    leftIcon->setObjectName(QStringLiteral("widget_leftIcon"));
    leftIcon->setFixedSize(45, 49);
    m_leftIcon = new QLabel(leftIcon);
    m_leftIcon->setObjectName(QStringLiteral("label_leftIcon"));
    m_leftIcon->setGeometry(0, -1, 46, 46);
    m_leftIcon->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/icon_1.png);"));
    m_text = new QLabel(QStringLiteral("1"), m_itemBg);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setFixedHeight(22);
    // Another anchor's text: never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_icon = new QLabel(m_itemBg);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(44, 44);
    m_icon->setScaledContents(true);
    m_number = new QLabel(QStringLiteral("x1"), m_itemBg);
    m_number->setObjectName(QStringLiteral("label_number"));
    m_number->setFixedHeight(22);
    m_price = new QLabel(QStringLiteral("1"), m_itemBg);
    m_price->setObjectName(QStringLiteral("label_price"));
    first->addWidget(leftIcon);
    first->addWidget(m_text);
    first->addWidget(m_icon);
    first->addWidget(m_number);
    first->addWidget(m_price);
    first->addStretch();
    auto* second = new QWidget(m_itemBg);
    second->setObjectName(QStringLiteral("widget"));
    m_secondRow = new QHBoxLayout(second);
    m_secondRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_secondRow->setContentsMargins(45, 0, 0, 0);
    m_secondRow->setAlignment(Qt::AlignLeft);
    lines->addWidget(second);
    for (QWidget* passes :
        std::initializer_list<QWidget*> { leftIcon, m_leftIcon, m_text, m_icon, m_number, m_price, second }) {
        passes->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_warningLabel = prankitem::warningLabel(this);
    m_itemBg->setStyleSheet(prankitem::styleSheet(m_itemBg->objectName(), prankitem::Look::Normal));
    m_itemBg->installEventFilter(this);
    installEventFilter(this);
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
    m_text->setText(info.prankContent);
    prankitem::loadGiftIcon(m_icon, info.giftId);
    m_number->setText(QStringLiteral("x%1").arg(info.giftNum));
    m_price->setText(QStringLiteral("%1钻石").arg(info.diamond));
    prankitem::fitRow(this, kRowRoom, m_text, m_icon, m_number, m_price, m_secondRow);
    m_invalid = info.giftValid == 0;
    if (m_invalid) {
        m_itemBg->setStyleSheet(prankitem::styleSheet(m_itemBg->objectName(), prankitem::Look::Withdrawn));
    }
}

bool rPrankListItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_itemBg && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (!m_selected && m_itemBg->rect().contains(mouse->pos())) {
                m_selected = true;
                emit sigOnePrankItemSelected(property("PrankListType").toInt(), m_info.id);
            }
            return true;
        }
    }
    if (watched == this && event->type() == QEvent::Resize && m_invalid) {
        m_warningLabel->move(width() - 14, -7);
        m_warningLabel->show();
        m_warningLabel->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void rPrankListItem::sltItemSelectedHandler(int index, QString prankId)
{
    if (m_invalid) {
        return;
    }
    if (index == property("PrankListType").toInt() && prankId == m_info.id) {
        m_itemBg->setStyleSheet(prankitem::styleSheet(m_itemBg->objectName(), prankitem::Look::Selected));
    } else {
        m_selected = false;
        m_itemBg->setStyleSheet(prankitem::styleSheet(m_itemBg->objectName(), prankitem::Look::Normal));
    }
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
    m_itemHolder.clear();
    const QVector<NewPrankInfo> items = RLiveMgr::getInstance()->getNewPrankModel()->getListByType(m_listType);
    for (int i = 0; i < items.size(); ++i) {
        auto* entry = new rPrankListItem(nullptr);
        entry->setProperty("PrankListType", m_listType);
        entry->setRankIndex(i);
        entry->setPrankInfo(items.at(i));
        connect(entry, &rPrankListItem::sigOnePrankItemSelected, this, &rPrankList::sigItemSelectedHandler,
            Qt::UniqueConnection);
        connect(this, &rPrankList::sigPrankItemSelectHandler, entry, &rPrankListItem::sltItemSelectedHandler,
            Qt::UniqueConnection);
        m_itemHolder.add(entry);
        m_flowLayout->addWidget(entry);
    }
    setFixedHeight(m_flowLayout->heightForWidth(kListWidth));
}
