/*
 * Builds and runs the form for starting a vote among anchors. The constructor lays out the rows,
 * wires them and resets them; from then on the chosen anchors, gift rows and vote kind live in
 * members, while the plain numbers are read from their line edits when needed. Choices come back
 * as signals from three member dialogs, and slots store them. sltPostVote gathers everything
 * through currentConfig, reports the first thing that is missing, and otherwise hands the result
 * to rPostPoll. setVoteConfig goes the other way and fills the form from a ready config.
 */
#include "room/vote/rVoteAnchorWidget.h"

#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteAnchorAddGiftItem.h"
#include "room/vote/rVoteAvatar.h"
#include "room/vote/rVoteEditorParts.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

constexpr int kMaxGiftRows = 20;
// Key of a system config entry, not an amount: resetEditor looks it up and shows the configValue
// it finds.
constexpr int kDiamondsPerTicket = 104;

// The page's own rules for its fields; the rest is the editors' shared style.
QString anchorPageStyle()
{
    // The id rule for lineEdit_elapse outranks the plain QLineEdit rules, so that box keeps its
    // flat look among the bordered ones.
    return voteeditor::pageStyle(
        QStringLiteral(
            "QLineEdit{font-size:14px;font-weight:bold;font-family:微软雅黑;color:#222222;background:#FBFAFF;"
            "border:1px solid #222222;border-radius:4px;}"
            "QLineEdit:disabled{color:#808080;}"
            "#lineEdit_elapse{font-weight:normal;color:#808080;background:#D3D2E9;border:none;border-radius:0;}"),
        QStringLiteral("QRadioButton"));
}

void pollToast(const QString& text)
{
    // Without a rPostPoll instance the message is dropped.
    if (rPostPoll* dialog = rPostPoll::getInstance())
        dialog->showToast(text);
}

QRadioButton* kindButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(0, 0, 161, 52);
    // Not checkable, so it only looks like a radio button: it acts as a push button, and each
    // click fires again instead of leaving it selected.
    button->setCheckable(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* moreButton(const QString& name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    auto* arrow = new QLabel(parent);
    // QRect::right() is x + width - 1, so a button at x 71 with width 200 ends at 270 and its
    // arrow starts at 273. The 19 centres a 16 px arrow in a 52 px row to within a pixel.
    arrow->setGeometry(place.right() + 3, place.top() + 19, 16, 16);
    arrow->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/more.png);"));
    return button;
}

} // namespace

// The order matters: initWidget and initConnect use widgets that setupUi creates, and resetEditor
// adds gift rows to a layout that must exist by then.
rVoteAnchorWidget::rVoteAnchorWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    initWidget();
    initConnect();
    resetEditor();
}

rVoteAnchorWidget::~rVoteAnchorWidget()
{
    // Deletes the anchor and gift rows while the members that their connections refer to still
    // exist.
    m_rowCleanup.clear();
}

