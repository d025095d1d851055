// The prank menus against the local server: the prank model under the model
// tester, the anchor's item dialog (its checks in order, the word check and
// the add or update it sends, the confirm button coming back), the viewer
// menu's send chain (what goes to the server and into the chat, what the
// viewer is told), the side lists' one selection, and the voice-prank strip's
// end on the server's clock.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/prank/PrankClock.h"
#include "room/prank/RNewPrankMenuWidget.h"
#include "room/prank/rNewPrank.h"
#include "room/prank/rNewPrankDelegate.h"
#include "room/prank/rNewPrankItem.h"
#include "room/prank/rNewPrankModel.h"
#include "room/prank/rPrankList.h"
#include "room/prank/rPrankVoiceUserList.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/LabelToast.h"
#include "widgets/MyMessageBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxTexts;

namespace {

const QString kMe = QStringLiteral("10001"); // the account the fixture signs in
// The anchor is a different account from kMe, which the send chain needs: with kMe as the anchor
// the menu answers that one can't prank oneself, as the "own menu" row checks.
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
// The same string names the request to wait for, the reply to register and the message inside that
// reply, so the three have to stay identical.
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
const QString kSend = QStringLiteral("BagCmd.sendGiftNew");
const QString kFilter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");

// Builds an item with gift count 3 and price 30. The 3 is relied on further down: the edit dialog
// has to show "3" as its count and the viewer's request has to carry it as groupNum. A change here
// has to be made there too.
NewPrankInfo prank(const QString& id, const QString& content = QStringLiteral("学猫叫"),
    const QString& giftId = QStringLiteral("A106G01"), int giftValid = 1)
{
    NewPrankInfo info;
    info.id = id;
    info.prankContent = content;
    info.giftId = giftId;
    info.giftNum = 3;
    info.diamond = 30;
    info.giftValid = giftValid;
    return info;
}

// This is the one model held by the live manager, which the dialogs and menus under test read as
// well. Rows added through it are visible to them at once, and they would also stay for the next
// test if init() did not clear them.
rNewPrankModel* model()
{
    return RLiveMgr::getInstance()->getNewPrankModel();
}

// Joins the ids in row order, so that with one-letter ids the whole order can be compared as one
// word such as "tabcdz". It reads through data() and DisplayRole, as a view would, and not through
// the model's own getters.
QString ids(const rNewPrankModel& prankModel)
{
    QString out;
    for (int row = 0; row < prankModel.rowCount(); ++row) {
        out += prankModel.data(prankModel.index(row), Qt::DisplayRole).value<NewPrankInfo>().id;
    }
    return out;
}

// Writes the rows to a table file and loads that file into the config manager. QVERIFY leaves a
// function with a plain return, so a helper using it has to return void.
void loadSystemConfig(const QJsonArray& rows)
{
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(peltra::test::writeTable(
        QStringLiteral("res/dataTable/SystemConfig.json"), QStringLiteral("SystemConfig"), rows)));
}

// All visible boxes go into one string, so a caller can look for a text with contains() without
// knowing which box holds it, and can print the lot when the check fails.
QString shownBoxTexts()
{
    return visibleBoxTexts().join(QLatin1Char('|'));
}

void clickReleaseOn(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Both the start value and the fallback are empty, so a field that is not in the message compares
// as an empty string. Callers first wait for a request to arrive, as the message is dereferenced
// here.
QString field(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QString::fromLatin1(name), value, QString());
    return value;
}

