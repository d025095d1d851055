/*
 * Builds one notice entry and turns a click on it into an action. setData looks the message up by
 * the row's id, fills its template and sets the body as HTML with the link worked into the
 * sentence; the link text and kind it stores are what sltOpenURL later goes by. A click gets there
 * through the browser's anchor signal when there is a link text, or through eventFilter when there
 * is none and the whole entry is the link. The height follows the laid-out body on show and
 * resize. The clock and the chat opener are shared by all entries.
 */
#include "im/msgcenter/RMessageItem.h"
#include "im/msgcenter/MessageTabs.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "activity/ShowRoomEntry.h"
#include "im/msgcenter/RMessageTemplate.h"
#include "im/msgcenter/RMessageWarnWidget.h"
#include "live/manager/RLiveMgr.h"
#include "membership/LargeRecharge.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/RUrlCodec.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Bounds for ageText, in seconds. kDateFrom is 518400, so a day count runs from 1 to 5 and six
// full days already show as a date.
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;
constexpr qint64 kDateFrom = 6 * kDay;

// The link kind whose action in sltOpenURL opens the user panel; setData words its link
// differently on the system tab.
constexpr int kLinkUserCard = 2;

const char kLinkFormat[] = "<font color = #9C9ED0 >%1</font><a style='color:#5998FF;text-decoration:none;'"
                           "href=\"%2\">%3</a>";
const char kTailFormat[] = "<font color = #9C9ED0 >%1</font>";

// Built on first use and empty until setClock fills it; while it is empty, now() reads the system
// clock.
std::function<QDateTime()>& ageClock()
{
    static std::function<QDateTime()> now;
    return now;
}

std::function<void()>& serviceChatOpener()
{
    static std::function<void()> opener;
    return opener;
}

struct TabLook
{
    int tabType;
    const char* logo;
    const char* name;
};

// The numbers are those of kTabSystem to kTabLiveAssistant in MessageTabs.h. A tab type without a
// row here leaves the logo and the name of the entry as they were.
const TabLook kTabLooks[] = {
    { 16, ":/mainpanel/mainpanel/ic_xtxx.png", "系统消息" },
    { 17, ":/mainpanel/mainpanel/gz_ic_gzgj.png", "贵族管家" },
    { 18, ":/mainpanel/mainpanel/subscribe.png", "订阅提示" },
    { 19, ":/mainpanel/mainpanel/icon_zbzs.png", "直播助手" },
};

} // namespace

RMessageItem::RMessageItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    peltra::shapeToWhatItDraws(this);
    m_linkText.clear();
    m_thirdpartyId.clear();
    // The entry filters its own events too, so that eventFilter handles its press, enter and leave
    // next to the presses on the body.
    installEventFilter(this);
    // The body is part of the entry: a press on its text acts as one on the
    // rest of the entry (the text browser would take it for itself).
    m_textBrowser->viewport()->installEventFilter(this);
    connect(m_textBrowser, &QTextBrowser::anchorClicked, this, &RMessageItem::sltOpenURL);
    m_textBrowser->verticalScrollBar()->setEnabled(false);
    m_textBrowser->setFocusPolicy(Qt::NoFocus);
    // Text in an entry cannot stay selected.
    connect(m_textBrowser, &QTextBrowser::copyAvailable, this, [this](bool available) {
        // Setting the cleared cursor makes the browser report copyAvailable(false), which the test
        // of available turns away, so this does not run in circles.
        QTextCursor cursor = m_textBrowser->textCursor();
        if (available && cursor.hasSelection()) {
            cursor.clearSelection();
            m_textBrowser->setTextCursor(cursor);
        }
    });
}

RMessageItem::~RMessageItem()
{
    // An entry deleted under the mouse gives the hand cursor back.
    if (m_cursorOverridden) {
        QApplication::restoreOverrideCursor();
    }
}

