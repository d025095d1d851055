/*
 * Builds a message box on the shared base and offers static calls that show it. Texts pass through
 * formatText, except in execMessage, so that a placeholder becomes a link to the customer-service
 * opener, one function shared by all boxes. Blocking calls keep the box on the stack and return
 * the result; the modeless one leaves a box that deletes itself. The countdown variant holds back
 * the OK button until the given seconds have passed.
 */
#include "widgets/MyMessageBox.h"

#include "widgets/AppExit.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kCustomerServicePlaceholder[] = "[联系客服]";
// Serves as both the link's caption and its target, and onActTextClicked compares against it, so
// the three must stay equal.
const char kCustomerServiceLink[] = "联系客服";

// Empty until setCustomerServiceOpener is called; callers test it before calling, since an empty
// std::function throws.
std::function<void()>& customerServiceOpener()
{
    static std::function<void()> opener;
    return opener;
}

const char kGradientButtonStyle[] = "QPushButton{color:#FFFFFF;"
                                    "background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                    "stop:0 #CC38FF, stop:1 #1693FF);border-radius:15px;}";
const char kDisabledOkStyle[] = "QPushButton:disabled{background:#999999;}";
const char kGreyButtonStyle[] = "QPushButton{color:rgb(34, 35, 36);background:#F5F7FA;border-radius:15px;}"
                                "QPushButton:hover{background:#E2E7EF;}";

bool isProtocolErrorText(const QString& text)
{
    // These strings must match the incoming text letter for letter, odd spelling included; a match
    // makes runModal end the application.
    return text.contains(QLatin1String("proto arse error")) || text.contains(QLatin1String("proto access error"));
}

} // namespace

MyMessageBox::MyMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& acceptText,
    const QString& rejectText, QDialogButtonBox::StandardButtons buttons,
    QDialogButtonBox::StandardButton defaultButton)
    : MessageBoxBase(parent)
{
    // Must come first: it creates the button row and the label that addButtons and setText use.
    setupUi();

    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);

    addButtons(buttons, defaultButton, m_buttonRow);
    // The OK button also has a look for its countdown, while it is disabled.
    setButtonTexts(acceptText, rejectText, QLatin1String(kGradientButtonStyle) + QLatin1String(kDisabledOkStyle),
        QLatin1String(kGreyButtonStyle));
    setText(text);

    // This keeps the window modality set above, since Qt chooses application modality here only
    // when none was set.
    setModal(true);
    raise();
    activateWindow();
}

MyMessageBox::~MyMessageBox() = default;

void MyMessageBox::setupUi()
{
    setObjectName(QStringLiteral("MyMessageBox"));
    setWindowTitle(QStringLiteral("MyMessageBox"));
    setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF;background:qlineargradient(spread:pad, x1:0, y1:0, "
                                 "x2:1, y2:0, stop:0 #CC38FF, stop:1 #1693FF);border-radius:6px;}"));
    QVBoxLayout* verticalLayout = buildCard(6);

    auto* horizontalLayoutTitle = new QHBoxLayout();
    horizontalLayoutTitle->setObjectName(QStringLiteral("horizontalLayoutTitle"));
    horizontalLayoutTitle->setSpacing(6);
    horizontalLayoutTitle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = makeCloseButton(m_frame);
    horizontalLayoutTitle->addWidget(m_closeButton);
    verticalLayout->addLayout(horizontalLayoutTitle);

    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("label_MyMessageBox"));
    QFont font = m_label->font();
    font.setPointSize(11);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setText(QStringLiteral("信息"));
    verticalLayout->addWidget(m_label);

    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* frame2 = new QFrame(m_frame);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setLineWidth(0);
    m_buttonRow = new QHBoxLayout(frame2);
    m_buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonRow->setSpacing(6);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(frame2);

    // Runs after the close button exists, because only children present now are connected by name.
    QMetaObject::connectSlotsByName(this);
    connect(m_label, &QLabel::linkActivated, this, &MyMessageBox::onActTextClicked);
}

void MyMessageBox::onActTextClicked(QString urlText)
{
    // Any other link in a message is ignored.
    if (urlText != QString::fromUtf8(kCustomerServiceLink)) {
        return;
    }
    if (customerServiceOpener()) {
        customerServiceOpener()();
    }
}

void MyMessageBox::setCustomerServiceOpener(std::function<void()> opener)
{
    customerServiceOpener() = std::move(opener);
}

// Returns whether there was an opener to call, not whether a window appeared.
bool MyMessageBox::openCustomerService()
{
    if (!customerServiceOpener()) {
        return false;
    }
    customerServiceOpener()();
    return true;
}

// The text is shown as given; replacing the placeholder is left to the caller.
void MyMessageBox::setText(const QString& text)
{
    m_label->setText(text);
    // Fit once without wrapping, then wrap again; the fixed form size keeps
    // the window at 304 x 168.
    m_label->setWordWrap(false);
    adjustSize();
    m_label->setWordWrap(true);
}

QString MyMessageBox::text() const
{
    return m_label->text();
}

QString MyMessageBox::formatText(const QString& text)
{
    const QString placeholder = QString::fromUtf8(kCustomerServicePlaceholder);
    // Returning the text unchanged matters: callers compare result and input to learn whether a
    // link was put in.
    if (!text.contains(placeholder)) {
        return text;
    }
    QString result = text;
    const QString link = QString::fromUtf8(kCustomerServiceLink);
    // Every occurrence is replaced, each by an anchor with 联系客服 as target and caption.
    result.replace(placeholder, QStringLiteral("<a href=\"%1\">%1</a>").arg(link));
    return result;
}

