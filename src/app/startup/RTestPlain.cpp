/*
 * A data-driven Qt test: testfunction() runs once for each row added by testfunction_data().
 */
#include "app/startup/RTestPlain.h"

#include <QtTest>

void RTestPlain::testfunction_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<QString>("result");
    QTest::newRow("all lower") << "hello"
                               << "HELLO";
    QTest::newRow("mixed") << "Hello"
                           << "HELLO";
    QTest::newRow("all upper") << "HELLO"
                               << "HELLO";
}

void RTestPlain::testfunction()
{
    // QFETCH looks a column up by the variable's name, so name and type must match addColumn
    // above.
    QFETCH(QString, string);
    QFETCH(QString, result);
    QCOMPARE(string.toUpper(), result);
}
