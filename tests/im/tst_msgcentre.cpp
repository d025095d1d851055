// The message centre against the local server: the age texts, the filling of
// the message templates and what their links do, friend requests agreed or
// refused, the date headings of the friend-request window, and paging when
// the list is scrolled to its end. The last test opens every window filled
// from the server's world and keeps a picture of each.
#include "home/rMainPanel.h"
#include "home/rPotentialUserListWidgetNew.h"
#include "im/msgcenter/RMessageItem.h"
#include "im/msgcenter/RMessageWarnItem.h"
#include "im/msgcenter/RMessageWarnWidget.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"
#include "membership/LargeRecharge.h"
#include "records/RMessageModel.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/settings/stEnterRoom.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LinkColour.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/UserCache.h"
#include "widgets/LabelToast.h"
#include "widgets/MyMessageBox.h"
#include "widgets/QMyButton.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using peltra::test::cacheUser;
using peltra::test::LocalServerFixture;

namespace {

// The user the tests run as. init() writes it to the configuration before every test, because
// renewalWithoutOwnRecordDoesNothing switches to another id.
const QString kSelf = QStringLiteral("10001");
const QString kGetMsgList = QStringLiteral("MessageCmd.getMsgList");
const QString kConfirm = QStringLiteral("MyCmd.confirmAddFriend");
const QString kShowRoom = QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId");
// The fixed present that init() installs as the entries' clock. Local noon leaves twelve hours to
// either midnight, so a date counted back in whole days from here stays the same in every time
// zone, even when summer time moves it by an hour.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::LocalTime);

// Milliseconds since the epoch, the given number of seconds before kNow. A negative argument lies
// in the future: ago(-7200) is two hours after kNow. The arithmetic is 64-bit throughout, since a
// year of seconds times 1000 would overflow an int.
qint64 ago(qint64 seconds)
{
    return kNow.toMSecsSinceEpoch() - seconds * 1000;
}

// Builds a row for one notice; msgId picks the template and params fill its numbered places. The
// default age of 30 seconds falls under the one-minute limit, so rows that don't care about time
// all read as just now.
MessageInfo notice(const QString& id, const QString& msgId, const QStringList& params = QStringList(),
    const QString& thirdpartyId = QString(), qint64 createTime = ago(30))
{
    MessageInfo row;
    row.id = id;
    row.msgId = msgId;
    row.msgParams = params;
    row.thirdpartyId = thirdpartyId;
    row.createTime = createTime;
    return row;
}

// A friend request is a notice of template 7 whose first parameter is the sender. The id is also
// stored as senderId, and status 0 means not yet answered; requestStates lists what the other
// values show.
MessageInfo request(const QString& id, const QString& senderId, int status = 0, qint64 createTime = ago(30))
{
    MessageInfo row = notice(id, QStringLiteral("7"), { senderId }, QString(), createTime);
    row.senderId = senderId;
    row.status = status;
    return row;
}

// One row of the message template table. linkKind selects what the link does; 0 stands for no
// link. An empty linkText goes with the kinds whose link isn't a part of the template's own text,
// such as t_card and t_whole.
QJsonObject tmpl(const QString& msgId, int tabType, const QString& text, int linkKind = 0,
    const QString& linkText = QString(), const QString& pagePath = QString())
{
    return QJsonObject { { "msgId", msgId }, { "tabType", tabType }, { "templateText", text }, { "linkKind", linkKind },
        { "linkText", linkText }, { "pagePath", pagePath } };
}

// The anchors of a document, in order, by their addresses.
QStringList anchorsOf(const QTextDocument* document)
{
    // Walks blocks and, inside them, fragments. A fragment is a run of characters with one format,
    // so a link in uniform format counts once, and two separate links with the same address would
    // be listed twice.
    QStringList anchors;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                anchors << format.anchorHref();
            }
        }
    }
    return anchors;
}

// Clicks the first anchor of the entry's text as a user would.
void clickLink(RMessageItem* item)
{
    // Needs a browser that is laid out and on screen, because the click goes to a point computed
    // from the text's geometry. linkActions therefore shows the window and waits for its exposure
    // before calling this.
    QTextBrowser* browser = item->textBrowser();
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                QTextCursor cursor(document);
                // The position one past the fragment's start lies between the link's first and
                // second character. At the start itself the point would sit on the border to the
                // text before the link and could miss it.
                cursor.setPosition(it.fragment().position() + 1);
                const QPoint at = browser->cursorRect(cursor).center();
                // cursorRect() answers in viewport coordinates and a scroll area takes its mouse
                // events on the viewport, so the click has to be sent there and not to the browser
                // itself.
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
    }
    // QFAIL marks the running test as failed but returns from this helper only; the calling test
    // function goes on.
    QFAIL("no link to click");
}

// Text of the label with that object name. A missing label gives a marker instead of an empty
// text, so a comparison with an empty expected text can't pass just because the label isn't there.
QString textOf(const QWidget* parent, const char* name)
{
    const auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Finds a child of any depth by object name. The result is null when there is none, and callers
// use it without asking, so the name must exist in the form.
QWidget* child(const QWidget* parent, const char* name)
{
    return parent->findChild<QWidget*>(QLatin1String(name));
}

// Fills the live manager's model of a tab with the rows.
void fillModel(int tabType, const QVector<MessageInfo>& rows)
{
    // The model belongs to the live manager and outlives each test and window. It is emptied first
    // so rows of earlier tests don't mix in, and it has to be filled before showTab() for the
    // window to list the rows.
    RMessageModel* model = RMessageWarnWidget::modelOfKind(tabType);
    model->clearMessages();
    for (const MessageInfo& row : rows) {
        model->addMessage(row);
    }
}

// Shape of a friend-request list: "h:<heading>" for a heading, "e:<user>" for an entry.
QStringList shapeOf(const RMessageWarnWidget& window)
{
    // Reduces the window to one line of text per item, in display order, so a single comparison
    // covers both the entries and where the headings stand. Items that are neither a friend
    // request nor a label are left out.
    QStringList shape;
    for (QWidget* item : window.items()) {
        if (auto* entry = qobject_cast<RMessageWarnItem*>(item)) {
            shape << QStringLiteral("e:") + entry->userId();
        } else if (auto* label = qobject_cast<QLabel*>(item)) {
            shape << QStringLiteral("h:") + label->text();
        }
    }
    return shape;
}

// Empty when the variable isn't set; worldWindowsLookComplete then saves no pictures but still
// makes its checks.
QString screenshotDir()
{
    return qEnvironmentVariable("PELTRA_SCREENSHOT_DIR");
}

} // namespace

