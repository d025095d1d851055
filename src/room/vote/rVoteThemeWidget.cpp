/*
 * Edits a theme vote and publishes it. The constructor builds the rows, adds validators and
 * connections, and resets the form last, so the reset already runs through the live slots. Option
 * texts are mirrored in m_items, a map from a growing id to the text; a new option goes below the
 * earlier ones, so id order is page order. getVoteConfig and setVoteConfig carry the page to and
 * from a configuration record. Publishing runs from postVote, which checks the form, to
 * checkSensitiveAndPost, which waits for the word checks and then posts a snapshot or blanks the
 * flagged texts.
 */
#include "room/vote/rVoteThemeWidget.h"

#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteEditorParts.h"
#include "service/requests/SensitiveWordCmd.h"
#include "widgets/SkinStyle.h"
#include "widgets/TypedTextLimit.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

constexpr int kSensitiveSource = 2029;
// Counted in UTF-16 units, as QString::size does, so a character beyond U+FFFF takes two of them.
constexpr int kTitleMax = 28;

// The page's own rules for its fields; the rest is the editors' shared style.
QString themePageStyle()
{
    // The option and number selectors match dynamic properties, which addItem and numberEdit set
    // on their fields.
    return voteeditor::pageStyle(
        QStringLiteral("QLineEdit[option=\"true\"]{font-size:14px;font-weight:bold;font-family:微软雅黑;color:#222222;"
                       "background:transparent;border:none;padding-top:8px;}"
                       "QLineEdit[number=\"true\"]{font-size:14px;font-family:微软雅黑;background:#FBFAFF;"
                       "border:1px solid #222222;border-radius:4px;}"
                       "#textEdit_item{font-size:14px;font-family:微软雅黑;background:#FBFAFF;border:1px solid #222222;"
                       "border-radius:2px;}"
                       "#lineEdit_elapse{font-size:14px;color:#808080;background:#D3D2E9;border:none;}"),
        QStringLiteral("#radioButton_addItem"));
}

QLineEdit* numberEdit(const QString& name, const QString& placeholder, const QRect& place, QWidget* parent)
{
    QLineEdit* edit = voteeditor::field(name, placeholder, place, parent);
    // Set right at creation: Qt does not re-evaluate a property selector by itself when the
    // property changes on a widget already styled.
    edit->setProperty("number", true);
    return edit;
}

} // namespace

rVoteThemeWidget::rVoteThemeWidget(QWidget* parent)
    : QWidget(parent)
{
    // The order matters: initStyle and initConnect use the widgets and m_endRows made here, and
    // resetEditor fills them.
    setupUi();
    initStyle();
    initConnect();
    resetEditor();
}

rVoteThemeWidget::~rVoteThemeWidget()
{
    // Deletes the option edits while m_items still exists. Members are destroyed in reverse order,
    // so m_itemCleanup, declared before m_items, would otherwise delete them after the map their
    // handlers write to.
    m_itemCleanup.clear();
}

// Appends to the layout, so the order of the calls in setupUi is the order of the rows on the
// page.
QWidget* rVoteThemeWidget::addRow(const QString& name, int height)
{
    auto* row = new QWidget(widget_theme);
    row->setObjectName(name);
    row->setFixedHeight(height);
    m_themeLayout->addWidget(row);
    return row;
}

