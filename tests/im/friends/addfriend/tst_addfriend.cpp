// The add-friend search against the embedded server: the window's reset, the
// sensitive-word check of texts that are not numbers, paging of both lists,
// the empty result, and the result rows (keyword highlight with letter case,
// plain-text names, the add-friend button against the user card).
#include "../PaintedTexts.h"
#include "im/friends/RAddFriDelegate.h"
#include "im/friends/rAddFri.h"
#include "live/manager/RLiveMgr.h"
#include "records/RSearchUserInfoModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

using peltra::test::intField;
using peltra::test::LocalServerFixture;
using peltra::test::PaintRecorder;
using peltra::test::textField;

namespace {

const QString kSearch = QStringLiteral("CenterCmd.getRecommendUserInfoList");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
const QString kAdd = QStringLiteral("MyCmd.addFriend");
const QString kDetail = QStringLiteral("MyCmd.getUserDetail");
const QColor kWhite(255, 255, 255, 255);
// Recorded pens are compared with this by QColor equality, which includes alpha, so the delegate's
// pen has to match in all four components.
const QColor kBlue(62, 154, 255, 255);

// A server with `total` people for any keyword, answering start to end.
RRServerResponse manyPeople(const RLocalRequest& request, int total)
{
    QJsonArray list;
    // Both ends are counted from 1 and inclusive. With 40 people, start 11 and end 19 give nine
    // rows with ids 50011 to 50019; with a total of 0 the loop doesn't run and the list stays
    // empty.
    for (int i = intField(request, "start"); i <= intField(request, "end") && i <= total; ++i) {
        list.append(QJsonObject { { "userId", QString::number(50000 + i) },
            { "nickname", QStringLiteral("人%1").arg(i) }, { "sex", 2 }, { "age", 20 } });
    }
    return LocalServerFixture::reply(1, LocalServerFixture::message(kSearch, { { "list", list } }));
}

SearchUserInfo person(const QString& nickname, const QString& userId = QStringLiteral("60001"),
    const QString& cute = QString(), bool isFriend = false)
{
    SearchUserInfo info;
    info.userId = userId;
    info.userIdCute = cute;
    info.nickname = nickname;
    info.sex = 2;
    info.age = 20;
    info.isFriend = isFriend;
    return info;
}

// Paints the row of one person of the user list with the keyword.
void paintPerson(PaintRecorder& device, const SearchUserInfo& info, const QString& keyword)
{
    RSearchUserInfoModel* model = RLiveMgr::getInstance()->getSearchUserModel();
    model->clearSearch();
    model->addSearchUser(info);
    RAddFriDelegate delegate;
    delegate.setType(1);
    delegate.setKeyword(keyword);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 534, 72);
    QPainter painter(&device);
    delegate.paint(&painter, option, model->index(0, 0));
}

} // namespace

