// The live list models: their ordering rules and the notices views get.
#include "activity/ActivityRainDataModel.h"
#include "records/RAnchorModel.h"
#include "records/RSearchUserInfoModel.h"
#include "records/RTyrantRankModel.h"
#include "records/RUnionGradeModel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "service/users/RFansModel.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class TestLiveModels : public QObject
{
    Q_OBJECT

private slots:
    void fansSortByContributionThenDays()
    {
        RFansModel model;
        const int rows[][2] = { { 5, 1 }, { 9, 3 }, { 9, 7 } };
        for (const auto& row : rows) {
            FansInfo info;
            info.userId = QString::number(row[0] * 10 + row[1]);
            info.contribute = row[0];
            info.buyFansMaxDay = row[1];
            model.addFan(info);
        }
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.sortFans();
        QCOMPARE(reset.count(), 1); // views learn of the new order
        QList<QPair<int, int>> order;
        for (int i = 0; i < model.rowCount(); ++i) {
            const auto fan = model.data(model.index(i), Qt::UserRole + 5).value<FansInfo>();
            order << qMakePair(fan.contribute, fan.buyFansMaxDay);
        }
        QCOMPARE(order, (QList<QPair<int, int>> { { 9, 7 }, { 9, 3 }, { 5, 1 } }));

        FansInfo known;
        model.indexFan(QStringLiteral("x"), known);
        QVERIFY(model.contains(QStringLiteral("x")));
        QCOMPARE(model.rowCount(), 3);
        model.clearFans();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.isCleared());
    }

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
        TyrantRankInfo again;
        again.rank = 2;
        again.userId = QStringLiteral("v2");
        again.isAnonymous = true;
        model.addRank(again);
        QCOMPARE(model.findRow(2), QStringLiteral("v2"));
        QVERIFY(model.topRankIsAnonymous(2));
        QVERIFY(model.isTopAnonymous(2));
        QVERIFY(!model.topRankIsAnonymous(1));
        QVERIFY(model.findRow(9).isEmpty());
        QVERIFY(!model.topRankIsAnonymous(9));
        QCOMPARE(model.rankList().size(), 3);
    }

    void gradesReportTheFirstRow()
    {
        RUnionGradeModel model;
        QSignalSpy grade(&model, &RUnionGradeModel::sigUpdateUnionGrade);
        QVector<UnionGradeInfo> rows;
        model.setGrades(rows, false);
        QCOMPARE(grade.last(), (QVariantList { 0, true, 0, 0 }));
        UnionGradeInfo first;
        first.level = 3;
        first.receivedMoney = 10;
        first.requireMoney = 20;
        UnionGradeInfo second;
        second.level = 9;
        rows = { first, second };
        model.setGrades(rows, false);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(grade.last(), (QVariantList { 3, false, 10, 20 }));
    }

    void keyModelsAndRemoval()
    {
        RSearchUserInfoModel search;
        SearchUserInfo user;
        search.addSearchUser(user); // no id: ignored
        user.userId = QStringLiteral("a");
        search.addSearchUser(user);
        search.addSearchUser(user);
        QCOMPARE(search.rowCount(), 1);
        QCOMPARE(search.data(search.index(0), Qt::DisplayRole).toString(), QStringLiteral("a"));
        QVERIFY(!search.data(search.index(0), Qt::UserRole).isValid());

        RedEnvelopeRainDataModel rain;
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
        QSignalSpy reset(&winners, &QAbstractItemModel::modelReset);
        ActivityRainRankInfo prize;
        prize.userId = QStringLiteral("u1");
        prize.awardName = QStringLiteral("星星");
        winners.addItem(prize);
        QCOMPARE(winners.rowCount(), 1);
        QCOMPARE(winners.data(winners.index(0), Qt::DisplayRole).toString(), QStringLiteral("u1"));
        QVERIFY(winners.contains(QStringLiteral("u1")));
        QCOMPARE(winners.getItem(QStringLiteral("u1")).awardName, QStringLiteral("星星"));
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
            QVERIFY(flat->rowCount() > 0);
            QCOMPARE(flat->rowCount(flat->index(0, 0)), 0);
        }
    }
};

PELTRA_TEST_MAIN(TestLiveModels)
#include "tst_livemodels.moc"