void rVoteThemeWidget::setupUi()
{
    setObjectName(QStringLiteral("rVoteThemeWidget"));
    setWindowTitle(QStringLiteral("主题投票"));
    resize(321, 646);
    const voteeditor::Page page = voteeditor::buildPage(this, QStringLiteral("scrollArea_theme"),
        QStringLiteral("widget_theme"), themePageStyle(), QMargins(15, 15, 0, 20));
    scrollArea_theme = page.scrollArea;
    widget_theme = page.content;
    m_themeLayout = page.layout;

    textEdit_item = new QTextEdit(widget_theme);
    textEdit_item->setObjectName(QStringLiteral("textEdit_item"));
    textEdit_item->setFixedSize(291, 64);
    textEdit_item->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit_item->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pasted text comes in without its formatting, as the title is read back as plain text.
    textEdit_item->setAcceptRichText(false);
    textEdit_item->setPlaceholderText(QStringLiteral("请输入投票主题（28字以内） "));
    m_themeLayout->addWidget(textEdit_item);

    widget_addItem = addRow(QStringLiteral("widget_addItem"), 52);
    radioButton_addItem = new QRadioButton(QStringLiteral("添加选项"), widget_addItem);
    radioButton_addItem->setObjectName(QStringLiteral("radioButton_addItem"));
    radioButton_addItem->setGeometry(0, 0, 121, 52);
    // Serves as a plain button: it still emits clicked but never stays checked, so each press adds
    // an option.
    radioButton_addItem->setCheckable(false);
    radioButton_addItem->setFocusPolicy(Qt::NoFocus);
    radioButton_addItem->setCursor(Qt::PointingHandCursor);

    widget_free = addRow(QStringLiteral("widget_free"), 26);
    voteeditor::caption(QStringLiteral("label_4"), QStringLiteral("免费票数"), QRect(0, 0, 150, 26), widget_free);
    lineEdit_free
        = numberEdit(QStringLiteral("lineEdit_free"), QStringLiteral("输入数量"), QRect(205, 0, 84, 26), widget_free);

    widget_selectType = addRow(QStringLiteral("widget_selectType"), 52);
    voteeditor::caption(QStringLiteral("label_2"), QStringLiteral("投票形式"), QRect(0, 0, 80, 52), widget_selectType);
    pushButton_selectType = new QPushButton(widget_selectType);
    pushButton_selectType->setObjectName(QStringLiteral("pushButton_selectType"));
    pushButton_selectType->setGeometry(71, 0, 200, 52);
    pushButton_selectType->setCursor(Qt::PointingHandCursor);
    pushButton_selectType->setFocusPolicy(Qt::NoFocus);
    auto* more
        = voteeditor::caption(QStringLiteral("label_selectTypeIcon"), {}, QRect(274, 19, 16, 16), widget_selectType);
    more->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/more.png);"));
    voteeditor::separator(widget_selectType, QRect(0, 51, 291, 1));

    widget_gift = addRow(QStringLiteral("widget_gift"), 104);
    voteeditor::caption(QStringLiteral("label"), QStringLiteral("刷票礼物"), QRect(0, 0, 80, 52), widget_gift);
    pushButton_gift = new QPushButton(QStringLiteral("请选择礼物"), widget_gift);
    pushButton_gift->setObjectName(QStringLiteral("pushButton_gift"));
    pushButton_gift->setGeometry(71, 0, 200, 52);
    pushButton_gift->setIconSize(QSize(30, 30));
    pushButton_gift->setCursor(Qt::PointingHandCursor);
    pushButton_gift->setFocusPolicy(Qt::NoFocus);
    auto* giftMore
        = voteeditor::caption(QStringLiteral("label_selectTypeIcon_2"), {}, QRect(274, 19, 16, 16), widget_gift);
    giftMore->setStyleSheet(QStringLiteral("border-image:url(:/vote/vote/more.png);"));
    voteeditor::separator(widget_gift, QRect(0, 51, 291, 1))->setObjectName(QStringLiteral("line_4"));
    voteeditor::caption(
        QStringLiteral("label_5"), QStringLiteral("礼物增加的票数"), QRect(0, 52, 160, 52), widget_gift);
    lineEdit_gift
        = numberEdit(QStringLiteral("lineEdit_gift"), QStringLiteral("输入票数"), QRect(205, 66, 84, 26), widget_gift);
    voteeditor::separator(widget_gift, QRect(0, 103, 291, 1))->setObjectName(QStringLiteral("line_2"));

    widget_selectNum = addRow(QStringLiteral("widget_selectNum"), 52);
    voteeditor::caption(QStringLiteral("label_6"), QStringLiteral("可选数量"), QRect(0, 0, 120, 52), widget_selectNum);
    lineEdit_selectNum = numberEdit(
        QStringLiteral("lineEdit_selectNum"), QStringLiteral("输入数量"), QRect(205, 14, 84, 26), widget_selectNum);
    voteeditor::separator(widget_selectNum, QRect(0, 51, 291, 1))->setObjectName(QStringLiteral("line"));

    widget_endSetup = addRow(QStringLiteral("widget_endSetup"), 52);
    widget_setEndTime = addRow(QStringLiteral("widget_setEndTime"), 80);
    m_endRows = new voteeditor::EndTimeRows(widget_endSetup, widget_setEndTime, 291,
        { QStringLiteral("label_3"), QStringLiteral("line_3"), QStringLiteral("line_5") }, page, this);
    // Taken from m_endRows, so these four pointers are valid only once it has been made.
    pushButton_autoEnd = m_endRows->autoEnd();
    label_autoEnd = m_endRows->caption();
    lineEdit_elapse = m_endRows->elapse();
    pushButton_voting = m_endRows->publish();
}

