// The native gift panel against the local server: what a click on "赠送"
// sends (or shows) for each kind of cell, receiver, count, cooldown and
// cloak answer; what using each kind of bag goods does; one request per
// click while a send is out; the first-recharge tips' request; the advanced
// page's order, tags and locks; the gift-box list model; and the panel's
// tabs, page fills, recipients, stamp red point and closing on deactivation.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/RLoveLetterSendGiftWidget.h"
#include "room/gift/luckybag/rLuckyBagBase.h"
#include "room/gift/luckybag/rLuckyBagMgr.h"
#include "room/gift/panel/rAdvancedGiftItem.h"
#include "room/gift/panel/rAdvancedGiftScroll.h"
#include "room/gift/panel/rChargeBoxTips.h"
#include "room/gift/panel/rGiftBoxModel.h"
#include "room/gift/panel/rGiftBoxPanel.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/panel/rGiftScroll.h"
#include "room/gift/panel/rStampScroll.h"
#include "room/gift/rGiftManager.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LiveNotices.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::Notices;
using peltra::test::writeTable;

namespace {

// This id becomes the configured userId and is also added to the room's chat users, so
// recipients() can check that the signed-in user is left out of the combo.
const QString kMe = QStringLiteral("10001");
// Most cases run in this room. emptyRoomAnnouncesNobody() switches the configured roomId to 77 and
// has to put this one back, since the cases after it pick recipients from here.
const QString kRoom = QStringLiteral("66");

// Builds one GiftList row from defaults plus whatever the case needs. gift("INT", {sendInterval:
// 30}) keeps the five default fields and gains a sixth.
QJsonObject gift(const QString& id, QJsonObject extra = {})
{
    QJsonObject row { { "giftId", id }, { "giftName", "name-" + id }, { "price", 10 }, { "imageName", id + ".png" },
        { "maxGroupNum", 10 } };
    // Inserting a key that already exists replaces its value, so an entry in extra wins over the
    // default of the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    return row;
}

// Both sides are strings even where the value is a number, as in config("364", "5");
// stampRedPoint() later reads that 5 back as an int from the settings.
QJsonObject config(const QString& id, const QString& value)
{
    return { { "configId", id }, { "configValue", value } };
}

// Wraps a command's message with a state and a text. State 1 is the answer of the cases that
// succeed; tipsRequest() uses 7 for a refusal, whose text then turns up in the toast.
RRServerResponse replyWith(int state, const QString& command, const QJsonObject& fields = {}, const QString& text = {})
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), text);
}

// Looks a cell up by its giftId property. The index it reports is the position in the button
// group, which is the number selectGift() takes. When no cell matches, the result is null and
// *index is left untouched, so callers start it at -1.
QAbstractButton* cellOf(rGiftScroll* page, const QString& giftId, int* index = nullptr)
{
    const QList<QAbstractButton*> cells = page->buttonGroup()->buttons();
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i)->property("giftId").toString() == giftId) {
            if (index) {
                *index = i;
            }
            return cells.at(i);
        }
    }
    return nullptr;
}

// The order of the cells is kept, so comparing the result checks the sorting of a page as well as
// its content.
QStringList idsOf(const QList<QAbstractButton*>& cells)
{
    QStringList ids;
    for (QAbstractButton* cell : cells) {
        ids << cell->property("giftId").toString();
    }
    return ids;
}

// Cuts a request down to the names a row expects. A name the message lacks is left out, so the
// comparison fails on the missing key; fields the row does not name are ignored. A request without
// a message gives an empty map.
QVariantMap fieldsOf(const RLocalRequest& request, const QStringList& names)
{
    QVariantMap fields;
    const QJsonObject json = request.message ? request.message->toJsonObject() : QJsonObject();
    for (const QString& name : names) {
        if (json.contains(name)) {
            fields.insert(name, json.value(name).toVariant());
        }
    }
    return fields;
}

// One gift box as the server lists it. Repeated gift ids are kept, which the "listed twice" rows
// rely on.
QJsonObject box(const QString& id, const QStringList& gifts)
{
    QJsonArray list;
    for (const QString& g : gifts) {
        list.append(QJsonObject { { "giftId", g }, { "giftName", "name-" + g } });
    }
    return { { "giftId", id }, { "giftName", "box-" + id }, { "price", 520 }, { "giftBoxGiftInfos", list } };
}