void rVoteAnchorWidget::setupUi()
{
    setObjectName(QStringLiteral("rVoteAnchorWidget"));
    setWindowTitle(QStringLiteral("主播投票"));
    resize(321, 748);
    const voteeditor::Page page = voteeditor::buildPage(this, QStringLiteral("scrollArea_anchor"),
        QStringLiteral("widget_anchor"), anchorPageStyle(), QMargins(15, 0, 0, 20));
    scrollArea_anchor = page.scrollArea;
    widget_anchor = page.content;
    m_layout = page.layout;
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    // Adds a row at the bottom of the page, so the calls below fix the order on screen. A height
    // of 0 leaves the row free to grow with its content, as widget_addGift must.
    const auto row = [this](const QString& name, int height) {
        auto* widget = new QWidget(widget_anchor);
        widget->setObjectName(name);
        if (height > 0)
            widget->setFixedHeight(height);
        m_layout->addWidget(widget);
        return widget;
    };

    widget_addAnchor = row(QStringLiteral("widget_addAnchor"), 52);
    radioButton_addAnchor
        = kindButton(QStringLiteral("radioButton_addAnchor"), QStringLiteral("添加频道主播"), widget_addAnchor);
    voteeditor::separator(widget_addAnchor, QRect(0, 51, 296, 1));

    QWidget* free = row(QStringLiteral("widget_3"), 52);
    voteeditor::caption(QStringLiteral("label"), QStringLiteral("免费票数"), QRect(0, 0, 150, 52), free);
    lineEdit_free
        = voteeditor::field(QStringLiteral("lineEdit_free"), QStringLiteral("输入数量"), QRect(205, 13, 84, 26), free);
    voteeditor::separator(free, QRect(0, 51, 296, 1));

    QWidget* kind = row(QStringLiteral("widget_selectType"), 52);
    voteeditor::caption(QStringLiteral("label_5"), QStringLiteral("投票形式"), QRect(0, 0, 80, 52), kind);
    pushButton_selectType = moreButton(
        QStringLiteral("pushButton_selectType"), QStringLiteral("单一礼物投票"), QRect(71, 0, 200, 52), kind);
    voteeditor::separator(kind, QRect(0, 51, 296, 1));

    widget_gift = row(QStringLiteral("widget_gift"), 104);
    voteeditor::caption(QStringLiteral("label_3"), QStringLiteral("刷票礼物"), QRect(0, 0, 80, 52), widget_gift);
    pushButton_gift = moreButton(
        QStringLiteral("pushButton_gift"), QStringLiteral("请选择礼物"), QRect(71, 0, 200, 52), widget_gift);
    pushButton_gift->setIconSize(QSize(30, 30));
    voteeditor::separator(widget_gift, QRect(0, 51, 296, 1));
    voteeditor::caption(
        QStringLiteral("label_4"), QStringLiteral("礼物增加的票数"), QRect(0, 52, 160, 52), widget_gift);
    lineEdit_gift = voteeditor::field(
        QStringLiteral("lineEdit_gift"), QStringLiteral("输入票数"), QRect(205, 66, 84, 26), widget_gift);
    voteeditor::separator(widget_gift, QRect(0, 103, 296, 1));

    widget_diamond = row(QStringLiteral("widget_diamond"), 80);
    voteeditor::caption(QStringLiteral("label_8"), QStringLiteral("钻石数量"), QRect(0, 0, 120, 40), widget_diamond);
    lineEdit_diamond = voteeditor::field(QStringLiteral("lineEdit_diamond"), {}, QRect(205, 7, 84, 26), widget_diamond);
    // Stands in only until resetEditor puts the configured value here. Both boxes of this row are
    // disabled and read together: this many diamonds bring one ticket.
    lineEdit_diamond->setText(QStringLiteral("10"));
    lineEdit_diamond->setEnabled(false);
    voteeditor::caption(
        QStringLiteral("label_9"), QStringLiteral("可增加的票数"), QRect(0, 40, 120, 40), widget_diamond);
    auto* perTicket = voteeditor::field(QStringLiteral("lineEdit_gift_3"), {}, QRect(205, 47, 84, 26), widget_diamond);
    perTicket->setText(QStringLiteral("1"));
    perTicket->setEnabled(false);
    voteeditor::separator(widget_diamond, QRect(0, 79, 296, 1));

    widget_addGift = row(QStringLiteral("widget_addGift"), 0);
    m_giftLayout = new QVBoxLayout(widget_addGift);
    m_giftLayout->setObjectName(QStringLiteral("verticalLayout_gift"));
    m_giftLayout->setContentsMargins(0, 0, 0, 0);
    m_giftLayout->setSpacing(0);
    auto* giftLine = new QFrame(widget_addGift);
    giftLine->setFixedHeight(1);
    giftLine->setProperty("separator", true);
    // The line stays first and the "add" row last in this layout; sltAddGift relies on that when
    // it inserts gift rows between them.
    m_giftLayout->addWidget(giftLine);
    auto* addGiftRow = new QWidget(widget_addGift);
    addGiftRow->setFixedHeight(52);
    radioButton_addGift = kindButton(QStringLiteral("radioButton_addGift"), QStringLiteral("添加投票礼物"), addGiftRow);
    m_giftLayout->addWidget(addGiftRow);

    QWidget* endSetup = row(QStringLiteral("widget_endSetup"), 52);
    widget_setEndTime = row(QStringLiteral("widget_setEndTime"), 80);
    // Takes over the last two rows. The pointers copied out below give the rest of this class
    // direct access to the controls made there.
    m_endRows = new voteeditor::EndTimeRows(
        endSetup, widget_setEndTime, 296, { QStringLiteral("label_2"), QString(), QString() }, page, this);
    pushButton_autoEnd = m_endRows->autoEnd();
    label_autoEnd = m_endRows->caption();
    lineEdit_elapse = m_endRows->elapse();
    pushButton_voting = m_endRows->publish();
}