void rVoteThemeWidget::initStyle()
{
    voteeditor::useSkinScrollBar(scrollArea_theme);
    // The validators restrict typing but let a field stay empty, which toInt reads as 0, and they
    // do not apply to setText. That is why postVote tests the numbers again.
    lineEdit_free->setValidator(new QIntValidator(1, 999, this));
    lineEdit_selectNum->setValidator(new QIntValidator(1, 20, this));
    lineEdit_gift->setValidator(new QIntValidator(1, 9999, this));
    for (QLineEdit* edit : { lineEdit_free, lineEdit_selectNum, lineEdit_gift })
        voteeditor::dropLeadingZeros(edit);
    sltUpdateConfig();
    voteeditor::dropLeadingZeros(lineEdit_elapse);
}

void rVoteThemeWidget::initConnect()
{
    connect(textEdit_item, &QTextEdit::textChanged, this, &rVoteThemeWidget::sltSetTextEditMaxLength);
    connect(pushButton_autoEnd, &QPushButton::clicked, this, &rVoteThemeWidget::sltButtonAutoEnd);
    connect(pushButton_selectType, &QPushButton::clicked, this, &rVoteThemeWidget::sltButtonSelectItemType);
    connect(&m_selectType, &rVoteSelectTypeBase::sigSelectItemType, this, &rVoteThemeWidget::sltResultSelectItemType);
    connect(pushButton_gift, &QPushButton::clicked, this, &rVoteThemeWidget::sltButtonSelectGift);
    // The signal's second value is dropped: the tickets a gift brings are typed into
    // lineEdit_gift.
    connect(&m_selectGift, &rVoteSelectGift::sigSelectGift, this,
        [this](const QString& giftId, qulonglong) { sltResultSelectGift(giftId); });
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this,
        &rVoteThemeWidget::sltUpdateConfig);
    connect(radioButton_addItem, &QRadioButton::clicked, this, [this] { addItem(QString()); });
    connect(pushButton_voting, &QPushButton::clicked, this, &rVoteThemeWidget::postVote);
}

// Read anew on each call, so a changed configuration takes effect at once. A value that is not a
// number gives 0, and addItem then refuses every option.
int rVoteThemeWidget::maxItems()
{
    return RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_VoteMaxOptions).configValue.toInt();
}

void rVoteThemeWidget::toast(const QString& text)
{
    // The dialog may not exist, in which case the message is dropped.
    if (rPostPoll* dialog = rPostPoll::getInstance())
        dialog->showToast(text);
}

// Walks the layout instead of m_items, because the map holds texts and not widgets; the option
// property tells the edits from the fixed rows.
QList<QLineEdit*> rVoteThemeWidget::optionEdits() const
{
    QList<QLineEdit*> edits;
    for (int i = 0; i < m_themeLayout->count(); ++i) {
        auto* edit = qobject_cast<QLineEdit*>(m_themeLayout->itemAt(i)->widget());
        if (edit && edit->property("option").toBool())
            edits << edit;
    }
    return edits;
}

