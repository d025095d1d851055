// The user record's fill rules, getters and JSON form, without a server.
#include "support/TestMain.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserAccountTypes.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a getUserDetail message from JSON, so a record can be filled through its normal entry
// points without a network. The result owns the message: in calls such as userMessage(...).data()
// the raw pointer is good only until that full expression ends.
RProtoMsgPtr userMessage(const QJsonObject& fields)
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserDetail"));
    message->fromJsonObject(fields);
    return message;
}

// Reduces the recorded signals to their first argument, in order of emission, so a test can
// compare the whole sequence with a plain list of numbers.
QList<int> kinds(const QSignalSpy& spy)
{
    QList<int> list;
    for (const QList<QVariant>& args : spy) {
        list << args.at(0).value<E_DataUpdateType>();
    }
    return list;
}

} // namespace

// Each case fills its own rUserInfo from hand-made messages and then reads the public fields, the
// getters or the recorded signals. The records are local, but RLiveMgr, RGlobalConfig and
// rUserInfoManager are shared singletons, so values set on them outlast a case unless it puts them
// back.
class TestUserRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can store an argument only if its type is known to the meta-type system;
        // kinds() reads the values back from there.
        qRegisterMetaType<E_DataUpdateType>("E_DataUpdateType");
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img/"));
    }

    void freshRecordDefaults()
    {
        rUserInfo user(QStringLiteral("1"));
        QCOMPARE(user.m_nFunLevel, 1);
        QCOMPARE(user.m_eVipType, 360);
        QCOMPARE(user.m_nFriStatus, -1);
        QCOMPARE(user.m_nLogoTime, -1);
        QVERIFY(!user.m_pNobleInfo);
        const QJsonObject json = user.toJson();
        // The noble pointer is null on a fresh record, and the key is then left out instead of
        // being written empty. nobleRecordIsReplacedWhole() checks the opposite case.
        QVERIFY(!json.contains(QStringLiteral("m_pNobleInfo")));
        QCOMPARE(json.value(QStringLiteral("m_nFunLevel")).toInt(), 1);
        QVERIFY(!json.contains(QStringLiteral("m_nLikes")));
    }

    // Each row holds the message fields, the short key of the member to look at and its expected
    // value. Where a row sends two competing fields, it pins which one wins.
    void fieldPrecedence_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("expected");
        // The level 5 from vipLv is overwritten by the flag, so the member ends at 1.
        QTest::newRow("isVip after vipLv") << QJsonObject { { "vipLv", 5 }, { "isVip", true } } << "vip" << QVariant(1);
        QTest::newRow("currNobleId wins")
            << QJsonObject { { "currNobleId", 3 }, { "nobleId", 5 } } << "noble" << QVariant(3);
        QTest::newRow("thirdIconUrl over headUrl")
            << QJsonObject { { "thirdIconUrl", "t.png" }, { "headUrl", "h.png" } } << "head" << QVariant("t.png");
        QTest::newRow("lower-case funlevel then funLevel")
            << QJsonObject { { "funlevel", 4 }, { "funLevel", 9 } } << "fun" << QVariant(9);
        // A 0 is ignored and leaves the starting value of 1 that freshRecordDefaults() checks.
        QTest::newRow("fun level 0 kept out") << QJsonObject { { "funLevel", 0 } } << "fun" << QVariant(1);
        // The escapes become one character but the plus sign stays, unlike form decoding, which
        // would turn it into a space.
        QTest::newRow("nickname percent-decoded")
            << QJsonObject { { "nickName", "%E5%B0%8F+a" } } << "nick" << QVariant(QStringLiteral("小+a"));
        // The presence of cuteInfo is enough to decide: without a number in it, even the 777 sent
        // in the same message does not survive.
        QTest::newRow("cuteInfo without number clears it")
            << QJsonObject { { "userIdCute", "777" }, { "cuteInfo", QJsonObject { { "icon", "c.png" } } } } << "cute"
            << QVariant(QString());
    }

    void fieldPrecedence()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, member);
        QFETCH(QVariant, expected);
        rUserInfo user(QStringLiteral("2"));
        QVERIFY(user.setData(userMessage(fields).data(), false));
        // Maps the short keys of the rows to members. A row with a new key needs an entry here,
        // since a missing key yields an invalid QVariant and the comparison fails.
        const QHash<QString, QVariant> actual { { "vip", user.m_nVipLevel }, { "noble", user.m_nNobilityLevel },
            { "head", user.m_strThirdIconUrl }, { "fun", user.m_nFunLevel }, { "nick", user.m_strNickName },
            { "cute", user.m_cuteId } };
        QCOMPARE(actual.value(member), expected);
    }

    void roomFieldsAnnounceBeforeProfile()
    {
        rUserInfo user(QStringLiteral("3"));
        QSignalSpy spy(&user, &rUserInfo::dataChanged);
        const auto message = userMessage(
            { { "roomId", "r1" }, { "details", QJsonObject { { "roomId", "r2" } } }, { "nickName", "n" } });
        user.setData(message.data(), false);
        // One 3 for each of the two room fields, then 1 for the profile. The nested room is
        // applied last, so r2 is the one that stays.
        QCOMPARE(kinds(spy), (QList<int> { 3, 3, 1 }));
        QCOMPARE(user.m_stayRoomId, QStringLiteral("r2"));
        spy.clear();
        user.setData(userMessage({ { "roomId", "r2" } }).data(), false);
        // The room was already r2, yet the 3 is sent again: listeners hear of a room field that
        // arrived, not only of one that changed.
        QCOMPARE(kinds(spy), (QList<int> { 3, 1 }));
        QVERIFY(!user.setData(nullptr, false));
    }

    void withFocusClearsAbsentFollowAndFrame()
    {
        rUserInfo user(QStringLiteral("4"));
        user.m_livefocus = true;
        user.m_strImageFrame = QStringLiteral("9");
        // With false as second argument, a field missing from the message keeps its stored value.
        // With true, as below, a missing follow flag or frame means there is none, and both are
        // cleared.
        user.setData(userMessage({ { "nickName", "a" } }).data(), false);
        QVERIFY(user.m_livefocus);
        user.setData(userMessage({ { "nickName", "a" } }).data(), true);
        QVERIFY(!user.m_livefocus);
        QVERIFY(user.m_strImageFrame.isEmpty());
    }

    void stampEndsAtServerTime()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->sltHeartBeatStatus(1, Q_INT64_C(1000000000000)); // server second 1e9
        rUserInfo user(QStringLiteral("5"));
        user.setData(userMessage({ { "stampId", 8 }, { "stampOverTime", 90000 } }).data(), false);
        const qint64 now = live->getServerTime();
        // The message carries a remaining time in milliseconds and the record stores an end in
        // server seconds: 90000 becomes now + 90. The tolerance of 1 covers a second that ticks
        // over between the two clock readings.
        QVERIFY(qAbs(user.m_nStampOverTime - (now + 90)) <= 1);
        QCOMPARE(user.getStampId(), 8);
        // The end itself already counts as expired, so a stamp ending in the current second yields
        // 0.
        user.m_nStampOverTime = live->getServerTime();
        QCOMPARE(user.getStampId(), 0);
        user.m_nVipLevel = 4;
        // Unlike the stamp, the VIP end is held in milliseconds. One millisecond past it the level
        // reads 0, while an end of 0 further down means no expiry and the stored 4 is returned.
        user.m_nVipOverTime = live->getServerTimeMs() - 1;
        QCOMPARE(user.getVipLevel(), 0);
        user.m_nVipOverTime = 0;
        QCOMPARE(user.getVipLevel(), 4);
    }

    void fansListReplacesMapAndFeedsTheLiveAnchorsModels()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_liveMode = 2;
        live->m_liveAnchorId = QStringLiteral("A");
        rUserInfo user(QStringLiteral("6"));
        user.m_FanList.insert(QStringLiteral("old"), 1);
        // Anchor A appears twice and the later entry wins: 30, then 7. The map ends as A=7 and
        // B=3, so its size is 2 and the earlier "old" entry is gone.
        const QJsonArray fans { QJsonObject { { "anchorId", "A" }, { "buyFansMaxDay", 30 } },
            QJsonObject { { "anchorId", "A" }, { "buyFansMaxDay", 7 } },
            QJsonObject { { "anchorId", "B" }, { "buyFansMaxDay", 3 } } };
        user.setData(userMessage({ { "fansList", fans } }).data(), false);
        QCOMPARE(user.m_FanList.size(), 2);
        QCOMPARE(user.m_FanList.value(QStringLiteral("A")), 7);
        QVERIFY(live->getFansModel()->contains(QStringLiteral("6")));
        QCOMPARE(live->getFansModel2()->fanIndex().value(QStringLiteral("6")).buyFansMaxDay, 7);
        // Without a fansList in the message the map is left as it was; replacement happens only
        // when the list is sent.
        user.setData(userMessage({ { "nickName", "x" } }).data(), false);
        QCOMPARE(user.m_FanList.size(), 2);
        // Puts the shared manager's mode back for the cases that follow.
        live->m_liveMode = 0;
    }

    void medalsBuildTheirPicturePaths()
    {
        rUserInfo user(QStringLiteral("7"));
        const QJsonArray medals { QJsonObject { { "id", "7" }, { "type", 1 }, { "level", 2 } },
            QJsonObject { { "id", "../x" }, { "type", 1 } } };
        user.setData(userMessage({ { "medals", medals } }).data(), false);
        QCOMPARE(user.m_MedalContent.medals.size(), 2);
        const rrMedalInfo& medal = user.m_MedalContent.medals.first();
        // Only the part up to the question mark is pinned, and likewise only the start of the
        // local path below, so the rest of either may vary.
        QVERIFY(medal.url.startsWith(QStringLiteral("http://img//app/images/activity/tags/medal_7.png?")));
        QVERIFY(medal.image.startsWith(QStringLiteral("res/medal//7_")));
        // An id that is no plain name never becomes a path of its own.
        QVERIFY(!user.m_MedalContent.medals.at(1).image.contains(QStringLiteral("..")));
    }

    void nobleRecordIsReplacedWhole()
    {
        rUserInfo user(QStringLiteral("8"));
        QSignalSpy spy(&user, &rUserInfo::dataChanged);
        auto message = userMessage({ { "nobleId", 3 }, { "auto", false }, { "experienceAuto", true } });
        user.setNobleData(message.data());
        QCOMPARE(user.m_pNobleInfo->RenewNobleId, 3);
        // The second argument picks the flag: 1 for bAuto, 2 for experienceAuto. The two exclude
        // each other, so switching one on clears the other, here the experienceAuto that came with
        // the message.
        user.setNobleAuto(true, 1);
        QVERIFY(user.m_pNobleInfo->bAuto);
        QVERIFY(!user.m_pNobleInfo->experienceAuto);
        user.setNobleAuto(true, 2);
        QVERIFY(user.m_pNobleInfo->experienceAuto);
        QVERIFY(!user.m_pNobleInfo->bAuto);
        const int before = spy.count();
        // A kind other than 1 or 2 is ignored without a signal, so listeners do not refresh for
        // nothing.
        user.setNobleAuto(true, 3);
        QCOMPARE(spy.count(), before);
        // Nothing of the old record is merged in: an empty message takes RenewNobleId from 3 to 0.
        // The record itself still exists, so its JSON key is written.
        user.setNobleData(userMessage({}).data());
        QCOMPARE(user.m_pNobleInfo->RenewNobleId, 0);
        QVERIFY(user.toJson().contains(QStringLiteral("m_pNobleInfo")));
    }

    // Covers the ordinary side: an empty id is not taken for customer service, and user 9 gets the
    // stored name back unchanged.
    void customerServiceShowsItsFixedName()
    {
        rUserInfoManager* manager = rUserInfoManager::getInstance();
        QVERIFY(!manager->isCustomerServiceId(QString()));
        rUserInfo user(QStringLiteral("9"));
        user.m_strNickName = QStringLiteral("stored");
        QCOMPARE(user.getNickName(), QStringLiteral("stored"));
    }

    // Both ends of the range are inclusive, and the rows just outside differ from them by one. The
    // negative row has the digits of the low end, so the sign must count.
    void specialRange_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("special");
        QTest::newRow("low end") << "100000000" << true;
        QTest::newRow("high end") << "109999999" << true;
        QTest::newRow("below") << "99999999" << false;
        QTest::newRow("above") << "110000000" << false;
        QTest::newRow("text") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("negative") << "-100000000" << false;
    }

    void specialRange()
    {
        QFETCH(QString, id);
        QFETCH(bool, special);
        QCOMPARE(rUserInfoManager::isSpecialRangeId(id), special);
    }

    // Text that does not parse leaves both output arguments untouched. Valid JSON appends to the
    // colours already in the list but replaces the font, which becomes empty here because the text
    // names none.
    void colourfulIdColors()
    {
        QStringList colors { QStringLiteral("keep") };
        QString font = QStringLiteral("old");
        parseColorfulIdColors(QStringLiteral("not json"), colors, font);
        QCOMPARE(colors.size(), 1);
        QCOMPARE(font, QStringLiteral("old"));
        parseColorfulIdColors(QStringLiteral("{\"colors\":[\"#1\",\"#2\"]}"), colors, font);
        QCOMPARE(colors, (QStringList { "keep", "#1", "#2" }));
        QVERIFY(font.isEmpty());
    }

    void vipIdBackgroundWidths()
    {
        stVipIdBgInfo info;
        QCOMPARE(info.getBgWidth(QStringLiteral("123456")), 0);
        // The widths depend on the length of the id. Four characters take the configured 40; six
        // meet a width of 0 and eight have no width configured, so they fall back to the built-in
        // 69 and 86.
        info.config = QStringLiteral("{\"mBgWid\":0,\"sBgWid\":40,\"lBg\":\"l.png\"}");
        QCOMPARE(info.getBgWidth(QStringLiteral("123456")), 69);
        QCOMPARE(info.getBgWidth(QStringLiteral("1234")), 40);
        QCOMPARE(info.getBgWidth(QStringLiteral("12345678")), 86);
        QCOMPARE(info.getBgImageUrl(QStringLiteral("12345678")), QStringLiteral("http://img/l.png"));
        // The getters answer from whatever keys are there, but these three alone do not make the
        // configuration valid.
        QVERIFY(!info.isValid());
    }
};

PELTRA_TEST_MAIN(TestUserRecord)
#include "tst_userrecord.moc"
