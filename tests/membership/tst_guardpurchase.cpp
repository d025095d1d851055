// Joining and renewing a guard group from its card against the local server:
// the confirmation prompt, the joined, renewed and balance-too-low outcomes,
// a refused purchase, fetching again after a failed fetch; and the anchor's
// fans-club panel with its status forms, creation and review.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/RFansGroupDelegate.h"
#include "membership/RGuardPrompt.h"
#include "membership/RGuardsSuggest.h"
#include "membership/RGuardsWidget.h"
#include "membership/rCreateFans.h"
#include "membership/rPayment.h"
#include "rglobal/RMedalMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/FansInfo.h"
#include "service/users/RFansModel.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "support/WidgetTexts.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <atomic>
#include <memory>

using peltra::test::LocalServerFixture;
using peltra::test::textOf;
using peltra::test::visibleBoxWith;

namespace {

// Bound, not copied: the fixture's id may be set up after this file's statics.
const QString& kMe = LocalServerFixture::kSignedInUser;

// Searches the whole subtree by object name and gives null when nothing matches. The tests use the
// result without checking it, so the names passed here have to match the object names in the
// widgets' forms.
QPushButton* buttonOf(const QWidget* widget, const char* name)
{
    return widget->findChild<QPushButton*>(QLatin1String(name));
}

// Echoes the request's command in a reply with code 1, which the card fills itself from. The count
// is fixed at 3 so that a test can wait for "成员：3" and know that this reply has arrived. The
// overtime goes through double, as JSON numbers do; millisecond stamps such as 4102444800000 lie
// far below 2^53 and keep their exact value.
RRServerResponse groupData(const RLocalRequest& request, qint64 overtime, const QString& name)
{
    return LocalServerFixture::reply(1,
        LocalServerFixture::message(
            request.command, { { "fansGroupCount", 3 }, { "myOvertime", double(overtime) }, { "anchorName", name } }));
}

// Lets the events of the shown widgets run.
void settle()
{
    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs
    // on. Not to be confused with peltra::test::settle, which takes a promise and gives back its
    // outcome.
    QVERIFY(peltra::test::runPosted());
}

} // namespace