void rVoteThemeWidget::addItem(const QString& text)
{
    // Tested before the insert, hence >=. With a limit of 10, the tenth option finds 9 entries and
    // is added, the eleventh finds 10 and is refused.
    if (m_items.size() >= maxItems()) {
        toast(QStringLiteral("已超出可添加范围"));
        return;
    }
    // The id is the option's lasting key and is not handed out again until resetEditor; the number
    // shown to the user is the separate index property, which shifts on removal.
    const int id = m_nextItemId++;
    m_items.insert(id, text);
    auto* edit = new QLineEdit(text, widget_theme);
    edit->setProperty("option", true);
    edit->setProperty("id", id);
    edit->setFixedHeight(40);
    edit->setMaxLength(14);
    QPushButton* remove = voteeditor::deleteButton(edit, QStringLiteral("pushButton_delete"));
    auto* line = new QFrame(edit);
    line->setGeometry(0, 39, 296, 1);
    line->setStyleSheet(QStringLiteral("background: #222222;"));
    // Lets clearItems delete all the edits in one go. An edit deleted on its own leaves the
    // handler by itself.
    m_itemCleanup.add(edit);
    // Placed just above the add row, which keeps the options together and in the order of their
    // ids.
    m_themeLayout->insertWidget(m_themeLayout->indexOf(widget_addItem), edit);
    edit->setProperty("index", m_items.size());
    edit->setPlaceholderText(QStringLiteral("选项%1").arg(m_items.size()));
    // Closes the gap in the numbering. With ids 0, 1, 2 shown as 1, 2, 3, removing id 1 turns the
    // last one into 2 and leaves the first alone; the next option gets id 3 and is shown as 3. The
    // edit is the connection's context, so the connection ends with it.
    connect(this, &rVoteThemeWidget::sigRemoveItem, edit, [edit](int removed) {
        if (edit->property("id").toInt() > removed) {
            const int index = edit->property("index").toInt() - 1;
            edit->setProperty("index", index);
            edit->setPlaceholderText(QStringLiteral("选项%1").arg(index));
        }
    });
    connect(edit, &QLineEdit::textChanged, this, [this, id](const QString& value) {
        // Without this test, operator[] would bring a removed option back into the map.
        if (m_items.contains(id))
            m_items[id] = value;
    });
    // Compared when the entry is finished and not on each key, since a half-typed text may briefly
    // equal another option.
    connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] { checkDuplicate(id, edit); });
    connect(remove, &QPushButton::clicked, this, [this, id, edit] { removeItem(id, edit); });
    edit->setFocus();
}

void rVoteThemeWidget::removeItem(int id, QLineEdit* edit)
{
    m_items.remove(id);
    emit sigRemoveItem(id);
    // Taken out of the layout at once, so optionEdits no longer returns it although the widget
    // lives a little longer.
    m_themeLayout->removeWidget(edit);
    edit->hide();
    // The click comes from a button inside this edit, so deleting it directly would destroy the
    // sender while its signal is still being handled.
    edit->deleteLater();
}

void rVoteThemeWidget::checkDuplicate(int id, QLineEdit* edit)
{
    const QString text = edit->text();
    // Blank options are not duplicates of each other; a new form starts with two of them.
    if (text.isEmpty())
        return;
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        // The option just edited gives way and the one that already had the text keeps it.
        if (it.key() != id && it.value() == text) {
            edit->clear();
            m_items[id].clear();
            toast(QStringLiteral("不可重复选项"));
            return;
        }
    }
}

// Deletes the edits immediately, without sigRemoveItem, as no option remains to be renumbered. The
// id counter runs on.
void rVoteThemeWidget::clearItems()
{
    m_itemCleanup.clear();
    m_items.clear();
}

