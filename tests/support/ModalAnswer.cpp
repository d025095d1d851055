/*
 * Presses a button in a modal dialog from a repeating timer, which still fires in the nested event
 * loop while exec() blocks its caller. The tick that finds the button records the label texts,
 * then clicks. Results are file-wide, so arming a new watcher clears the last one's.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace peltra::test {

namespace {
bool g_answered = false;
QStringList g_texts;

QAbstractButton* findButton(QWidget* root, const QString& button)
{
    const auto buttons = root->findChildren<QAbstractButton*>();
    // Object names are tried on all buttons first, so a matching name beats an earlier button's
    // matching text.
    for (QAbstractButton* b : buttons) {
        if (b->objectName() == button) {
            return b;
        }
    }
    for (QAbstractButton* b : buttons) {
        if (b->text() == button) {
            return b;
        }
    }
    return nullptr;
}
} // namespace

void answerNextModal(const QString& button, int timeoutMs)
{
    g_answered = false;
    g_texts.clear();
    auto timer = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, button] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            if (QAbstractButton* b = findButton(modal, button)) {
                // Stopped before the click, which may run another event loop where this timer
                // would tick again.
                timer->stop();
                timer->deleteLater();
                g_answered = true;
                for (const QLabel* label : modal->findChildren<QLabel*>()) {
                    g_texts << label->text();
                }
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // Also reached while a modal without the wanted button is showing.
        if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
            qWarning("answerNextModal: no modal widget with button \"%s\" appeared", qPrintable(button));
        }
    });
    timer->start();
}

bool lastModalAnswered()
{
    return g_answered;
}

QStringList lastModalTexts()
{
    return g_texts;
}

} // namespace peltra::test
