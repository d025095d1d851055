// Small helpers of the account-security window tests.
#pragma once

#include "localserver/RLocalServer.h"
#include "support/LogCapture.h"
#include "widgets/RToast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace security::test {

template <typename T = QWidget> T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning() << "no child" << name << "in" << window->objectName();
    }
    return found;
}

inline void click(const QWidget* window, const char* name)
{
    QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
}

// A text field of a request that reached the server; empty when absent.
inline QString field(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

inline QList<QWidget*> topLevels(const QString& objectName)
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName) {
            found << widget;
        }
    }
    return found;
}

inline QString currentPage(const QWidget* window)
{
    return window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
}

// The text of a window's overlay toast while it shows; empty when hidden.
inline QString toastText(const QWidget* window)
{
    auto* toast = window->findChild<RToast*>();
    if (!toast || !toast->isVisible()) {
        return QString();
    }
    return toast->findChild<QLabel*>(QStringLiteral("label_toast"))->text();
}

// Records every distinct value a probe reads, checking on each turn of the
// event loop; catches each step of a countdown that ticks once per turn or slower.
class ValueRecorder : public QObject
{
public:
    explicit ValueRecorder(std::function<QString()> read)
        : m_read(std::move(read))
    {
        values << m_read();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const QString value = m_read();
            if (value != values.last()) {
                values << value;
            }
        });
        m_timer.start(0);
    }
    QStringList values;

private:
    std::function<QString()> m_read;
    QTimer m_timer;
};

// The texts of a seconds countdown: from first down to last, with a suffix.
inline QStringList countdownTexts(int first, int last, const QString& suffix)
{
    QStringList texts;
    for (int n = first; n >= last; --n) {
        texts << QString::number(n) + suffix;
    }
    return texts;
}

// Why the recorded steps of a countdown do not fit the expected ones; empty
// when they do. The recorder reads between turns of the event loop, and a
// busy machine can run two ticks in one turn: a few steps may go unseen, but
// what is seen must come in order, from the first text to the last.
inline QString countdownMismatch(const QStringList& seen, const QStringList& expected, int unseen = 3)
{
    if (seen.isEmpty() || seen.first() != expected.first() || seen.last() != expected.last()) {
        return QStringLiteral("ends differ: ") + seen.join(QLatin1Char(','));
    }
    int at = 0;
    for (const QString& value : seen) {
        while (at < expected.size() && expected.at(at) != value) {
            ++at;
        }
        if (at == expected.size()) {
            return QStringLiteral("out of order at ") + value + QStringLiteral(": ") + seen.join(QLatin1Char(','));
        }
        ++at;
    }
    if (seen.size() < expected.size() - unseen) {
        return QStringLiteral("too many steps unseen: ") + seen.join(QLatin1Char(','));
    }
    return QString();
}

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        capture().start();
        capture().clear();
    }
    ~LogCapture() { capture().stop(); }
    static QStringList lines() { return capture().lines(); }
    static QString all() { return capture().lines().join(QLatin1Char('\n')); }

private:
    static peltra::test::LogCapture& capture()
    {
        static peltra::test::LogCapture shared;
        return shared;
    }
};

} // namespace security::test