// One window and one server serve all tests. QtTest runs init() and cleanup() around every test
// and every data row, so a test starts with a visible, reset window. Replies come asynchronously:
// tests wait for a request or a state first and check counts and fields afterwards.
class TestAddFriend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The server has to run and the user id has to be set before the window is built. If this
        // check fails, QtTest runs none of the tests.
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        m_window.reset(new rAddFri(nullptr));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the server it talks to is still running.
        m_window.reset();
        m_server.stop();
    }

    void init()
    {
        m_window->resetSearch();
        m_window->show();
    }

    void cleanup()
    {
        m_window->hide();
        // The tests compare absolute request counts, such as one search per data row, so nothing
        // recorded for an earlier row may remain.
        m_server.server()->reset();
    }

    void resetEmptiesEverything()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        // The window is first brought into a state that differs from the reset one in several
        // ways: second tab, rows in a list and text in the box. Otherwise the checks after the
        // reset would pass without it doing anything.
        m_window->findChild<QRadioButton*>(QStringLiteral("radioButton_addAnchor"))->setChecked(true);
        QCOMPARE(m_window->searchType(), 2);
        m_window->startSearch(QStringLiteral("1000"));
        // The rows come with the server's reply, so they are waited for; resetting earlier would
        // find nothing to clear.
        QTRY_VERIFY(live->getSearchAnchorModel()->rowCount() > 0);
        edit()->setText(QStringLiteral("abc"));

        m_window->resetSearch();
        QCOMPARE(live->getSearchUserModel()->rowCount(), 0);
        QCOMPARE(live->getSearchAnchorModel()->rowCount(), 0);
        QCOMPARE(m_window->searchType(), 1);
        QVERIFY(m_window->findChild<QRadioButton*>(QStringLiteral("radioButton_addFir"))->isChecked());
        QVERIFY(edit()->text().isEmpty());
        QVERIFY(!searchButton()->isEnabled());
        for (const char* list : { "listView_fri", "listView_anchor" }) {
            // isHidden() asks whether the list itself was hidden. isVisible() would also be false
            // for a list whose parent page isn't shown and would prove nothing there.
            QVERIFY(m_window->findChild<QListView*>(QLatin1String(list))->isHidden());
        }
        for (const char* label : { "label_text_fri", "label_text_fri_anchor" }) {
            QCOMPARE(m_window->findChild<QLabel*>(QLatin1String(label))->text(), QStringLiteral("还没有搜索结果哦～"));
        }
        // isVisible() needs all parents visible too, which holds because init() shows the window.
        QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("widget_noStyle_fri"))->isVisible());
    }

    void typingEnablesTheSearchButton()
    {
        QTest::keyClick(edit(), Qt::Key_A);
        QVERIFY(searchButton()->isEnabled());
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QVERIFY(!searchButton()->isEnabled());
        // A single space counts as text here. The "spaces only" row of the next test depends on
        // this, since a disabled button ignores the click.
        QTest::keyClick(edit(), Qt::Key_Space);
        QVERIFY(searchButton()->isEnabled());
    }

    // A number is searched at once; any other text is checked first and
    // searched only when the check lets it pass.
    void onlyTextsThatAreNotNumbersAreChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("refused");
        // The spaces are trimmed before the decision, so this is the number 12345 and goes
        // straight to the search.
        QTest::newRow("number with spaces") << " 12345 " << false << false;
        QTest::newRow("letters") << "abc" << true << false;
        QTest::newRow("digits and letters") << "123a" << true << false;
        QTest::newRow("full-width digits") << QStringLiteral("１２３") << true << false;
        // Trimming leaves nothing, yet that isn't a number, so an empty text is both checked and
        // searched for.
        QTest::newRow("spaces only") << "   " << true << false;
        QTest::newRow("refused word") << QStringLiteral("违禁词") << true << true;
    }

    void onlyTextsThatAreNotNumbersAreChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(bool, refused);
        edit()->setText(typed);
        if (refused) {
            // Armed before the click, because the dialog comes as a result of that click and has
            // to find its answer waiting.
            peltra::test::answerNextModal(QStringLiteral("知道了"));
        }
        QTest::mouseClick(searchButton(), Qt::LeftButton);
        if (refused) {
            QTRY_VERIFY(peltra::test::lastModalAnswered());
            QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("没找到相关内容，请重新填写")));
        } else {
            QVERIFY(m_server.waitForRequest(kSearch));
        }
        // The counts below include expected zeros, so they are read after a round trip with the
        // server and not right after the click.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kCheck).size(), checked ? 1 : 0);
        if (checked) {
            // The check gets the trimmed text, as the search does further down, so both judge the
            // same words.
            QCOMPARE(textField(m_server.lastRequest(kCheck), "checkContent"), typed.trimmed());
            QCOMPARE(intField(m_server.lastRequest(kCheck), "sourceType"), 5001);
        }
        QCOMPARE(m_server.requests(kSearch).size(), refused ? 0 : 1);
        if (!refused) {
            const RLocalRequest search = m_server.lastRequest(kSearch);
            QCOMPARE(textField(search, "keyword"), typed.trimmed());
            QCOMPARE(intField(search, "start"), 1);
            QCOMPARE(intField(search, "end"), 10);
            QCOMPARE(intField(search, "type"), 1);
            // The button has to become usable again once the search is over.
            QTRY_VERIFY(searchButton()->isEnabled());
        }
    }

    // Pages go on from the rows held: 1-10, then 11-19, then 20-28, on the
    // tab shown; a request under way blocks paging on either tab.
    void pagingOnBothTabs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("users") << 1;
        QTest::newRow("anchors") << 2;
    }

    void pagingOnBothTabs()
    {
        QFETCH(int, kind);
        // 40 people are more than the 28 rows loaded below, so the pages end where the window asks
        // them to and not because the server ran out.
        m_server.on(kSearch, [](const RLocalRequest& request) { return manyPeople(request, 40); });
        if (kind == 2) {
            m_window->findChild<QRadioButton*>(QStringLiteral("radioButton_addAnchor"))->setChecked(true);
        }
        QListView* list = m_window->findChild<QListView*>(
            kind == 2 ? QStringLiteral("listView_anchor") : QStringLiteral("listView_fri"));
        QListView* other = m_window->findChild<QListView*>(
            kind == 2 ? QStringLiteral("listView_fri") : QStringLiteral("listView_anchor"));
        m_window->startSearch(QStringLiteral("人"));
        QTRY_COMPARE(list->model()->rowCount(), 10);
        // A request under way blocks paging, so scrolling before this point would ask for nothing.
        QTRY_VERIFY(!m_window->isLoading());
        QTRY_VERIFY(list->isVisible());
        QScrollBar* bar = list->verticalScrollBar();
        // The range is set when the list is laid out. With a maximum of 0, setting the bar to its
        // maximum would change nothing and emit no signal.
        QTRY_VERIFY(bar->maximum() > 0);

        // A slow reply: the request stays under way a while.
        m_server.setReplyDelay(kSearch, 1000);
        bar->setValue(bar->maximum());
        // The 2 counts requests since the start of the test, the first page included.
        QVERIFY(m_server.waitForRequest(kSearch, 2));
        const RLocalRequest second = m_server.lastRequest(kSearch);
        // Ten rows are held, so the next page starts at 10 + 1 = 11 and ends at 10 + 9 = 19; later
        // pages have nine rows, not ten.
        QCOMPARE(intField(second, "start"), 11);
        QCOMPARE(intField(second, "end"), 19);
        QCOMPARE(intField(second, "type"), kind);
        QCOMPARE(textField(second, "keyword"), QStringLiteral("人"));
        // Under way: nothing more, from this list or the other.
        bar->setValue(0);
        // A scroll bar emits valueChanged just for a real change, so it had to leave the end
        // before it could reach it again.
        bar->setValue(bar->maximum());
        // The other list has no rows to scroll, so its slot is called directly. It is looked up by
        // name at run time: renaming the slot still compiles but makes this call do nothing.
        m_window->metaObject()->invokeMethod(m_window.get(),
            kind == 2 ? "sltGetSearchUserListByScrollBar" : "sltGetSearchAnchorListByScrollBar", Q_ARG(int, 0));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kSearch).size(), 2);
        QTRY_COMPARE(list->model()->rowCount(), 19);
        QTRY_VERIFY(!m_window->isLoading());

        // Waits until the nine new rows have lengthened the range; before that the bar may already
        // stand at its maximum and setting it would emit nothing.
        QTRY_VERIFY(bar->maximum() > bar->value());
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kSearch, 3));
        // With 19 rows held, the page runs from 19 + 1 = 20 to 19 + 9 = 28.
        QCOMPARE(intField(m_server.lastRequest(kSearch), "start"), 20);
        QCOMPARE(intField(m_server.lastRequest(kSearch), "end"), 28);
        QTRY_COMPARE(list->model()->rowCount(), 28);
        // Paging one tab must not put rows into the other tab's model.
        QCOMPARE(other->model()->rowCount(), 0);
        QTRY_VERIFY(!m_window->isLoading());
    }

    void noResultShowsTheEmptyText()
    {
        m_server.on(kSearch, [](const RLocalRequest& request) { return manyPeople(request, 0); });
        m_window->startSearch(QStringLiteral("nobody"));
        auto* text = m_window->findChild<QLabel*>(QStringLiteral("label_text_fri"));
        // The label holds the "no search yet" text after init(), so waiting for the new text also
        // waits for the reply.
        QTRY_COMPARE(text->text(), QStringLiteral("没有找到符合条件的用户～"));
        QVERIFY(m_window->findChild<QListView*>(QStringLiteral("listView_fri"))->isHidden());
        QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("widget_noStyle_fri"))->isVisible());
    }

    // The first press into the input box after a search only arms it.
    void firstPressAfterASearchIsSwallowed()
    {
        edit()->setText(QStringLiteral("12345"));
        QTest::mouseClick(searchButton(), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kSearch));
        // With the cursor at the front, a press near the right edge has a visible effect: it would
        // move the cursor behind the fifth character.
        edit()->setCursorPosition(0);
        QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(edit()->width() - 2, 10));
        // The first press leaves the cursor at 0; the same press repeated below moves it to 5, the
        // length of "12345".
        QCOMPARE(edit()->cursorPosition(), 0);
        QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(edit()->width() - 2, 10));
        QCOMPARE(edit()->cursorPosition(), 5);
    }

    // The blue piece is found by one case-sensitive search, and every piece
    // is the text's own characters.
    void highlightPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("pieces"); // before, match, after; empty when no match
        // A search ignoring case would stop at "AB" in position 2. The exact match is at position
        // 4, so "xxAB" comes before it.
        QTest::newRow("same case after other case") << "xxABab"
                                                    << "ab" << QStringList { "xxAB", "ab", "" };
        QTest::newRow("other case only") << "xxab"
                                         << "AB" << QStringList();
        // Just the first match is cut out; the second "bc" stays inside the remaining "abc".
        QTest::newRow("first of two") << "abcabc"
                                      << "bc" << QStringList { "a", "bc", "abc" };
        // The empty first piece still makes this a list of three, which is how a match at the
        // start differs from no match.
        QTest::newRow("at the start") << "Ab1"
                                      << "Ab" << QStringList { "", "Ab", "1" };
        QTest::newRow("Chinese") << QStringLiteral("小猫咪") << QStringLiteral("猫")
                                 << QStringList { QStringLiteral("小"), QStringLiteral("猫"), QStringLiteral("咪") };
        QTest::newRow("whole text") << "12345"
                                    << "12345" << QStringList { "", "12345", "" };
        QTest::newRow("keyword longer") << "ab"
                                        << "abc" << QStringList();
        // QString::indexOf finds an empty string at position 0, so an empty keyword has to be
        // ruled out separately to count as no match.
        QTest::newRow("empty keyword") << "ab" << QString() << QStringList();
    }

    void highlightPieces()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QStringList, pieces);
        const RAddFriDelegate::Highlight cut = RAddFriDelegate::highlight(text, keyword);
        QCOMPARE(cut.matched, !pieces.isEmpty());
        if (pieces.isEmpty()) {
            // Without a match the whole text is in the first piece, so a caller can draw that
            // piece in either case.
            QCOMPARE(cut.before, text);
            return;
        }
        QCOMPARE(QStringList({ cut.before, cut.match, cut.after }), pieces);
    }

    // What the row draws: the name with its match in blue, the number (the
    // pretty number when there is one) likewise; markup is drawn as typed.
    void rowTexts_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("cute");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("blue");
        QTest::newRow("name match, case kept") << "xxABab" << QString() << "ab"
                                               << "ab";
        QTest::newRow("other case: nothing blue") << "xxab" << QString() << "AB" << QString();
        QTest::newRow("number match") << "Ann" << QString() << "600"
                                      << "600";
        // The keyword fits twice into "8888", but one "88" is blue, by the same first-match rule.
        QTest::newRow("pretty number shown and matched") << "Ann"
                                                         << "8888"
                                                         << "88"
                                                         << "88";
        QTest::newRow("markup literal") << "<b>ab</b>" << QString() << "ab"
                                        << "ab";
    }

    void rowTexts()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, cute);
        QFETCH(QString, keyword);
        QFETCH(QString, blue);
        PaintRecorder device;
        paintPerson(device, person(nickname, QStringLiteral("60001"), cute), keyword);
        // This gathers blue text from the whole row, name and number together. The data keeps each
        // keyword out of the other field, since a second match would lengthen the result.
        QCOMPARE(device.joined(kBlue), blue);
        const QString all = device.all().join(QString());
        // A highlighted name is drawn in pieces, so the texts are joined before comparing. The
        // name has to come first in drawing order.
        QVERIFY2(all.startsWith(nickname), qPrintable(all));
        QVERIFY2(all.contains(cute.isEmpty() ? QStringLiteral("60001") : cute), qPrintable(all));
        if (!cute.isEmpty()) {
            // The pretty number replaces the user id and isn't shown beside it.
            QVERIFY(!all.contains(QStringLiteral("60001")));
        }
    }

    void longNamesAreCutOnlyWithoutTheKeyword()
    {
        // 80 wide letters exceed the room for a name, and the keyword sits at the very end, where
        // cutting would remove it.
        const QString name = QString(80, QLatin1Char('W')) + QStringLiteral("key");
        PaintRecorder without;
        paintPerson(without, person(name), QStringLiteral("nothing"));
        // value(0) gives an empty record if nothing was drawn, so the check fails instead of
        // reading past the end.
        const QString shown = without.texts().value(0).text;
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(14);
        // The width is measured with a font built here, so its family and pixel size have to agree
        // with what the delegate uses for names.
        QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <= 300);
        PaintRecorder with;
        paintPerson(with, person(name), QStringLiteral("key"));
        // The match splits the name into the 80 letters and "key", drawn one after the other;
        // together they must give the full name without an ellipsis.
        QCOMPARE(with.texts().value(0).text + with.texts().value(1).text, name);
    }

    // A click on a stranger's button asks once and opens no card; elsewhere
    // on the row opens the card; a friend's row has no button to click.
    void buttonAndCard()
    {
        RSearchUserInfoModel* model = RLiveMgr::getInstance()->getSearchUserModel();
        model->clearSearch();
        model->addSearchUser(person(QStringLiteral("Ann"), QStringLiteral("10102")));
        // Bob differs from Ann in the friend flag, so the same point in both rows can be expected
        // to act differently.
        model->addSearchUser(person(QStringLiteral("Bob"), QStringLiteral("10103"), QString(), true));
        m_window->findChild<QListView*>(QStringLiteral("listView_fri"))->show();
        m_window->findChild<QWidget*>(QStringLiteral("widget_noStyle_fri"))->hide();
        RAddFriDelegate delegate;
        delegate.setType(1);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 534, 72);
        const auto release = [&](int row, const QPoint& at) {
            // Rows are 72 high, so row 1 starts at y = 72. The event position is shifted by the
            // same corner, which lets callers give points relative to the row.
            option.rect = QRect(0, row * 72, 534, 72);
            QMouseEvent event(
                QEvent::MouseButtonRelease, at + option.rect.topLeft(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            return delegate.editorEvent(&event, model, option, model->index(row, 0));
        };
        const QPoint onButton = delegate.buttonRect(QRect(0, 0, 534, 72)).center();
        QVERIFY(release(0, onButton));
        // The same point that asks to add Ann opens Bob's card, as a friend's row has no button
        // there.
        QVERIFY(release(1, onButton));
        QVERIFY(release(0, QPoint(100, 30)));
        // Two cards are expected from three clicks: Bob's from the second and Ann's from the
        // third.
        QVERIFY(m_server.waitForRequest(kDetail, 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kAdd).size(), 1);
        QCOMPARE(textField(m_server.lastRequest(kAdd), "friendId"), QStringLiteral("10102"));
        // The cards asked for, in order; an open card may ask again.
        QStringList cards;
        for (const RLocalRequest& request : m_server.requests(kDetail)) {
            // Repeated requests for a card are dropped while the order of first requests is kept.
            if (!cards.contains(textField(request, "userId"))) {
                cards << textField(request, "userId");
            }
        }
        // The order matters: had the click on Ann's button opened her card too, 10102 would come
        // before 10103.
        QCOMPARE(cards, QStringList({ "10103", "10102" }));
    }

private:
    // Found by object name, so a rename in the form shows up at run time as a null pointer and not
    // as a compile error.
    QLineEdit* edit() const { return m_window->findChild<QLineEdit*>(QStringLiteral("lineEdit_search")); }
    QPushButton* searchButton() const { return m_window->findChild<QPushButton*>(QStringLiteral("pushButton_search")); }

    LocalServerFixture m_server;
    std::unique_ptr<rAddFri> m_window;
};

PELTRA_TEST_MAIN(TestAddFriend)
#include "tst_addfriend.moc"