void rVoteAnchorWidget::initWidget()
{
    voteeditor::useSkinScrollBar(scrollArea_anchor);
    // The validators limit what can be typed, but a box can still be left empty. Empty text reads
    // as 0, which is why sltPostVote checks for values below 1.
    lineEdit_free->setValidator(new QIntValidator(1, 999, this));
    lineEdit_gift->setValidator(new QIntValidator(1, 9999, this));
    for (QLineEdit* box : { lineEdit_free, lineEdit_gift, lineEdit_elapse })
        voteeditor::dropLeadingZeros(box);
    sltUpdateConfig();
}

void rVoteAnchorWidget::initConnect()
{
    connect(pushButton_voting, &QPushButton::clicked, this, &rVoteAnchorWidget::sltPostVote);
    connect(radioButton_addAnchor, &QRadioButton::clicked, this, &rVoteAnchorWidget::sltButtonShowAnchorList);
    connect(&m_anchorSelect, &rVoteAddAnchorList::sigAddAnchorList, this, &rVoteAnchorWidget::sltResultAddAnchor);
    connect(pushButton_autoEnd, &QPushButton::clicked, this, &rVoteAnchorWidget::sltButtonAutoEnd);
    connect(pushButton_selectType, &QPushButton::clicked, this, &rVoteAnchorWidget::sltButtonSelectItemType);
    connect(&m_selectTypeDialog, &rVoteSelectTypeBase::sigSelectItemType, this,
        &rVoteAnchorWidget::sltResultSelectItemType);
    connect(pushButton_gift, &QPushButton::clicked, this, &rVoteAnchorWidget::sltButtonSelectGift);
    connect(&m_giftSelect, &rVoteSelectGift::sigSelectGift, this, &rVoteAnchorWidget::sltResultSelectGift);
    // An empty gift id and 0 tickets give a blank row for the user to fill in.
    connect(radioButton_addGift, &QRadioButton::released, this, [this] { sltAddGift(QString(), 0); });
    // The config can finish loading after the editor is built, so the range for the end time is
    // set again then.
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this,
        &rVoteAnchorWidget::sltUpdateConfig);
}

void rVoteAnchorWidget::sltUpdateConfig()
{
    m_endRows->updateRange();
}

// Brings the form back to its starting state: no anchors, one free ticket, diamonds as the vote
// kind and two blank gift rows.
void rVoteAnchorWidget::resetEditor()
{
    // Deletes the row widgets before the maps they write to are emptied. Deleted widgets leave
    // their layouts by themselves.
    m_rowCleanup.clear();
    m_giftId.clear();
    m_giftRows.clear();
    // Numbering starts over, so the two blank rows added at the end get ids 1 and 2.
    m_giftRowSeq = 0;
    m_giftTickets.clear();
    m_anchorList.clear();
    lineEdit_free->setText(QStringLiteral("1"));
    // Goes through the slot rather than setting m_itemType, so that the button text and the
    // visible panel follow.
    sltResultSelectItemType(VoteItem_Diamond);
    pushButton_gift->setText(QStringLiteral("请选择礼物"));
    pushButton_gift->setIcon(QIcon());
    lineEdit_gift->clear();
    lineEdit_diamond->setText(RSystemConfigMgr::getInstance()->getInfoByDefine(kDiamondsPerTicket).configValue);
    m_endRows->reset();
    sltAddGift(QString(), 0);
    sltAddGift(QString(), 0);
}

void rVoteAnchorWidget::sltButtonAutoEnd(bool checked)
{
    widget_setEndTime->setVisible(checked);
}

void rVoteAnchorWidget::sltButtonSelectItemType()
{
    rPostPoll::getInstance()->showDialogOverMask(&m_selectTypeDialog);
    // Passes the current kind, so the dialog can open with it.
    m_selectTypeDialog.openWithType(m_itemType);
}

// Stores the kind and shows the one panel that belongs to it. Hidden panels keep their contents,
// so a user who switches from one gift to diamonds and back finds the gift and its tickets again.
// A type without a case changes the stored kind and the text but leaves the panels alone.
void rVoteAnchorWidget::sltResultSelectItemType(E_VoteItemType type)
{
    m_itemType = type;
    pushButton_selectType->setText(voteeditor::kindText(m_selectTypeDialog, type));
    switch (type) {
    case VoteItem_Gift:
        widget_gift->show();
        widget_addGift->hide();
        widget_diamond->hide();
        break;
    case VoteItem_MultipleGift:
        widget_gift->hide();
        widget_addGift->show();
        widget_diamond->hide();
        break;
    case VoteItem_Diamond:
        widget_gift->hide();
        widget_addGift->hide();
        widget_diamond->show();
        break;
    default:
        break;
    }
}

