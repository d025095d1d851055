// The live list models: their ordering rules and the notices views get.
#include "activity/ActivityRainDataModel.h"
#include "records/RAnchorModel.h"
#include "records/RBlackListModel.h"
#include "records/RKeyedRowsModel.h"
#include "records/RSearchUserInfoModel.h"
#include "records/RTyrantRankModel.h"
#include "records/RUnionGradeModel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "service/users/RFansModel.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The keyed list with its own calls open, rows shown by key; a row's record
// is an anchor whose nick name carries the value.
class KeyedRows : public RKeyedRowsModel<AnchorListInfo>
{
public:
    using RKeyedRowsModel::appendKeyed;
    using RKeyedRowsModel::clearKeyed;
    using RKeyedRowsModel::hasKey;
    using RKeyedRowsModel::removeFirstKeyed;
    using RKeyedRowsModel::resetKeyed;
    using RKeyedRowsModel::rowFor;
    using RKeyedRowsModel::rows;

    // The key goes into the user id because the reset in run() reads it back from there, and the
    // value goes into the nick name, where shown() and the look-ups find it. Rows with the same
    // key stay distinguishable: "a1" and "a3" share user id a but differ in nick name.
    static AnchorListInfo record(const QString& key, const QString& value)
    {
        AnchorListInfo row;
        row.userId = key;
        row.nickName = value;
        return row;
    }

    // "+a1" appends key a with value 1, "-a" removes a's first row, "!" clears,
    // "=a1,b2" puts those rows in place of all.
    void run(const QString& op)
    {
        // The first character picks the operation and the rest is its argument. An operation must
        // not be empty, as at(0) needs a character, so the tables separate operations by exactly
        // one space.
        const QString rest = op.mid(1);
        switch (op.at(0).toLatin1()) {
        case '+':
            // Keys are one character long and whatever follows is the value: "+a1" gives key a and
            // value 1, and "+a12" would give key a and value 12.
            appendKeyed(rest.left(1), record(rest.left(1), rest.mid(1)));
            break;
        case '-':
            // The whole rest is taken as the key here, since a removal carries no value.
            removeFirstKeyed(rest);
            break;
        case '!':
            clearKeyed();
            break;
        case '=': {
            QVector<AnchorListInfo> rows;
            // Skipping empty parts lets a bare "=" mean no rows. Splitting an empty string would
            // otherwise give one empty part, and with it a row with an empty key.
            for (const QString& row : rest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                rows.append(record(row.left(1), row.mid(1)));
            }
            // Unlike an append, a reset gets no separate keys: the model is handed this function
            // to take the key from each record.
            resetKeyed(rows, [](const AnchorListInfo& row) { return row.userId; });
            break;
        }
        }
    }