// Gives one "box:gift" string per row, such as "X:g1". It takes the abstract model type so that
// the same check serves the gift-box model and the filter proxy placed over it.
QStringList rowsOf(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows << index.data(rGiftBoxModel::BoxIdRole).toString() + ":" + rGiftBoxModel::giftOf(index).giftId;
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a case from the slot of
// the same name ending in _data. The cases share one server, one panel and the singletons behind
// them, so a case that changes a table, the room id, a reply delay or the cloak has to set it
// back. The helpers at the end are not slots and so are not run as tests.
class TestNativeGiftPanel : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the server runs first, then the tables, hooks, room and users are put in
    // place, and only then is the shared panel built, so that it is filled from complete data.
    void initTestCase()
    {
        // sends() reads this type back out of a QSignalSpy, which can record an argument only when
        // its type is known to the meta-type system.
        qRegisterMetaType<CooldownGiftType>("CooldownGiftType");
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        // Gifts that must count as expired end 100 seconds before this moment, so they are over
        // whenever the test is run.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Each row exists for a rule some case checks: INT has a send interval, G35 and OLD have
        // ended, GONE has state 1, BAG4 is of giftKind 4, and ACT, BLD, LUX and BOX each carry a
        // panelTab that keeps them off the classic page. A1, A2, W1 and W2 are plain gifts.
        QJsonArray gifts { gift("F1"), gift("A1"), gift("A2"), gift("INT", { { "sendInterval", 30 } }), gift("LOVE"),
            gift("G28"), gift("G29"), gift("G35", { { "endTime", double(now - 100) } }),
            gift("ACT", { { "panelTab", 1 } }), gift("BLD", { { "panelTab", 2 } }), gift("LUX", { { "panelTab", 3 } }),
            gift("BOX", { { "panelTab", 5 }, { "giftFamily", 7 } }), gift("BAG4", { { "giftKind", 4 } }),
            gift("TREASURE_MAP_S"), gift("pkProp_guard_0_0"), gift("A285G01"), gift("A285G02"), gift("A285G03"),
            gift("W1"), gift("W2"), gift("GONE", { { "state", 1 } }),
            gift("OLD", { { "endTime", double(now - 100) } }) };
        // One gift for each goods kind from 6 to 22, both ends included. bagUse() puts them in the
        // bag under the matching kind, K13 as goodsType 13 for example.
        for (int kind = 6; kind <= 22; ++kind) {
            gifts.append(gift(QStringLiteral("K%1").arg(kind)));
        }
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"), gifts)));
        // The value of this config entry is itself JSON text, so the object is serialised to a
        // string before it goes into the row. It names LOVE, the gift that
        // loveLetterOpensInsteadOfSending() selects.
        const QString love = QString::fromUtf8(
            QJsonDocument(QJsonObject { { "loveBookNormalGiftId", "LOVE" } }).toJson(QJsonDocument::Compact));
        // Entry 191 names F1, the free gift that leads the classic page and goes out by the bag
        // command. Entry 364 is the stamp mark: stampRedPoint() expects 5 to be stored, then
        // raises it to 6.
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"),
                { config("191", "F1"), config("565", love), config("364", "5"), config("372", "1") })));
        // With "0" here the horn can be used; hornUnderMaintenance() loads "1" and afterwards
        // returns to this value.
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(writeTable(
            QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), { config("89", "0") })));
        QJsonArray pages;
        // Each page's url ends in its own define number, so the url opened in bagUse() tells which
        // entry was looked up.
        for (int define : { 16, 24, 43, 44 }) {
            pages.append(QJsonObject { { "defineId", QString::number(define) },
                { "url", QStringLiteral("http://h5.test/page%1").arg(define) } });
        }
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"), pages)));
        // The name given to noble 5 appears in the advanced page's tip, because the rules there
        // set releaseLockNobleId to 5.
        QVERIFY(RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(
            writeTable(QStringLiteral("tables/NobleConsume.json"), QStringLiteral("NobleConsume"),
                { QJsonObject { { "nobleId", 5 }, { "nobleName", "公爵" } } })));
        // K9 is both a goods id in the bag and a box id here. Its targetCount of 10 is the second
        // number of the progress text "【3/10】", and the titles let tipsIgnoreAStaleReply() tell K9
        // from B2.
        QVERIFY(rFirstRechargeBox::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/Box.json"), QStringLiteral("FirstRechargeBox"),
                { QJsonObject { { "boxId", "K9" }, { "title", "宝箱K9" }, { "targetCount", 10 } },
                    QJsonObject { { "boxId", "B2" }, { "title", "宝箱B2" }, { "targetCount", 10 } } })));
        // The hooks turn two outward effects into values a case can compare: how often the web
        // gift panel was hidden, and for which boxes a result came.
        rGiftManager::setGiftPanelHider([this] { ++m_webPanelHidden; });
        rGiftScroll::setChargeBoxResultHook([this](const QString& boxId) { m_boxResults << boxId; });

        // The room: me, three members; two anchors on air in a channel room.
        RLiveMgr* live = RLiveMgr::getInstance();
        // 20003 and 20002 are the anchors. The combo has to list them as 20003, 20002 and then
        // 20001, which is not the order in which the users are added below, so recipients() can
        // tell sorting from copying.
        live->m_liveMode = 2;
        live->m_liveAnchorId = QStringLiteral("20002");
        live->m_liveAnchorIds = QStringList { QStringLiteral("20003") };
        for (const char* id : { "20001", "10001", "20002", "20003" }) {
            rRoomInfoManager::getInstance()->addChatUser(kRoom, QString::fromLatin1(id));
        }
        // The nickname Carol must not be seen: recipients() expects the cloak text in its place.
        auto cloaked = QSharedPointer<rUserInfo>::create(QStringLiteral("20003"));
        cloaked->m_strNickName = QStringLiteral("Carol");
        cloaked->m_cloak = true;
        rUserInfoManager::getInstance()->addUserInfo(cloaked);
        // A nickname holding markup shows whether the label takes it literally. No info is added
        // for 20001, which makes that user the uncached case.
        auto named = QSharedPointer<rUserInfo>::create(QStringLiteral("20002"));
        named->m_strNickName = QStringLiteral("<b>Bob</b>");
        rUserInfoManager::getInstance()->addUserInfo(named);

        // This one panel serves most cases, so its selected recipient, cells and tab carry over
        // from one case to the next.
        m_panel.reset(new rGiftPanel(nullptr));
        m_panel->updateUserCombo();
        QVERIFY(peltra::test::syncWithServer());
    }
    // The panel goes while the server is still running, so nothing it does on the way out meets a
    // stopped server.
    void cleanupTestCase()
    {
        m_panel.reset();
        m_server.stop();
    }
    // Runs before each case and before each row of a table, so the counts compared at the end of a
    // row belong to that row alone. The panel and the services are not reset here.
    void init()
    {
        m_server.server()->clearRequests();
        m_webPanelHidden = 0;
        m_boxResults.clear();
    }

    // A row is one click on the send button. command and fields say what must reach the server,
    // notices what must be shown, and cooldownKind which cooldown must start.
    void sends_data()
    {
        QTest::addColumn<QString>("page"); // "classic" or "package"
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("receiver"); // empty: nobody chosen
        QTest::addColumn<QVariant>("freeLeft"); // "FreeGiftNum" as the overlay left it
        QTest::addColumn<QVariant>("cooling"); // "sendTimeInterval"
        QTest::addColumn<QString>("cloakPress"); // the button pressed on the cloak prompt; empty: no cloak
        QTest::addColumn<QString>("command"); // empty: nothing sent
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("cooldownKind"); // -1: no cooldown started

        // An invalid QVariant makes sends() leave the cell's property as it is.
        // QVariant(QString()) is different: it is valid, so the property is set to an empty
        // string.
        const QVariant unset;
        const QString gift = QStringLiteral("BagCmd.sendGiftNew");
        const QString bag = QStringLiteral("BagCmd.sendPackageGift");
        // Fields of a full A1 send, used by the plain row and the "cloak taken off" row. The other
        // rows name fewer fields, and only the named ones are compared.
        const QVariantMap a1 { { "userId", "20002" }, { "giftId", "A1" }, { "giftNum", 1 }, { "roomId", kRoom },
            { "groupNum", 1 } };
        QTest::newRow("diamond gift") << "classic"
                                      << "A1"
                                      << "20002" << unset << unset << "" << gift << a1 << QStringList() << -1;
        // Without a receiver the click ends on the client: one popup and no request.
        QTest::newRow("no receiver") << "classic"
                                     << "A1"
                                     << "" << unset << unset << ""
                                     << "" << QVariantMap() << QStringList { "popup:未选择送礼对象" } << -1;
        // The four F1 rows walk through the free count. An empty count and "-2" do nothing and
        // show nothing, "-1" shows the popup, and "0" is still sent.
        QTest::newRow("free gift just placed") << "classic"
                                               << "F1"
                                               << "20002" << QVariant(QString()) << unset << ""
                                               << "" << QVariantMap() << QStringList() << -1;
        QTest::newRow("free gift used up")
            << "classic"
            << "F1"
            << "20002" << QVariant(QStringLiteral("-1")) << unset << ""
            << "" << QVariantMap() << QStringList { "popup:今天的小星星已经全部获得完毕了哦~\n送点别的看看吧" } << -1;
        QTest::newRow("free gift below -1") << "classic"
                                            << "F1"
                                            << "20002" << QVariant(QStringLiteral("-2")) << unset << ""
                                            << "" << QVariantMap() << QStringList() << -1;
        // A free gift goes out with the bag command although it is clicked on the classic page,
        // and it starts cooldown kind 0.
        QTest::newRow("free gift, none left but refillable")
            << "classic"
            << "F1"
            << "20002" << QVariant(QStringLiteral("0")) << unset << "" << bag
            << QVariantMap { { "userId", "20002" }, { "giftId", "F1" }, { "groupNum", 1 } } << QStringList() << 0;
        // For INT the property decides: false lets the gift go and starts cooldown kind 1, while
        // true in the next row swallows the click without any notice.
        QTest::newRow("interval gift ready")
            << "classic"
            << "INT"
            << "20002" << unset << QVariant(false) << "" << gift
            << QVariantMap { { "giftId", "INT" }, { "groupNum", 1 } } << QStringList() << 1;
        QTest::newRow("interval gift cooling") << "classic"
                                               << "INT"
                                               << "20002" << unset << QVariant(true) << ""
                                               << "" << QVariantMap() << QStringList() << -1;
        // The bag page sends with sendPackageGift, where a plain gift on the classic page uses
        // sendGiftNew.
        QTest::newRow("bag gift") << "package"
                                  << "A2"
                                  << "20003" << unset << unset << "" << bag
                                  << QVariantMap { { "userId", "20003" }, { "giftId", "A2" }, { "groupNum", 1 } }
                                  << QStringList() << -1;
        // Keeping the cloak drops the send completely. Taking it off, in the next row, goes on to
        // the same request as an uncloaked send.
        QTest::newRow("cloak kept on") << "classic"
                                       << "A1"
                                       << "20002" << unset << unset << "继续隐身"
                                       << "" << QVariantMap() << QStringList() << -1;
        QTest::newRow("cloak taken off") << "classic"
                                         << "A1"
                                         << "20002" << unset << unset << "送礼" << gift << a1 << QStringList() << -1;
    }
    // Everything is prepared before the click, in this order: server answers, cloak, bag,
    // receiver, cell and the cell's properties. The requests are then cleared, so what is counted
    // afterwards comes from the click.
    void sends()
    {
        QFETCH(QString, page);
        QFETCH(QString, giftId);
        QFETCH(QString, receiver);
        QFETCH(QVariant, freeLeft);
        QFETCH(QVariant, cooling);
        QFETCH(QString, cloakPress);
        QFETCH(QString, command);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, notices);
        QFETCH(int, cooldownKind);

        // Both commands get a successful answer, because the send button comes back only when the
        // send has ended, and the last check waits for that.
        for (const char* cmd : { "BagCmd.sendGiftNew", "BagCmd.sendPackageGift" }) {
            m_server.onReply(QString::fromLatin1(cmd), replyWith(1, QString::fromLatin1(cmd)));
        }
        // Set for rows without a cloak as well. A failed check leaves the function before its last
        // line, so a cloak left on by an earlier row is taken off here.
        setCloak(!cloakPress.isEmpty());
        rGiftScroll* scroll = page == QLatin1String("classic") ? m_panel->classicScroll() : m_panel->packageScroll();
        // The bag page's cells come from the bag, so it has to be filled before the cell can be
        // found.
        if (page == QLatin1String("package")) {
            fillBag({ QJsonObject { { "goodsId", giftId }, { "num", 5 }, { "goodsType", 1 } } });
        }
        selectRecipient(receiver);
        int index = -1;
        QAbstractButton* cell = cellOf(scroll, giftId, &index);
        QVERIFY(cell);
        scroll->selectGift(index);
        // Put straight on the cell after it is selected, so the click finds exactly the row's
        // value.
        if (freeLeft.isValid()) {
            cell->setProperty("FreeGiftNum", freeLeft);
        }
        if (cooling.isValid()) {
            cell->setProperty("sendTimeInterval", cooling);
        }
        // The cloak and bag steps have sent requests of their own; they must not be mistaken for
        // the click's.
        m_server.server()->clearRequests();
        Notices shown;
        QSignalSpy cooldowns(rGiftManager::getInstance(), &rGiftManager::sigUpdateCooldownGiftData);
        // Arranged ahead of the click, because a modal prompt holds up mouseClick until it is
        // closed and the test could not answer it afterwards.
        if (!cloakPress.isEmpty()) {
            peltra::test::answerNextModal(cloakPress);
        }
        QTest::mouseClick(scroll->findChild<QPushButton*>(QStringLiteral("pushButton_send")), Qt::LeftButton);
        // Absence needs a round trip first: a request that was merely slow would otherwise be
        // missed. Both commands are checked, so a send by the wrong one fails too.
        if (command.isEmpty()) {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).isEmpty());
            QVERIFY(m_server.requests(QStringLiteral("BagCmd.sendPackageGift")).isEmpty());
        } else {
            QVERIFY(m_server.waitForRequest(command));
            QCOMPARE(m_server.requests(command).size(), 1);
            QCOMPARE(fieldsOf(m_server.lastRequest(command), fields.keys()), fields);
        }
        // The cooldown may be signalled only after the reply, hence the retrying compare. For -1 a
        // round trip gives it the chance to appear before zero is accepted.
        if (cooldownKind >= 0) {
            QTRY_COMPARE(cooldowns.size(), 1);
            QCOMPARE(cooldowns.first().at(0).value<CooldownGiftType>(), CooldownGiftType(cooldownKind));
            // Kind 0 carries no gift id, while kind 1 names its gift, INT in this table.
            QCOMPARE(cooldowns.first().at(1).toString(), cooldownKind == 0 ? QString() : giftId);
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(cooldowns.size(), 0);
        }
        QCOMPARE(shown.shown, notices);
        // The next row clicks the same button; if it were still disabled from this send, that
        // click would do nothing.
        QTRY_VERIFY(scroll->findChild<QPushButton*>(QStringLiteral("pushButton_send"))->isEnabled());
        setCloak(false);
    }

    // selectGift(-1) clears the selection. The slot is called directly, so the outcome does not
    // depend on whether the button is enabled without a gift.
    void sendWithNothingSelected()
    {
        Notices shown;
        m_panel->classicScroll()->selectGift(-1);
        m_panel->classicScroll()->sltSendGift();
        QCOMPARE(shown.shown, QStringList { "toast:请选择礼物" });
    }

    // LOVE is named by config entry 565. Sending it must hide the panel and open the letter
    // dialog, with no gift request going out.
    void loveLetterOpensInsteadOfSending()
    {
        selectRecipient(QStringLiteral("20002"));
        m_panel->show();
        rGiftScroll* scroll = m_panel->classicScroll();
        int index = -1;
        QVERIFY(cellOf(scroll, QStringLiteral("LOVE"), &index));
        scroll->selectGift(index);
        scroll->sltSendGift();
        RLoveLetterSendGiftWidget* dialog = nullptr;
        // sltSendGift() hands back no pointer to the dialog, so it is looked for among the
        // top-level widgets. Only a visible one counts, which leaves out a dialog that exists but
        // was never opened.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<RLoveLetterSendGiftWidget*>(w); d && d->isVisible()) {
                dialog = d;
            }
        }
        QVERIFY(dialog);
        QVERIFY(!m_panel->isVisible());
        dialog->close();
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).isEmpty());
    }

    // A second click while the first send is out sends nothing, also after
    // another cell was selected.
    void oneRequestPerClickWhileOut()
    {
        const QString command = QStringLiteral("BagCmd.sendGiftNew");
        m_server.onReply(command, replyWith(1, command));
        // The 600 ms keep the first send unanswered while the other cell is selected and the
        // button is clicked again.
        m_server.setReplyDelay(command, 600);
        selectRecipient(QStringLiteral("20002"));
        rGiftScroll* scroll = m_panel->classicScroll();
        auto* send = scroll->findChild<QPushButton*>(QStringLiteral("pushButton_send"));
        int a1 = -1, a2 = -1;
        cellOf(scroll, QStringLiteral("A1"), &a1);
        cellOf(scroll, QStringLiteral("A2"), &a2);
        scroll->selectGift(a1);
        QTest::mouseClick(send, Qt::LeftButton);
        // From here the first request has reached the server and its answer is being held back, so
        // the steps that follow really happen during a send.
        QVERIFY(m_server.waitForRequest(command));
        scroll->selectGift(a2);
        // Selecting another cell normally prepares a new send, so this is where the button could
        // wrongly be enabled again.
        QVERIFY(!send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        // The button returns once the delayed answer is in. Only after that is the count of one
        // final.
        QTRY_VERIFY(send->isEnabled());
        m_server.setReplyDelay(command, 0);
        QCOMPARE(m_server.requests(command).size(), 1);
        QVERIFY(!scroll->isSendInFlight());
    }

    // A row is one press of the use button. kind and status go into the bag item as the server
    // would send them, and the prefix of expect chooses the check in bagUse().
    void bagUse_data()
    {
        QTest::addColumn<QString>("goodsId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expect"); // "toast:", "request:", "page:", "horn", "card:", "box", "" nothing
        QTest::addColumn<int>("hidden"); // times the web gift panel was hidden

        // The gender card and the rename card only point to the app and leave the web panel up
        // (0). In the other rows it is hidden once, even when nothing is sent.
        QTest::newRow("gender card") << "K6" << 6 << 0 << "toast:请到App使用性别卡" << 0;
        QTest::newRow("page 24") << "K7" << 7 << 0 << "page:http://h5.test/page24" << 1;
        QTest::newRow("page 16") << "K8" << 8 << 0 << "page:http://h5.test/page16" << 1;
        QTest::newRow("first-recharge box") << "K9" << 9 << 0 << "box" << 1;
        QTest::newRow("magic box") << "K10" << 10 << 0 << "page:http://h5.test/page44" << 1;
        // Same kind as the magic box above; the goods id alone adds isOneYuan=true to the page's
        // address.
        QTest::newRow("one-yuan treasure map")
            << "TREASURE_MAP_S" << 10 << 0 << "page:http://h5.test/page44?isOneYuan=true" << 1;
        QTest::newRow("horn") << "K11" << 11 << 0 << "horn" << 1;
        QTest::newRow("experience card") << "K13" << 13 << 0 << "request:BagCmd.useExpCard" << 1;
        // Status 1 marks the card as already in use: no second useExpCard goes out, yet the web
        // panel is still hidden.
        QTest::newRow("experience card in use") << "K13" << 13 << 1 << "" << 1;
        QTest::newRow("noble trial card") << "K14" << 14 << 0 << "request:NobleCmd.getCurrExpNobleInfo" << 1;
        QTest::newRow("PK prop") << "K15" << 15 << 0 << "request:VoiceRoomPkCmd.usePkProp" << 1;
        // Kind 15 again, but this goods id goes to the live-room command instead of the voice-room
        // one.
        QTest::newRow("video PK guard") << "pkProp_guard_0_0" << 15 << 0 << "request:LiveRoomCmd.UseVideoPkProp" << 1;
        QTest::newRow("page 43") << "K16" << 16 << 0 << "page:http://h5.test/page43" << 1;
        QTest::newRow("rename card") << "K17" << 17 << 0 << "toast:请到App使用改名卡" << 0;
        QTest::newRow("supernova card") << "K18" << 18 << 0 << "request:BagCmd.useNobleVipCard" << 1;
        // The text ends with the name from the gift table, where gift("K22") was given "name-K22".
        QTest::newRow("service card") << "K22" << 22 << 0 << "card:请联系在线客服人员使用name-K22" << 1;
    }
    // Fills the bag with a single item, selects it, presses the use button and then takes the
    // branch that matches the prefix of expect.
    void bagUse()
    {
        QFETCH(QString, goodsId);
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, expect);
        QFETCH(int, hidden);
        // Every command a row may send gets a successful answer, so the use button can become
        // enabled again.
        for (const char* cmd : { "BagCmd.useExpCard", "NobleCmd.getCurrExpNobleInfo", "VoiceRoomPkCmd.usePkProp",
                 "LiveRoomCmd.UseVideoPkProp", "BagCmd.useNobleVipCard", "BagCmd.openBox" }) {
            m_server.onReply(QString::fromLatin1(cmd), replyWith(1, QString::fromLatin1(cmd)));
        }
        fillBag({ QJsonObject { { "goodsId", goodsId }, { "num", 1 }, { "goodsType", kind }, { "status", status } } });
        rGiftScroll* scroll = m_panel->packageScroll();
        int index = -1;
        QVERIFY(cellOf(scroll, goodsId, &index));
        scroll->selectGift(index);
        // Filling the bag has asked the server for it; that request is dropped before the button
        // is pressed.
        m_server.server()->clearRequests();
        Notices shown;
        QSignalSpy pages(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        QSignalSpy horn(scroll, &rGiftScroll::useHorn);
        auto* use = scroll->findChild<QPushButton*>(QStringLiteral("pushButton_use"));
        // isVisibleTo asks whether the button would show within its page, so it holds even while
        // the panel itself is hidden.
        QVERIFY(use->isVisibleTo(scroll));
        use->click();

        if (expect.startsWith(QLatin1String("toast:"))) {
            // Notices are recorded with the same "toast:" prefix, so the expected text is compared
            // whole, and a second notice would fail the row.
            QCOMPARE(shown.shown, QStringList { expect });
        } else if (expect.startsWith(QLatin1String("page:"))) {
            QCOMPARE(pages.size(), 1);
            // mid(5) drops "page:"; below, mid(8) drops "request:" and mid(5) drops "card:".
            QCOMPARE(pages.first().at(0).toString(), expect.mid(5));
            QCOMPARE(pages.first().at(1).toBool(), true);
            QCOMPARE(pages.first().at(2).toBool(), false);
        } else if (expect.startsWith(QLatin1String("request:"))) {
            QVERIFY(m_server.waitForRequest(expect.mid(8)));
            // Waiting for the button means the answer has been handled before the next row uses
            // the same page.
            QTRY_VERIFY(use->isEnabled());
        } else if (expect == QLatin1String("horn")) {
            QCOMPARE(horn.size(), 1);
            QCOMPARE(horn.first().first().toString(), goodsId);
        } else if (expect == QLatin1String("box")) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.openBox")));
            // The hook reports the box after openBox has been answered, so the result is waited
            // for. The tips are then hidden so that they do not stay open over the following rows.
            QTRY_COMPARE(m_boxResults, QStringList { goodsId });
            scroll->chargeBoxTips()->hide();
        } else if (expect.startsWith(QLatin1String("card:"))) {
            QVERIFY(scroll->propCard()->isVisible());
            QCOMPARE(scroll->propCard()->giftId(), goodsId);
            QCOMPARE(scroll->propCard()->textLabel()->text(), expect.mid(5));
            scroll->propCard()->hide();
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(m_server.server()->requests(QStringLiteral("BagCmd.useExpCard")).size(), 0);
        }
        QCOMPARE(m_webPanelHidden, hidden);
    }

    // Uses the same K11 as the "horn" row of bagUse(), but with config entry 89 at "1": a toast
    // replaces the useHorn signal. The table is shared, so "0" is loaded again at the end.
    void hornUnderMaintenance()
    {
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(writeTable(
            QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), { config("89", "1") })));
        fillBag({ QJsonObject { { "goodsId", "K11" }, { "num", 1 }, { "goodsType", 11 } } });
        rGiftScroll* scroll = m_panel->packageScroll();
        scroll->selectGift(0);
        Notices shown;
        QSignalSpy horn(scroll, &rGiftScroll::useHorn);
        scroll->sltUseGift();
        QCOMPARE(shown.shown, QStringList { "toast:系统维护中，请稍后" });
        QCOMPARE(horn.size(), 0);
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(writeTable(
            QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), { config("89", "0") })));
    }

    // hold keeps the server from answering, so its row ends in the timeout and its state plays no
    // part. In both failing rows the number label has to stay empty.
    void tipsRequest_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QStringList>("notices");
        // The 3 is the reply's data and the 10 is K9's targetCount from the box table.
        QTest::newRow("progress") << 1 << false << "<font color=#FDEB2A>【3/10】</font>" << QStringList();
        QTest::newRow("refused") << 7 << false << "" << QStringList { "toast:no box" };
        QTest::newRow("no answer") << 1 << true << "" << QStringList { "toast:请求超时" };
    }
    // The prepared reply has the same data and text in all rows; only the state and the holding
    // back decide whether progress, the refusal text or the timeout is shown.
    void tipsRequest()
    {
        QFETCH(int, state);
        QFETCH(bool, hold);
        QFETCH(QString, num);
        QFETCH(QStringList, notices);
        const QString command = QStringLiteral("BagCmd.getBoxTaskNum");
        m_server.onReply(command, replyWith(state, command, { { "data", 3 } }, QStringLiteral("no box")));
        m_server.holdReplies(command, hold);
        // Short only where it is what is looked at: an answer that comes has
        // to beat it, which a busy machine does not promise in 200 ms.
        rChargeBoxTips::s_replyTimeoutMs = hold ? 200 : 60000;
        // New for each row, so the label starts as built and an empty text is not left over from a
        // row before.
        rChargeBoxTips tips;
        Notices shown;
        tips.openTips(QStringLiteral("K9"));
        QVERIFY(m_server.waitForRequest(command));
        // With progress the tips fill the label and have their closing pending. With a refusal or
        // a timeout they show one toast and close.
        if (notices.isEmpty()) {
            QTRY_COMPARE(tips.findChild<QLabel*>(QStringLiteral("label_num"))->text(), num);
            QVERIFY(tips.isClosePending());
        } else {
            QTRY_COMPARE(shown.shown, notices);
            QVERIFY(!tips.isVisible());
        }
        QCOMPARE(tips.findChild<QLabel*>(QStringLiteral("label_num"))->text(), num);
        // The server and the static timeout outlive this case, so both are put back for the ones
        // that follow.
        m_server.holdReplies(command, false);
        rChargeBoxTips::s_replyTimeoutMs = 1000;
    }

    // An earlier box's reply that arrives after the last one's is not shown.
    void tipsIgnoreAStaleReply()
    {
        const QString command = QStringLiteral("BagCmd.getBoxTaskNum");
        // Both boxes get the same data, so the number could not tell the two replies apart; the
        // name label is compared instead.
        m_server.onReply(command, replyWith(1, command, { { "data", 4 } }));
        rChargeBoxTips::s_replyTimeoutMs = 60000; // both answers come
        rChargeBoxTips tips;
        // K9's answer is held for 500 ms while B2's comes at once, so the replies arrive in the
        // opposite order to the questions.
        m_server.setReplyDelay(command, 500);
        tips.openTips(QStringLiteral("K9"));
        // The delay may be lifted only when K9's request is already at the server; otherwise K9
        // too could be answered at once and nothing would be stale.
        QVERIFY(m_server.waitForRequest(command));
        m_server.setReplyDelay(command, 0);
        tips.openTips(QStringLiteral("B2"));
        auto* name = tips.findChild<QLabel*>(QStringLiteral("label_name"));
        QTRY_COMPARE(name->text(), QStringLiteral("宝箱B2"));
        // A question of the same command, delayed as K9's was and asked after
        // it, is answered after it: once its answer is in, so is K9's.
        m_server.setReplyDelay(command, 500);
        RProtoBufMessage probe;
        probe.make(QStringLiteral("BagCmd.proto"), command);
        QVERIFY(
            peltra::test::settle(RRServerComm::getInstance()->requestRRServer(command, probe, false, false)).fulfilled);
        m_server.setReplyDelay(command, 0);
        // Lets work queued by K9's late reply run before the label is read a second time.
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(name->text(), QStringLiteral("宝箱B2"));
        rChargeBoxTips::s_replyTimeoutMs = 1000;
    }

    // Nine rules go in and six cells come out: GONE has state 1, OLD has ended and NOT_IN_TABLE
    // has no gift row. The A285 gifts come first in id order, then W1, W2 and A1, although the
    // server lists them differently.
    void advancedOrderTagsAndLocks()
    {
        const QString command = QStringLiteral("ResourceCmd.getAuthorityGiftList");
        // Every rule has a ratio of 1.5 and noble 5, so the tips below can be traced to these
        // values: "1.5倍" for W1 and noble 5's table name for A285G03.
        const auto rule = [](const char* id, bool locked, int type, int limit) {
            return QJsonObject { { "giftId", id }, { "isLock", locked }, { "levelType", type }, { "levelLimit", limit },
                { "giftRadio", 1.5 }, { "releaseLockNobleId", 5 } };
        };
        m_server.onReply(command,
            replyWith(1, command,
                { { "list",
                    QJsonArray { rule("W2", true, 3, 3), rule("A285G03", true, 1, 20), rule("W1", false, 1, 0),
                        rule("A285G01", false, 2, 2), rule("GONE", false, 1, 0), rule("OLD", false, 1, 0),
                        rule("A285G02", true, 2, 5), rule("A1", true, 8, 0), rule("NOT_IN_TABLE", false, 1, 0) } } }));
        // The page reads its rules from the gift service, so the list has to be in before the page
        // is filled.
        QVERIFY(peltra::test::settle(rGiftManager::getInstance()->updateAuthorityGiftList()).fulfilled);
        rAdvancedGiftScroll page;
        // Later checks use isVisible(), which is true only when the parents are shown as well.
        page.show();
        QCOMPARE(page.refreshGiftList(), 6);
        const QList<QAbstractButton*> cells = page.buttonGroup()->buttons();
        QCOMPARE(idsOf(cells), (QStringList { "A285G01", "A285G02", "A285G03", "W1", "W2", "A1" }));
        // Asks for a child's visibility relative to its own cell, so the scroll position of the
        // page has no influence.
        const auto shown = [&](int i, const char* name) {
            return cells.at(i)->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(cells.at(i));
        };
        QVERIFY(shown(0, "frame_tag")); // noble level 2
        QVERIFY(!shown(1, "frame_tag")); // noble level 5: no tag
        QVERIFY(shown(4, "frame_tag")); // year guard
        QCOMPARE(cells.at(4)->findChild<QLabel*>(QStringLiteral("label_tag"))->text(), QStringLiteral("年守"));
        QVERIFY(!shown(0, "label_lock"));
        QVERIFY(shown(2, "label_lock"));
        // A locked cell also carries a graphics effect on its main frame; the unlocked W1 at index
        // 3 has none.
        QVERIFY(cells.at(2)->findChild<QFrame*>(QStringLiteral("frame_main"))->graphicsEffect());
        QVERIFY(!cells.at(3)->findChild<QFrame*>(QStringLiteral("frame_main"))->graphicsEffect());

        auto* use = page.findChild<QPushButton*>(QStringLiteral("pushButton_use"));
        // Created before the first selection, because the signal is emitted as cells are selected.
        // The four selections below give three emissions: true, true, false.
        QSignalSpy canSendAll(&page, &rAdvancedGiftScroll::sigCanSendAll);
        page.selectGift(2); // locked wealth level
        // LV20 is the levelLimit of A285G03's rule.
        QCOMPARE(use->text(), QStringLiteral("财富等级LV20解锁"));
        QCOMPARE(page.tipLabel()->text(), QStringLiteral("开通公爵获得等级加持"));
        QVERIFY(use->isVisible());
        // An unlocked gift needs no unlocking step, so the button goes and the tip states the gain
        // instead.
        page.selectGift(3); // unlocked wealth level
        QCOMPARE(page.tipLabel()->text(), QStringLiteral("赠送name-W1可获得1.5倍财富值"));
        QVERIFY(!use->isVisible());
        page.selectGift(4); // guard group
        QCOMPARE(use->text(), QStringLiteral("加入TA的守护团"));
        page.selectGift(5); // recharge lock: the text stays until named
        QCOMPARE(use->text(), QStringLiteral("加入TA的守护团"));
        QVERIFY(!page.tipLabel()->isVisible());
        QList<bool> emitted;
        for (const QList<QVariant>& args : canSendAll) {
            emitted << args.first().toBool();
        }
        QCOMPARE(emitted, (QList<bool> { true, true, false }));
        // A1 is still the selected cell when its lock is announced, so the button's text changes
        // at once without a new selection.
        emit rSignalsMgr::getInstance()->sigFondDragonLockStatus(QStringLiteral("A1"), true);
        QCOMPARE(use->text(), QStringLiteral("充值解锁"));
        page.selectGift(-1);
        QVERIFY(!page.buttonGroup()->checkedButton());
    }

    // updates are sent one after another and rows is the model's content after the last.
    // lastInserts counts only the rows the last update inserted, so 0 for "same again" shows that
    // unchanged rows are not inserted anew.
    void giftBoxModelFollowsTheBoxes_data()
    {
        QTest::addColumn<QList<QJsonArray>>("updates");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("lastInserts");
        const QJsonArray ab { box("X", { "g1", "g2" }), box("Y", { "g3" }) };
        QTest::newRow("filled") << QList<QJsonArray> { ab } << QStringList { "X:g1", "X:g2", "Y:g3" } << 3;
        QTest::newRow("same again") << QList<QJsonArray> { ab, ab } << QStringList { "X:g1", "X:g2", "Y:g3" } << 0;
        // Only g0 is new, so one row goes in at the front while g1, g2 and Y:g3 stay where they
        // are.
        QTest::newRow("added at the front")
            << QList<QJsonArray> { ab, QJsonArray { box("X", { "g0", "g1", "g2" }), box("Y", { "g3" }) } }
            << QStringList { "X:g0", "X:g1", "X:g2", "Y:g3" } << 1;
        QTest::newRow("dropped") << QList<QJsonArray> { ab, QJsonArray { box("X", { "g1" }), box("Y", { "g3" }) } }
                                 << QStringList { "X:g1", "Y:g3" } << 0;
        // The same gift stands twice in one box. Matching old rows to new ones has to pair the
        // copies one by one: repeated updates may neither add a third g1 nor lose the second.
        const QJsonArray twice { box("X", { "g1", "g1", "g2" }) };
        QTest::newRow("listed twice, twice over")
            << QList<QJsonArray> { twice, twice, twice } << QStringList { "X:g1", "X:g1", "X:g2" } << 0;
        QTest::newRow("box gone") << QList<QJsonArray> { ab, QJsonArray { box("Y", { "g3" }) } }
                                  << QStringList { "Y:g3" } << 0;
    }
    void giftBoxModelFollowsTheBoxes()
    {
        QFETCH(QList<QJsonArray>, updates);
        QFETCH(QStringList, rows);
        QFETCH(int, lastInserts);
        const QString command = QStringLiteral("MyCmd.getGiftBoxTabInfo");
        // The gift service keeps its boxes between rows, so they are emptied before the model is
        // made and it can start with no rows.
        setBoxes(QJsonArray());
        rGiftBoxModel model;
        QCOMPARE(model.rowCount(), 0);
        int inserted = 0;
        // rowsInserted reports an inclusive range: one row added at 0 comes as first 0 and last 0,
        // which counts as 1.
        connect(&model, &QAbstractItemModel::rowsInserted, &model,
            [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        for (const QJsonArray& boxes : updates) {
            // Set to zero before each update, so that only the last one is left in the count.
            inserted = 0;
            setBoxes(boxes);
        }
        QCOMPARE(rowsOf(&model), rows);
        QCOMPARE(inserted, lastInserts);
        Q_UNUSED(command);
    }

    // "12" is the beginning of "123", so a filter that looked for part of an id would show 123:c
    // among the rows of box 12.
    void giftBoxFilterMatchesTheWholeId()
    {
        setBoxes(QJsonArray { box("12", { "a", "b" }), box("123", { "c" }) });
        rGiftBoxPanel strip(nullptr);
        strip.showGiftBoxInfo(QStringLiteral("12"), QStringLiteral("box-12"), 2);
        QCOMPARE(rowsOf(strip.proxyModel()), (QStringList { "12:a", "12:b" }));
        QCOMPARE(strip.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("2款礼物"));
        strip.showGiftBoxInfo(QStringLiteral("123"), QStringLiteral("box-123"), 1);
        QCOMPARE(rowsOf(strip.proxyModel()), (QStringList { "123:c" }));
        // Showing the same box a second time must leave the set of ids being downloaded as it was.
        const QSet<QString> asked = strip.downloadingIds();
        strip.showGiftBoxInfo(QStringLiteral("123"), QStringLiteral("box-123"), 1);
        QCOMPARE(strip.downloadingIds(), asked); // one request per id
        // Setting the same mode twice must do no harm. One proxy serves both modes, and changing
        // the mode swaps the model beneath it.
        strip.setPanelMode(rGiftBoxPanel::LuckyBagMode);
        strip.setPanelMode(rGiftBoxPanel::LuckyBagMode);
        QVERIFY(strip.proxyModel()->sourceModel() == strip.luckyBagModel());
        strip.setPanelMode(rGiftBoxPanel::GiftBoxMode);
        QVERIFY(strip.proxyModel()->sourceModel() == strip.giftBoxModel());
    }

    // Uses a panel of its own, because the first checks are about the state right after building,
    // which the shared panel has left behind.
    void tabsAndPageFills()
    {
        rGiftPanel panel(nullptr);
        QVERIFY(peltra::test::syncWithServer());
        const auto tab = [&](const char* name) { return panel.findChild<QRadioButton*>(QString::fromLatin1(name)); };
        // Built: the interactive and blind-box tabs hidden though gifts exist.
        QVERIFY(!tab("radioButton_activity")->isVisibleTo(&panel));
        QVERIFY(!tab("radioButton_bindbox")->isVisibleTo(&panel));
        QVERIFY(tab("radioButton_prank")->isVisibleTo(&panel));
        QVERIFY(tab("radioButton_luxury")->isVisibleTo(&panel));
        // This signal makes the panel look at its tabs again. The activity tab appears because ACT
        // belongs to it; the blind-box tab stays hidden although BLD exists, and its page is not
        // built.
        emit RGiftListMgr::getInstance()->sigDownloadImages();
        QVERIFY(tab("radioButton_activity")->isVisibleTo(&panel));
        QVERIFY(!tab("radioButton_bindbox")->isVisibleTo(&panel));
        QVERIFY(!panel.blindBoxScroll());

        // Prank page: exactly the valid prank gifts, in their order.
        QCOMPARE(idsOf(panel.prankScroll()->giftItems()), (QStringList { "G28", "G29" }));
        // Classic page: the free gift first, no prank gift, no bag-only gift; the second cell selected.
        const QStringList classic = idsOf(panel.classicScroll()->giftItems());
        QCOMPARE(classic.first(), QStringLiteral("F1"));
        // F1 is also a normal row of the gift table, so it could turn up a second time besides its
        // place at the front.
        QCOMPARE(classic.count(QStringLiteral("F1")), 1);
        // Each id is kept off for its own reason: G28 and G29 are prank gifts, BAG4 is bag-only,
        // ACT, LUX and BOX belong to other tabs, OLD has ended and GONE has state 1. QVERIFY2
        // prints the id that fails.
        for (const char* id : { "G28", "G29", "BAG4", "ACT", "LUX", "BOX", "OLD", "GONE" }) {
            QVERIFY2(!classic.contains(QString::fromLatin1(id)), id);
        }
        QCOMPARE(panel.classicScroll()->buttonGroup()->checkedButton(), panel.classicScroll()->giftItems().at(1));
        QCOMPARE(idsOf(panel.luxuryScroll()->giftItems()), QStringList { "LUX" });
        QCOMPARE(idsOf(panel.activityScroll()->giftItems()), QStringList { "ACT" });

        // The bag: every item but the free gift.
        fillBag({ QJsonObject { { "goodsId", "F1" }, { "num", 3 }, { "goodsType", 1 } },
            QJsonObject { { "goodsId", "A2" }, { "num", 3 }, { "goodsType", 1 } } });
        // fillBag() has already seen F1 among the goods held by the service, so it is the page
        // that leaves it out.
        QCOMPARE(idsOf(panel.packageScroll()->giftItems()), QStringList { "A2" });

        // Tab rules.
        auto* stack = panel.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        // The prank page opens with no cell checked, while the luxury page opens with its first
        // cell checked and the send-all frame hidden.
        tab("radioButton_prank")->click();
        QCOMPARE(stack->currentWidget(), panel.prankScroll());
        QVERIFY(!panel.prankScroll()->buttonGroup()->checkedButton());
        tab("radioButton_luxury")->click();
        QCOMPARE(stack->currentWidget(), panel.luxuryScroll());
        QCOMPARE(panel.luxuryScroll()->buttonGroup()->checkedButton(), panel.luxuryScroll()->giftItems().at(0));
        QVERIFY(!panel.findChild<QFrame*>(QStringLiteral("frame_sendAll"))->isVisibleTo(&panel));
        tab("radioButton_stamp")->click();
        QCOMPARE(stack->currentWidget(), panel.stampScroll());
        tab("radioButton_gift")->click();
        QCOMPARE(stack->currentWidget(), panel.classicScroll());

        // The gift-box tab builds its page on the first click; leaving it hides the strip.
        setBoxes(QJsonArray { box("BOX", { "A1" }) }, true);
        QVERIFY(tab("radioButton_giftBox")->isVisibleTo(&panel));
        tab("radioButton_giftBox")->click();
        QVERIFY(panel.giftBoxScroll());
        QCOMPARE(stack->currentWidget(), panel.giftBoxScroll());
        // The strip's isVisible() can be true only with the panel on screen, so it is shown before
        // a box is selected.
        panel.show();
        panel.giftBoxScroll()->selectGift(0);
        QVERIFY(panel.giftBoxPanel()->isVisible());
        QCOMPARE(panel.giftBoxPanel()->mode(), int(rGiftBoxPanel::GiftBoxMode));
        QCOMPARE(panel.giftBoxPanel()->currentId(), QStringLiteral("BOX"));
        tab("radioButton_gift")->click();
        QVERIFY(!panel.giftBoxPanel()->isVisible());
        // A gift of family 7 elsewhere opens the strip in lucky-bag mode.
        panel.sltGiftClicked(QStringLiteral("BOX"));
        QCOMPARE(panel.giftBoxPanel()->mode(), int(rGiftBoxPanel::LuckyBagMode));
        QCOMPARE(
            panel.giftBoxPanel()->findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("可能拆出"));
        // A1 has no gift family, so clicking it closes the strip that BOX opened.
        panel.sltGiftClicked(QStringLiteral("A1"));
        QVERIFY(!panel.giftBoxPanel()->isVisible());
        panel.hide();
    }

    // Checks the combo's order first, then the name shown for a cloaked, a cached and an uncached
    // user, and last an id that is not in the room.
    void recipients()
    {
        QComboBox* combo = m_panel->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
        m_panel->updateUserCombo();
        QStringList order;
        for (int i = 0; i < combo->count(); ++i) {
            order << combo->itemText(i);
        }
        // Anchors first in their order, the user left out.
        QCOMPARE(order, (QStringList { "20003", "20002", "20001" }));
        QSignalSpy announced(rGiftManager::getInstance(), &rGiftManager::sigSelectedSendUser);
        // The label shortens long names to its width, which depends on the fonts of the machine.
        // The expected text is shortened in the same way instead of being written out.
        const auto elided = [this](const QString& name) {
            QLabel* label = m_panel->nameLabel();
            return label->fontMetrics().elidedText(name, Qt::ElideRight, label->width());
        };
        selectRecipient(QStringLiteral("20003"));
        QCOMPARE(m_panel->nameLabel()->text(), elided(QStringLiteral("身披勇士斗篷的用户")));
        QVERIFY(!m_panel->avatarLabel()->pixmap(Qt::ReturnByValue).isNull());
        selectRecipient(QStringLiteral("20002"));
        // As plain text the tags in the nickname are shown as typed and do not turn the name bold.
        QCOMPARE(m_panel->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(m_panel->nameLabel()->text(), elided(QStringLiteral("<b>Bob</b>")));
        const int before = announced.size();
        selectRecipient(QStringLiteral("20001")); // not cached: shown by id, not announced
        QCOMPARE(m_panel->nameLabel()->text(), QStringLiteral("20001"));
        QCOMPARE(announced.size(), before);
        QCOMPARE(m_panel->selectedUserId(), QStringLiteral("20001"));
        // An id that is not in the combo leaves the previous recipient selected.
        m_panel->selectUser(QStringLiteral("nobody"));
        QCOMPARE(m_panel->selectedUserId(), QStringLiteral("20001"));
    }

    void emptyRoomAnnouncesNobody()
    {
        rGiftPanel panel(nullptr);
        panel.updateUserCombo();
        // The combo must have had entries first, so that emptying it below is a real change.
        QVERIFY(panel.findChild<QComboBox*>(QStringLiteral("comboBox_user"))->count() > 0);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("77"));
        // The only user in room 77 is the signed-in one, who is left out, so the combo ends up
        // empty.
        rRoomInfoManager::getInstance()->addChatUser(QStringLiteral("77"), kMe);
        QSignalSpy announced(rGiftManager::getInstance(), &rGiftManager::sigSelectedSendUser);
        panel.updateUserCombo();
        QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("comboBox_user"))->count(), 0);
        QTRY_VERIFY(!announced.isEmpty());
        // The last announcement has to carry an empty id, so that listeners do not go on with a
        // recipient of the previous room.
        QCOMPARE(announced.last().first().toString(), QString());
        QVERIFY(panel.nameLabel()->text().isEmpty());
        QCOMPARE(panel.selectedUserId(), QString());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    }

    void stampRedPoint()
    {
        IniSettings& ini = RLiveMgr::getInstance()->m_tempSettings;
        // A mark stored earlier would keep the red point hidden from the start.
        ini.remove(kMe, QStringLiteral("StampRed"));
        rGiftPanel panel(nullptr);
        auto* red = panel.findChild<QLabel*>(QStringLiteral("label_stamp_red"));
        // Opened on the stamp tab while hidden: the mark is not stored.
        panel.showPanel(3, QString());
        QVERIFY(panel.isVisible());
        QVERIFY(red->isVisible());
        // The strip is scrolled so that the stamp tab shows whole, and back
        // for the first tab.
        auto* strip = panel.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        // Maps the tab into the viewport's coordinates and asks for the whole rectangle to lie
        // inside; a tab that is partly cut off does not pass.
        const auto shownWhole = [strip, &panel](const char* name) {
            auto* tab = panel.findChild<QRadioButton*>(QLatin1String(name));
            return strip->viewport()->rect().contains(QRect(tab->mapTo(strip->viewport(), QPoint(0, 0)), tab->size()));
        };
        QTRY_VERIFY(shownWhole("radioButton_stamp"));
        QVERIFY(!ini.contains(kMe, QStringLiteral("StampRed")));
        // A tab before it that shows later (the privilege tab waits for the
        // server's list) widens the strip under its scroll: the stamp tab is
        // brought back into view.
        auto* noble = panel.findChild<QRadioButton*>(QStringLiteral("radioButton_noble"));
        noble->hide();
        QTRY_VERIFY(shownWhole("radioButton_stamp"));
        noble->show();
        QTRY_VERIFY(shownWhole("radioButton_stamp"));
        // Going to the bag tab first makes the next click on the stamp tab a real change of tab,
        // which hides the red point and stores the mark.
        panel.findChild<QRadioButton*>(QStringLiteral("radioButton_package"))->click();
        QTRY_VERIFY(shownWhole("radioButton_package"));
        panel.findChild<QRadioButton*>(QStringLiteral("radioButton_stamp"))->click();
        QVERIFY(!red->isVisible());
        // The stored value is config entry 364. Comparing again keeps the point hidden, as 5 is
        // not above 5; with 6 in the table it comes back.
        QCOMPARE(ini.value(kMe, QStringLiteral("StampRed")).toInt(), 5);
        panel.updateStampRedPoint();
        QVERIFY(!red->isVisible());
        // A higher mark shows it again.
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(writeTable(QStringLiteral("tables/PublicConfig.json"),
            QStringLiteral("PublicConfig"), { config("191", "F1"), config("364", "6"), config("372", "1") })));
        panel.updateStampRedPoint();
        QVERIFY(red->isVisible());
        QVERIFY(peltra::test::syncWithServer());
        panel.hide();
    }

    void showPanelKeepsTheTabAndPicksTheRecipient()
    {
        // An earlier case's fetches have settled: the gift service sends no
        // second authority-list request while one is under way.
        QVERIFY(peltra::test::syncWithServer());
        m_panel->findChild<QRadioButton*>(QStringLiteral("radioButton_luxury"))->click();
        // Opened with 3 the panel went to the stamp tab in the case before; with 7 it keeps the
        // luxury tab chosen just above.
        m_panel->showPanel(7, QStringLiteral("20002"));
        QCOMPARE(m_panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget(),
            m_panel->luxuryScroll());
        QTRY_COMPARE(m_panel->selectedUserId(), QStringLiteral("20002"));
        // Showing the panel refreshes all of its data. Each command has to arrive, in no fixed
        // order, and a failure prints the one that is missing.
        for (const char* command : { "BagCmd.listProp", "CenterCmd.getStampConfig", "MyCmd.getGiftBoxTabInfo",
                 "ResourceCmd.getAuthorityGiftList", "UserCmd.getAnonymousStatus", "BagCmd.getWallet" }) {
            QVERIFY2(m_server.waitForRequest(QString::fromLatin1(command)), command);
        }
        QVERIFY(peltra::test::syncWithServer());
        m_panel->hide();
    }

    // Deactivating the panel into its own popup keeps it; into another window closes it.
    void closesOnDeactivation()
    {
        m_panel->show();
        QApplication::setActiveWindow(m_panel.data());
        // Activating a window can take a few events, so the change is waited for before the popup
        // is opened.
        QTRY_COMPARE(QApplication::activeWindow(), m_panel.data());
        rLuckyBagBase* bag = m_panel->luckyBagMgr()->luckyBags().first();
        bag->show();
        QApplication::setActiveWindow(bag);
        // The event is sent by hand, so the case does not depend on the platform delivering one
        // when the active window changes.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(m_panel.data(), &deactivate);
        QVERIFY(peltra::test::runPosted()); // the second look the panel takes
        QVERIFY(m_panel->isVisible());

        // A window that has nothing to do with the panel. The same event now closes the panel, and
        // the lucky bag has to go with it.
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QApplication::sendEvent(m_panel.data(), &deactivate);
        QTRY_VERIFY(!m_panel->isVisible());
        QVERIFY(!bag->isVisible());
    }