void rVoteThemeWidget::sltSetTextEditMaxLength()
{
    QString text = textEdit_item->toPlainText();
    const int former = text.size();
    // Removes all whitespace, line breaks included, so the title stays a single run of text.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QTextCursor cursor = textEdit_item->textCursor();
    const int caret = cursor.position();
    if (text.size() != former) {
        // setPlainText emits textChanged again, so this slot runs nested on the stripped text, and
        // that run applies the length limit. It also resets the caret, which is therefore put back
        // by hand.
        textEdit_item->setPlainText(text);
        cursor = textEdit_item->textCursor();
        // Moves the caret back by the number of characters removed. For "ab c" with the caret at
        // 3, the size drops from 4 to 3 and the caret lands at 2, between b and c.
        cursor.setPosition(qBound(0, caret + (text.size() - former), text.size()));
        textEdit_item->setTextCursor(cursor);
        return;
    }
    if (text.size() > kTitleMax) {
        // Works from the caret, so the excess is taken from what was just typed and not from the
        // end of the title.
        const int start = typedtextlimit::cutBeforeCaret(text, caret, kTitleMax);
        textEdit_item->setPlainText(text);
        cursor = textEdit_item->textCursor();
        cursor.setPosition(qBound(0, start, text.size()));
        textEdit_item->setTextCursor(cursor);
    }
}

void rVoteThemeWidget::sltButtonClose()
{
    close();
}

void rVoteThemeWidget::sltButtonAutoEnd(bool checked)
{
    widget_setEndTime->setVisible(checked);
    if (checked) {
        // The content must take its new height first; otherwise the maximum read next would not
        // yet include the row just shown, and the page would stop short of it.
        widget_theme->adjustSize();
        scrollArea_theme->verticalScrollBar()->setValue(scrollArea_theme->verticalScrollBar()->maximum());
    }
}

void rVoteThemeWidget::sltButtonSelectItemType()
{
    rPostPoll::getInstance()->showDialogOverMask(&m_selectType);
    m_selectType.openWithType(E_VoteItemType(m_votingType));
}

// The one place that brings m_votingType, the button's text and the visible rows into step, which
// is why setVoteConfig and resetEditor come through here as well as the chooser. Single choice
// hides all three rows, multiple choice shows the count, and a gift vote shows the gift and the
// free tickets. Hidden fields keep their contents.
void rVoteThemeWidget::sltResultSelectItemType(E_VoteItemType type)
{
    m_votingType = type;
    pushButton_selectType->setText(voteeditor::kindText(m_selectType, type));
    switch (type) {
    case VoteItem_SingleChoice:
        widget_selectNum->hide();
        widget_gift->hide();
        widget_free->hide();
        break;
    case VoteItem_MultipleChoice:
        widget_selectNum->show();
        widget_gift->hide();
        widget_free->hide();
        break;
    case VoteItem_Gift:
        widget_selectNum->hide();
        widget_gift->show();
        widget_free->show();
        break;
    default:
        break;
    }
}

void rVoteThemeWidget::sltButtonSelectGift()
{
    rPostPoll::getInstance()->showDialogOverMask(&m_selectGift);
    m_selectGift.openSelect(m_giftId, 0);
}

void rVoteThemeWidget::sltResultSelectGift(QString giftId)
{
    // An empty id leaves the former gift in place, and the gift already shown is not loaded again.
    if (giftId.isEmpty() || giftId == m_giftId)
        return;
    m_giftId = giftId;
    voteeditor::showGift(pushButton_gift, giftId);
}

void rVoteThemeWidget::sltUpdateConfig()
{
    m_endRows->updateRange();
}

rVoteConfig* rVoteThemeWidget::getVoteConfig()
{
    // The same record is used for every call, so options and gifts of the last call must go before
    // new ones are appended.
    m_config.reset();
    m_config.subjectType = 1;
    m_config.title = textEdit_item->toPlainText();
    for (const QString& text : qAsConst(m_items)) {
        // Blank options are left out: "A", "" and "B" give the two options A and B. The record can
        // thus hold fewer options than m_items.
        if (!text.isEmpty())
            m_config.options.append({ QString(), text });
    }
    m_config.votingType = m_votingType;
    if (pushButton_autoEnd->isChecked())
        m_config.autoOverDuration = lineEdit_elapse->text().toInt();
    // Only the fields of the current kind are copied, so a count or a gift typed under another
    // kind does not end up in the vote.
    if (m_votingType == VoteItem_MultipleChoice) {
        m_config.mulipleLimit = lineEdit_selectNum->text().toInt();
    } else if (m_votingType == VoteItem_Gift) {
        m_config.giftTickets.append({ m_giftId, lineEdit_gift->text().toInt() });
        m_config.freeTicket = lineEdit_free->text().toInt();
    }
    return &m_config;
}