void rVoteAnchorWidget::sltButtonShowAnchorList()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "投票添加主播失败：房间id为空";
        pollToast(QStringLiteral("房间id为空"));
        return;
    }
    // One request at a time: further clicks are ignored until the running one ends.
    if (m_bRequesting) {
        qInfo() << "投票添加主播失败：请求太频繁";
        return;
    }
    m_bRequesting = true;
    // The reply may come after this widget is gone. The guarded pointer turns null then, and the
    // callbacks check it before they touch a member.
    QPointer<rVoteAnchorWidget> self(this);
    LiveRoomCmd_getUnionVideoRoomAnchorInfos(roomId, 0)
        .then([self](const RRServerResponse& response) {
            if (!self)
                return;
            // A refused request, a reply without a message and an empty list are three separate
            // cases, each with its own toast.
            if (response.state != RRServerResponse::kStateSuccess) {
                pollToast(response.text);
                return;
            }
            if (!response.message) {
                pollToast(QStringLiteral("主播列表数据错误"));
                return;
            }
            QStringList anchors;
            for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                if (!entry)
                    continue;
                QString userId;
                QString headUrl;
                entry->getString(QStringLiteral("userId"), userId, QString());
                entry->getString(QStringLiteral("headUrl"), headUrl, QString());
                anchors << userId;
                // Hands the picture address to the manager that setVoteAvatar later asks for the
                // head image.
                rUserImageInfoManager::getInstance()->setImageUrl(userId, headUrl, LoadHeadImage);
            }
            // Leaves only anchors that can still be added. With a reply of A, B, B, C and B
            // already in the vote, the dialog is offered A and C.
            anchors.removeDuplicates();
            for (const QString& added : qAsConst(self->m_anchorList))
                anchors.removeAll(added);
            if (anchors.isEmpty()) {
                pollToast(QStringLiteral("当前无主播可添加"));
                return;
            }
            rPostPoll::getInstance()->showDialogOverMask(&self->m_anchorSelect);
            self->m_anchorSelect.showAnchorList(anchors);
        })
        .fail([] { pollToast(QStringLiteral("主播列表获取失败")); })
        .finally([self] {
            if (self)
                self->m_bRequesting = false;
        });
}

void rVoteAnchorWidget::sltResultAddAnchor(QVector<QString> anchors)
{
    // Names are left empty, so addAnchor looks them up. It also drops empty and repeated ids.
    for (const QString& id : qAsConst(anchors))
        addAnchor(id, QString());
}

// Adds one anchor to the list and a row for it to the page. Returns false, with nothing changed,
// for an empty id or one already in the list.
bool rVoteAnchorWidget::addAnchor(const QString& anchorId, const QString& name)
{
    if (anchorId.isEmpty()) {
        qInfo() << "主播投票，主播id为空";
        return false;
    }
    if (m_anchorList.contains(anchorId))
        return false;
    m_anchorList.append(anchorId);
    auto* row = new QWidget(widget_anchor);
    row->setObjectName(QStringLiteral("anchorRow_") + anchorId);
    row->setFixedHeight(50);
    auto* avatar = new QLabel(row);
    avatar->setGeometry(0, 6, 40, 40);
    avatar->setScaledContents(true);
    setVoteAvatar(avatar, anchorId);
    QString shown = name;
    if (shown.isEmpty()) {
        const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(anchorId);
        // The fallback order is the given name, then the user's nickname, then the bare id, so a
        // row is not left without text.
        shown = user && !user->getNickName().isEmpty() ? user->getNickName() : anchorId;
    }
    auto* nameLabel = new QLabel(row);
    nameLabel->setObjectName(QStringLiteral("label_name"));
    // Nicknames are user input; plain text keeps any markup in them from being rendered.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setGeometry(50, 0, 180, 52);
    nameLabel->setText(nameLabel->fontMetrics().elidedText(shown, Qt::ElideRight, 180));
    QPushButton* remove = voteeditor::deleteButton(row);
    voteeditor::separator(row, QRect(0, 49, 296, 1));
    // The id leaves the list at once, so the anchor can be added again right away. The row is only
    // hidden and deleted later, because the button that is still sending this click is its child.
    connect(remove, &QPushButton::clicked, this, [this, row, anchorId] {
        m_anchorList.removeAll(anchorId);
        row->hide();
        row->deleteLater();
    });
    m_rowCleanup.add(row);
    // Inserted just above the "add" row, so anchors appear in the order they were added.
    m_layout->insertWidget(m_layout->indexOf(widget_addAnchor), row);
    return true;
}