bool MyMessageBox::isSameActiveBox(const QString& title, const QString& text)
{
    auto* active = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
    // The open box holds the formatted text, so the new one is formatted before the comparison.
    // Only the active modal widget is looked at; a box beneath another one is not found.
    return active && active->windowTitle() == title && active->text() == formatText(text);
}

int MyMessageBox::runModal(MyMessageBox& box, QWidget* parent, const QString& originalText)
{
    // The check needs the caller's original text. A protocol error is first shown, and the
    // application exits once the user has closed the box.
    const bool protocolError = isProtocolErrorText(originalText);
    box.place(parent);
    const int result = box.execForResult();
    if (protocolError) {
        exitApplication(-1);
    }
    return result;
}

// Returns 0 when the text is blank or the same box is already active, and Cancel for the safe-mode
// text, in each case without a box. A modal call blocks and returns the clicked value, such as
// 1024 for Ok.
int MyMessageBox::showMessage(
    QWidget* parent, const QString& title, const QString& text, bool modal, const QString& okText)
{
    if (text.trimmed().isEmpty()) {
        return 0;
    }
    if (text.contains(QStringLiteral("处于安全模式"))) {
        qDebug() << "处于安全模式弹窗直接跳过";
        return int(QDialogButtonBox::Cancel);
    }
    if (isSameActiveBox(title, text)) {
        return 0;
    }
    const QString formatted = formatText(text);
    // A text with the customer-service link stays window-modal so that the chat
    // window it opens can be used while the box is up.
    const bool raiseModality = formatted == text;
    if (modal) {
        MyMessageBox box(parent, title, formatted, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        if (raiseModality) {
            // Modality has to be set before the box is shown; changing it on a visible window has
            // no effect.
            box.setWindowModality(Qt::ApplicationModal);
        }
        return runModal(box, parent, text);
    }
    // This box must outlive the call, so it is made on the heap and deletes itself when closed.
    auto* box = new MyMessageBox(
        parent, title, formatted, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    if (raiseModality) {
        box->setWindowModality(Qt::ApplicationModal);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->place(parent);
    box->show();
    // The call does not wait for the user, so this is normally NoButton (0) and says nothing about
    // the later click.
    return box->clickedStandardValue();
}

const QString MyMessageBox::kTipTitle = QStringLiteral("提示");

void MyMessageBox::showTip(const QString& text)
{
    // With no parent and no blocking, the result carries nothing and is dropped.
    showMessage(nullptr, kTipTitle, text, false);
}

// Blocks like a modal showMessage, but with a countdown on OK. It rejects only a box that is
// already active: blank and safe-mode texts are shown here.
int MyMessageBox::showMessageEx(
    QWidget* parent, const QString& title, const QString& text, const QString& okText, int seconds)
{
    if (isSameActiveBox(title, text)) {
        return 0;
    }
    const QString formatted = formatText(text);
    MyMessageBox box(parent, title, formatted, okText, QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    if (formatted == text) {
        box.setWindowModality(Qt::ApplicationModal);
    }
    AcceptBtnTimerInfo info;
    info.seconds = seconds;
    // The countdown runs from this moment, shortly before the box appears.
    info.startTime = QTime::currentTime();
    info.text = okText;
    box.setAcceptBtnTimer(info);
    return runModal(box, parent, text);
}

// Asks a yes/no question with the text unformatted and without a duplicate check. The box keeps
// the constructor's window modality. The close button gives Cancel, so callers should test for Yes
// instead of treating everything but No as consent.
int MyMessageBox::execMessage(
    QWidget* parent, const QString& title, const QString& text, const QString& yesText, const QString& noText)
{
    MyMessageBox box(
        parent, title, text, yesText, noText, QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    box.place(parent);
    return box.execForResult();
}

void MyMessageBox::setAcceptBtnTimer(const AcceptBtnTimerInfo& info)
{
    QPushButton* ok = m_buttonBox->button(QDialogButtonBox::Ok);
    // A box without an Ok button has nothing to count down on and is left as it is.
    if (!ok) {
        return;
    }
    m_countdownSeconds = info.seconds;
    m_countdownStart = info.startTime;
    // An empty text falls back to the button's present one, so five seconds start as "知道了 (5s)".
    // It is kept without the suffix for the later ticks.
    m_acceptText = info.text.isEmpty() ? ok->text() : info.text;
    ok->setText(m_acceptText + QStringLiteral(" (%1s)").arg(m_countdownSeconds));
    ok->setEnabled(false);
    // Hidden so that the wait cannot be cut short with it; the end of the countdown does not bring
    // it back.
    m_closeButton->hide();
    // A second call restarts the countdown without connecting the tick twice.
    connect(
        &m_acceptTimer, &peltra::SecondTick::tick, this, &MyMessageBox::sltAcceptBtnTimerTimeout, Qt::UniqueConnection);
    m_acceptTimer.start();
}

void MyMessageBox::sltAcceptBtnTimerTimeout()
{
    QPushButton* ok = m_buttonBox->button(QDialogButtonBox::Ok);
    if (!ok) {
        return;
    }
    // The remainder comes from the clock, not from counting ticks.
    const int elapsed = m_countdownStart.msecsTo(QTime::currentTime()) / 1000;
    // With 5 seconds and 2300 ms gone, elapsed is 2 and 3 remain. A late or lost tick therefore
    // does not lengthen the wait; at 5000 ms the result is 0 and the button opens.
    const int remaining = m_countdownSeconds - elapsed;
    if (remaining >= 1) {
        ok->setText(m_acceptText + QStringLiteral(" (%1s)").arg(remaining));
        return;
    }
    m_acceptTimer.stop();
    // Restores the plain text, dropping the seconds, before the button can be clicked.
    ok->setText(m_acceptText);
    ok->setEnabled(true);
}