// The fallback is 0, and the tests compare with values such as 2005, 66 or 1, so a missing field
// can't pass for the expected one.
int number(const RLocalRequest& request, const char* name)
{
    int value = 0;
    request.message->getInt32(QString::fromLatin1(name), value, 0);
    return value;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row. The
// server, the gift list and the manager singletons are shared by all of them, so a test that
// changes shared state depends on init() or on its own last lines to put it back.
class TestPrankMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The gift list is loaded here and not in init(), as the
    // tests only read it. The user id has to be set before the viewer menu is used, since it
    // decides whether a menu is the viewer's own.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs before every data row. The config table is loaded anew because the maintenance row
    // brings its own, and the room is set both in the global config and in the live manager, the
    // send chain expecting kRoom in the gift request.
    void init()
    {
        m_server.server()->reset();
        loadSystemConfig({});
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        RLiveMgr::getInstance()->m_roomId = kRoom;
        model()->clearItems();
    }

    // Runs after a failed row too. A box left open would show up in shownBoxTexts() of a later row
    // and could satisfy its check by mistake.
    void cleanup() { closeBoxes(); }

    // ------------------------------------------------------------ model

    // Refill, insert, move, update and remove under the model tester; the
    // side lists ride along with the rows but are not rows.
    void modelChangesKeepViewsInStep()
    {
        // A model of its own, apart from the shared one, so the counts below come from this test's
        // calls alone. The tester listens to the model's signals and reports a broken row change
        // as a test failure.
        rNewPrankModel prankModel;
        QAbstractItemModelTester tester(&prankModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&prankModel, &rNewPrankModel::ItemChanged);
        for (const QChar id : QStringLiteral("abcd")) {
            prankModel.addPrankItem(prank(id), QString());
        }
        prankModel.addPrankItem(prank(QString()), QString()); // no id: not a row
        prankModel.addPrankItem(prank(QStringLiteral("t")), QStringLiteral("a")); // before row 0: the top
        prankModel.addPrankItem(prank(QStringLiteral("z")), QStringLiteral("x")); // unknown place: the end
        QCOMPARE(ids(prankModel), QStringLiteral("tabcdz"));
        // Six changes: four for a to d, one for t and one for z. The item without an id was turned
        // away and gave no signal.
        QCOMPARE(changed.count(), 6);

        changed.clear();
        // Moving down puts the item behind its target: b leaves row 2 and takes row 3 from c,
        // which slides up, so "tabcdz" becomes "tacbdz". addPrankItem() differs here, as it puts a
        // new item before the one named.
        QVERIFY(prankModel.movePrankItem(QStringLiteral("b"), QStringLiteral("c")));
        QCOMPARE(ids(prankModel), QStringLiteral("tacbdz"));
        QCOMPARE(changed.count(), 1);
        // An unknown target is refused and leaves the count at 1, so views are not told of a
        // change that did not happen.
        QVERIFY(!prankModel.movePrankItem(QStringLiteral("b"), QStringLiteral("x")));
        QCOMPARE(changed.count(), 1);

        prankModel.addPopularItem(prank(QStringLiteral("p")));
        prankModel.addRecommendItem(prank(QStringLiteral("r")));
        prankModel.addRecommendItem(prank(QString())); // the side lists take items without an id
        QCOMPARE(prankModel.rowCount(), 6);
        QCOMPARE(prankModel.getListByType(1).size(), 1);
        QCOMPARE(prankModel.getListByType(2).size(), 2);
        QCOMPARE(prankModel.getListByType(0).size(), 2); // anything but 1: the recommended list

        QSignalSpy rowsChanged(&prankModel, &QAbstractItemModel::dataChanged);
        NewPrankInfo update = prank(QStringLiteral("c"), QStringLiteral("换个"), QStringLiteral("A101G01"), 0);
        // The row is found by the id in the passed item. After the move the order is t, a, c, so c
        // is row 2, and a single dataChanged has to name that row. The new giftValid of 0 is what
        // lifts invalidGiftCount() to 1.
        prankModel.updatePrankItem(update);
        QCOMPARE(rowsChanged.count(), 1);
        QCOMPARE(rowsChanged.first().first().toModelIndex().row(), 2);
        QCOMPARE(prankModel.getPrankItem(QStringLiteral("c")).prankContent, QStringLiteral("换个"));
        QCOMPARE(prankModel.invalidGiftCount(), 1);
        QVERIFY(!prankModel.data(prankModel.index(0), Qt::DecorationRole).isValid());

        prankModel.setRecommend(QStringLiteral("d"), 1);
        QCOMPARE(prankModel.getRecommend(QStringLiteral("d")), 1);
        // An unknown id gives 0, the same answer as for an item that is not recommended, so
        // callers can't tell the two apart by this value.
        QCOMPARE(prankModel.getRecommend(QStringLiteral("x")), 0);
        prankModel.removePrankItem(QStringLiteral("t"));
        QCOMPARE(prankModel.indexOfId(QStringLiteral("a")), 0);
        // itemCount() is one past the last row. The lookup answers with an item whose id is empty,
        // which is how a caller recognises "no such row".
        QCOMPARE(prankModel.getPrankItemAt(prankModel.itemCount()).id, QString());

        prankModel.clearItems();
        QCOMPARE(prankModel.rowCount(), 0);
        QVERIFY(prankModel.getPopularList().isEmpty());
        QVERIFY(prankModel.getRecommendList().isEmpty());
    }

    // ------------------------------------------------------------ item dialog

    void itemDialogChecksInOrder_data()
    {
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("gift");
        QTest::addColumn<QString>("toast"); // empty: the word check starts

        // Each row satisfies the checks before its own and leaves a later one unmet where it can,
        // which pins the order. "maintenance first" has nothing filled in and still gets the
        // maintenance text; "count 0" has no gift either and still gets the count text.
        QTest::newRow("maintenance first") << true << ""
                                           << "0" << false << "系统维护中，请稍后";
        QTest::newRow("no content") << false << ""
                                    << "0" << false << "请输入内容";
        QTest::newRow("count 0") << false << "学猫叫"
                                 << "0" << false << "请输入数量";
        QTest::newRow("count not a number") << false << "学猫叫"
                                            << "" << true << "请输入数量";
        QTest::newRow("no gift") << false << "学猫叫"
                                 << "10" << false << "请选择礼物";
        QTest::newRow("all set") << false << "学猫叫"
                                 << "10" << true << "";
    }
    void itemDialogChecksInOrder()
    {
        QFETCH(bool, maintenance);
        QFETCH(QString, content);
        QFETCH(QString, count);
        QFETCH(bool, gift);
        QFETCH(QString, toast);
        if (maintenance) {
            // Has to be loaded before the click, since the confirm handler is what shows the
            // maintenance toast. init() replaces the table again before the next row.
            loadSystemConfig({ QJsonObject { { "configId", "89" }, { "configValue", "1" } } });
        }
        // State 1 with "data" false is the answer that lets the text through; "data" true means
        // the check found something. Just the "all set" row gets as far as asking.
        m_server.onReply(
            kCheck, LocalServerFixture::reply(1, LocalServerFixture::message(kCheck, { { "data", false } })));
        // Declared before the dialog so that it is destroyed after it. The other way round the
        // parent's destructor would delete a child that lives on the stack.
        QWidget editor;
        rNewPrankItem dialog(&editor);
        dialog.openForAdd(QString());
        auto* contentBox = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxContent"));
        auto* countBox = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxNum"));
        auto* gifts = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
        contentBox->setEditText(content);
        countBox->setEditText(count);
        if (gift) {
            gifts->setCurrentRow(0);
        }
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"));
        confirm->click();
        auto* label = dialog.findChild<LabelToast*>(QStringLiteral("labelToast"));
        if (toast.isEmpty()) {
            QVERIFY(m_server.waitForRequest(kCheck));
            QCOMPARE(number(m_server.lastRequest(kCheck), "sourceType"), 2005);
            QVERIFY(m_server.waitForRequest(QStringLiteral("PrankCmd.addPrank")));
            // The success refills the model from the own list.
            QSignalSpy refilled(model(), &QAbstractItemModel::modelReset);
            // The wait also keeps the rows apart: the refill goes into the shared model, and one
            // arriving late would reset it in the middle of the next test.
            QVERIFY(refilled.wait(5000));
        } else {
            QCOMPARE(label->text(), toast);
            QVERIFY(label->isVisibleTo(&dialog));
            QVERIFY(confirm->isEnabled());
            // A request is sent asynchronously, so an empty list right after the click proves
            // nothing. The round trip gives a request that was sent the time to be recorded before
            // the list is looked at.
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(kCheck).isEmpty());
        }
    }

    // The form: the gift cells in their order, the count presets, the text's
    // length and blanks.
    void itemDialogForm()
    {
        QWidget editor;
        rNewPrankItem dialog(&editor);
        dialog.openForAdd(QString());
        auto* gifts = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
        QVERIFY(gifts->count() > 3);
        // Kinds 4 and 5 first (a prank-marked one with its badge), then the rest.
        QCOMPARE(gifts->itemWidget(gifts->item(0))->property("giftId").toString(), QStringLiteral("A131G01"));
        QWidget* marked = gifts->itemWidget(gifts->item(1));
        QCOMPARE(marked->property("giftId").toString(), QStringLiteral("A132G01"));
        QVERIFY(marked->findChild<QLabel*>(QStringLiteral("label_prankBadge")));
        QVERIFY(!gifts->itemWidget(gifts->item(0))->findChild<QLabel*>(QStringLiteral("label_prankBadge")));
        // Set once a gift of another kind has been seen; from then on a gift of kind 4 or 5 is out
        // of place. Kinds 5, 4, 1, 1 would pass, while 4, 1, 5 would fail at the third gift, with
        // its id in the message.
        bool ordinary = false;
        for (int row = 0; row < gifts->count(); ++row) {
            const RGiftInfo info = RGiftListMgr::getInstance()->getGiftInfoById(
                gifts->itemWidget(gifts->item(row))->property("giftId").toString());
            const bool prankKind = info.giftKind == 4 || info.giftKind == 5;
            QVERIFY2(!(ordinary && prankKind), qPrintable(info.giftId));
            ordinary = ordinary || !prankKind;
        }
        QCOMPARE(gifts->itemWidget(gifts->item(1))->findChild<QLabel*>(QStringLiteral("label_giftPrice"))->text(),
            QStringLiteral("50钻石"));

        auto* countBox = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxNum"));
        QCOMPARE(countBox->currentText(), QStringLiteral("1"));
        QCOMPARE(countBox->itemText(countBox->count() - 1), QStringLiteral("8888"));
        // The preset "1" has to go first, as typed keys are added to the text that is there. Of
        // the five nines the last one is dropped, which shows the limit of four digits.
        countBox->setEditText(QString());
        QTest::keyClicks(countBox->lineEdit(), QStringLiteral("99999"));
        QCOMPARE(countBox->currentText(), QStringLiteral("9999"));

        auto* contentBox = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxContent"));
        // Typed key by key, the blank is swallowed, so three keys leave two characters and the
        // counter reads 2/16.
        QTest::keyClicks(contentBox->lineEdit(), QStringLiteral("a b"));
        QCOMPARE(contentBox->currentText(), QStringLiteral("ab"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelInput"))->text(), QStringLiteral("2/16"));
        contentBox->setEditText(QString());
        // Inserts 20 characters in one go, as a paste would, instead of typing them. The text is
        // cut to 16 and the counter follows the cut text, not what was inserted.
        contentBox->lineEdit()->insert(QString(20, QChar(0x732B)));
        QCOMPARE(contentBox->currentText().size(), 16);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelInput"))->text(), QStringLiteral("16/16"));
    }

    // Add and edit: the word check with its source, then the request with the
    // dialog's values; the editor's item is found by id and its gift chosen.
    void itemDialogAddsAndEdits_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void itemDialogAddsAndEdits()
    {
        QFETCH(bool, edit);
        // The item has to be in the shared model before the dialog opens: editing looks up p1
        // there by its id, and adding names p1 as the place to insert at.
        model()->addPrankItem(
            prank(QStringLiteral("p1"), QStringLiteral("学狗叫"), QStringLiteral("A106G01")), QString());
        m_server.onReply(
            kCheck, LocalServerFixture::reply(1, LocalServerFixture::message(kCheck, { { "data", false } })));
        const QString command = edit ? QStringLiteral("PrankCmd.updatePrank") : QStringLiteral("PrankCmd.addPrank");
        m_server.onReply(command, LocalServerFixture::reply(1));
        m_server.onReply(QStringLiteral("PrankCmd.getPrankList"), LocalServerFixture::reply(1));
        QWidget editor;
        rNewPrankItem dialog(&editor);
        if (edit) {
            dialog.openForEdit(QStringLiteral("p1"));
            QCOMPARE(dialog.giftId(), QStringLiteral("A106G01"));
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("comboBoxContent"))->currentText(),
                QStringLiteral("学狗叫"));
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("comboBoxNum"))->currentText(), QStringLiteral("3"));
        } else {
            // The id passed in is not the new item's own but its place in the list, and it has to
            // come back as insertToId in the request. No gift is chosen yet, so one is picked by
            // hand: row 0, which is A131G01.
            dialog.openForAdd(QStringLiteral("p1"));
            QCOMPARE(dialog.giftId(), QString());
            dialog.findChild<QListWidget*>(QStringLiteral("listWidget"))->setCurrentRow(0);
        }
        QVERIFY(dialog.isVisible());
        // The blank shows that the text is stripped before both requests, and the percent sign
        // shows that it is encoded: it travels as %25 and has to come back as a plain % after
        // decoding.
        dialog.findChild<QComboBox*>(QStringLiteral("comboBoxContent"))->setEditText(QStringLiteral("唱歌 a%"));
        dialog.findChild<QComboBox*>(QStringLiteral("comboBoxNum"))->setEditText(QStringLiteral("66"));
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"));
        // Set up before the click, so that the result can't be missed however soon the answer
        // comes.
        QSignalSpy result(RLiveMgr::getInstance(), &RLiveMgr::sigNewPrankAction);
        confirm->click();
        // The button goes off within the click itself, before any answer, so a second click can't
        // start a second request while the first one runs.
        QVERIFY(!confirm->isEnabled());
        QVERIFY(m_server.waitForRequest(command));
        // The source type tells the server where the text comes from: 2005 for a new item, 2006
        // for a changed one.
        QCOMPARE(number(m_server.lastRequest(kCheck), "sourceType"), edit ? 2006 : 2005);
        QCOMPARE(field(m_server.lastRequest(kCheck), "checkContent"), QStringLiteral("唱歌a%"));
        const RLocalRequest sent = m_server.lastRequest(command);
        QCOMPARE(QUrl::fromPercentEncoding(field(sent, "prankContent").toUtf8()), QStringLiteral("唱歌a%"));
        QCOMPARE(number(sent, "giftNum"), 66);
        if (edit) {
            QCOMPARE(field(sent, "id"), QStringLiteral("p1"));
            QCOMPARE(field(sent, "giftId"), QStringLiteral("A106G01"));
        } else {
            QCOMPARE(field(sent, "insertToId"), QStringLiteral("p1"));
            QCOMPARE(field(sent, "giftId"), QStringLiteral("A131G01"));
        }
        // The spy comes before the QTRY_COMPARE below, whose event loop is where the action's
        // answer and the refetch that follows it are handled.
        QSignalSpy refilled(model(), &QAbstractItemModel::modelReset);
        QTRY_COMPARE(result.count(), 1);
        QVERIFY(confirm->isEnabled());
        if (!edit) {
            // A new item: the own list is fetched again and refills the model.
            QTRY_COMPARE(refilled.count(), 1);
        }
        QCOMPARE(dialog.findChild<LabelToast*>(QStringLiteral("labelToast"))->text(),
            edit ? QStringLiteral("修改成功") : QStringLiteral("添加成功"));
    }

    // Whatever stops the request after the button went off brings it back.
    void itemDialogConfirmComesBack_data()
    {
        QTest::addColumn<int>("checkState");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("clearCount"); // while the check runs
        QTest::addColumn<bool>("removeItem"); // while the check runs
        QTest::addColumn<QString>("toast");

        // Each row breaks the chain at a different point: the check finds words, the check itself
        // fails with state 9, or it passes and the form or the item is no longer there. An empty
        // toast means that the text is not compared.
        QTest::newRow("sensitive words") << 1 << true << false << false << "没找到相关内容，请重新填写";
        QTest::newRow("check failed") << 9 << false << false << false << "";
        QTest::newRow("count cleared meanwhile") << 1 << false << true << false << "请输入数量";
        QTest::newRow("item deleted meanwhile") << 1 << false << false << true << "";
    }
    void itemDialogConfirmComesBack()
    {
        QFETCH(int, checkState);
        QFETCH(bool, refused);
        QFETCH(bool, clearCount);
        QFETCH(bool, removeItem);
        QFETCH(QString, toast);
        model()->addPrankItem(prank(QStringLiteral("p1")), QString());
        m_server.onReply(kCheck,
            LocalServerFixture::reply(
                checkState, LocalServerFixture::message(kCheck, { { "data", refused } }), QStringLiteral("稍后再试")));
        // Holds the answer back for 200 ms, so that the clearing and the removal below fall
        // between the click and the answer. Without the delay these rows could end up testing the
        // order of events by luck.
        m_server.setReplyDelay(kCheck, 200);
        QWidget editor;
        rNewPrankItem dialog(&editor);
        dialog.openForEdit(QStringLiteral("p1"));
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"));
        confirm->click();
        QVERIFY(!confirm->isEnabled());
        if (clearCount) {
            dialog.findChild<QComboBox*>(QStringLiteral("comboBoxNum"))->setEditText(QString());
        }
        if (removeItem) {
            model()->removePrankItem(QStringLiteral("p1"));
        }
        QVERIFY(m_server.waitForRequest(kCheck));
        QTRY_VERIFY(confirm->isEnabled());
        if (!toast.isEmpty()) {
            QCOMPARE(dialog.findChild<LabelToast*>(QStringLiteral("labelToast"))->text(), toast);
        }
        QVERIFY(peltra::test::syncWithServer());
        // This holds for all four rows. The last two matter most: the check passed, so the count
        // and the item must be looked at again after the answer, not just before the question.
        QVERIFY(m_server.requests(QStringLiteral("PrankCmd.updatePrank")).isEmpty());
        m_server.setReplyDelay(kCheck, 0);
    }

    // The editor opens the dialog for add and modify over its mask and closes
    // both on success.
    void editorOpensTheItemDialog()
    {
        model()->addPrankItem(prank(QStringLiteral("p1")), QString());
        model()->addPrankItem(prank(QStringLiteral("p2")), QString());
        rNewPrank editor;
        editor.showEditor(false);
        auto* add = editor.findChild<QPushButton*>(QStringLiteral("pushButtonAdd"));
        auto* modify = editor.findChild<QPushButton*>(QStringLiteral("pushButtonModify"));
        QVERIFY(add->isEnabled());
        QVERIFY(!modify->isEnabled()); // no current row
        auto* list = editor.findChild<QListView*>(QStringLiteral("listView"));
        // Making a row current is what enables the modify button, and row 1 is p2, so the dialog
        // opens for an item that is not simply the first.
        list->setCurrentIndex(model()->index(1));
        QVERIFY(modify->isEnabled());
        modify->click();
        QVERIFY(editor.itemDialog());
        QVERIFY(editor.itemDialog()->isVisible());
        QCOMPARE(editor.itemDialog()->mode(), 1);
        // The signal is emitted by hand in place of a server answer. A failure keeps the dialog
        // open so that the user can correct the input; success closes it.
        emit RLiveMgr::getInstance()->sigNewPrankAction(false, QStringLiteral("不行"));
        QVERIFY(editor.itemDialog()->isVisible());
        emit RLiveMgr::getInstance()->sigNewPrankAction(true, QStringLiteral("修改成功"));
        QVERIFY(!editor.itemDialog()->isVisible());
        add->click();
        QCOMPARE(editor.itemDialog()->mode(), 0);
        // With true the editor keeps both buttons off: add at once, and modify even after a row is
        // made current, which had enabled it above.
        editor.showEditor(true);
        QVERIFY(!editor.itemDialog()); // a reopened editor drops the old dialog
        QVERIFY(!add->isEnabled());
        list->setCurrentIndex(model()->index(0));
        QVERIFY(!modify->isEnabled());
    }

    // Rows of the editor: one line, or two when the text leaves no room for
    // the count, the picture and the price.
    void editorRowsWrapLongTexts_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("recommend");
        QTest::addColumn<int>("height");
        // The heights are the two a row can have here, 56 for one line and 87 for two. The
        // recommended rows repeat both texts to show that the mark does not change the height.
        QTest::newRow("short") << "学猫叫" << 0 << 56;
        QTest::newRow("long") << "一段很长很长很长很长很长很长的整蛊内容" << 0 << 87;
        QTest::newRow("short, recommended") << "学猫叫" << 1 << 56;
        QTest::newRow("long, recommended") << "一段很长很长很长很长很长很长的整蛊内容" << 1 << 87;
    }
    void editorRowsWrapLongTexts()
    {
        QFETCH(QString, content);
        QFETCH(int, recommend);
        QFETCH(int, height);
        NewPrankInfo item = prank(QStringLiteral("p1"), content);
        item.recommend = recommend;
        model()->addPrankItem(item, QString());
        rNewPrankDelegate delegate;
        // Without a view there is nothing to fill in the option, so its font is set by hand; the
        // wrap depends on how wide the text is measured.
        QStyleOptionViewItem option;
        QFont font(QStringLiteral("Microsoft YaHei"));
        option.font = font;
        const QSize size = delegate.sizeHint(option, model()->index(0));
        QCOMPARE(size.width(), 388);
        QCOMPARE(size.height(), height);
    }

    // ------------------------------------------------------------ viewer menu

    void viewerSendChain_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<bool>("cloak");
        QTest::addColumn<QString>("cloakAnswer");
        QTest::addColumn<int>("pick"); // tile row, -1 none, 10 + n the popular entry n
        QTest::addColumn<int>("giftState"); // 0: no gift request expected
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("bought"); // chat line sent, window closed

        QTest::newRow("nothing chosen") << kAnchor << false << "" << -1 << 0 << "你还没选想整蛊的项目哦!" << false;
        QTest::newRow("own menu") << kMe << false << "" << 0 << 0 << "不可以整蛊自己哦!" << false;
        QTest::newRow("cloak declined") << kAnchor << true << "pushButton_cancel2" << 0 << 0 << "" << false;
        QTest::newRow("withdrawn gift") << kAnchor << false << "" << 1 << 0 << "该礼物已下架" << false;
        QTest::newRow("server refuses") << kAnchor << false << "" << 0 << 4 << "余额不足" << false;
        // Pick 0 is the first tile, p1. The row below picks 11, which is popular entry 1 and also
        // p1, because the popular list is filled in reverse order. Both therefore expect the same
        // request.
        QTest::newRow("bought") << kAnchor << false << "" << 0 << 1 << "" << true;
        QTest::newRow("bought from the popular list") << kAnchor << false << "" << 11 << 1 << "" << true;
        QTest::newRow("cloak taken off, bought") << kAnchor << true << "pushButton_ok2" << 0 << 1 << "" << true;
    }
    void viewerSendChain()
    {
        QFETCH(QString, anchor);
        QFETCH(bool, cloak);
        QFETCH(QString, cloakAnswer);
        QFETCH(int, pick);
        QFETCH(int, giftState);
        QFETCH(QString, told);
        QFETCH(bool, bought);

        const QString detail = QStringLiteral("MyCmd.getUserDetail");
        m_server.onReply(detail,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(detail, { { "userId", kMe }, { "isWarriorCloak", cloak } })));
        // The cloak state is known to the client only through the user detail, so the answer has
        // to be in before the menu is used. The next line makes sure that the setup took hold.
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(kMe, false, 0)).fulfilled);
        QCOMPARE(rUserInfoManager::getInstance()->isMyCloakOn(), cloak);
        m_server.onReply(QStringLiteral("UserCmd.updateWarriorCloak"), LocalServerFixture::reply(1));
        m_server.onReply(kSend, LocalServerFixture::reply(giftState, RProtoMsgPtr(), QStringLiteral("余额不足")));
        // Drops the recorded user detail request, so that the checks below see the send chain
        // alone. The replies registered above are still needed, which is why this is not a full
        // reset.
        m_server.server()->clearRequests();
        QStringList notices;
        // The lambda writes to notices by reference. The context is declared after the list and so
        // destroyed before it, which ends the connection while the list still exists.
        QObject context;
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify, &context,
            [&notices](const QString& text) { notices << text; });

        model()->addPrankItem(prank(QStringLiteral("p1"), QStringLiteral("学<b>猫</b>叫")), QString());
        model()->addPrankItem(prank(QStringLiteral("p2"), QStringLiteral("跳舞"), QStringLiteral("NOPE")), QString());
        // The gift id NOPE is not in the gift list, which is what makes p2 the withdrawn item.
        model()->addPopularItem(prank(QStringLiteral("p2"), QStringLiteral("跳舞"), QStringLiteral("NOPE")));
        model()->addPopularItem(prank(QStringLiteral("p1"), QStringLiteral("学<b>猫</b>叫")));
        RNewPrankMenuWidget menu(nullptr);
        menu.loadPrankItems(anchor);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        if (pick >= 10) {
            // No recommended items were added, so the two entries found in the whole menu are the
            // popular ones.
            const QList<rPrankListItem*> entries = menu.findChildren<rPrankListItem*>();
            QCOMPARE(entries.size(), 2);
            clickReleaseOn(entries.at(pick - 10)->findChild<QWidget*>(QStringLiteral("frame_itemBg")));
        } else if (pick >= 0) {
            clickReleaseOn(menu.showItems().at(pick)->findChild<QWidget*>(QStringLiteral("widget_bg")));
        }
        if (!cloakAnswer.isEmpty()) {
            // Has to be armed before the click: the question is modal, so click() does not return
            // until it has been answered.
            peltra::test::answerNextModal(cloakAnswer);
        }
        auto* send = menu.findChild<QPushButton*>(QStringLiteral("pushButton_send"));
        send->click();
        if (!cloakAnswer.isEmpty()) {
            QVERIFY(peltra::test::lastModalAnswered());
            QVERIFY(peltra::test::lastModalTexts().join(QString()).contains(QStringLiteral("送礼将自动关闭勇士斗篷")));
        }
        if (cloakAnswer == QLatin1String("pushButton_ok2")) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.updateWarriorCloak")));
        }
        if (giftState != 0) {
            QVERIFY(m_server.waitForRequest(kSend));
            const RLocalRequest sent = m_server.lastRequest(kSend);
            QCOMPARE(field(sent, "userId"), anchor);
            QCOMPARE(field(sent, "giftId"), QStringLiteral("A106G01"));
            // The two counts are easy to mix up: giftNum is 1, and the item's own count of 3 goes
            // out as groupNum.
            QCOMPARE(number(sent, "giftNum"), 1);
            QCOMPARE(number(sent, "groupNum"), 3);
            QCOMPARE(field(sent, "prankId"), QStringLiteral("p1"));
            QCOMPARE(field(sent, "roomId"), kRoom);
        }
        if (bought) {
            // The chat line is the marker, the separator ==*== and the item's text as typed, tags
            // included. It goes through the word filter, so that request shows that the chat line
            // was sent.
            QVERIFY(m_server.waitForRequest(kFilter));
            QCOMPARE(field(m_server.lastRequest(kFilter), "checkContent"),
                QStringLiteral("[/////整蛊消息/////]==*==学<b>猫</b>叫"));
            QTRY_VERIFY(!menu.isVisible());
        } else {
            // Posted events are run first and the server is synced after them, so that anything
            // the click left for later has happened before the absence of requests is checked.
            QVERIFY(peltra::test::runPosted());
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(menu.isVisible());
            QVERIFY(m_server.requests(kFilter).isEmpty());
            if (giftState == 0) {
                QVERIFY(m_server.requests(kSend).isEmpty());
            }
        }
        if (!told.isEmpty()) {
            // The menu's own messages are boxes; the gift service's go
            // through the live manager's notice.
            QTRY_VERIFY2(shownBoxTexts().contains(told) || notices.contains(told), qPrintable(shownBoxTexts()));
        }
        if (cloakAnswer == QLatin1String("pushButton_cancel2")) {
            QVERIFY(m_server.requests(QStringLiteral("UserCmd.updateWarriorCloak")).isEmpty());
        }
        // The button has to come back on every path, whether the send was stopped early, refused
        // by the server or went through.
        QTRY_VERIFY(send->isEnabled());
        // Another anchor's text is shown as it was typed.
        QCOMPARE(
            menu.showItems().first()->findChild<QLabel*>(QStringLiteral("label_text"))->textFormat(), Qt::PlainText);
    }

    // One selection across tiles and both side lists; the same item in both
    // lists lights only where it was clicked.
    void oneSelectionAcrossTheViews()
    {
        // p1 is placed in the tiles and in both side lists, and p2 in the tiles and one list. A
        // selection kept by id alone would light several entries at once and fail below.
        model()->addPrankItem(prank(QStringLiteral("p1")), QString());
        model()->addPrankItem(prank(QStringLiteral("p2")), QString());
        model()->addPopularItem(prank(QStringLiteral("p1")));
        model()->addRecommendItem(prank(QStringLiteral("p1")));
        model()->addRecommendItem(prank(QStringLiteral("p2")));
        RNewPrankMenuWidget menu(nullptr);
        menu.loadPrankItems(kAnchor);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QList<rPrankList*> lists = menu.findChildren<rPrankList*>();
        QCOMPARE(lists.size(), 2);
        // The lists are told apart by their type, 1 being the popular one, and not by the order in
        // which findChildren() returns them.
        rPrankList* popular = lists.at(0)->listType() == 1 ? lists.at(0) : lists.at(1);
        rPrankList* recommended = popular == lists.at(0) ? lists.at(1) : lists.at(0);
        QVERIFY(menu.findChild<QRadioButton*>(QStringLiteral("radioButton_popular"))->isChecked());
        // The container is sized to the list on show plus a fixed margin, 50 for the outer widget
        // and 25 for the inner one, so switching lists has to resize it.
        QCOMPARE(menu.findChild<QWidget*>(QStringLiteral("widget_otherList"))->height(), popular->height() + 50);
        menu.findChild<QRadioButton*>(QStringLiteral("radioButton_recommend"))->click();
        QCOMPARE(menu.findChild<QWidget*>(QStringLiteral("widget_widget"))->height(), recommended->height() + 25);

        // Selection has no property to ask for, so it is read from the look: a selected widget
        // carries a gradient in its style sheet. The name differs between tiles and list entries.
        const auto lit = [](QWidget* holder, const char* name) {
            return holder->findChild<QWidget*>(QLatin1String(name))
                ->styleSheet()
                .contains(QLatin1String("qlineargradient"));
        };
        RNewPrankShowItem* tile = menu.showItems().at(1);
        clickReleaseOn(tile->findChild<QWidget*>(QStringLiteral("widget_bg")));
        QVERIFY(lit(tile, "widget_bg"));
        QCOMPARE(menu.selectedPrankInfo().id, QStringLiteral("p2"));

        rPrankListItem* popularEntry = popular->findChild<rPrankListItem*>();
        QSignalSpy again(popularEntry, &rPrankListItem::sigOnePrankItemSelected);
        clickReleaseOn(popularEntry->findChild<QWidget*>(QStringLiteral("frame_itemBg")));
        QCOMPARE(again.count(), 1);
        QVERIFY(lit(popularEntry, "frame_itemBg"));
        // The click in the side list has to take the light from the tile as well, and
        // selectedPrankInfo() has to follow from p2 to p1.
        QVERIFY(!lit(tile, "widget_bg"));
        for (rPrankListItem* entry : recommended->findChildren<rPrankListItem*>()) {
            QVERIFY(!lit(entry, "frame_itemBg")); // the same id in the other list too
        }
        QCOMPARE(menu.selectedPrankInfo().id, QStringLiteral("p1"));
        clickReleaseOn(popularEntry->findChild<QWidget*>(QStringLiteral("frame_itemBg")));
        QCOMPARE(again.count(), 1); // already selected: nothing

        // The explanation opens from the menu and closes with it.
        menu.findChild<QPushButton*>(QStringLiteral("pushButton_explain"))->click();
        QVERIFY(menu.explainWindow()->isVisible());
        menu.close();
        QVERIFY(!menu.explainWindow()->isVisible());
    }

    // Side lists: ranks for the first three only, long texts on two rows.
    void sideListEntries()
    {
        // Four items, one more than there are ranks: the third entry still has icon_3.png and the
        // fourth an empty style. The fourth also has the long text, which makes it 77 high instead
        // of 46.
        for (int i = 0; i < 4; ++i) {
            model()->addRecommendItem(prank(QStringLiteral("r%1").arg(i),
                i == 3 ? QStringLiteral("一段很长很长很长很长很长很长很长很长的整蛊内容") : QStringLiteral("短")));
        }
        rPrankList list;
        list.setListType(0); // anything but 1: the recommended list
        list.loadItems();
        const QList<rPrankListItem*> entries = list.findChildren<rPrankListItem*>();
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries.at(2)
                    ->findChild<QLabel*>(QStringLiteral("label_leftIcon"))
                    ->styleSheet()
                    .contains(QStringLiteral("icon_3.png")));
        QCOMPARE(entries.at(3)->findChild<QLabel*>(QStringLiteral("label_leftIcon"))->styleSheet(), QString());
        QCOMPARE(entries.at(3)->minimumHeight(), 77);
        QCOMPARE(entries.at(0)->minimumHeight(), 46);
        // The list has to take its height from its layout at a width of 426, so wrapped entries
        // count with their real height and are not cut off.
        QCOMPARE(
            list.height(), list.findChild<QWidget*>(QStringLiteral("widget_prankList"))->layout()->heightForWidth(426));
    }

    // ------------------------------------------------------------ voice prank

    // A newer list's countdown is not ended by the end of an earlier one.
    void secondCountdownOutlivesTheFirst()
    {
        QWidget parent;
        rPrankVoiceUserList strip(&parent);
        strip.show();
        QSignalSpy ended(&strip, &rPrankVoiceUserList::sigCountDownTimeout);
        const qint64 now = prankclock::nowMs();
        strip.startCountdown(now + 60);
        strip.startCountdown(now + 600000);
        // The first end lies 60 ms ahead and the second ten minutes. Waiting 300 ms goes well past
        // the first, so a timer left over from it would fire here.
        QVERIFY(!ended.wait(300));
        // isHidden() and not isVisible(): the parent is not shown, so the strip would count as
        // invisible in any case. isHidden() tells whether the strip itself was hidden.
        QVERIFY(!strip.isHidden());
        // The time is read again, as now + 60 is already past after the wait above.
        strip.startCountdown(prankclock::nowMs() + 60);
        QVERIFY(ended.wait(2000));
        QCOMPARE(ended.count(), 1);
        QVERIFY(strip.isHidden());
    }

    // The end times are the server's: the countdown reads the server time,
    // even when the local clock is ten minutes behind.
    void countdownReadsTheServerTime()
    {
        prankclock::useServerTime();
        const qint64 server = QDateTime::currentMSecsSinceEpoch() + 10 * 60 * 1000;
        // The heartbeat is how the server's time reaches the client, so one is handed in with a
        // time ten minutes ahead of the local clock.
        RLiveMgr::getInstance()->sltHeartBeatStatus(1, server);
        QWidget parent;
        rPrankVoiceUserList strip(&parent);
        // 125000 ms are 2 minutes and 5 seconds, hence 02:05, or 02:04 if a moment passes before
        // the label is written. Counted from the local clock the rest would be ten minutes longer,
        // 12:05.
        strip.startCountdown(server + 125000);
        // Calls the slot by name to have the label written at once instead of waiting for a tick.
        // The call returns false if no such slot exists, so a renamed slot is noticed here.
        QVERIFY(QMetaObject::invokeMethod(&strip, "sltOnTimeout"));
        const QString text = strip.findChild<QLabel*>(QStringLiteral("label_countDown"))->text();
        QVERIFY2(text == QLatin1String("02:05") || text == QLatin1String("02:04"), qPrintable(text));
        // Hands in the real time again, as the live manager outlives this test and would otherwise
        // keep the ten minutes.
        RLiveMgr::getInstance()->sltHeartBeatStatus(1, QDateTime::currentMSecsSinceEpoch());
    }

private:
    // One server for the whole run, started in initTestCase() and stopped in cleanupTestCase();
    // between the rows it is just reset.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestPrankMenus)
#include "tst_prankmenus.moc"