void rVoteAnchorWidget::sltButtonSelectGift()
{
    // 0 stands for the single gift; gift rows are numbered from 1.
    openGiftSelect(m_giftId, 0);
}

void rVoteAnchorWidget::openGiftSelect(const QString& giftId, qulonglong id)
{
    rPostPoll::getInstance()->showDialogOverMask(&m_giftSelect);
    m_giftSelect.openSelect(giftId, id);
}

// Takes the gift picked in the dialog. In single-gift mode id plays no part; in multiple-gift mode
// it names the row the choice is for. An empty gift id changes nothing.
void rVoteAnchorWidget::sltResultSelectGift(QString giftId, qulonglong id)
{
    if (giftId.isEmpty())
        return;
    if (m_itemType == VoteItem_Gift) {
        if (giftId == m_giftId)
            return;
        m_giftId = giftId;
        voteeditor::showGift(pushButton_gift, giftId);
    } else if (m_itemType == VoteItem_MultipleGift) {
        if (m_giftRows.value(id) == giftId)
            return;
        // A gift may appear in one row only. If row 1 is blank and row 2 holds A, picking A for
        // row 1 is refused with a toast, while picking B stores B under 1.
        for (auto it = m_giftRows.constBegin(); it != m_giftRows.constEnd(); ++it) {
            if (it.key() != id && it.value() == giftId) {
                pollToast(QStringLiteral("该礼物已存在"));
                return;
            }
        }
        m_giftRows.insert(id, giftId);
        // Each gift row is connected to this signal; the id tells which of them the gift is meant
        // for.
        emit sigSelectGift(giftId, id);
    }
}

// Adds a gift row and its entries in m_giftRows and m_giftTickets, all under one new id. The "add"
// button, resetEditor and setVoteConfig all come through here.
void rVoteAnchorWidget::sltAddGift(QString giftId, int ticket)
{
    if (m_giftRows.size() > kMaxGiftRows) {
        pollToast(QStringLiteral("超过可添加数量"));
        return;
    }
    const qulonglong id = ++m_giftRowSeq;
    m_giftRows.insert(id, giftId);
    m_giftTickets.insert(id, ticket);
    auto* row = new rVoteAnchorAddGiftItem(id, giftId, ticket, widget_addGift);
    m_rowCleanup.add(row);
    // The last item is the "add" row, so count() - 1 places the new row directly above it.
    m_giftLayout->insertWidget(m_giftLayout->count() - 1, row);
    // Queued, so the row finishes its own event handling before the selection dialog opens.
    connect(
        row, &rVoteAnchorAddGiftItem::sigOpenSelect, this, &rVoteAnchorWidget::openGiftSelect, Qt::QueuedConnection);
    // Keeps the ticket map in step with typing. Text that is no number, such as an emptied box, is
    // stored as 0, and sltPostVote refuses that for a row with a gift.
    connect(row, &rVoteAnchorAddGiftItem::sigEditGiftTicket, this,
        [this](const QString& text, qulonglong rowId) { m_giftTickets.insert(rowId, text.toInt()); });
    connect(this, &rVoteAnchorWidget::sigSelectGift, row, &rVoteAnchorAddGiftItem::sltSelectGift, Qt::QueuedConnection);
}