    // Each row as key and value, "a1 b2", read through the model's own data.
    QString shown() const
    {
        // The key comes from data() and the value from rows() at the same position, so the text is
        // right only while both agree on the order. An empty model gives an empty string.
        QStringList out;
        for (int i = 0; i < rowCount(); ++i) {
            out << data(index(i), Qt::DisplayRole).toString() + rows().at(i).nickName;
        }
        return out.join(QLatin1Char(' '));
    }
};

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot of the same name. Every case builds its own models, so none depends on the order of the
// others.
class TestLiveModels : public QObject
{
    Q_OBJECT

private slots:
    void fansSortByContributionThenDays()
    {
        RFansModel model;
        // Each pair is contribution, then days. The two rows with 9 are added with the smaller day
        // count first, so a sort by contribution alone could leave { 9, 3 } ahead of { 9, 7 };
        // only the second criterion turns them round.
        const int rows[][2] = { { 5, 1 }, { 9, 3 }, { 9, 7 } };
        for (const auto& row : rows) {
            FansInfo info;
            // Both numbers go into the id to keep the three fans distinct: 51, 93 and 97.
            info.userId = QString::number(row[0] * 10 + row[1]);
            info.contribute = row[0];
            info.buyFansMaxDay = row[1];
            model.addFan(info);
        }
        // The spy starts after the rows are in, so its count covers only the sort and, further
        // down, the clear.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.sortFans();
        QCOMPARE(reset.count(), 1); // views learn of the new order
        QList<QPair<int, int>> order;
        for (int i = 0; i < model.rowCount(); ++i) {
            // This role hands out the whole record, which lets the test read both sort fields from
            // one call.
            const auto fan = model.data(model.index(i), Qt::UserRole + 5).value<FansInfo>();
            order << qMakePair(fan.contribute, fan.buyFansMaxDay);
        }
        QCOMPARE(order, (QList<QPair<int, int>> { { 9, 7 }, { 9, 3 }, { 5, 1 } }));

        FansInfo known;
        // Indexing makes an id known without adding a row: contains() finds x while the row count
        // stays at 3.
        model.indexFan(QStringLiteral("x"), known);
        QVERIFY(model.contains(QStringLiteral("x")));
        QCOMPARE(model.rowCount(), 3);
        model.clearFans();
        // Clearing is announced as a second reset, on top of the one from sorting.
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.isCleared());
    }

    // Ranks 1 to 3 are kept in a list of their own and are not rows of the model. Of the four
    // ranks added, only rank 4 becomes a row, hence one row and a rank list of three.
    void rankTopThreeApart()
    {
        RTyrantRankModel model;
        for (int rank : { 1, 2, 3, 4 }) {
            TyrantRankInfo info;
            info.rank = rank;
            info.userId = QStringLiteral("u%1").arg(rank);
            model.addRank(info);
        }
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rankList().size(), 3);
        // A second record for rank 2 takes the place of u2 instead of joining it: the look-up
        // gives v2, the anonymous flag is the new record's, and the list still holds three.
        TyrantRankInfo again;
        again.rank = 2;
        again.userId = QStringLiteral("v2");
        again.isAnonymous = true;
        model.addRank(again);
        QCOMPARE(model.findRow(2), QStringLiteral("v2"));
        QVERIFY(model.topRankIsAnonymous(2));
        QVERIFY(model.isTopAnonymous(2));
        QVERIFY(!model.topRankIsAnonymous(1));
        // A rank that was never added yields an empty id and counts as not anonymous, so callers
        // can ask without checking first.
        QVERIFY(model.findRow(9).isEmpty());
        QVERIFY(!model.topRankIsAnonymous(9));
        QCOMPARE(model.rankList().size(), 3);
    }

    void gradesReportTheFirstRow()
    {
        RUnionGradeModel model;
        QSignalSpy grade(&model, &RUnionGradeModel::sigUpdateUnionGrade);
        QVector<UnionGradeInfo> rows;
        // Even an empty list sends the signal, with zeros for level and money and true as the
        // second argument; with rows present that argument is false.
        model.setGrades(rows, false);
        QCOMPARE(grade.last(), (QVariantList { 0, true, 0, 0 }));
        UnionGradeInfo first;
        first.level = 3;
        first.receivedMoney = 10;
        first.requireMoney = 20;
        UnionGradeInfo second;
        second.level = 9;
        // The second grade has the higher level, so the 3 expected in the signal shows that the
        // first row is reported and not the largest.
        rows = { first, second };
        model.setGrades(rows, false);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(grade.last(), (QVariantList { 3, false, 10, 20 }));
        QVERIFY(rows.isEmpty()); // the caller holds the rows it replaced

        // The next call shows the exchange with real content: the model ends up with the single
        // level 9 row, while the caller's vector receives the two rows shown before, level 3
        // first. Code that needs the new rows after setGrades() must therefore read them from the
        // model.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        rows = { second };
        model.setGrades(rows, true);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).value<UnionGradeInfo>().level, 9);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().level, 3);
    }

    // A row gives the operations, the rows expected after them, the expected look-ups and the
    // number of rowsRemoved notices. Where a key repeats, a look-up is expected to give its last
    // row, while a removal takes its first.
    void keyedRowsUnderRepeatedKeys_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lookups"); // key=value, "-" for no row
        QTest::addColumn<int>("removals");

        // The rows are a1 b2 a3. Removing a takes a1 from the top, and the look-up of a still
        // gives 3, the value of its last row.
        QTest::newRow("repeat, first goes") << "+a1 +b2 +a3 -a"
                                            << "b2 a3"
                                            << "a=3 b=2" << 1;
        QTest::newRow("repeat, both go") << "+a1 +a2 -a -a"
                                         << ""
                                         << "a=-" << 2;
        // Removing b1 moves the other three rows up by one. The look-up of b must still land on
        // b4, which has gone from row 3 to row 2, and a must still find its own row although it
        // was not the key removed.
        QTest::newRow("repeat around another") << "+b1 +a2 +b3 +b4 -b"
                                               << "a2 b3 b4"
                                               << "a=2 b=4" << 1;
        // Taking the last row must leave nothing behind under its key: b has no row any more, and
        // a is untouched.
        QTest::newRow("last row") << "+a1 +b2 -b"
                                  << "a1"
                                  << "a=1 b=-" << 1;
        QTest::newRow("only row") << "+a1 -a"
                                  << ""
                                  << "a=-" << 1;
        // Removing an unknown key changes nothing and sends no notice, hence zero removals.
        QTest::newRow("missing key") << "+a1 -z"
                                     << "a1"
                                     << "a=1 z=-" << 0;
        // A key whose only row has gone must be usable again, with the new value and not the old
        // one.
        QTest::newRow("removed then added again") << "+a1 -a +a2"
                                                  << "a2"
                                                  << "a=2" << 1;
        // Clearing two rows counts as zero removals because it is not announced through
        // rowsRemoved. The row added afterwards shows that no old key survives.
        QTest::newRow("clear") << "+a1 +a2 ! +b3"
                               << "b3"
                               << "a=- b=3" << 0;
        // A reset drops the earlier keys, so b is gone, and indexes repeated keys like appends do:
        // of a6 and a7 the look-up gives 7.
        QTest::newRow("reset") << "+a1 +b2 =c5,a6,a7"
                               << "c5 a6 a7"
                               << "a=7 b=- c=5" << 0;
        QTest::newRow("reset to none") << "+a1 ="
                                       << ""
                                       << "a=-" << 0;
        // Rows that came in through a reset can be removed by key just like appended ones, again
        // first row first.
        QTest::newRow("reset, then remove") << "=a1,a2 -a"
                                            << "a2"
                                            << "a=2" << 1;
    }

    // Rows, look-ups and removal notices agree whatever the keys repeat; the
    // item-model tester checks every notice against the rows.
    void keyedRowsUnderRepeatedKeys()
    {
        QFETCH(QString, ops);
        QFETCH(QString, shown);
        QFETCH(QString, lookups);
        QFETCH(int, removals);

        KeyedRows model;
        // The tester and the spy are attached before the first operation, so they see every notice
        // from the empty model onwards.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        for (const QString& op : ops.split(QLatin1Char(' '))) {
            model.run(op);
        }
        QCOMPARE(model.shown(), shown);
        QCOMPARE(removed.count(), removals);
        for (const QString& lookup : lookups.split(QLatin1Char(' '))) {
            const QString key = lookup.section(QLatin1Char('='), 0, 0);
            const QString value = lookup.section(QLatin1Char('='), 1);
            // A dash stands for a key without a row. For such a key rowFor() must still return a
            // record, one with an empty nick name.
            QCOMPARE(model.hasKey(key), value != QLatin1String("-"));
            QCOMPARE(model.rowFor(key).nickName, value == QLatin1String("-") ? QString() : value);
        }
    }

    // A list of records removes by user id: the first row of the user goes,
    // the user stays listed while another of its rows shows, and the paging
    // cursor follows the last row that is left.
    void recordRowsRemovedByUser()
    {
        RAnchorModel anchors;
        AnchorListInfo anchor = KeyedRows::record(QStringLiteral("x"), QStringLiteral("first"));
        anchors.addAnchor(anchor);
        anchor.nickName = QStringLiteral("second");
        anchors.addAnchor(anchor);
        // Only the row named "first" goes. The two rows share an id, so the nick name is what
        // tells which of them is left.
        anchors.removeAnchor(QStringLiteral("x"));
        QCOMPARE(anchors.rowCount(), 1);
        QCOMPARE(
            anchors.data(anchors.index(0), Qt::DisplayRole).value<AnchorListInfo>().nickName, QStringLiteral("second"));
        QVERIFY(anchors.contains(QStringLiteral("x"))); // or the manager lists it a third time
        anchors.removeAnchor(QStringLiteral("x"));
        QCOMPARE(anchors.rowCount(), 0);
        QVERIFY(!anchors.contains(QStringLiteral("x")));

        RBlackListModel blacklist;
        for (int i = 1; i <= 3; ++i) {
            BlackListInfo user;
            user.userId = QStringLiteral("u%1").arg(i);
            // The times rise with the rows, 10, 20 and 30, so the cursor value tells which row it
            // was taken from.
            user.operationTime = i * 10;
            blacklist.addBlackUser(user);
        }
        QSignalSpy removed(&blacklist, &QAbstractItemModel::rowsRemoved);
        // u3 is the last row, so its removal moves the cursor from 30 back to 20. The second
        // argument of rowsRemoved is the first removed row, here 2 when counted from zero.
        blacklist.removeBlackUser(QStringLiteral("u3"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.last().at(1).toInt(), 2);
        QCOMPARE(blacklist.lastOperationTime(), 20);
        blacklist.removeBlackUser(QStringLiteral("u1"));
        QCOMPARE(removed.last().at(1).toInt(), 0);
        QCOMPARE(
            blacklist.data(blacklist.index(0), Qt::DisplayRole).value<BlackListInfo>().userId, QStringLiteral("u2"));
        // With no row left the cursor falls back to 0, and asking for row 0 gives an invalid value
        // instead of reading past the end.
        blacklist.removeBlackUser(QStringLiteral("u2"));
        QCOMPARE(blacklist.lastOperationTime(), 0);
        QVERIFY(!blacklist.data(blacklist.index(0), Qt::DisplayRole).isValid());
    }

    void keyModelsAndRemoval()
    {
        RSearchUserInfoModel search;
        SearchUserInfo user;
        search.addSearchUser(user); // no id: ignored
        user.userId = QStringLiteral("a");
        search.addSearchUser(user);
        // Adding the same id again is ignored as well, so the list keeps one row per user.
        search.addSearchUser(user);
        QCOMPARE(search.rowCount(), 1);
        QCOMPARE(search.data(search.index(0), Qt::DisplayRole).toString(), QStringLiteral("a"));
        QVERIFY(!search.data(search.index(0), Qt::UserRole).isValid());

        RedEnvelopeRainDataModel rain;
        // This list does accept a repeated id: both wins are rows, and the look-up by id gives the
        // later one, with 2 won.
        RainResultInfo win;
        win.userId = QStringLiteral("w");
        win.gotNum = 1;
        rain.addRow(win);
        win.gotNum = 2;
        rain.addRow(win);
        QCOMPARE(rain.rowCount(), 2);
        QCOMPARE(rain.rowById(QStringLiteral("w")).gotNum, 2);

        ActivityRainDataModel winners;
        QAbstractItemModelTester tester(&winners, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spy is in place before the item is added, so a count of 1 after the clear also shows
        // that adding sends no reset.
        QSignalSpy reset(&winners, &QAbstractItemModel::modelReset);
        ActivityRainRankInfo prize;
        prize.userId = QStringLiteral("u1");
        prize.awardName = QStringLiteral("星星");
        winners.addItem(prize);
        QCOMPARE(winners.rowCount(), 1);
        QCOMPARE(winners.data(winners.index(0), Qt::DisplayRole).toString(), QStringLiteral("u1"));
        QVERIFY(winners.contains(QStringLiteral("u1")));
        QCOMPARE(winners.getItem(QStringLiteral("u1")).awardName, QStringLiteral("星星"));
        // An unknown id gives a blank record, so a caller has to use contains() to tell a missing
        // winner from one without an award.
        QVERIFY(winners.getItem(QStringLiteral("none")).awardName.isEmpty());
        winners.clear();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(winners.rowCount(), 0);
        QVERIFY(!winners.contains(QStringLiteral("u1")));

        RAnchorModel anchors;
        AnchorListInfo anchor;
        anchor.userId = QStringLiteral("x");
        anchors.addAnchor(anchor);
        anchors.addAnchor(anchor);
        // One call removes one row even though both rows have the id x, and it sends one notice.
        // The unknown id that follows leaves the count at 1.
        QSignalSpy removed(&anchors, &QAbstractItemModel::rowsRemoved);
        anchors.removeAnchor(QStringLiteral("x"));
        QCOMPARE(anchors.rowCount(), 1);
        QCOMPARE(removed.count(), 1);
        anchors.removeAnchor(QStringLiteral("none"));
        QCOMPARE(removed.count(), 1);

        // Flat lists: a row has no child rows, or a tree view would unfold it forever.
        anchors.addAnchor(anchor);
        for (const QAbstractItemModel* flat :
            std::initializer_list<const QAbstractItemModel*> { &search, &rain, &anchors }) {
            // The list must have a row for the next check to mean anything: in an empty one
            // index(0, 0) is invalid and would ask for the top-level count, which is 0 anyway.
            QVERIFY(flat->rowCount() > 0);
            QCOMPARE(flat->rowCount(flat->index(0, 0)), 0);
        }
    }
};

PELTRA_TEST_MAIN(TestLiveModels)
#include "tst_livemodels.moc"