void RMessageItem::buildForm()
{
    setObjectName(QStringLiteral("RMessageItem"));
    resize(431, 133);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(4, 2, 4, 2);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    // The hand cursor still shows over this arrow, because eventFilter sets it as an application
    // override, which wins over the cursors of single widgets.
    m_frame->setCursor(Qt::ArrowCursor);
    outer->addWidget(m_frame);
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(8, 6, 8, 6);

    auto* logoBox = new QWidget(m_frame);
    logoBox->setObjectName(QStringLiteral("widget_logo"));
    logoBox->setFixedSize(60, 60);
    auto* logoLayout = new QVBoxLayout(logoBox);
    logoLayout->setSpacing(0);
    logoLayout->setContentsMargins(4, 4, 4, 4);
    m_labelLogo = new QLabel(logoBox);
    m_labelLogo->setObjectName(QStringLiteral("label_logo"));
    m_labelLogo->setFixedSize(52, 52);
    logoLayout->addWidget(m_labelLogo);
    row->addWidget(logoBox, 0, Qt::AlignTop);

    auto* main = new QWidget(m_frame);
    main->setObjectName(QStringLiteral("widget_main"));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 6, 0, 0);
    row->addWidget(main);

    m_widgetTop = new QWidget(main);
    m_widgetTop->setObjectName(QStringLiteral("widget_top"));
    m_widgetTop->setFixedHeight(20);
    auto* top = new QHBoxLayout(m_widgetTop);
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    m_labelText = new QLabel(m_widgetTop);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    top->addWidget(m_labelText);
    top->addItem(new QSpacerItem(339, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_labelTime = new QLabel(m_widgetTop);
    m_labelTime->setObjectName(QStringLiteral("label_time"));
    top->addWidget(m_labelTime);
    mainLayout->addWidget(m_widgetTop);

    auto* textBox = new QWidget(main);
    textBox->setObjectName(QStringLiteral("widget_text"));
    auto* textLayout = new QHBoxLayout(textBox);
    textLayout->setSpacing(0);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_textBrowser = new QTextBrowser(textBox);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBrowser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The href is the link's label and not an address: if the browser followed it, it would try to
    // load it as a document in place of the body. anchorClicked is emitted all the same.
    m_textBrowser->setOpenLinks(false);
    m_textBrowser->setOpenExternalLinks(false);
    m_textBrowser->setFrameShape(QFrame::NoFrame);
    textLayout->addWidget(m_textBrowser);
    mainLayout->addWidget(textBox);

    setStyleSheet(
        QStringLiteral("#frame:hover { background: rgba(75,81,94,0.8); border-radius: 8px; }"
                       "#label_text { font-size: 14px; font-family: \"微软雅黑\"; color: #FFFFFF; }"
                       "#label_time { font-size: 12px; font-family: \"微软雅黑\"; color: rgba(255,255,255,0.45); }"
                       "#textBrowser { font-size: 12px; font-family: \"微软雅黑\"; color: rgba(156, 158, 208, 1);"
                       " background: transparent; border: none; }"));
}

// Whole units are counted by integer division, so ages round down: 5400 seconds is past kHour but
// under kDay and gives 5400 / 3600 = 1 hour, and 518399 seconds still gives 5 days. The bounds
// must be tested from the smallest up, since each branch relies on the ones before it having
// returned.
QString RMessageItem::ageText(qint64 createTimeMs, const QDateTime& now)
{
    const qint64 seconds = (now.toMSecsSinceEpoch() - createTimeMs) / 1000;
    if (seconds < kMinute) {
        return QStringLiteral("刚刚");
    }
    if (seconds < kHour) {
        return QString::number(seconds / kMinute) + QStringLiteral("分钟前");
    }
    if (seconds < kDay) {
        return QString::number(seconds / kHour) + QStringLiteral("小时前");
    }
    if (seconds < kDateFrom) {
        return QString::number(seconds / kDay) + QStringLiteral("天前");
    }
    return QDateTime::fromMSecsSinceEpoch(createTimeMs).toString(QStringLiteral("yyyy-MM-dd"));
}

// The clock holds for the whole program: it moves the ages in the entries and the date headings of
// RMessageWarnWidget alike.
void RMessageItem::setClock(std::function<QDateTime()> now)
{
    ageClock() = std::move(now);
}

QDateTime RMessageItem::now()
{
    return ageClock() ? ageClock()() : QDateTime::currentDateTime();
}

void RMessageItem::setServiceChatOpener(std::function<void()> opener)
{
    serviceChatOpener() = std::move(opener);
}

// Gives no font or width, so long parameters stay whole here, while setData cuts them to one line.
QString RMessageItem::fillTemplate(const QString& templateText, const QStringList& params)
{
    return RMessageTemplate::richText(templateText, params);
}

// The steps build on each other: the template's link text must be found in the filled body before
// the system tab rewords it, and m_linkText must have its final value before it is written into
// the HTML, because sltOpenURL compares the clicked url with it.
void RMessageItem::setData(const MessageInfo& row, int tabType)
{
    m_tabType = tabType;
    m_msgId = row.msgId;
    m_thirdpartyId = row.thirdpartyId;
    for (const TabLook& look : kTabLooks) {
        if (look.tabType == tabType) {
            m_labelLogo->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(QLatin1String(look.logo)));
            m_labelText->setText(QString::fromUtf8(look.name));
        }
    }
    m_labelTime->setText(ageText(row.createTime, now()));

    const RMessageInfo message = RMessageMgr::getInstance()->getMessageInfoById(m_msgId);
    // Each parameter (a name, a title, a text of another user) takes at most
    // one line of the body, which otherwise grows with it.
    outsidetext::settleLayouts(m_textBrowser);
    // The scroll area places its viewport only once shown: its own contents
    // are the viewport's room.
    const int lineWidth
        = m_textBrowser->contentsRect().width() - 2 * static_cast<int>(m_textBrowser->document()->documentMargin());
    QString body = RMessageTemplate::richText(message.templateText, row.msgParams, m_textBrowser->font(), lineWidth);
    m_linkText = message.linkText;
    m_linkKind = message.linkKind;
    // The link is looked for as the body shows it.
    const QString shownLink = Qt::mightBeRichText(message.templateText) ? m_linkText : m_linkText.toHtmlEscaped();
    QStringList tails;
    if (!m_linkText.isEmpty() && body.contains(shownLink)) {
        // With the link text "go", the body "A go B go C" splits into "A ", " B " and " C". The
        // first piece becomes the body and the other two stay in tails. When the link text does
        // not occur, tails stays empty and the link simply follows the body.
        tails = body.split(shownLink, Qt::KeepEmptyParts, Qt::CaseSensitive);
        body = tails.takeFirst();
    }
    // Here the link takes a fixed wording, even if the template has no link text of its own. A
    // label found in the sentence was already taken out by the split, so the new wording stands in
    // its place.
    if (m_tabType == kTabSystem && m_linkKind == kLinkUserCard) {
        body += QStringLiteral("，");
        m_linkText = QStringLiteral("点击查看个人资料");
    }
    // Only the part before the link loses its outer white space; the pieces in tails keep theirs,
    // so the words after the link stay apart from it.
    body = body.trimmed();

    // With no link text there is no anchor to click; eventFilter then passes an empty url for a
    // press on the entry.
    if (m_linkText.isEmpty()) {
        m_textBrowser->setHtml(body);
    } else {
        const QString link = m_linkText.toHtmlEscaped();
        // The three texts go in by one arg call, which fills all places in a single pass. With
        // chained calls, a "%2" inside another user's text in the body would be taken for a place
        // and filled. The label doubles as the href, which is how sltOpenURL recognises it.
        QString html = QString::fromUtf8(kLinkFormat).arg(body, link, link);
        // A later occurrence of the link text stays in the sentence as text:
        // only the first one is the link.
        for (int i = 0; i < tails.size(); ++i) {
            html += QString::fromUtf8(kTailFormat).arg(i == 0 ? tails.at(i) : shownLink + tails.at(i));
        }
        m_textBrowser->setHtml(html);
    }
}