void rVoteThemeWidget::setVoteConfig(const rVoteConfig* config)
{
    if (!config)
        return;
    // Emptied before the options are added, so that the limit in addItem counts the new ones
    // alone.
    clearItems();
    textEdit_item->setPlainText(config->title);
    sltResultSelectItemType(E_VoteItemType(config->votingType));
    if (!config->giftTickets.isEmpty()) {
        sltResultSelectGift(config->giftTickets.first().giftId);
        lineEdit_gift->setText(QString::number(config->giftTickets.first().ticket));
    }
    lineEdit_selectNum->setText(QString::number(config->mulipleLimit));
    pushButton_autoEnd->setChecked(config->autoOverDuration > 0);
    // Set by hand because setChecked does not emit clicked, so sltButtonAutoEnd does not run here.
    widget_setEndTime->setVisible(config->autoOverDuration > 0);
    lineEdit_elapse->setText(QString::number(config->autoOverDuration));
    // Options beyond the configured maximum are refused by addItem, with its toast.
    for (const stVoteConfigOption& option : config->options)
        addItem(option.content);
    // Without a positive number the field keeps what it holds, which is 1 after a reset.
    if (config->freeTicket > 0)
        lineEdit_free->setText(QString::number(config->freeTicket));
}

void rVoteThemeWidget::resetEditor()
{
    clearItems();
    // Must be cleared along with the button's text. If the old id stayed, choosing the same gift
    // again would return early in sltResultSelectGift and the button would go on asking for a
    // gift.
    m_giftId.clear();
    m_votingType = VoteItem_SingleChoice;
    textEdit_item->clear();
    // Restarting at 0 is possible only because clearItems has just emptied the map; otherwise a
    // new option could take over an existing id.
    m_nextItemId = 0;
    addItem(QString());
    addItem(QString());
    lineEdit_free->setText(QStringLiteral("1"));
    sltResultSelectItemType(VoteItem_SingleChoice);
    lineEdit_selectNum->clear();
    pushButton_gift->setText(QStringLiteral("请选择礼物"));
    pushButton_gift->setIcon(QIcon());
    lineEdit_gift->clear();
    m_endRows->reset();
}

void rVoteThemeWidget::postVote()
{
    const QPair<int, int> range = voteeditor::EndTimeRows::range();
    const bool autoEnd = pushButton_autoEnd->isChecked();
    // Points into the editor's own record, so nothing between here and the checks may call
    // getVoteConfig again.
    const rVoteConfig* config = getVoteConfig();
    const struct
    {
        bool failed;
        const char* text;
    } checks[] = {
        { maxItems() < m_items.size(), "已超出可添加范围" },
        { config->title.isEmpty(), "请输入投票主题" },
        { config->options.isEmpty(), "请输入投票选项" },
        { autoEnd && config->autoOverDuration < range.first, "结束时间不可低于最低值" },
        { autoEnd && config->autoOverDuration > range.second, "结束时间不可高于最高值" },
        { config->votingType == VoteItem_MultipleChoice && config->mulipleLimit <= 0, "请填写可选数量" },
        { config->votingType == VoteItem_Gift && config->giftTickets.value(0).giftId.isEmpty(), "请选择刷票礼物" },
        { config->votingType == VoteItem_Gift && config->giftTickets.value(0).ticket <= 0, "请输入票数" },
        { config->votingType == VoteItem_Gift && config->freeTicket <= 0, "请输入免费票数" },
    };
    // All conditions are already evaluated; the loop reports the first that failed, so the table's
    // order decides which message the user sees. The option limit is tested again because the
    // configured maximum may have dropped since the options were added.
    for (const auto& check : checks) {
        if (check.failed) {
            toast(QString::fromUtf8(check.text));
            return;
        }
    }
    checkSensitiveAndPost();
}

