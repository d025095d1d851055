/*
 * Builds the common look of the unlock windows and runs their check request. The constructor sets
 * up the window and its panel, and the add methods then put boxes, buttons and labels on that
 * panel. The object can be dropped after building, since the widgets belong to the window. The
 * static runCheck follows a request to its end and guards each step against the window being
 * destroyed meanwhile.
 */
#include "app/security/RUnlockFrame.h"

#include "app/security/RSecurityTimes.h"
#include "rutility/RRPromiseError.h"
#include "widgets/FramelessShell.h"
#include "widgets/RToast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const char* const kToastLabelSheet = "QLabel#label_toast{   color: rgb(255, 255, 255);   background: rgba(0, 0, 0, "
                                     "0.6);   border-radius: 12px;   font-weight: 400;   font-size: 12px;   padding: "
                                     "5px 15px 5px 15px;}";

// The one placeholder stands for the alpha of both stops, and a single arg() call fills both: 255
// for the enabled check button, 127 for the disabled one.
const char* const kUnlockGradient
    = "qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(204, 56, 255, %1), "
      "stop:1 rgba(22, 147, 255, %1))";

} // namespace

RUnlockFrame::RUnlockFrame(
    QWidget* w, const QString& objectName, const QString& titleText, int width, int height, const QRect& titleGeometry)
    : window(w)
{
    if (window->objectName().isEmpty()) {
        window->setObjectName(objectName);
    }
    window->resize(width, height);
    window->setWindowTitle(titleText);
    // Not dragged; the form connects its close button.
    auto* shell = new FramelessShell(window, Qt::Widget, FramelessShell::Translucent);
    // bg has to be set before the first add method is called, because addButton, addLineEdit and
    // addRichLabel use it as the parent.
    bg = shell->addFrame(
        { QStringLiteral("widget_bg") }, QMargins(), QStringLiteral("gridLayout"), FramelessShell::Panel::Widget);
    close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(286, 16, 16, 16) }, nullptr, false);
    close->unsetCursor();
    back = addButton("pushButton_back", QRect(16, 25, 18, 18), QString());
    title = shell->addTitle({ QStringLiteral("label_title"), titleGeometry, {}, titleText });
    title->setAlignment(Qt::AlignCenter);
}

QLineEdit* RUnlockFrame::addLineEdit(const char* name, const QRect& geometry, const QString& placeholder) const
{
    auto* edit = new QLineEdit(bg);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QPushButton* RUnlockFrame::addButton(const char* name, const QRect& geometry, const QString& text) const
{
    auto* button = new QPushButton(text, bg);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// The texts are inserted as HTML without escaping, so a '<' in them counts as markup. The
// three-argument arg() replaces in one pass; a "%2" inside text would stay as it is.
QLabel* RUnlockFrame::addRichLabel(
    const char* name, const QRect& geometry, const QString& text, const QString& highlight, const QString& tail) const
{
    auto* label = new QLabel(bg);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<p style=\"font-size:13px; font-weight:400; color:#FFFFFF; line-height:20px;\">"
                                  "%1<span style=\"color:#5D3EFF;\">%2</span>%3</p>")
                       .arg(text, highlight, tail));
    return label;
}

RToast* RUnlockFrame::makeToast() const
{
    // A child of the window, not of bg, so it can lie over the whole form.
    auto* toast = new RToast(window);
    toast->setLabelStyleSheet(QLatin1String(kToastLabelSheet));
    return toast;
}

// Joins the rules in a fixed order. inputSelectors must not be empty, or its rule would have no
// selector.
QString RUnlockFrame::styleSheet(
    const QString& inputSelectors, const QString& afterCheck, const QString& disabledColor, bool toastPadding)
{
    QString sheet = QStringLiteral("#widget_bg{background: #1B1A2C;border-radius: 6px;}\n"
                                   "#label_title{color: white;font-weight: 600;font: 20px \"黑体\";}\n");
    sheet += inputSelectors
        + QStringLiteral("{border-radius: 18px;background: rgba(255,255, 255, 0.1);font-size: 12px;"
                         "font-weight: 500;color: white;padding-left: 16px;}\n");
    // The alpha is filled into the gradient first, so the finished text is what replaces %1 in the
    // rule.
    sheet += QStringLiteral("#pushButton_check{background-color: %1;border-radius: 18px;font: 14px;font-weight: 600;"
                            "color: white;}\n")
                 .arg(QString::fromLatin1(kUnlockGradient).arg(255));
    sheet += afterCheck;
    if (!disabledColor.isEmpty()) {
        sheet += QStringLiteral("#pushButton_check:!enabled{background-color: %1;border-radius: 18px;font: 14px;"
                                "font-weight: 600;color: %2;}\n")
                     .arg(QString::fromLatin1(kUnlockGradient).arg(127), disabledColor);
    }
    // Without padding a null string takes the place of %1, which just removes the placeholder.
    sheet += QStringLiteral("#label_toast{color: rgb(255, 255, 255);background: rgba(0, 0, 0, 0.6);"
                            "border-radius: 12px;font-weight: 400;%1}\n")
                 .arg(toastPadding ? QStringLiteral("padding-left: 15px;padding-right: 15px;") : QString());
    sheet += QStringLiteral("#pushButton_back{border-image: url(:/Chat/chat/ic_back.png);}\n"
                            "#pushButton_close{border-image: url(:/Chat/chat/ico_closeWhite.png);}");
    return sheet;
}

// toast, check and canClose must all live as long as window, because the callbacks test only the
// window's guard before using them. The caller has already validated its input; the request is
// under way when this is entered.
void RUnlockFrame::runCheck(QWidget* window, RToast* toast, QPushButton* check, bool* canClose,
    const QtPromise::QPromise<RRServerResponse>& request, const CheckTexts& texts)
{
    // Disabled until the request settles, so a second click cannot start another check.
    check->setEnabled(false);
    check->setText(QStringLiteral("请稍等"));
    // The toast, the button and the flag live exactly as long as the window.
    QPointer<QWidget> self(window);
    request
        .then([self, toast, canClose, texts](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            // Throwing sends a refused reply down the same path as a failed request, to the
            // handlers below.
            if (response.state != 1) {
                throw RRPromiseError(response.text, response.state);
            }
            toast->showToast(texts.success, RSecurityTimes::toastMs);
            *canClose = false;
            // By default the toast lasts 2000 ms and the window closes after 3000 ms, so the
            // success text is seen in full. The guard is tested again, as the window may be
            // destroyed during the wait.
            QTimer::singleShot(RSecurityTimes::unlockCloseMs, [self, canClose] {
                if (self) {
                    self->close();
                    *canClose = true;
                }
            });
        })
        .fail([self, toast, texts](const RRPromiseError&) {
            // Takes RRPromiseError alone; once handled here, the error does not reach the next
            // handler.
            if (self) {
                toast->showToast(texts.failure, RSecurityTimes::toastMs);
            }
        })
        .fail([self, toast, texts] {
            // Reached by errors of every other type, with the same toast.
            if (self) {
                toast->showToast(texts.failure, RSecurityTimes::toastMs);
            }
        })
        .finally([self, check, texts] {
            // Runs after success and failure alike, so the button does not stay on its waiting
            // text.
            if (self) {
                check->setText(texts.ready);
                check->setEnabled(true);
            }
        });
}