// An empty url turns into an empty string, so it matches exactly when the entry has no link text,
// which is the case of the whole entry being the link. Kind 0 has no action.
void RMessageItem::sltOpenURL(const QUrl& url)
{
    if (url.toString() != m_linkText || m_linkKind == 0) {
        return;
    }
    RLiveMgr* live = RLiveMgr::getInstance();
    switch (m_linkKind) {
    case 1:
        if (!m_thirdpartyId.isEmpty()) {
            // A visit as a viewer: refused while the own live runs, which
            // would otherwise end on the way into the other room.
            stEnterRoom entry;
            entry.anchorId = m_thirdpartyId;
            entry.roomId = RLiveMgr::toLpRoomId(m_thirdpartyId);
            entry.bCheckOwnLive = true;
            emit live->sigEnterRoomByPanel(entry);
        }
        break;
    case 2:
        qInfo().noquote() << QStringLiteral("查看资料") << m_thirdpartyId;
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_thirdpartyId, false, 0);
        break;
    case 3:
        emit live->sigOpenNobleIntroduce(0, false);
        break;
    // Opens the introduction at the user's own nobility level, so it needs the own user info to be
    // loaded already; until then the click does nothing.
    case 4: {
        const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        rUserInfoManager* users = rUserInfoManager::getInstance();
        if (users->hasUserInfo(self)) {
            if (const QSharedPointer<rUserInfo> user = users->getUserInfo(self)) {
                emit live->sigOpenNobleIntroduce(user->m_nNobilityLevel, true);
            }
        }
        break;
    }
    case 5: {
        LargeRecharge& dialog = LargeRecharge::getInstance();
        peltra::present(&dialog);
        break;
    }
    case 6:
        if (!m_thirdpartyId.isEmpty()) {
            openShowRoom();
        }
        break;
    case 7: {
        // setData keeps only the link's text and kind, so the page path is looked up again by the
        // message id at the click. An empty path opens nothing.
        const QString path = RMessageMgr::getInstance()->getMessageInfoById(m_msgId).pagePath;
        if (!path.isEmpty()) {
            emit live->sigOpenBrowser(
                joinUrlPath(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")), path), false,
                false);
        }
        break;
    }
    case 8:
        if (serviceChatOpener()) {
            serviceChatOpener()();
        } else {
            qInfo().noquote() << QStringLiteral("客服窗口未注册");
        }
        break;
    default:
        break;
    }
}