// The tests share one server fixture, and restart() runs before the first test and after each one.
// Singletons such as RLiveMgr, rPayment and the fans model live longer than a test, so a test that
// changes them puts them back itself.
class TestGuardPurchase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { restart(); }
    void cleanupTestCase() { m_server.stop(); }
    // Qt Test calls this after every test function and also after every data row, so each row of a
    // data-driven test begins with a restarted server.
    void cleanup() { restart(); }

    // Join or renew: the prompt names the anchor (as text) and the days; OK
    // buys on the server and the card shows the matching outcome, whose OK
    // closes the card.
    void joinAndRenew_data()
    {
        QTest::addColumn<qint64>("overtime");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("outcome");
        // A zero overtime makes the purchase a first one, a non-zero overtime a renewal. Both the
        // prompt's first line and the outcome text depend on it.
        QTest::newRow("join") << qint64(0) << "确认购买"
                              << "恭喜你，成功加入守护团！";
        QTest::newRow("renew") << qint64(4102444800000LL) << "确定续费"
                               << "恭喜你，续费成功";
    }

    void joinAndRenew()
    {
        QFETCH(qint64, overtime);
        QFETCH(QString, line);
        QFETCH(QString, outcome);
        // Installed before setOpenInfo, which sends the request. The anchor's name carries markup
        // on purpose, for the escaping check further down.
        m_server.on(QStringLiteral("LiveRoomCmd.getFansGroupData"),
            [overtime](const RLocalRequest& request) { return groupData(request, overtime, "<b>主播</b>"); });
        RGuardsSuggest card;
        card.show();
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        // The reply comes later than the call. Clicking before the card is filled would open a
        // prompt without the anchor's name and with no knowledge of the overtime.
        QTRY_COMPARE(textOf(&card, "label_anchornum"), QStringLiteral("成员：3"));
        card.selectDuration(1); // one month
        // Taken before the purchase, so the later check compares a difference and does not depend
        // on how much the wallet starts with.
        const qint64 diamonds = RLocalWallets::of(*m_server.server())->diamonds(kMe);
        QSignalSpy refresh(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateFansGroupData);
        buttonOf(&card, "pushButton_join")->click();
        auto* prompt = card.findChild<RGuardPrompt*>();
        QVERIFY(prompt->isVisible());
        // The prompt lies over the entire card, so no button of the card can be reached while it
        // is open.
        QCOMPARE(prompt->geometry(), card.rect());
        const QString first = textOf(prompt, "label_line1");
        QVERIFY2(first.startsWith(line), qPrintable(first));
        // The name must reach the label escaped. Passed on as it is, "<b>主播</b>" would be taken as
        // rich text and shown in bold, without its tags.
        QVERIFY(first.contains(QStringLiteral("&lt;b&gt;主播&lt;/b&gt;")));
        QCOMPARE(textOf(prompt, "label_line2"), QStringLiteral("成为TA的守护天使30天？"));

        buttonOf(prompt, "pushButton_ok")->click();
        // OK goes off within the click itself, before any reply, so a second click cannot send a
        // second purchase while the first is under way.
        QVERIFY(!buttonOf(prompt, "pushButton_ok")->isEnabled());
        QWidget* done = nullptr;
        // The card can hold several outcome widgets, so each try looks through all of them for the
        // visible one with the expected text; the last try leaves it in done for the click below.
        // The doubled parentheses are needed: without them the comma in the capture list would
        // split the macro's argument.
        QTRY_VERIFY((done = [&card, &outcome]() -> QWidget* {
            for (RGuardPromptDone* widget : card.findChildren<RGuardPromptDone*>()) {
                if (widget->isVisible() && textOf(widget, "label_guardtext") == outcome) {
                    return widget;
                }
            }
            return nullptr;
        }()));
        QVERIFY(!prompt->isVisible());
        QCOMPARE(refresh.count(), 1);
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("ShopCmd.buyFansGroup"));
        QString id;
        request.message->getString(QStringLiteral("id"), id);
        // The purchase carries the duration's id and not its days or price: index 1 of
        // selectDuration is sent as id "1", costs 19800 and is worded as 30 days.
        QCOMPARE(id, QStringLiteral("1"));
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kMe), diamonds - 19800);

        // One click on the outcome's OK has to take down both the outcome and the card beneath it.
        buttonOf(done, "pushButton_ok")->click();
        QVERIFY(!card.isVisible());
        QVERIFY(!done->isVisible());
    }

    // A purchase moves the end date on the card: the live room fetches the
    // group again on the purchase's signal and the card shows the end a month
    // from today; a renewal adds its month to that end, not to today.
    void purchaseMovesTheEndDate()
    {
        const QString anchor = QStringLiteral("10002");
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Plays the live room's part: the purchase's signal starts a fetch, and once that is done
        // sigUpdateGuardsNum tells the widgets to show the new data. The anchor is captured by
        // value because the connection hangs on the test object, which outlives this function's
        // locals.
        const QMetaObject::Connection refetch = connect(mgr, &RLiveMgr::sigUpdateFansGroupData, this,
            [mgr, anchor] { mgr->getFansGroupData(anchor).then([mgr] { emit mgr->sigUpdateGuardsNum(1); }); });
        RGuardsSuggest card;
        card.show();
        QVERIFY(card.setOpenInfo(anchor));
        auto* end = card.findChild<QLabel*>(QStringLiteral("label_xufeitime"));
        QVERIFY(end);
        // No reply is scripted in this test, so the server's own group data and wallet are at
        // work. The count of 1 shows that the card is filled; only then does the hidden end date
        // mean that the user has not joined.
        QTRY_COMPARE(textOf(&card, "label_anchornum"), QStringLiteral("成员：1"));
        QVERIFY(end->isHidden());
        card.selectDuration(1); // one month
        buttonOf(&card, "pushButton_join")->click();
        buttonOf(card.findChild<RGuardPrompt*>(), "pushButton_ok")->click();
        // Thirty days are 2592000000 ms, more than a 32-bit int can hold (2147483647). The leading
        // qint64(30) makes the whole product 64-bit.
        const qint64 monthOn = QDateTime::currentMSecsSinceEpoch() + qint64(30) * 24 * 3600 * 1000;
        QTRY_COMPARE(end->text(), QStringLiteral("到期时间：") + RLiveMgr::formatDate(monthOn));
        QVERIFY(end->isVisible());
        // The connection's context is the test object, so it would not end with this function.
        // Left in place, purchases in later tests would start fetches of their own and upset their
        // request counts.
        disconnect(refetch);

        const qint64 firstEnd = mgr->m_fansGroupInfo.ownExpiry;
        // Tops the wallet up by the price of one month, so that the renewal cannot be turned down
        // for its balance.
        RLocalWallets::of(*m_server.server())->addDiamonds(kMe, 19800);
        QVERIFY(peltra::test::settle(RLiveMgr::buyFansGroup(QStringLiteral("1"), anchor)).fulfilled);
        // With the refetch disconnected, this explicit fetch is what brings the new end into
        // m_fansGroupInfo. The comparison can be exact to the millisecond because the new end is
        // worked out from the stored one and not from the clock.
        QVERIFY(peltra::test::settle(mgr->getFansGroupData(anchor)).fulfilled);
        QCOMPARE(mgr->m_fansGroupInfo.ownExpiry, firstEnd + qint64(30) * 24 * 3600 * 1000);
    }

    // Too few diamonds: the balance prompt; its "前往充值" opens the recharge centre.
    void lackOfDiamondsLeadsToRecharge()
    {
        m_server.on(QStringLiteral("LiveRoomCmd.getFansGroupData"),
            [](const RLocalRequest& request) { return groupData(request, 0, "主播"); });
        RGuardsSuggest card;
        card.show();
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QTRY_COMPARE(textOf(&card, "label_anchornum"), QStringLiteral("成员：3"));
        // The duration is chosen after the card is filled and before the prompt opens. Only the
        // group data is scripted here; the purchase is left to the server's own wallet, which
        // refuses it.
        card.selectDuration(2); // twelve months: more than the wallet holds
        buttonOf(&card, "pushButton_join")->click();
        auto* prompt = card.findChild<RGuardPrompt*>();
        buttonOf(prompt, "pushButton_ok")->click();
        auto* fail = card.findChild<RGuardPromptFail*>();
        QTRY_VERIFY(fail->isVisible());
        // The balance prompt takes the place of the purchase prompt; the two are not open
        // together.
        QVERIFY(!prompt->isVisible());
        buttonOf(fail, "pushButton_ok")->click();
        QVERIFY(!fail->isVisible());
        QTRY_VERIFY(rPayment::getInstance().isVisible());
        // Unlike a successful purchase, this way out leaves the card open, so the user can
        // recharge and then try again.
        QVERIFY(card.isVisible());
        // The recharge window is a singleton and would stay on the screen for the tests that
        // follow.
        rPayment::getInstance().close();
    }

    // Another refusal shows the server's text; the prompt stays with OK enabled.
    void refusalKeepsThePrompt()
    {
        m_server.on(QStringLiteral("LiveRoomCmd.getFansGroupData"),
            [](const RLocalRequest& request) { return groupData(request, 0, "主播"); });
        // Any refusal other than the one for too few diamonds will do here. The two are told apart
        // at the end, where the balance prompt must have stayed hidden.
        m_server.onReply(QStringLiteral("ShopCmd.buyFansGroup"), LocalServerFixture::reply(2000));
        RGuardsSuggest card;
        card.show();
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QTRY_COMPARE(textOf(&card, "label_anchornum"), QStringLiteral("成员：3"));
        buttonOf(&card, "pushButton_join")->click();
        auto* prompt = card.findChild<RGuardPrompt*>();
        // Has to be set up before the click: a modal box runs its own event loop and holds up the
        // code behind it until a button is pressed.
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        buttonOf(prompt, "pushButton_ok")->click();
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        // The click turned OK off. It must come back after the refusal, or the prompt could not be
        // used for another try.
        QTRY_VERIFY(buttonOf(prompt, "pushButton_ok")->isEnabled());
        QVERIFY(prompt->isVisible());
        QVERIFY(!card.findChild<RGuardPromptFail*>()->isVisible());
    }

    // A failed fetch leaves the card unfilled: asking for the same anchor
    // again fetches again, and a filled card is not fetched twice.
    void fetchesAgainAfterAFailure()
    {
        // The handler keeps its own share of the counter, since it may still be installed when
        // this function's locals are gone. The counter is atomic so that it may be raised and read
        // on different threads.
        auto calls = std::make_shared<std::atomic_int>(0);
        m_server.on(QStringLiteral("LiveRoomCmd.getFansGroupData"), [calls](const RLocalRequest& request) {
            // The counter is raised before it is compared: the first request sees 1 and gets the
            // failure, the second sees 2 and gets the filled group, as does each one after it.
            return ++*calls == 1 ? LocalServerFixture::reply(500) : groupData(request, 0, "主播");
        });
        RGuardsSuggest card;
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getFansGroupData"), 1));
        // The wait above only proves that the request reached the server. Running the events gives
        // the failed reply time to reach the card before the same anchor is asked for again.
        settle();
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getFansGroupData"), 2));
        QTRY_COMPARE(textOf(&card, "label_anchornum"), QStringLiteral("成员：3"));
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        settle();
        // Three calls, two requests: the last call still returns true, but the card is already
        // filled for this anchor and sends nothing.
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).size(), 2);
    }

    // ---- the member list ----

    void contributionText_data()
    {
        QTest::addColumn<qint64>("contribute");
        QTest::addColumn<QString>("text");
        // Up to 9999 the number is written out; from 10000 it is given in 万 and from 100000000 in
        // 亿, rounded to one decimal.
        QTest::newRow("0") << qint64(0) << "贡献0人气";
        QTest::newRow("9999") << qint64(9999) << "贡献9999人气";
        QTest::newRow("10000") << qint64(10000) << "贡献1万人气";
        QTest::newRow("12345") << qint64(12345) << "贡献1.2万人气";
        // 19999 / 10000 = 1.9999, which rounds to 2.0; a decimal of zero is dropped, leaving "2万".
        QTest::newRow("19999") << qint64(19999) << "贡献2万人气";
        QTest::newRow("123456") << qint64(123456) << "贡献12.3万人气";
        // The unit is chosen from the value before rounding: 99999999 is still below one 亿, so
        // 9999.9999 rounds up to "10000万" and not to "1亿".
        QTest::newRow("99999999") << qint64(99999999) << "贡献10000万人气";
        QTest::newRow("100000000") << qint64(100000000) << "贡献1亿人气";
        QTest::newRow("123456789") << qint64(123456789) << "贡献1.2亿人气";
        // 2147483647 / 100000000 = 21.47, shown as 21.5. The parameter is 64-bit, so larger sums
        // have room too.
        QTest::newRow("int32 max") << qint64(2147483647) << "贡献21.5亿人气";
    }

    void contributionText()
    {
        QFETCH(qint64, contribute);
        QFETCH(QString, text);
        QCOMPARE(RFansGroupDelegate::contributionText(contribute), text);
    }

    // A click on a row opens the member's card; a cloaked member's row opens
    // none; an empty row passes the event on.
    // A member's badge in the guard list shows the room anchor's group name
    // and, for the durations that have one, the duration's medal: never a
    // bare colour bar. The name comes with the group's data; the medal's
    // picture is fetched the first time a row needs it.
    void badgeShowsTheGroupNameAndMedal()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
        live->m_isInRoom = false;
        live->m_liveMode = 2;
        live->m_liveAnchorId = kMe;
        // The name is emptied first, so finding it after the fetch proves that the fetch set it
        // and that it is not left over from an earlier test.
        live->m_fansGroupName.clear();
        QVERIFY(RMedalMgr::getInstance()->load(QStringLiteral(":/world/dataTable/Medal.json")));
        QVERIFY(peltra::test::settle(live->getFansGroupData(kMe)).fulfilled);
        QCOMPARE(live->m_fansGroupName, QStringLiteral("晚风"));

        FansInfo fan;
        fan.userId = QStringLiteral("10105");
        fan.nickName = QStringLiteral("成员");
        // Thirty days is a duration that has a medal; the picture looked up below under id "201"
        // belongs to it.
        fan.buyFansMaxDay = 30;
        QStandardItemModel model;
        auto* item = new QStandardItem;
        // The delegate takes the member from the display role as a FansInfo, not as text.
        // appendRow hands the item to the model, which deletes it.
        item->setData(QVariant::fromValue(fan), Qt::DisplayRole);
        model.appendRow(item);
        RFansGroupDelegate delegate;
        // Where the badge lies within a 340 by 54 row. The columns passed to offGradient count
        // from this rectangle's left edge.
        const QRect badge(70, 23, 51, 18);
        const auto paintRow = [&] {
            // Paints the row without a view. The fill comes first because a new QImage holds
            // undefined pixels, which could pass for a medal or a name.
            QImage row(340, 54, QImage::Format_ARGB32);
            row.fill(Qt::white);
            QPainter painter(&row);
            QStyleOptionViewItem option;
            option.rect = row.rect();
            delegate.paint(&painter, option, model.index(0, 0));
            return row.copy(badge);
        };
        // The badge's own gradient, end to end, is all a blank bar shows.
        const auto offGradient = [](const QImage& picture, int fromX, int toX) {
            // Counts the pixels from column fromX up to, but not including, toX that differ
            // clearly from the bare gradient. In the middle of the 51 wide badge, x = 25 gives t =
            // 0.5 and the colour (112, 39, 255); a white pixel of text there differs by 143 + 216
            // + 0 = 359, far above the limit of 60.
            int count = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = fromX; x < toX; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    const QColor left(84, 74, 255);
                    const QColor right(140, 5, 255);
                    // Divides by the width less one, so that the last column gets exactly the
                    // right-hand colour.
                    const double t = double(x) / (picture.width() - 1);
                    const int r = int(left.red() + t * (right.red() - left.red()));
                    const int g = int(left.green() + t * (right.green() - left.green()));
                    const int b = int(left.blue() + t * (right.blue() - left.blue()));
                    // The differences of the three channels are added up, and 60 leaves room for
                    // rounding and smoothing. A few pixels along each edge are left out, because
                    // there the badge's outline and the row's background would count as content.
                    if (qAbs(c.red() - r) + qAbs(c.green() - g) + qAbs(c.blue() - b) > 60 && y > 2
                        && y < picture.height() - 2 && x > 3 && x < picture.width() - 3) {
                        ++count;
                    }
                }
            }
            return count;
        };
        // This first painting only sets off the fetch of the medal's picture; its image is thrown
        // away.
        paintRow();
        const QString medal = RMedalMgr::getInstance()->getMedalImagePathById(QStringLiteral("201"));
        QVERIFY(!medal.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(medal), 10000);
        // Drops whatever the first painting may have cached, so that the second one reads the file
        // that has now arrived.
        QPixmapCache::clear();
        const QImage shown = paintRow();
        // Two separate columns of the badge are tested, the medal on the left and the name to its
        // right, so that one cannot make up for the absence of the other. With the edges left out,
        // the medal's part has 18 by 13 = 234 pixels, of which more than 20 must differ.
        QVERIFY2(offGradient(shown, 2, 22) > 20, "no medal on the badge");
        QVERIFY2(offGradient(shown, 24, 44) > 5, "no group name on the badge");
        // restart() does not touch RLiveMgr's fields, so they are put back here for the next test.
        live->m_liveMode = 0;
        live->m_liveAnchorId.clear();
    }

    // Scrolling the member list to its end asks for the next page of the
    // room anchor's group (it once crashed asking whose group it was).
    void scrollingToTheEndAsksForTheNextPage()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_isInRoom = false;
        live->m_liveMode = 2;
        live->m_liveAnchorId = kMe;
        RFansModel* model = live->getFansModel();
        QVERIFY(model);
        // The model belongs to the RLiveMgr singleton and may still hold rows from an earlier
        // fetch.
        model->clearFans();
        // Enough rows to overflow the list. With no scroll range the maximum would be 0, and
        // setting the bar to it would change nothing and ask for nothing.
        for (int i = 0; i < 30; ++i) {
            FansInfo fan;
            fan.userId = QStringLiteral("%1").arg(20000 + i);
            fan.nickName = QStringLiteral("成员%1").arg(i);
            model->addFan(fan);
        }
        RGuardsWidget page;
        page.show();
        auto* list = page.findChild<QListView*>(QStringLiteral("listView_fans"));
        QVERIFY(list);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        // Showing the page may already have asked for the list, so the wait below is for one
        // request more than there were before scrolling.
        const int asked = m_server.requests(QStringLiteral("LiveRoomCmd.getFansGroupList")).size();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getFansGroupList"), asked + 1));
        QString anchor;
        m_server.lastRequest(QStringLiteral("LiveRoomCmd.getFansGroupList"))
            .message->getString(QStringLiteral("liveUserId"), anchor);
        QCOMPARE(anchor, kMe);
        // Clears the shared model and the room's state, which other tests would otherwise find
        // filled.
        model->clearFans();
        live->m_liveMode = 0;
        live->m_liveAnchorId.clear();
    }

    void rowClickOpensTheCard_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("cloaked");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("opened");
        // "handled" is what editorEvent returns, "opened" whether a card is asked for. The cloaked
        // row keeps them apart: its click is used up, yet no card opens. An empty user id marks
        // the empty row.
        QTest::newRow("member") << "10002" << false << true << true;
        QTest::newRow("cloaked") << "10002" << true << true << false;
        QTest::newRow("empty row") << QString() << false << false << false;
    }

    void rowClickOpensTheCard()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloaked);
        QFETCH(bool, handled);
        QFETCH(bool, opened);
        FansInfo fan;
        fan.userId = userId;
        fan.nickName = QStringLiteral("成员");
        fan.isWarriorCloak = cloaked;
        QStandardItemModel model;
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(fan), Qt::DisplayRole);
        model.appendRow(item);
        const int cards = m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size();
        RFansGroupDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 340, 54);
        // The click is acted on at the release, so no press is sent. The point lies inside the
        // row's rectangle, and the delegate is called directly, without a view.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(delegate.editorEvent(&release, &model, option, model.index(0, 0)), handled);
        if (opened) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserDetail"), cards + 1));
        } else {
            // That nothing was sent can only be checked after an exchange with the server: by
            // then, a request started by the click would have been counted.
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size(), cards);
        }
    }

    // Refreshing the header of the shown page asks it to reload once; the
    // refresh that reload brings asks for nothing more.
    void headerRefreshStartsNoLoop()
    {
        RGuardsWidget page;
        page.show();
        QSignalSpy reloads(rSignalsMgr::getInstance(), &rSignalsMgr::sigGuardsWidgetShow);
        emit RLiveMgr::getInstance()->sigUpdateGuardsNum(1);
        // The signal is delivered within the emit, so the count can be read at once. The page
        // reloads on one refresh, lets the next one pass as that reload's echo, then listens
        // again: 1, 1, 2. Without this, each reload's refresh would start another.
        QCOMPARE(reloads.count(), 1);
        emit RLiveMgr::getInstance()->sigUpdateGuardsNum(1); // the reload's own refresh
        QCOMPARE(reloads.count(), 1);
        emit RLiveMgr::getInstance()->sigUpdateGuardsNum(1); // a later change
        QCOMPARE(reloads.count(), 2);
        page.hide();
        // A hidden page does not reload, even though its turn to react has come round again.
        emit RLiveMgr::getInstance()->sigUpdateGuardsNum(1);
        QCOMPARE(reloads.count(), 2);
    }

    // ---- the fans club ----

    void clubStatusForms_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        // An empty reply shows the defaults: without "isExist" the club counts as existing, and
        // without "auditStatus" there is no application.
        QTest::newRow("defaults") << QJsonObject() << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 无申请";
        QTest::newRow("no club") << QJsonObject { { "isExist", false } } << "创建粉丝团"
                                 << "创建"
                                 << "状态: 无申请";
        QTest::newRow("under review") << QJsonObject { { "isExist", false }, { "auditStatus", 1 } } << "创建粉丝团"
                                      << "创建"
                                      << "状态: 审核中";
        QTest::newRow("approved") << QJsonObject { { "isExist", true }, { "auditStatus", 2 } } << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 审核通过";
        QTest::newRow("rejected") << QJsonObject { { "auditStatus", 3 } } << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 已拒绝";
        // An unknown state keeps the bare caption. Its colon is the full-width one, while the
        // known states use a plain colon and a space, so the texts cannot be built from one shared
        // prefix.
        QTest::newRow("unknown state") << QJsonObject { { "auditStatus", 7 } } << "修改粉丝团名字"
                                       << "修改"
                                       << "状态：";
    }

    void clubStatusForms()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, status);
        m_server.on(QStringLiteral("FansClubCmd.getFansClubStatus"), [reply](const RLocalRequest& request) {
            return LocalServerFixture::reply(1, LocalServerFixture::message(request.command, reply));
        });
        QWidget home;
        // The parent is declared before the panel and so is destroyed after it. The other way
        // round, the parent would try to delete a child that lives on the stack.
        home.resize(320, 600);
        rCreateFans panel(&home);
        home.show();
        // A child is normally shown along with its parent. The panel stays hidden until the reply
        // says which form to show.
        QVERIFY(!panel.isVisible());
        panel.requestFansClubStatus();
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(textOf(&panel, "label_title"), title);
        QCOMPARE(textOf(&panel, "pushButton"), button);
        QCOMPARE(textOf(&panel, "label_zt"), status);
        // The status shows whole, clear of the title and the name box.
        auto* line = panel.findChild<QLabel*>(QStringLiteral("label_zt"));
        // A label smaller than its size hint cuts its text off; the message gives both sizes on
        // failure.
        QVERIFY2(line->height() >= line->sizeHint().height() && line->width() >= line->sizeHint().width(),
            qPrintable(QStringLiteral("%1x%2 for %3x%4")
                           .arg(line->width())
                           .arg(line->height())
                           .arg(line->sizeHint().width())
                           .arg(line->sizeHint().height())));
        QVERIFY(!line->geometry().intersects(panel.findChild<QWidget*>(QStringLiteral("textEdit"))->geometry()));
        QVERIFY(!line->geometry().intersects(panel.findChild<QLabel*>(QStringLiteral("label_title"))->geometry()));
        // The test never moves the panel; it takes this place in its parent by itself.
        QCOMPARE(panel.pos(), QPoint(2, 200));
    }

    // Against the local server: the application is sent as typed, reported
    // as under review, then approved, after which the panel renames; a name
    // over the rule is refused with the server's text.
    void clubApplication()
    {
        // Nothing is scripted here: the server keeps the state of the application, so the steps
        // depend on their order, from no club to applied to approved.
        QWidget home;
        home.resize(320, 600);
        rCreateFans panel(&home);
        home.show();
        panel.requestFansClubStatus();
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(textOf(&panel, "pushButton"), QStringLiteral("创建"));

        panel.findChild<QLineEdit*>(QStringLiteral("textEdit"))->setText(QStringLiteral("星河"));
        buttonOf(&panel, "pushButton")->click();
        QTRY_VERIFY(visibleBoxWith(QStringLiteral("申请创建粉丝团成功,等待审核!")));
        QString sent;
        m_server.lastRequest(QStringLiteral("FansClubCmd.createFansClub"))
            .message->getString(QStringLiteral("medalName"), sent);
        QCOMPARE(sent, QStringLiteral("星河"));
        // A part of the message is enough to find the box. It is closed so that the next search
        // cannot hit it.
        visibleBoxWith(QStringLiteral("等待审核"))->close();
        // The accepted application shows as under review at once, not as the
        // "no application" of before.
        QTRY_COMPARE(textOf(&panel, "label_zt"), QStringLiteral("状态: 审核中"));
        // The change to "审核中" above came without a new status request; the approval shows only
        // after this one.
        panel.requestFansClubStatus();
        QTRY_COMPARE(textOf(&panel, "label_zt"), QStringLiteral("状态: 审核通过"));
        QCOMPARE(textOf(&panel, "pushButton"), QStringLiteral("修改"));

        // The two characters of "星河" were accepted; these five are over the limit of four named in
        // the refusal.
        panel.findChild<QLineEdit*>(QStringLiteral("textEdit"))->setText(QStringLiteral("超长的名字"));
        buttonOf(&panel, "pushButton")->click();
        QTRY_VERIFY(visibleBoxWith(QStringLiteral("粉丝团名字最多4个字节")));
        visibleBoxWith(QStringLiteral("粉丝团名字最多4个字节"))->close();
    }

private:
    // If the server does not start, QVERIFY leaves before the user id is set. The id is written
    // again each time because tests change the shared configuration too.
    void restart()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    }

    LocalServerFixture m_server;
};

// The .moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file and not in a header; it must come after the class.
PELTRA_TEST_MAIN(TestGuardPurchase)
#include "tst_guardpurchase.moc"