private:
    // Changes the server's answer and then has the user's details fetched again, so the cached
    // info that sending looks at has the new cloak state on return. The second reply answers the
    // request that takes the cloak off.
    void setCloak(bool on)
    {
        const QString detail = QStringLiteral("MyCmd.getUserDetail");
        m_server.onReply(detail, replyWith(1, detail, { { "userId", kMe }, { "isWarriorCloak", on } }));
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(kMe, false, 0)).fulfilled);
        m_server.onReply(QStringLiteral("UserCmd.updateWarriorCloak"), replyWith(1, "UserCmd.updateWarriorCloak"));
    }

    // The items' texts are user ids. findText() gives -1 for an id that is not in the combo, which
    // is the same as choosing nobody, so a case must use ids that are in the room.
    void selectRecipient(const QString& userId)
    {
        QComboBox* combo = m_panel->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
        if (combo->count() == 0) {
            m_panel->updateUserCombo();
        }
        if (userId.isEmpty()) {
            combo->setCurrentIndex(-1);
        } else {
            combo->setCurrentIndex(combo->findText(userId));
        }
        QCoreApplication::processEvents(); // the queued index rule
    }

    // Makes the server answer with these goods and returns when the service holds them. Items are
    // compared as "id:type:status" in order, and num is not part of that. A row without a status
    // counts as 0: K11 of type 11 becomes "K11:11:0".
    void fillBag(const QJsonArray& goods)
    {
        const QString command = QStringLiteral("BagCmd.listProp");
        m_server.onReply(command, replyWith(1, command, { { "goods", goods } }));
        m_server.onReply(
            QStringLiteral("ActivityCmd.getActivityPropByUserId"), replyWith(1, "ActivityCmd.getActivityPropByUserId"));
        QStringList wanted;
        for (const QJsonValue& item : goods) {
            const QJsonObject row = item.toObject();
            wanted << QStringLiteral("%1:%2:%3")
                          .arg(row.value(QStringLiteral("goodsId")).toString())
                          .arg(row.value(QStringLiteral("goodsType")).toInt())
                          .arg(row.value(QStringLiteral("status")).toInt());
        }
        rGiftManager* gifts = rGiftManager::getInstance();
        const auto held = [gifts] {
            QStringList items;
            for (const RBagGoodsInfo& info : gifts->getBagGoodsInfos()) {
                items << QStringLiteral("%1:%2:%3").arg(info.goodsId).arg(info.goodsType).arg(info.status);
            }
            return items;
        };
        // A reload the service started itself may still be out with the old bag.
        QVERIFY(peltra::test::syncWithServer());
        gifts->updateBagGoodsInfo();
        QTRY_COMPARE(held(), wanted);
        QVERIFY(peltra::test::syncWithServer());
    }

    // Returns only after the gift service has announced the new boxes, so a model or strip made
    // next starts from them. showTab is passed on as the reply's own switch for the gift-box tab.
    void setBoxes(const QJsonArray& boxes, bool showTab = true)
    {
        const QString command = QStringLiteral("MyCmd.getGiftBoxTabInfo");
        m_server.onReply(command, replyWith(1, command, { { "giftBoxInfos", boxes }, { "showTab", showTab } }));
        QSignalSpy updated(rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate);
        rGiftManager::getInstance()->updateGiftBoxs();
        QVERIFY(updated.wait());
    }

    // Declared before the panel, so it is also destroyed after it.
    LocalServerFixture m_server;
    QScopedPointer<rGiftPanel> m_panel;
    int m_webPanelHidden = 0;
    QStringList m_boxResults;
};

PELTRA_TEST_MAIN(TestNativeGiftPanel)
#include "tst_nativegiftpanel.moc"