void rVoteThemeWidget::checkSensitiveAndPost()
{
    // postVote is content with one filled option; here none may be blank. From this point the
    // record's options match m_items one to one, which the verdict positions below depend on.
    for (const QString& text : qAsConst(m_items)) {
        if (text.isEmpty()) {
            toast(QStringLiteral("选项内容有空选项，请检查"));
            return;
        }
    }
    // One batch at a time: a second press while the answers are pending is logged and ignored.
    if (m_bChecking) {
        qInfo() << "主题投票投票：敏感词请求太频繁";
        return;
    }
    // What is checked is what is posted: a snapshot of the page, so that an
    // edit made while the check runs is neither posted unchecked nor lost.
    auto snapshot = QSharedPointer<rVoteConfig>::create();
    snapshot->assign(*getVoteConfig());
    // Kept to recognise on return whether the page still has the same options.
    const QList<int> ids = m_items.keys();
    QVector<QtPromise::QPromise<RRServerResponse>> requests;
    // The title goes first and the options follow in order, so answer 0 belongs to the title and
    // answer i + 1 to option i.
    requests.append(SensitiveWordCmd_checkSensitiveWord(snapshot->title, kSensitiveSource));
    for (const stVoteConfigOption& option : qAsConst(snapshot->options))
        requests.append(SensitiveWordCmd_checkSensitiveWord(option.content, kSensitiveSource));
    // Raised only after the early returns above, since nothing would lower it again on those
    // paths.
    m_bChecking = true;
    QPointer<rVoteThemeWidget> self(this);
    // Gives the answers in the order of the requests, whichever arrives first. A single rejected
    // request rejects the whole batch, which is then only logged, and nothing is posted.
    QtPromise::all(requests)
        .then([self, snapshot, ids](const QVector<RRServerResponse>& responses) {
            if (!self)
                return;
            // One unsuccessful answer ends the batch with the server's text, and the page stays as
            // it is.
            for (const RRServerResponse& response : responses) {
                if (response.state != RRServerResponse::kStateSuccess) {
                    toast(response.text);
                    return;
                }
            }
            QVector<bool> verdicts;
            for (const RRServerResponse& response : responses) {
                if (!response.message) {
                    toast(QStringLiteral("没找到相关内容，请重新填写"));
                    return;
                }
                bool sensitive = false;
                response.message->getBool(QStringLiteral("data"), sensitive, false);
                verdicts.append(sensitive);
            }
            // The count alone would miss a swap: with ids 0 and 1, removing one option and adding
            // another leaves two options but ids 0 and 2. The verdicts then no longer fit the page
            // and are dropped.
            if (verdicts.size() != self->m_items.size() + 1 || self->m_items.keys() != ids) {
                toast(QStringLiteral("没找到相关内容，请重新填写"));
                return;
            }
            if (!verdicts.contains(true)) {
                // Reached only when neither the title nor an option was flagged.
                rPostPoll::createVoteSubject(*snapshot);
                return;
            }
            if (verdicts.first())
                self->textEdit_item->clear();
            // Rebuilds the options from the snapshot with the flagged ones blank. For options A
            // and B with verdicts false, false, true, A returns with its text and B, at position
            // 2, returns empty for the user to fill in.
            self->clearItems();
            for (int i = 0; i < snapshot->options.size(); ++i)
                self->addItem(verdicts.at(i + 1) ? QString() : snapshot->options.at(i).content);
            toast(QStringLiteral("没找到相关内容，请重新填写"));
        })
        .fail([] { qInfo() << "敏感词检查超时"; })
        .finally([self] {
            // Runs after success and failure alike; a flag left set would block every later
            // attempt to publish from this page.
            if (self)
                self->m_bChecking = false;
        });
}