QList<rVoteAnchorAddGiftItem*> rVoteAnchorWidget::giftRows() const
{
    QList<rVoteAnchorAddGiftItem*> rows;
    for (int i = 0; i < m_giftLayout->count(); ++i) {
        // The cast leaves out the separator line and the "add" row, which share this layout. The
        // result is in screen order.
        if (auto* row = qobject_cast<rVoteAnchorAddGiftItem*>(m_giftLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

// Rebuilds m_voteConfig from the form and returns its address. The object stays owned by this
// widget and is overwritten by the next call, so copy it if it must last.
rVoteConfig* rVoteAnchorWidget::currentConfig()
{
    // Without this, options and gifts would pile up from one call to the next.
    m_voteConfig.reset();
    m_voteConfig.subjectType = 2;
    for (const QString& id : qAsConst(m_anchorList)) {
        if (!id.isEmpty())
            m_voteConfig.options.append({ id, QString() });
    }
    m_voteConfig.freeTicket = lineEdit_free->text().toInt();
    m_voteConfig.votingType = m_itemType;
    if (m_itemType == VoteItem_Gift) {
        // Appended even when no gift is chosen, so in this mode the list has exactly one entry and
        // sltPostVote inspects its fields.
        m_voteConfig.giftTickets.append({ m_giftId, lineEdit_gift->text().toInt() });
    } else if (m_itemType == VoteItem_MultipleGift) {
        // Ids rise as rows are added, so the gifts come out in row order. Rows without a gift are
        // skipped: with row 1 blank and row 2 holding A with 5 tickets, the list is just A with 5.
        for (auto it = m_giftRows.constBegin(); it != m_giftRows.constEnd(); ++it) {
            if (!it.value().isEmpty())
                m_voteConfig.giftTickets.append({ it.value(), m_giftTickets.value(it.key()) });
        }
    }
    m_voteConfig.diamondThreshold = lineEdit_diamond->text().toLongLong();
    if (pushButton_autoEnd->isChecked())
        m_voteConfig.autoOverDuration = lineEdit_elapse->text().toInt();
    return &m_voteConfig;
}

// Checks run from the top and the first failure is the one shown. With one gift chosen but its
// ticket box empty, the text reads as 0 and the user is asked for tickets before the free tickets
// are looked at.
void rVoteAnchorWidget::sltPostVote()
{
    const rVoteConfig* config = currentConfig();
    QString failure;
    if (config->options.isEmpty()) {
        failure = QStringLiteral("请添加主播");
    } else if (m_itemType == VoteItem_Gift && config->giftTickets.value(0).giftId.isEmpty()) {
        failure = QStringLiteral("请选择刷票礼物");
    } else if (m_itemType == VoteItem_Gift && config->giftTickets.value(0).ticket < 1) {
        failure = QStringLiteral("请输入票数");
    } else if (m_itemType == VoteItem_MultipleGift && config->giftTickets.isEmpty()) {
        failure = QStringLiteral("请选择刷票礼物");
    } else if (m_itemType == VoteItem_MultipleGift
        && std::any_of(config->giftTickets.cbegin(), config->giftTickets.cend(),
            [](const stVoteGiftTicket& ticket) { return ticket.ticket < 1; })) {
        failure = QStringLiteral("请输入票数");
    } else if (config->freeTicket < 1) {
        failure = QStringLiteral("请输入免费票数");
    } else if (pushButton_autoEnd->isChecked()) {
        // An empty answer means the duration is accepted, and the vote is created.
        failure = voteeditor::EndTimeRows::durationRefusal(config->autoOverDuration);
    }
    if (!failure.isEmpty()) {
        pollToast(failure);
        return;
    }
    rPostPoll::createVoteSubject(*config);
}

// Adds to what the form already holds and clears nothing, so call resetEditor first for an exact
// copy of config.
void rVoteAnchorWidget::setVoteConfig(const rVoteConfig& config)
{
    for (const stVoteConfigOption& option : config.options)
        addAnchor(option.optionId, option.content);
    // A count of 0 or less leaves the current text in place.
    if (config.freeTicket > 0)
        lineEdit_free->setText(QString::number(config.freeTicket));
    // Must come before the gifts, because sltResultSelectGift decides by m_itemType where a gift
    // belongs.
    sltResultSelectItemType(E_VoteItemType(config.votingType));
    if (!config.giftTickets.isEmpty()) {
        if (config.votingType == VoteItem_Gift) {
            sltResultSelectGift(config.giftTickets.first().giftId, 0);
            lineEdit_gift->setText(QString::number(config.giftTickets.first().ticket));
        } else if (config.votingType == VoteItem_MultipleGift) {
            // New rows follow those already there. After resetEditor, rows 1 and 2 are blank, so
            // two gifts get ids 3 and 4; currentConfig later skips the blank ones.
            for (const stVoteGiftTicket& ticket : config.giftTickets)
                sltAddGift(ticket.giftId, ticket.ticket);
        }
    }
    // A duration of 0 means the vote has no automatic end.
    pushButton_autoEnd->setChecked(config.autoOverDuration > 0);
    lineEdit_elapse->setText(QString::number(config.autoOverDuration));
}