// All tests share one server, one log and the program's singletons, so init() and cleanup() carry
// the isolation between them. Qt Test runs the slots in the order they are declared, and that
// order matters: the tests that load the world's message table come after the last one that uses
// the t_ templates.
class TestMsgCentre : public QObject
{
    Q_OBJECT

private slots:
    // Prepares what lasts for the whole run. When a check in here fails, Qt Test skips every test
    // function, so nothing runs against a server or a table that isn't there.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // A small table of its own keeps the expected texts independent of the world's data. It
        // holds at least one template for each link kind from 1 to 8; t_nopage repeats kind 7
        // without a page path, and t_service and t_whole are kind 8 with and without a link text.
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(peltra::test::writeTable(
            QStringLiteral("tables/Message.json"), QStringLiteral("Message"),
            { tmpl("7", 2, "{1}请求添加你为好友"), tmpl("t_mark1", 16, "欢迎来到#1#直播"),
                tmpl("t_mark2", 16, "#2#会员专享"), tmpl("t_mark3", 16, "#3#出品"), tmpl("t_marks12", 16, "#1#与#2#"),
                tmpl("t_params", 16, "{1}送给你{2}"),
                tmpl("t_link", 16, "开播前请阅读主播规范后再开播", 7, "主播规范", "h5/convention/index.html"),
                tmpl("t_twice", 16, "点文明公约，看文明公约。", 7, "文明公约", "h5/convention/index.html"),
                tmpl("t_card", 16, "{1}关注了你", 2), tmpl("t_rich", 17, "<font color=#FFD700>{1}</font> 开通了{2}"),
                tmpl("t_room", 16, "{1}正在直播，去看看", 1, "去看看"), tmpl("t_noble", 17, "查看特权", 3, "查看特权"),
                tmpl("t_renew", 17, "续费特权", 4, "续费"), tmpl("t_large", 16, "大额充值通道", 5, "大额充值通道"),
                tmpl("t_show", 18, "节目开播了，去看看", 6, "去看看"),
                tmpl("t_page", 19, "查看周报", 7, "周报", "h5/anchorLevel/index.html"),
                tmpl("t_nopage", 19, "查看周报", 7, "周报"), tmpl("t_service", 16, "请联系客服", 8, "联系客服"),
                tmpl("t_whole", 19, "点此联系客服", 8) })));
        // A single page row. Its url, put behind the web server's address, is what linkActions
        // expects when a show still has to be booked.
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"),
                { QJsonObject { { "defineId", "41" }, { "url", "h5/show/index.html" } } })));
        // Customer service is reached through a replaceable function and not a signal, so the test
        // puts in its own and only notes the call.
        RMessageItem::setServiceChatOpener([this] { m_actions << QStringLiteral("service"); });
        RLiveMgr* live = RLiveMgr::getInstance();
        // Each outgoing request of the live manager is noted as a short text in m_actions. No case
        // expects an entry starting with room:, so entering a room through this signal would show
        // up as a mismatch.
        connect(live, &RLiveMgr::sigEnterRoomByPanelExt, this, [this](const QString& anchorId, bool check) {
            m_actions << QStringLiteral("room:%1,%2").arg(anchorId).arg(check);
        });
        connect(live, &RLiveMgr::sigOpenNobleIntroduce, this,
            [this](int level, bool pay) { m_actions << QStringLiteral("noble:%1,%2").arg(level).arg(pay); });
        connect(live, &RLiveMgr::sigOpenBrowser, this, [this](const QString& url, bool half, bool toast) {
            m_actions << QStringLiteral("browser:%1,%2,%3").arg(url).arg(half).arg(toast);
        });
        // The room record is flattened to room id, entry value, extra flag and own-live check,
        // with booleans written as 0 or 1. The anchor's room thus reads enter:LP10002,0,0,1.
        connect(live, &RLiveMgr::sigEnterRoomByPanel, this, [this](const stEnterRoom& enter) {
            m_actions << QStringLiteral("enter:%1,%2,%3,%4")
                             .arg(enter.roomId)
                             .arg(enter.entryValue)
                             .arg(enter.bExtraFlag)
                             .arg(enter.bCheckOwnLive);
        });
        connect(live, &RLiveMgr::sigToSendFriText, this,
            [this](const QString& userId) { m_actions << QStringLiteral("greet:") + userId; });
    }

    // The opener holds a pointer to this test object and is stored in RMessageItem itself, so it
    // is taken out before the object goes away.
    void cleanupTestCase()
    {
        RMessageItem::setServiceChatOpener(nullptr);
        RMessageItem::setClock(nullptr);
        m_server.stop();
        m_log.stop();
    }

    // Runs before every test function and again before every data row. Some tests remove the clock
    // or change the own user id and don't put them back; they rely on this to do it.
    void init()
    {
        RMessageItem::setClock([] { return kNow; });
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_actions.clear();
        m_log.clear();
    }

    // Runs after every test function and data row, also after a failed one. Tests count requests
    // without clearing first, for example refusedAnswerLeavesTheEntryOpen, which expects none, so
    // they depend on the server's reset here.
    void cleanup()
    {
        m_server.server()->reset();
        // The user card and the recharge window aren't children of the test's window and would
        // stay open. A recharge window left visible would be counted as an action of the next
        // linkActions row.
        rUserInfoPanelManager::getInstance()->closeAll();
        LargeRecharge::getInstance().close();
    }

    // --- the age of a notice ---

    void ageTexts_data()
    {
        // The rows sit on both sides of each limit: one minute, one hour, one day and six days.
        // Units are cut, not rounded: 3599 seconds are 59 minutes and 86399 seconds are 23 hours.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "刚刚";
        // A creation time ahead of the clock gives a negative age, which is treated like anything
        // under a minute. This happens when the server's clock runs ahead of the client's.
        QTest::newRow("in the future") << qint64(-7200) << "刚刚";
        QTest::newRow("60 s") << qint64(60) << "1分钟前";
        QTest::newRow("3599 s") << qint64(3599) << "59分钟前";
        QTest::newRow("3600 s") << qint64(3600) << "1小时前";
        QTest::newRow("86399 s") << qint64(86399) << "23小时前";
        QTest::newRow("86400 s") << qint64(86400) << "1天前";
        // 518399 seconds are one short of six days; divided by 86400 and cut, that is 5 days. One
        // second more reaches 6 times 86400 and the text changes from an age to a date, here noon
        // on the ninth, six days before the fifteenth.
        QTest::newRow("518399 s") << qint64(518399) << "5天前";
        QTest::newRow("518400 s") << qint64(518400) << "2026-12-09";
        QTest::newRow("a year") << qint64(365 * 86400) << "2025-12-15";
    }

    // A bare entry is enough here: setData() fills the time label at once, with neither a window
    // nor the event loop involved.
    void ageTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        RMessageItem item;
        item.setData(notice(QStringLiteral("1"), QStringLiteral("t_mark1"), {}, {}, ago(seconds)), 16);
        QCOMPARE(textOf(&item, "label_time"), text);
    }

    // --- the body of a notice ---

    void templateFilling_data()
    {
        // Besides the visible text each row names the expected link addresses, so a parameter that
        // turned into a link would be noticed even if the text looked right.
        QTest::addColumn<QString>("msgId");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("links");
        const QStringList none;
        QTest::newRow("product mark 1") << "t_mark1" << 16 << none << "欢迎来到PZ直播" << none;
        QTest::newRow("product mark 2") << "t_mark2" << 16 << none << "琥晶会员专享" << none;
        QTest::newRow("product mark 3") << "t_mark3" << 16 << none << "蓁屿出品" << none;
        // Only one kind of mark is replaced per template. In a text with #1# and #2# the first
        // becomes the product mark and the second is shown as written.
        QTest::newRow("only the first mark found") << "t_marks12" << 16 << none << "PZ与#2#" << none;
        QTest::newRow("parameters by number")
            << "t_params" << 16 << QStringList { "小鱼", "火箭" } << "小鱼送给你火箭" << none;
        QTest::newRow("extra parameters change nothing")
            << "t_params" << 16 << QStringList { "小鱼", "火箭", "多余" } << "小鱼送给你火箭" << none;
        // With one parameter for two places, {2} has nothing to take and stays in the text; it is
        // not replaced by an empty string.
        QTest::newRow("a missing parameter stays visible")
            << "t_params" << 16 << QStringList { "小鱼" } << "小鱼送给你{2}" << none;
        // The first parameter is percent-encoded UTF-8 and is decoded. The second has no percent
        // sign and is left alone, so its plus sign doesn't become a space.
        QTest::newRow("percent-decoded only with a percent sign")
            << "t_params" << 16 << QStringList { "%E5%B0%8F%E9%B1%BC", "a+b" } << "小鱼送给你a+b" << none;
        QTest::newRow("link split") << "t_link" << 16 << none << "开播前请阅读主播规范后再开播"
                                    << QStringList { "主播规范" };
        // The link text occurs twice in the template but only one anchor may come out, and the
        // words around both places must survive the split. The row fixes the number of links, not
        // which of the two places carries it.
        QTest::newRow("link text twice: one link, every word kept")
            << "t_twice" << 16 << none << "点文明公约，看文明公约。" << QStringList { "文明公约" };
        // Kind 2 has no link text in the template. The entry appends its own sentence as the link,
        // and only for tab 16; the next row shows the same template in tab 17 without it.
        QTest::newRow("user card link of a system message")
            << "t_card" << 16 << QStringList { "小鱼" } << "小鱼关注了你，点击查看个人资料"
            << QStringList { "点击查看个人资料" };
        QTest::newRow("no user card link in other kinds")
            << "t_card" << 17 << QStringList { "小鱼" } << "小鱼关注了你" << none;
        // Parameters come from other users, so their markup has to appear as characters. The
        // anchor in the second one would otherwise add an address to the links, and the entity at
        // its end would shrink to a single ampersand.
        QTest::newRow("markup in parameters stays literal")
            << "t_params" << 16 << QStringList { "<b>小鱼</b>", "<a href='x'>火箭</a>&amp;" }
            << "<b>小鱼</b>送给你<a href='x'>火箭</a>&amp;" << none;
        // Decoding can bring markup to light that the raw parameter didn't show, so escaping has
        // to come after decoding. In the other order the tags would be drawn as italics.
        QTest::newRow("markup in a percent-encoded parameter stays literal")
            << "t_params" << 16 << QStringList { "%3Ci%3E%E9%B1%BC%3C%2Fi%3E", "1" } << "<i>鱼</i>送给你1" << none;
        // Guards against filling the places one after the other. Replacing {1} first and then {2}
        // would also hit the {2} that came in with the name, giving 名字主播送给你主播.
        QTest::newRow("a parameter holding a later placeholder")
            << "t_params" << 16 << QStringList { "名字{2}", "主播" } << "名字{2}送给你主播" << none;
        // The counterpart for the opposite order, with the braces hidden by percent-encoding.
        // Filling {2} first and then {1} would turn the decoded {1} into 甲 and give 甲送给你甲.
        QTest::newRow("a parameter holding an earlier placeholder")
            << "t_params" << 16 << QStringList { "甲", "%7B1%7D" } << "甲送给你{1}" << none;
        // A percent sign alone doesn't make an escape: nothing follows it here, so the text is
        // kept whole, next to characters that are not ASCII.
        QTest::newRow("a cjk parameter with a percent sign")
            << "t_params" << 16 << QStringList { "小满 100%", "<img src=x>" } << "小满 100%送给你<img src=x>" << none;
        // The first value is a three-byte character cut after two bytes, the second ends in a
        // single byte that isn't UTF-8. Decoding either would put replacement characters in the
        // text, so the original is shown.
        QTest::newRow("escapes that are not utf-8 stay as sent")
            << "t_params" << 16 << QStringList { "%E5%B0", "caf%E9" } << "%E5%B0送给你caf%E9" << none;
        // Only parameters are escaped. The font tag of the template itself works as markup and so
        // doesn't appear in the visible text.
        QTest::newRow("the template keeps its markup")
            << "t_rich" << 17 << QStringList { "<i>鱼</i>", "黄金贵族" } << "<i>鱼</i> 开通了黄金贵族" << none;
        // An unknown msgId leaves the body empty; parameters alone are not shown.
        QTest::newRow("a template the table lacks") << "missing" << 16 << QStringList { "小鱼" } << "" << none;
    }

    void templateFilling()
    {
        QFETCH(QString, msgId);
        QFETCH(int, tab);
        QFETCH(QStringList, params);
        QFETCH(QString, shown);
        QFETCH(QStringList, links);
        RMessageItem item;
        item.setData(notice(QStringLiteral("1"), msgId, params), tab);
        // Isolate characters are invisible and don't belong to the wording, so they are removed
        // before the comparison and the expected texts hold only what a reader sees.
        QCOMPARE(peltra::test::withoutIsolates(item.textBrowser()->toPlainText()), shown);
        QCOMPARE(anchorsOf(item.textBrowser()->document()), links);
    }

    void templateOwnMarkupIsDrawn()
    {
        RMessageItem item;
        item.setData(notice(QStringLiteral("1"), QStringLiteral("t_rich"), { "小鱼", "黄金贵族" }), 17);
        QTextCursor cursor(item.textBrowser()->document());
        // A cursor reports the format of the character before it, so position 1 reads the first
        // character. That character comes from the parameter, which shows that the inserted name
        // takes on the colour of the font tag around it.
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(QStringLiteral("#FFD700")));
    }

    // The link is drawn in its own colour, not underlined, on the entry's
    // dark background (not the palette's pure blue).
    // The notice's link is drawn in its own colour on the window's dark
    // page, never in the default pure link blue.
    void linkIsDrawnInItsColour()
    {
        // The colour is judged from drawn pixels, not from the format. The entry therefore sits in
        // a real, exposed window, with the window's own background behind the text.
        RMessageWarnWidget window;
        fillModel(
            18, { notice(QStringLiteral("n1"), QStringLiteral("t_show"), { QStringLiteral("星河主播") }, "3001") });
        window.showTab(18);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.items().size(), 1);
        auto* item = qobject_cast<RMessageItem*>(window.items().first());
        QVERIFY(item);
        // The helper returns a description of what is wrong, or an empty text when the colour is
        // right; the description becomes the failure message.
        const QString problem = peltra::test::linkColourProblem(item->textBrowser()->viewport()->grab().toImage());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // --- what the links do ---

    void linkActions_data()
    {
        QTest::addColumn<QString>("msgId");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("thirdpartyId");
        QTest::addColumn<QString>("click"); // "link", "entry" (beside the text), "text" (on it) or an address
        QTest::addColumn<int>("showState"); // a scripted reply state of the show's-room request; 0 the world's
        QTest::addColumn<QStringList>("actions");
        // Data functions run after initTestCase(), so the address is read with the server already
        // started. The expected addresses put the page path directly behind it, with no slash of
        // their own.
        const QString h5 = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
        // The room id is LP followed by the anchor's id from thirdpartyId. Entering from here asks
        // for the own-live check, the last 1; the show's room in kind 6 doesn't, and has entry
        // value 1.
        QTest::newRow("1: the anchor's room") << "t_room" << 16 << "10002"
                                              << "link" << 0 << QStringList { "enter:LP10002,0,0,1" };
        QTest::newRow("1: no anchor, no room") << "t_room" << 16 << ""
                                               << "link" << 0 << QStringList();
        QTest::newRow("2: the user card") << "t_card" << 16 << "10004"
                                          << "link" << 0 << QStringList { "card:10004" };
        QTest::newRow("3: noble introduction") << "t_noble" << 17 << ""
                                               << "link" << 0 << QStringList { "noble:0,0" };
        // The 5 is the noble level that linkActions() writes to the own record, and the 1 means
        // the payment page. Kind 3 sends 0 for both.
        QTest::newRow("4: renewal at the own noble level") << "t_renew" << 17 << ""
                                                           << "link" << 0 << QStringList { "noble:5,1" };
        QTest::newRow("5: large recharge") << "t_large" << 16 << ""
                                           << "link" << 0 << QStringList { "recharge" };
        QTest::newRow("6: the show's room") << "t_show" << 18 << "3001"
                                            << "link" << 0 << QStringList { "enter:LP10002,1,0,0" };
        QTest::newRow("6: a show not live is told in the window")
            << "t_show" << 18 << "3002"
            << "link" << 0 << QStringList { "toast:节目还未开播" };
        // The reply state is scripted, because it selects the branch that opens the page from the
        // web table. Both flags of the browser signal are set here, while a page of kind 7 opens
        // with both at 0.
        QTest::newRow("6: a show to book opens its page")
            << "t_show" << 18 << "3003"
            << "link" << 4176 << QStringList { QStringLiteral("browser:%1h5/show/index.html,1,1").arg(h5) };
        // Without a show id nothing may be sent. linkActions() checks for rows without actions
        // that the server received no request for a show's room.
        QTest::newRow("6: no show, no request") << "t_show" << 18 << ""
                                                << "link" << 0 << QStringList();
        QTest::newRow("7: page under the web server")
            << "t_page" << 19 << ""
            << "link" << 0 << QStringList { QStringLiteral("browser:%1h5/anchorLevel/index.html,0,0").arg(h5) };
        QTest::newRow("7: no page path") << "t_nopage" << 19 << ""
                                         << "link" << 0 << QStringList();
        QTest::newRow("8: customer service") << "t_service" << 16 << ""
                                             << "link" << 0 << QStringList { "service" };
        // Kind 8 without a link text makes the whole entry clickable, so a click in its corner,
        // away from the text, counts too. The rows with t_service, which has a link text, show the
        // opposite.
        QTest::newRow("8: the whole entry is the link") << "t_whole" << 19 << ""
                                                        << "entry" << 0 << QStringList { "service" };
        QTest::newRow("8: the whole system entry too") << "t_whole" << 16 << ""
                                                       << "entry" << 0 << QStringList { "service" };
        // The text browser covers part of the entry and takes the mouse events there. A click on
        // it must still lead to the entry's action, and one click must call it once.
        QTest::newRow("8: a single click on the entry's text") << "t_whole" << 19 << ""
                                                               << "text" << 0 << QStringList { "service" };
        QTest::newRow("on the text beside a link nothing happens") << "t_service" << 16 << ""
                                                                   << "text" << 0 << QStringList();
        QTest::newRow("beside a link nothing happens") << "t_service" << 16 << ""
                                                       << "entry" << 0 << QStringList();
        // The address is only a part of the link text 联系客服. The entry has to compare the whole
        // address, not look for it inside.
        QTest::newRow("another address does nothing") << "t_service" << 16 << ""
                                                      << "客服" << 0 << QStringList();
        QTest::newRow("no link kind does nothing") << "t_mark1" << 16 << ""
                                                   << "entry" << 0 << QStringList();
    }

    // Runs one notice in a real window: prepare the own record and the reply, show the tab, click,
    // then compare everything that happened with the row's list. The window is created after the
    // reply is scripted and the model filled.
    void linkActions()
    {
        QFETCH(QString, msgId);
        QFETCH(int, tab);
        QFETCH(QString, thirdpartyId);
        QFETCH(QString, click);
        QFETCH(int, showState);
        QFETCH(QStringList, actions);
        // the own record comes only from the server
        QVERIFY(rUserInfoManager::getInstance()->requestUserDetail(kSelf, false, 0).wait().isFulfilled());
        // The level is overwritten so that the renewal row doesn't depend on the level in the
        // server's data. The request before this must have finished, as the record is used
        // directly.
        rUserInfoManager::getInstance()->getUserInfo(kSelf)->m_nNobilityLevel = 5;
        if (showState != 0) {
            m_server.onReply(kShowRoom, LocalServerFixture::reply(showState, {}, QStringLiteral("请先预约节目")));
        }
        RMessageWarnWidget window;
        // All templates get the same single parameter. Those without a {1} ignore it, since extra
        // parameters change nothing.
        fillModel(tab, { notice(QStringLiteral("n1"), msgId, { QStringLiteral("星河主播") }, thirdpartyId) });
        window.showTab(tab);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.items().size(), 1);
        auto* item = qobject_cast<RMessageItem*>(window.items().first());
        QVERIFY(item);
        // Drops the requests made up to here. The detail request for the own user at the top would
        // otherwise be read below as an opened card, card:10001.
        m_server.server()->clearRequests();
        if (click == QLatin1String("link")) {
            clickLink(item);
        } else if (click == QLatin1String("entry")) {
            // One pixel in from the entry's corner, outside its text browser, so the entry itself
            // receives the click.
            QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        } else if (click == QLatin1String("text")) {
            // in the middle of the body's first character, never on a link
            QTextBrowser* browser = item->textBrowser();
            QTextCursor first(browser->document());
            QTextCursor second(browser->document());
            second.setPosition(1);
            QVERIFY(!second.charFormat().isAnchor());
            // Cursors at positions 0 and 1 stand at the left and right edge of the first
            // character; the mean of their centres is its middle. For edges at x = 4 and x = 18
            // the click lands at 11.
            const QPoint at = (browser->cursorRect(first).center() + browser->cursorRect(second).center()) / 2;
            QVERIFY(browser->anchorAt(at).isEmpty());
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            // An address that no link of the entry carries can't be clicked, so the browser's
            // signal is sent by hand.
            emit item->textBrowser()->anchorClicked(QUrl(click));
        }
        // Gathers the effects from where they become visible: recorded signals, detail requests at
        // the server, the recharge window and the toast. It is evaluated anew on each try below,
        // because a reply may take a moment to arrive.
        const auto seen = [&] {
            QStringList all = m_actions;
            for (const RLocalRequest& request : m_server.requests(QStringLiteral("MyCmd.getUserDetail"))) {
                QString userId;
                request.message->getString(QStringLiteral("userId"), &userId);
                all << QStringLiteral("card:") + userId;
            }
            if (LargeRecharge::getInstance().isVisible()) {
                all << QStringLiteral("recharge");
            }
            // The toast is looked up as a child of this window, which also checks that the message
            // appears there and not elsewhere on the screen.
            auto* toast = window.findChild<LabelToast*>(QStringLiteral("toast"));
            if (toast && toast->isVisible()) {
                all << QStringLiteral("toast:") + toast->text();
            }
            // The card asks for the user's details once or more (its head
            // image and badges may ask again): what counts is which card.
            all.removeDuplicates();
            return all;
        };
        // The show id travels as the number configId, though the notice holds it as text:
        // thirdpartyId 3001 must arrive as 3001. The default of 0 makes a missing field fail the
        // comparison.
        if (msgId == QLatin1String("t_show") && !thirdpartyId.isEmpty()) {
            QVERIFY(m_server.waitForRequest(kShowRoom));
            qint32 configId = 0;
            m_server.lastRequest(kShowRoom).message->getInt32(QStringLiteral("configId"), configId, 0);
            QCOMPARE(configId, thirdpartyId.toInt());
        }
        // The lists are joined to one text so that a failure prints both completely.
        QTRY_COMPARE(seen().join(QLatin1Char('|')), actions.join(QLatin1Char('|')));
        if (actions.isEmpty()) {
            QCOMPARE(m_server.requests(kShowRoom).size(), 0);
        }
    }

    // Renewal at the own noble level needs the own record.
    void renewalWithoutOwnRecordDoesNothing()
    {
        // No record is loaded for this id, so the noble level is unknown. The slot is called
        // directly with the template's link text as the address, the same value a click on the
        // link would send.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("99999"));
        RMessageItem item;
        item.setData(notice(QStringLiteral("1"), QStringLiteral("t_renew")), 17);
        item.sltOpenURL(QUrl(QStringLiteral("续费")));
        QVERIFY(m_actions.isEmpty());
    }

    // --- friend requests ---

    void requestStates_data()
    {
        // Status 0 is the only one with buttons; the others show a result in their place. Status 3
        // reads the same as 1.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QString>("result");
        QTest::newRow("open") << 0 << true << "";
        QTest::newRow("agreed") << 1 << false << "已同意";
        QTest::newRow("refused") << 2 << false << "已拒绝";
        QTest::newRow("agreed, 3") << 3 << false << "已同意";
        QTest::newRow("expired") << 4 << false << "已过期";
    }

    void requestStates()
    {
        QFETCH(int, status);
        QFETCH(bool, buttons);
        QFETCH(QString, result);
        RMessageWarnItem item;
        item.setData(request(QStringLiteral("r1"), QStringLiteral("10120"), status));
        // isHidden() is asked because the entry is never shown. isVisible() would be false for
        // every child then, whatever setData() chose.
        QCOMPARE(!child(&item, "pushButton_agree")->isHidden(), buttons);
        QCOMPARE(!child(&item, "pushButton_refuse")->isHidden(), buttons);
        QCOMPARE(child(&item, "label_result")->isHidden(), buttons);
        if (!buttons) {
            QCOMPARE(textOf(&item, "label_result"), result);
        }
    }

    // Agreeing in one entry answers every entry of that requester, and only those.
    void agreeingAnswersEveryEntryOfTheRequester()
    {
        // The requester a stands in the first and third row with b between them. The answer is
        // given in the last entry, so the first one can only change through the signal that all
        // entries hear.
        const QString a = QStringLiteral("10108");
        const QString b = QStringLiteral("10111");
        fillModel(2,
            { request(QStringLiteral("r3"), a), request(QStringLiteral("r2"), b), request(QStringLiteral("r1"), a) });
        RMessageWarnWidget window;
        window.showTab(2);
        QVector<RMessageWarnItem*> entries;
        // The window also lists date headings; they are skipped so that the indexes 0, 1 and 2
        // match the rows r3, r2 and r1.
        for (QWidget* item : window.items()) {
            if (auto* entry = qobject_cast<RMessageWarnItem*>(item)) {
                entries << entry;
            }
        }
        QCOMPARE(entries.size(), 3);
        QTest::mouseClick(static_cast<QPushButton*>(child(entries[2], "pushButton_agree")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kConfirm));
        const RLocalRequest sent = m_server.lastRequest(kConfirm);
        QString friendId;
        bool passed = false;
        sent.message->getString(QStringLiteral("friendId"), &friendId);
        // The default is the opposite of what is expected, here false and below true for the
        // refusal. A request without the field therefore fails in both cases.
        sent.message->getBool(QStringLiteral("passed"), passed, false);
        QCOMPARE(friendId, a);
        QVERIFY(passed);
        // The entries change only when the server's answer has arrived, so the first check waits.
        // Once entry 0 has changed, the others can be read at once.
        QTRY_VERIFY(!child(entries[0], "label_result")->isHidden());
        QCOMPARE(textOf(entries[0], "label_result"), QStringLiteral("已同意"));
        QVERIFY(child(entries[0], "pushButton_agree")->isHidden());
        QCOMPARE(textOf(entries[2], "label_result"), QStringLiteral("已同意"));
        QVERIFY(!child(entries[1], "pushButton_agree")->isHidden());
        QVERIFY(child(entries[1], "label_result")->isHidden());
        // Two entries changed, but the greeting goes out once per answer and not once per entry.
        QCOMPARE(m_actions, QStringList { QStringLiteral("greet:") + a });
        QVERIFY(!m_log.lines().filter(QStringLiteral("同意好友申请：") + a).isEmpty());

        QTest::mouseClick(static_cast<QPushButton*>(child(entries[1], "pushButton_refuse")), Qt::LeftButton);
        // Waits for the second request in total; waiting for one would be satisfied by the
        // agreement sent above.
        QVERIFY(m_server.waitForRequest(kConfirm, 2));
        m_server.lastRequest(kConfirm).message->getBool(QStringLiteral("passed"), passed, true);
        QVERIFY(!passed);
        QTRY_VERIFY(!child(entries[1], "label_result")->isHidden());
        QCOMPARE(textOf(entries[1], "label_result"), QStringLiteral("已拒绝"));
        QCOMPARE(textOf(entries[0], "label_result"), QStringLiteral("已同意"));
        QCOMPARE(m_actions.size(), 1); // no greeting for a refusal
    }

    // A refused answer (here: already a friend, told by the live manager's
    // box) leaves the entry open to try again.
    void refusedAnswerLeavesTheEntryOpen()
    {
        const QString a = QStringLiteral("10114");
        // Being in the friend list already makes the live manager turn the agreement down by
        // itself, so no request leaves the client. That is checked below by a count of zero.
        RLiveMgr::getInstance()->getFriendListModel()->addUser(a);
        RMessageWarnItem item;
        item.setData(request(QStringLiteral("r1"), a));
        QTest::mouseClick(static_cast<QPushButton*>(child(&item, "pushButton_agree")), Qt::LeftButton);
        MyMessageBox* box = nullptr;
        // The box appears after the click has been handled, so the list is asked repeatedly;
        // value(0) gives null while it is empty. The inner parentheses mark the assignment as
        // intended.
        QTRY_VERIFY((box = peltra::test::visibleBoxes().value(0)));
        QVERIFY(!box->findChildren<QLabel*>().isEmpty());
        bool told = false;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            told = told || label->text().contains(QStringLiteral("已经是好友了"));
        }
        QVERIFY(told);
        box->close();
        // The friend list is shared with the other tests, so the user is taken out again.
        RLiveMgr::getInstance()->getFriendListModel()->removeUser(a);
        QCOMPARE(m_server.requests(kConfirm).size(), 0);
        QVERIFY(!child(&item, "pushButton_agree")->isHidden());
        QVERIFY(child(&item, "label_result")->isHidden());

        // an answer for another user changes nothing
        emit rSignalsMgr::getInstance()->sigFirToChangeWidget(QStringLiteral("10115"), true);
        // The signal reaches every entry, and this one must compare the user id before acting.
        // Without that comparison the value true would have replaced its buttons with a result.
        QVERIFY(!child(&item, "pushButton_agree")->isHidden());
    }

    // The requester's name as text, whatever it holds, and the head image.
    void requesterNameIsTextAndHeadIsShown()
    {
        const QString a = QStringLiteral("10117");
        RMessageWarnItem item;
        item.setData(request(QStringLiteral("r1"), a));
        cacheUser(a, QStringLiteral("<b>阿果</b>"));
        // The record is put in the cache first and announced afterwards, as the entry reads the
        // name when the signal tells it that the record is there.
        emit rSignalsMgr::getInstance()->sigRequestUserInfoFinsh(a);
        auto* name = static_cast<QLabel*>(child(&item, "label_userName"));
        QCOMPARE(name->text(), QStringLiteral("<b>阿果</b>"));
        // A label left on automatic format would recognise the tag and draw the name in bold;
        // plain text keeps every character.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        auto* logo = static_cast<QLabel*>(child(&item, "label_logo"));
        // The head image is loaded separately from the name and may come later, so it is waited
        // for. The entry scales it to 52 by 52 pixels.
        QTRY_VERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(52, 52));
    }

    // --- the window ---

    // Headings stand above the first entry of their date text and are built
    // anew by each showTab.
    void friendRequestsUnderDateHeadings()
    {
        // Two rows of 300 seconds share the text for 5 minutes and so one heading; 7200 seconds
        // are 2 hours and get a second. An answered request, status 1, is grouped like an open
        // one.
        fillModel(2,
            { request(QStringLiteral("r3"), QStringLiteral("10120"), 0, ago(300)),
                request(QStringLiteral("r2"), QStringLiteral("10123"), 1, ago(300)),
                request(QStringLiteral("r1"), QStringLiteral("10126"), 0, ago(7200)) });
        RMessageWarnWidget window;
        const QStringList shape { "h:  5分钟前", "e:10120", "e:10123", "h:  2小时前", "e:10126" };
        window.showTab(2);
        QCOMPARE(shapeOf(window), shape);
        QCOMPARE(window.windowTitle(), QStringLiteral("消息提醒"));
        // Showing the same tab again must replace the items. If it appended them, the list would
        // hold ten lines and not five.
        window.showTab(2);
        QCOMPARE(shapeOf(window), shape);

        // a tab type of no kind: emptied, titles kept, nothing asked
        window.showTab(7);
        QVERIFY(window.items().isEmpty());
        QCOMPARE(textOf(&window, "label"), QStringLiteral("消息提醒"));
        // Calls the scroll slot with the end position directly. An empty window has nothing to
        // scroll, so the scroll bar wouldn't send the value itself.
        window.sltGetMessageList(window.scrollArea()->verticalScrollBar()->maximum());
        QCOMPARE(m_server.requests(kGetMsgList).size(), 0);
    }

    void windowTitlesByKind_data()
    {
        // Three texts can differ for one kind: the heading inside the window, the window title,
        // and the name on each entry. For the noble and subscription kinds they do.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("system") << 16 << "系统消息"
                                << "系统消息"
                                << "系统消息";
        QTest::newRow("noble") << 17 << "贵族特权"
                               << "贵族特权消息"
                               << "贵族管家";
        QTest::newRow("subscription") << 18 << "订阅消息"
                                      << "订阅消息"
                                      << "订阅提示";
        QTest::newRow("live assistant") << 19 << "直播助手"
                                        << "直播助手"
                                        << "直播助手";
    }

    void windowTitlesByKind()
    {
        QFETCH(int, tab);
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, name);
        fillModel(tab, { notice(QStringLiteral("n1"), QStringLiteral("t_mark1")) });
        RMessageWarnWidget window;
        window.showTab(tab);
        QCOMPARE(textOf(&window, "label"), label);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.items().size(), 1);
        QCOMPARE(textOf(window.items().first(), "label_text"), name);
    }

    // An empty kind asks nothing, not even after reaching the end twice.
    void emptyKindRequestsNothing()
    {
        // A page request names the last row's id; with no rows there is nothing to continue from,
        // so the window sends nothing.
        fillModel(19, {});
        RMessageWarnWidget window;
        window.showTab(19);
        QVERIFY(window.items().isEmpty());
        window.sltGetMessageList(window.scrollArea()->verticalScrollBar()->maximum());
        window.sltGetMessageList(window.scrollArea()->verticalScrollBar()->maximum());
        // requests travel in order: one answered after them shows none was sent
        QVERIFY(RLiveMgr::getInstance()->getLastNewMsg(19, 0).wait().isFulfilled());
        QCOMPARE(m_server.requests(kGetMsgList).size(), 0);
        QVERIFY(window.isLoading());
    }

    // Scrolling to the end asks for the page after the last row and appends
    // it in this window only; an empty page adds nothing; a failed page lets
    // the next arrival at the end ask again.
    void scrollEndLoadsTheNextPage()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        RMessageWarnWidget noble;
        // A second open window of another kind. It must still hold its one row after the page for
        // kind 16 has arrived, which shows that a window ignores pages of other kinds.
        fillModel(17, { notice(QStringLiteral("n1"), QStringLiteral("t_noble")) });
        noble.showTab(17);
        // Fetches the first page into the shared model before the window exists; showTab() only
        // displays what the model already holds.
        QVERIFY(live->getMsgList(QString(), RMessageWarnWidget::kPageSize, 16, 0).wait().isFulfilled());
        QCOMPARE(live->getMessageModel2()->rowCount(), 10);
        m_server.server()->clearRequests();

        RMessageWarnWidget window;
        window.showTab(16);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.items().size(), 10);
        QScrollBar* bar = window.scrollArea()->verticalScrollBar();
        // The scroll range is computed by the layout after the window is shown. With a maximum of
        // 0 the start would already be the end and the next steps would prove nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        // Half way down isn't the end, so no page may be asked for.
        bar->setValue(bar->maximum() / 2);
        QCOMPARE(m_server.requests(kGetMsgList).size(), 0);
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kGetMsgList));
        const RLocalRequest sent = m_server.lastRequest(kGetMsgList);
        QString lastId;
        qint32 msgNum = 0;
        qint32 tabType = 0;
        // -1 is used as the start value and as the default because 0 is the expected origin; a
        // missing field would pass otherwise.
        qint32 origin = -1;
        sent.message->getString(QStringLiteral("lastId"), &lastId);
        sent.message->getInt32(QStringLiteral("msgNum"), msgNum, 0);
        sent.message->getInt32(QStringLiteral("tabType"), tabType, 0);
        sent.message->getInt32(QStringLiteral("origin"), origin, -1);
        // Rows are counted from 0, so row 9 is the last of the ten shown, and its id marks where
        // the next page starts.
        QCOMPARE(lastId, live->getMessageModel2()->messageList().at(9).id);
        QCOMPARE(msgNum, 10);
        QCOMPARE(tabType, 16);
        QCOMPARE(origin, 0);
        // Ten rows plus the two that remain at the server make twelve.
        QTRY_COMPARE(window.items().size(), 12);
        QTRY_VERIFY(!window.isLoading());
        QCOMPARE(noble.items().size(), 1);
        QVERIFY(!m_log.lines().filter(QStringLiteral("正在拉消息通知列表...")).isEmpty());

        // the page after the last row brings nothing
        QTRY_VERIFY(bar->maximum() > 0);
        // The bar sends its signal only when the value changes. Moving to the top first makes the
        // step to the end count as a new arrival.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kGetMsgList, 2));
        QTRY_VERIFY(!window.isLoading());
        QCOMPARE(window.items().size(), 12);

        // a failed page: asked again at the next arrival
        m_server.onReply(kGetMsgList, LocalServerFixture::reply(0, {}, QStringLiteral("服务繁忙")));
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kGetMsgList, 3));
        QTRY_VERIFY(!window.isLoading());
        bar->setValue(0);
        bar->setValue(bar->maximum());
        // A fourth request proves that the failure has ended the loading state. If the window
        // stayed loading, the arrival at the end would be ignored.
        QVERIFY(m_server.waitForRequest(kGetMsgList, 4));
        QTRY_VERIFY(!window.isLoading());
        QCOMPARE(window.items().size(), 12);
    }

    // Friend requests page with origin 1 and keep their headings.
    void friendRequestsPageWithOrigin1()
    {
        // Back to the real clock for this test; init() installs the fixed one again before the
        // next.
        RMessageItem::setClock(nullptr);
        RLiveMgr* live = RLiveMgr::getInstance();
        QVERIFY(live->getMsgList(QString(), RMessageWarnWidget::kPageSize, 2, 1).wait().isFulfilled());
        RMessageWarnWidget window;
        window.showTab(2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Headings count as items too, so only growth is checked here and not an exact number.
        const int before = window.items().size();
        m_server.server()->clearRequests();
        QScrollBar* bar = window.scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kGetMsgList));
        qint32 origin = 0;
        m_server.lastRequest(kGetMsgList).message->getInt32(QStringLiteral("origin"), origin, 0);
        QCOMPARE(origin, 1);
        QTRY_VERIFY(window.items().size() > before);
        // every date text has one heading only
        QStringList headings = shapeOf(window).filter(QRegularExpression(QStringLiteral("^h:")));
        // removeDuplicates() returns how many it removed, so 0 means all headings differ. A
        // heading repeated where the second page joins the first would give 1 or more.
        QCOMPARE(headings.removeDuplicates(), 0);
    }

    // The home window's message rows open the window of their kind, one per
    // kind, reused on the next opening, and put out the kind's red point.
    void homeWindowOpensTheWindowOfTheKind()
    {
        // Loads the world's message table and doesn't go back to the small one. Tests that need
        // the t_ templates therefore have to be declared above this one.
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(
            peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/Message.json")));
        // Held by a pointer so that the test can destroy the panel at a chosen moment and look at
        // its windows afterwards.
        auto panel = std::make_unique<rMainPanel>(nullptr);
        // The red point depends on data from the server, so it is waited for; it must be lit first
        // for the later check that opening puts it out.
        QTRY_VERIFY(panel->redPoint(19));
        // Closed windows stay among the top-level widgets, as they are only hidden, so visibility
        // is part of the test.
        const auto windowsOfKind = [](int kind) {
            QList<RMessageWarnWidget*> found;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<RMessageWarnWidget*>(widget);
                if (window && window->isVisible() && window->kind() == kind) {
                    found << window;
                }
            }
            return found;
        };
        // a double click on the live assistant's row asks for the first page,
        // then opens its window; another one meanwhile asks nothing more
        m_server.server()->clearRequests();
        QTest::mouseDClick(panel->form().liveAssistant.button, Qt::LeftButton);
        QTest::mouseDClick(panel->form().liveAssistant.button, Qt::LeftButton);
        QTRY_COMPARE(windowsOfKind(19).size(), 1);
        QCOMPARE(m_server.requests(kGetMsgList).size(), 1);
        QVERIFY(!panel->redPoint(19));
        QCOMPARE(windowsOfKind(19).first()->items().size(), 3);
        QCOMPARE(windowsOfKind(19).first()->windowTitle(), QStringLiteral("直播助手"));
        // the system messages through the hub, twice: the same window
        QVERIFY(RLiveMgr::getInstance()->getMsgList(QString(), 10, 16, 0).wait().isFulfilled());
        emit rSignalsMgr::getInstance()->sigToShowSystemMessagesWidget();
        QCOMPARE(windowsOfKind(16).size(), 1);
        RMessageWarnWidget* system = windowsOfKind(16).first();
        QCOMPARE(system->items().size(), 10);
        // Closing hides the window and keeps the object; the next signal must bring back the same
        // pointer and not a new window.
        system->close();
        emit rSignalsMgr::getInstance()->sigToShowSystemMessagesWidget();
        QCOMPARE(windowsOfKind(16), QList<RMessageWarnWidget*> { system });
        // the windows go with the home window
        QPointer<RMessageWarnWidget> guard(system);
        // The guarded pointer turns null when its window is deleted, so it shows that destroying
        // the panel destroyed the window too.
        panel.reset();
        QVERIFY(!guard);
    }

    // The rows of the messages page are buttons that react to a left-button
    // double click only: a single click and a right-button double click open
    // nothing and ask the server nothing.
    void homeRowsOpenOnALeftDoubleClickOnly_data()
    {
        // The names are the keys of the table of rows in the test; a new row has to be added in
        // both places.
        QTest::addColumn<QString>("row");
        QTest::newRow("潜力信息库") << "potential";
        QTest::newRow("好友验证") << "friMsg";
        QTest::newRow("直播助手") << "liveAssistant";
        QTest::newRow("系统消息") << "sysMsg";
        QTest::newRow("贵族特权") << "nobleMsg";
        QTest::newRow("订阅消息") << "subscribe";
    }

    void homeRowsOpenOnALeftDoubleClickOnly()
    {
        QFETCH(QString, row);
        QVERIFY(!RLiveMgr::getInstance()->m_potentialUserWidget);
        // The potential-user window is counted, not made.
        int potentialOpenings = 0;
        // The old functions are kept and put back by the guard further down, which also runs when
        // a check leaves the test early. This is essential, since the replacement refers to a
        // local counter that ends with the function.
        const RLiveWindowHooks::PotentialUserWindow previous = RLiveWindowHooks::potentialUserWindow();
        RLiveWindowHooks::setPotentialUserWindow({ [&potentialOpenings] {
                                                      ++potentialOpenings;
                                                      return QSharedPointer<rPotentialUserListWidgetNew>();
                                                  },
            [](rPotentialUserListWidgetNew*) {} });
        const auto restore = qScopeGuard([previous] { RLiveWindowHooks::setPotentialUserWindow(previous); });
        auto panel = std::make_unique<rMainPanel>(nullptr);
        const Ui_rLiveMainPanel& form = panel->form();
        const QHash<QString, const MessageRowForm*> rows { { "potential", &form.potential }, { "friMsg", &form.friMsg },
            { "liveAssistant", &form.liveAssistant }, { "sysMsg", &form.sysMsg }, { "nobleMsg", &form.nobleMsg },
            { "subscribe", &form.subscribe } };
        QMyButton* button = rows.value(row)->button;
        QVERIFY(button && button->isEnabled());
        // The window's own first requests are over before the clicks.
        QVERIFY(peltra::test::syncWithServer());
        m_server.server()->clearRequests();
        // Five of the rows show their opening by a message list request and the potential-user row
        // by a call of the replaced function. The sum lets one test serve all six.
        const auto opened = [&] { return m_server.requests(kGetMsgList).size() + potentialOpenings; };

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::RightButton);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(opened(), 0);

        // After the first opening is seen, another round trip to the server gives a second,
        // unwanted request time to arrive before the count is compared again.
        QTest::mouseDClick(button, Qt::LeftButton);
        QTRY_COMPARE(opened(), 1);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(opened(), 1);
    }

    // Every window filled from the world: texts fit, pictures are there, no
    // warning; a picture of each when PELTRA_SCREENSHOT_DIR is set.
    void worldWindowsLookComplete()
    {
        RMessageItem::setClock(nullptr);
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(
            peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/Message.json")));
        RLiveMgr* live = RLiveMgr::getInstance();
        const QString dir = screenshotDir();
        for (int tab : { 2, 16, 17, 18, 19 }) {
            // Friend requests, tab 2, are asked with origin 1 and all other kinds with 0, the same
            // values the windows use when paging.
            QVERIFY(
                live->getMsgList(QString(), RMessageWarnWidget::kPageSize, tab, tab == 2 ? 1 : 0).wait().isFulfilled());
            RMessageWarnWidget window;
            window.showTab(tab);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!window.items().isEmpty());
            for (QWidget* item : window.items()) {
                for (QLabel* label : item->findChildren<QLabel*>()) {
                    // Rich text is left out because text() would include its tags and the measured
                    // width would be far too large.
                    if (!label->text().isEmpty() && label->textFormat() != Qt::RichText) {
                        // Compares the width of the text on one line with the space inside the
                        // label, so a text that would be cut off fails with the label's name.
                        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                            qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
                    }
                }
                if (auto* entry = qobject_cast<RMessageItem*>(item)) {
                    QVERIFY(!entry->textBrowser()->toPlainText().isEmpty());
                    // the whole text shows without scrolling
                    QTRY_VERIFY(entry->textBrowser()->document()->size().height()
                        <= entry->textBrowser()->viewport()->height() + 1);
                }
                if (auto* request = qobject_cast<RMessageWarnItem*>(item)) {
                    auto* logo = static_cast<QLabel*>(child(request, "label_logo"));
                    QTRY_VERIFY2(!logo->pixmap(Qt::ReturnByValue).isNull(), qPrintable(request->userId()));
                    QTRY_VERIFY(!textOf(request, "label_userName").isEmpty());
                }
            }
            if (tab == 2) {
                // the world's requesters each ask once: nobody is listed twice
                const QStringList entries = shapeOf(window).filter(QRegularExpression(QStringLiteral("^e:")));
                // Comparing with a copy without duplicates makes a failure show which user is
                // listed twice.
                QStringList once = entries;
                once.removeDuplicates();
                QCOMPARE(entries, once);
            }
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                QVERIFY(window.grab().save(dir + QStringLiteral("/msgcentre-%1.png").arg(tab)));
            }
        }
        // The log was cleared in init(), so these lines belong to this test. The pattern catches
        // failure words in the program's messages and the class names that Qt puts in front of its
        // own warnings.
        const QStringList problems = m_log.lines().filter(
            QRegularExpression(QStringLiteral("失败|Could not|Cannot open|不存在|QLayout|QWidget|QTextBrowser")));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    // What the links and buttons set off, in order, as short texts; the connections from
    // initTestCase() add to it and init() empties it.
    QStringList m_actions;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code has to be included below, after the class.
PELTRA_TEST_MAIN(TestMsgCentre)
#include "tst_msgcentre.moc"
