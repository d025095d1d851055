/*
 * Lists the gifts that pass isOffered as radio rows in a modal dialog and signals the marked one
 * on confirmation. openSelect stores the current gift and the caller's row id, rebuilds the rows
 * and opens the dialog, so each opening checks the gifts against the server time of that moment.
 * Clicks change only m_giftId; the confirm button emits it together with the unchanged row id.
 */
#include "room/vote/rVoteSelectGift.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "room/vote/rVoteEditorParts.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Built once per process, at the first filling of any picker.
const QStringList& excludedGifts()
{
    // The ids are split at commas without trimming and compared exactly, so a space after a comma
    // becomes part of the id. A configuration change after the first use has no effect in this
    // process.
    static const QStringList excluded = RPublicConfigMgr::getInstance()
                                            ->getInfoByDefine(EPublicConfit_VoteExcludedGifts)
                                            .configValue.split(QLatin1Char(','));
    return excluded;
}

// Divides the gifts into two groups, sortFlag of 0 or less before positive ones, and treats
// members of a group as equal. With the stable sort in loadGiftList, flags 3, 0, 5, -1 come out as
// 0, -1, 3, 5.
bool giftLessThan(const RGiftInfo& a, const RGiftInfo& b)
{
    return a.sortFlag <= 0 && b.sortFlag > 0;
}

} // namespace

rVoteSelectGift::rVoteSelectGift(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rVoteSelectGift"));
    setWindowTitle(QStringLiteral("选择礼物"));
    const voteeditor::Picker picker
        = voteeditor::buildPicker(this, QStringLiteral("请选择刷票礼物"), QRect(93, 10, 112, 22), 400,
            QStringLiteral("QLabel{font-size:14px;font-family:微软雅黑;color:#222222;}"
                           "QRadioButton::indicator{width:20px;height:20px;}"
                           "QRadioButton::indicator:unchecked{image:url(:/vote/vote/nor.png);}"
                           "QRadioButton::indicator:checked{image:url(:/vote/vote/pre.png);}"));
    QPushButton* ok = picker.ok;
    m_scrollArea = picker.scrollArea;
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_main = picker.content;
    m_layout = picker.layout;
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(
        m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &rVoteSelectGift::sltButtonClick);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Without a click this hands back the gift id that openSelect was given.
        emit sigSelectGift(m_giftId, m_id);
        close();
    });
}

rVoteSelectGift::~rVoteSelectGift() = default;

void rVoteSelectGift::openSelect(const QString& giftId, qulonglong id)
{
    // Set before loadGiftList, which looks for this id to check the matching row and scroll to it.
    m_giftId = giftId;
    m_id = id;
    loadGiftList();
    open();
}

// Both ends of the sale window are inclusive: with a start of 100 and an end of 200, the times 100
// and 200 pass and 201 doesn't; with an end of 0 each time from 100 on passes. All the other
// conditions have to hold as well.
bool rVoteSelectGift::isOffered(const RGiftInfo& gift, qint64 serverTime, const QStringList& excluded)
{
    // The gift table writes an open end of the sale window as 0.
    return gift.startTime <= serverTime && (gift.endTime <= 0 || gift.endTime >= serverTime)
        && (gift.filterCode == 0 || gift.filterCode == 2) && gift.giftId != QLatin1String("FG1") && gift.price > 0
        && !excluded.contains(gift.giftId) && (gift.giftKind == 0 || gift.giftKind == 4);
}

void rVoteSelectGift::loadGiftList()
{
    // Deleting the old rows also removes them from the layout and the button group, so
    // listedGiftIds never sees rows of an earlier opening.
    m_rowCleanup.clear();
    const QStringList& excluded = excludedGifts();
    const qint64 now = RLiveMgr::getInstance()->getServerTime();
    QVector<RGiftInfo> gifts;
    for (const RGiftInfo& gift : RGiftListMgr::getInstance()->getGiftList()) {
        if (isOffered(gift, now, excluded))
            gifts.append(gift);
    }
    std::stable_sort(gifts.begin(), gifts.end(), giftLessThan);
    int checkedOffset = -1;
    for (int i = 0; i < gifts.size(); ++i) {
        const RGiftInfo& gift = gifts.at(i);
        auto* radio = new QRadioButton(m_main);
        radio->setFocusPolicy(Qt::NoFocus);
        radio->setCursor(Qt::PointingHandCursor);
        radio->setFixedHeight(39);
        // Puts the radio indicator at the right end and leaves the left to the name label. The
        // radio button has no text of its own.
        radio->setLayoutDirection(Qt::RightToLeft);
        // Carries the gift id on the button; sltButtonClick and listedGiftIds read it under the
        // same property name.
        radio->setProperty("gift", gift.giftId);
        auto* name = new QLabel(radio);
        name->setTextFormat(Qt::PlainText);
        name->setGeometry(0, 0, 280, 39);
        name->setText(gift.giftName + QStringLiteral("（%1蓝钻）").arg(gift.price));
        auto* line = new QFrame(radio);
        line->setGeometry(0, 38, 280, 1);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: #C6C4DD;"));
        m_layout->addWidget(radio);
        m_group->addButton(radio);
        m_rowCleanup.add(radio);
        if (gift.giftId == m_giftId) {
            // Checking from code doesn't emit buttonClicked, so sltButtonClick isn't run and
            // m_giftId stays as given.
            radio->setChecked(true);
            // 39 is the fixed row height set above; the row at index 2 starts at 78. Change both
            // together.
            checkedOffset = 39 * i;
        }
    }
    if (checkedOffset >= 0) {
        m_main->adjustSize();
        // The new rows haven't been laid out yet, and a scroll bar clamps its value to its range,
        // so the range is set by hand first. A content height of 780 gives a maximum of 477:
        // offset 78 is kept, while 741 for the last of 20 rows is cut to 477.
        m_scrollArea->verticalScrollBar()->setRange(0, qMax(0, m_main->sizeHint().height() - 303));
        m_scrollArea->verticalScrollBar()->setValue(checkedOffset);
    }
}

// The group returns its buttons in the order they were added, which is the sorted order of the
// list.
QStringList rVoteSelectGift::listedGiftIds() const
{
    QStringList ids;
    for (QAbstractButton* button : m_group->buttons())
        ids << button->property("gift").toString();
    return ids;
}

void rVoteSelectGift::sltButtonClick(QAbstractButton* button)
{
    if (button)
        m_giftId = button->property("gift").toString();
}