void RMessageItem::openShowRoom() const
{
    bool isNumber = false;
    // An id that is not wholly a number, such as "12a", goes on as 0.
    int configId = m_thirdpartyId.toInt(&isNumber);
    if (!isNumber) {
        configId = 0;
    }
    // A show not live yet is told in the message-centre window the link was
    // clicked in, if it is still there.
    QPointer<RMessageWarnWidget> window(qobject_cast<RMessageWarnWidget*>(this->window()));
    // The callback holds the guarded window and not the entry, because showTab may have deleted
    // the entry before the answer comes. The text also goes out as a signal, so it is reported
    // even when the entry sits in another kind of window.
    showroom::enterShowRoom(configId, [window](const QString& text) {
        emit rSignalsMgr::getInstance()->sigMessageShowToast(text);
        if (window) {
            window->showToast(text);
        }
    });
}

// Decides about the cursor only. On the system tab an entry without a link text keeps the arrow,
// yet a press on it still runs its action.
bool RMessageItem::hasHandCursor() const
{
    return m_linkText.isEmpty() && m_linkKind != 0 && m_tabType != kTabSystem;
}

// Presses reach this from the body's viewport and from the entry itself. Returning true ends the
// press there, so one on the body does not travel up to the entry and run the action a second
// time. With a link text the press goes on to the browser, which finds the anchor under it.
bool RMessageItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textBrowser->viewport() && event->type() == QEvent::MouseButtonPress && m_linkText.isEmpty()) {
        sltOpenURL(QUrl());
        return true;
    }
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (m_linkText.isEmpty()) {
                sltOpenURL(QUrl());
                return true;
            }
            break;
        case QEvent::Enter:
            // Override cursors form a stack shared by the application, so each one set must be
            // restored exactly once; m_cursorOverridden keeps the count at one for this entry.
            if (hasHandCursor() && !m_cursorOverridden) {
                QApplication::setOverrideCursor(Qt::PointingHandCursor);
                m_cursorOverridden = true;
            }
            break;
        case QEvent::Leave:
            // Asks the flag and not hasHandCursor, whose answer may have changed if setData ran
            // while the mouse was over the entry.
            if (m_cursorOverridden) {
                QApplication::restoreOverrideCursor();
                m_cursorOverridden = false;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RMessageItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void RMessageItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitHeight();
}

// The body wraps to the width, so its height is known only after layout and must be taken again at
// each resize. The resize caused here changes no width and thus settles at once. Of the 30 pixels,
// 22 are the vertical margins from buildForm (2 + 2, 6 + 6 and 6); a body 40 high gives 20 + 40 +
// 30 = 90.
void RMessageItem::fitHeight()
{
    setFixedHeight(m_widgetTop->height() + static_cast<int>(m_textBrowser->document()->size().height()) + 30);
}
