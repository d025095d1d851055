/*
 * Checks MyMessageBox by opening real boxes and answering them from timers. A modal call blocks
 * until its box closes, so each test arms whenModalShown or answerNextModal first; the timer then
 * fires inside the box's own event loop, looks at it and presses a button. Values seen in the box
 * are copied to locals and compared after the call returns. Protocol errors end the whole process,
 * so that case starts this executable again as a child and checks its exit code and output.
 */
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"

#include "widgets/AppExit.h"
#include "widgets/MyMessageBox.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>

using peltra::test::answerNextModal;
using peltra::test::visibleBoxes;

namespace {

// Does two jobs: its presence marks the process as the child, and its value, show or showEx, picks
// the function to call.
const char kChildModeVariable[] = "PELTRA_MESSAGEBOX_CHILD";

// Runs `inspect` on the active modal box once it is up, then presses the
// button with that text or object name as soon as it is enabled (none when the
// name is empty).
void whenModalShown(const std::function<void(MyMessageBox*)>& inspect, const QString& button)
{
    // Owned by the application, the timer outlives this function, which returns before the box is
    // opened.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    // The slot is a const lambda and cannot change a plain captured copy, so the box already
    // inspected is remembered behind a shared pointer.
    auto inspected = std::make_shared<QPointer<MyMessageBox>>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, inspect, button, inspected] {
        auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        // A disabled button can keep the timer polling one box for many ticks; this check stops
        // inspect from running again on each of them.
        if (*inspected != box) {
            *inspected = box;
            inspect(box);
        }
        // With no button to press, polling ends after the inspection and the caller has to get the
        // box closed.
        if (button.isEmpty()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            if ((b->text() == button || b->objectName() == button) && b->isEnabled()) {
                // Retire the timer before the click, or it could go on to answer a later box.
                // deleteLater is needed because this code runs from the timer's own signal.
                timer->stop();
                timer->deleteLater();
                b->click();
                return;
            }
        }
    });
    timer->start();
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void blankAndSafeModeTextsShowNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("spaces") << QStringLiteral("   ") << 0;
        QTest::newRow("line feeds") << QStringLiteral("\n\t ") << 0;
        // This text is suppressed too, but returns Cancel instead of 0, the same value the close
        // button gives.
        QTest::newRow("safe mode") << QStringLiteral("您的账号处于安全模式，请先解除") << int(QDialogButtonBox::Cancel);
    }

    void blankAndSafeModeTextsShowNothing()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // Nothing is armed to answer a box here, so a modal one shown by mistake would block this
        // call. The second, non-modal call would leave its box for visibleBoxes to find.
        QCOMPARE(MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true, QString()), expected);
        QCOMPARE(MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString()), expected);
        QVERIFY(visibleBoxes().isEmpty());
    }

    void modalBoxReturnsTheButtonPressed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << QStringLiteral("知道了") << int(QDialogButtonBox::Ok);
        QTest::newRow("close button") << QStringLiteral("pushButtonClose") << int(QDialogButtonBox::Cancel);
    }

    void modalBoxReturnsTheButtonPressed()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        answerNextModal(button);
        QCOMPARE(
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("保存成功"), true, QString()),
            expected);
        QVERIFY(peltra::test::lastModalAnswered());
    }

    void boxCarriesTitleTextAndOkText()
    {
        // The comparisons wait until the call has returned, because a failing QCOMPARE only
        // returns from the function it stands in. Inside the lambda it would merely end the
        // inspection. Starting from NonModal and empty values makes the test fail if the lambda
        // never runs.
        QString title, text, okText;
        Qt::WindowModality modality = Qt::NonModal;
        QSize size;
        whenModalShown(
            [&](MyMessageBox* box) {
                title = box->windowTitle();
                text = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))->text();
                okText = box->standardButton(QDialogButtonBox::Ok)->text();
                modality = box->windowModality();
                size = box->size();
            },
            QStringLiteral("去充值"));
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("余额"), QStringLiteral("余额不足"), true, QStringLiteral("去充值"));
        QCOMPARE(title, QStringLiteral("余额"));
        QCOMPARE(text, QStringLiteral("余额不足"));
        QCOMPARE(okText, QStringLiteral("去充值"));
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(size, QSize(304, 168));
    }

    void customerServiceLinkKeepsTheBoxWindowModal()
    {
        const QString text = QStringLiteral("操作失败，请[联系客服]处理");
        // The bracketed words become both the link target and its label, and the brackets
        // disappear. Two adjacent pairs give two links, and text without brackets is unchanged.
        QCOMPARE(MyMessageBox::formatText(text), QStringLiteral("操作失败，请<a href=\"联系客服\">联系客服</a>处理"));
        QCOMPARE(MyMessageBox::formatText(QStringLiteral("[联系客服][联系客服]")).count(QStringLiteral("<a ")), 2);
        QCOMPARE(MyMessageBox::formatText(QStringLiteral("普通文本")), QStringLiteral("普通文本"));

        QString shown;
        Qt::WindowModality modality = Qt::NonModal;
        whenModalShown(
            [&](MyMessageBox* box) {
                shown = box->text();
                modality = box->windowModality();
            },
            QStringLiteral("知道了"));
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true, QString());
        QCOMPARE(shown, MyMessageBox::formatText(text));
        // A text with a link gets WindowModal, where the plain text in
        // boxCarriesTitleTextAndOkText gets ApplicationModal. showMessage still waits for the
        // answer in both cases.
        QCOMPARE(modality, Qt::WindowModal);
    }

    void sameBoxIsNotStackedTwice()
    {
        int second = -1;
        int third = -1;
        whenModalShown(
            [&](MyMessageBox*) {
                // Called while the first box is still up. The same title and text must return 0
                // without opening anything; the initial -1 tells that apart from a call never
                // made.
                second = MyMessageBox::showMessage(
                    nullptr, QStringLiteral("提示"), QStringLiteral("重复"), true, QString());
                // Another title is another box: it is shown (and answered).
                answerNextModal(QStringLiteral("知道了"));
                third = MyMessageBox::showMessage(
                    nullptr, QStringLiteral("别的"), QStringLiteral("重复"), true, QString());
            },
            QStringLiteral("知道了"));
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("重复"), true, QString());
        QCOMPARE(second, 0);
        QCOMPARE(third, int(QDialogButtonBox::Ok));
    }

    void questionPutsNoLeftOfYes()
    {
        QStringList rowTexts;
        whenModalShown(
            [&](MyMessageBox* box) {
                auto* row = box->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout"));
                for (int i = 0; i < row->count(); ++i) {
                    // Spacers in the row have no widget; qobject_cast passes the null through and
                    // they are skipped.
                    if (auto* b = qobject_cast<QPushButton*>(row->itemAt(i)->widget())) {
                        rowTexts << b->text();
                    }
                }
            },
            QStringLiteral("是"));
        QCOMPARE(MyMessageBox::execMessage(nullptr, QStringLiteral("确认"), QStringLiteral("确定删除吗？")),
            int(QDialogButtonBox::Yes));
        QCOMPARE(rowTexts, QStringList({ QStringLiteral("否"), QStringLiteral("是") }));

        // Pressing the second custom text returns No, so the texts are passed in the order yes,
        // no. The close button below gives Cancel, which callers can tell from No.
        answerNextModal(QStringLiteral("取消关注"));
        QCOMPARE(MyMessageBox::execMessage(nullptr, QStringLiteral("确认"), QStringLiteral("确定吗？"),
                     QStringLiteral("关注"), QStringLiteral("取消关注")),
            int(QDialogButtonBox::No));
        answerNextModal(QStringLiteral("pushButtonClose"));
        QCOMPARE(MyMessageBox::execMessage(nullptr, QStringLiteral("确认"), QStringLiteral("确定吗？")),
            int(QDialogButtonBox::Cancel));
    }

    // A desktop style that puts theme icons on standard buttons leaves them
    // off the box's small buttons, where they would crowd the text.
    void buttonsCarryNoStyleIcon()
    {
        // Both overrides are needed: the hint asks for icons and standardIcon supplies them.
        // Without them the test could pass simply because the current style has no icons to show.
        struct IconStyle : QProxyStyle
        {
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override
            {
                if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
                    return 1;
                }
                return QProxyStyle::styleHint(hint, option, widget, returnData);
            }
            QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
            {
                if (icon == SP_DialogYesButton || icon == SP_DialogNoButton || icon == SP_DialogOkButton) {
                    QPixmap mark(16, 16);
                    mark.fill(Qt::green);
                    return QIcon(mark);
                }
                return QProxyStyle::standardIcon(icon, option, widget);
            }
        };
        // The application owns the style it is given and deletes the one before.
        const QString before = QApplication::style()->objectName();
        QApplication::setStyle(new IconStyle);
        QStringList withIcons;
        whenModalShown(
            [&](MyMessageBox* box) {
                for (QPushButton* b : box->findChildren<QPushButton*>()) {
                    if (!b->icon().isNull()) {
                        withIcons << b->text();
                    }
                }
            },
            QStringLiteral("是"));
        MyMessageBox::execMessage(nullptr, QStringLiteral("确认"), QStringLiteral("确定删除吗？"));
        // Restore the style before the check, since a failing QVERIFY2 returns at once and would
        // leave IconStyle in place for later tests.
        QApplication::setStyle(QStyleFactory::create(before));
        QVERIFY2(withIcons.isEmpty(), qPrintable(withIcons.join(QLatin1Char(','))));
    }

    void countdownKeepsOkDisabledUntilItEnds()
    {
        QStringList texts;
        bool closeHidden = false;
        bool enabledAtStart = true;
        QAbstractButton* ok = nullptr;
        whenModalShown(
            [&](MyMessageBox* box) {
                ok = box->standardButton(QDialogButtonBox::Ok);
                texts << ok->text();
                enabledAtStart = ok->isEnabled();
                closeHidden = box->findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->isHidden();
            },
            QString());
        // Press OK as soon as it is enabled again; collect the texts on the way.
        auto* watcher = new QTimer(this);
        watcher->setInterval(20);
        // Capturing locals by reference works because showMessageEx blocks in this function while
        // the timer runs, and the timer stops before the click that ends the call. The text is
        // recorded before the enabled check, so the final label without seconds is collected too.
        connect(watcher, &QTimer::timeout, this, [&] {
            if (!ok) {
                return;
            }
            if (texts.isEmpty() || texts.last() != ok->text()) {
                texts << ok->text();
            }
            if (ok->isEnabled()) {
                watcher->stop();
                ok->click();
            }
        });
        watcher->start();
        QElapsedTimer clock;
        clock.start();
        const int result
            = MyMessageBox::showMessageEx(nullptr, QStringLiteral("提示"), QStringLiteral("请阅读"), QString(), 2);
        QCOMPARE(result, int(QDialogButtonBox::Ok));
        // The bound lies 100 ms below the two seconds asked for, which leaves room for coarse
        // timers that fire slightly early.
        QVERIFY(clock.elapsed() >= 1900);
        QVERIFY(!enabledAtStart);
        QVERIFY(closeHidden);
        QCOMPARE(texts.first(), QStringLiteral("知道了 (2s)"));
        QCOMPARE(texts.last(), QStringLiteral("知道了"));
        // In between only falling seconds (a late tick on a busy machine may skip one).
        int previous = 3;
        // The last text has no seconds and is left out. Starting from 3, a run of 2s, 1s passes as
        // 2 < 3 and 1 < 2.
        for (int i = 0; i + 1 < texts.size(); ++i) {
            const QRegularExpressionMatch m
                = QRegularExpression(QStringLiteral("^知道了 \\((\\d)s\\)$")).match(texts.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(texts.at(i)));
            QVERIFY(m.captured(1).toInt() < previous);
            previous = m.captured(1).toInt();
        }
    }

    void boxThatIsNotModalReturnsAtOnce()
    {
        QCOMPARE(MyMessageBox::showMessage(
                     nullptr, QStringLiteral("提示"), QStringLiteral("proto access error"), false, QString()),
            0);
        const auto boxes = visibleBoxes();
        QCOMPARE(boxes.size(), 1);
        QPointer<MyMessageBox> box = boxes.first();
        QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
        // No protocol-error exit on this path: closing it only deletes it.
        box->standardButton(QDialogButtonBox::Ok)->click();
        // Closing may defer the deletion to the event loop, so the pointer is polled until it
        // turns null.
        QTRY_VERIFY(box.isNull());
    }

    void boxIsDraggedWithTheLeftButton()
    {
        MyMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("拖动"), QString(), QString(),
            QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        box.setWindowModality(Qt::NonModal);
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint start = box.pos();
        // (The window manager moves it; refused here, it stays.)
        peltra::test::MoveAsks asked(&box);
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
        // In a move event button() is NoButton and the held button appears only in buttons(), so
        // the left button goes into the second argument of the two.
        QMouseEvent move(QEvent::MouseMove, QPoint(35, 25), box.mapToGlobal(QPoint(35, 25)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(35, 25));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(box.pos(), start);
    }

    // A modal box reporting a protocol failure ends the process with -1 once it
    // is closed: run in a child process of this test.
    void protocolErrorEndsTheProcess_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("showMessage") << QStringLiteral("show");
        QTest::newRow("showMessageEx") << QStringLiteral("showEx");
    }

    void protocolErrorEndsTheProcess()
    {
        QFETCH(QString, mode);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildModeVariable), mode);
        // The child ends through exit() with its windows still up, on purpose:
        // a leak check at that exit would replace the exit code.
        if (env.contains(QStringLiteral("ASAN_OPTIONS"))) {
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        }
        child.setProcessEnvironment(env);
        // Naming the slot on the command line makes Qt Test run only that function in the child.
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("childShowsProtocolError") });
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Only the low eight bits of an exit status survive on Unix, so -1 arrives as 255.
        QCOMPARE(child.exitCode(), 255);
        QVERIFY2(child.readAllStandardOutput().contains("box closed"), "the box was not shown and closed");
    }

    void childShowsProtocolError()
    {
        const QString mode = qEnvironmentVariable(kChildModeVariable);
        // The slot is also part of an ordinary run, where the variable is unset; without this skip
        // it would end the whole test program.
        if (mode.isEmpty()) {
            QSKIP("runs only as the child of protocolErrorEndsTheProcess");
        }
        // Closing the box ends the process: report that the box was up first.
        whenModalShown(
            [](MyMessageBox*) {
                // Printed while the box is still up, before the button is pressed. Output to a
                // pipe is buffered, so it is flushed before the click ends the process.
                fprintf(stdout, "box closed\n");
                fflush(stdout);
            },
            QStringLiteral("知道了"));
        const QString text = QStringLiteral("请求失败 proto arse error");
        if (mode == QLatin1String("show")) {
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true, QString());
        } else {
            MyMessageBox::showMessageEx(nullptr, QStringLiteral("提示"), text, QString(), 0);
        }
        // Reached only if closing the box did not end the process; code 3 then fails the parent's
        // check for 255.
        fprintf(stdout, "still running\n");
        exit(3);
    }
};

PELTRA_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
