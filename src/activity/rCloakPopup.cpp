/*
 * Holds the shared look of the cloak dialogs and a popup built from it. The cloakstyle helpers
 * create the frame, the button rows and the buttons, and hand inner widgets back through pointer
 * arguments so that callers can fill and connect them. The popup builds a row of two and a row of
 * three buttons up front, and its two exec methods choose which one is visible. Both end in
 * runCentred, which returns what the slots left in m_result.
 */
#include "activity/rCloakPopup.h"

#include "activity/rCloakStyle.h"
#include "widgets/WindowPolicy.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The #frame selector limits the border and background to the widget with exactly that object
// name; the labels and button rows inside do not inherit them.
const char* const kFrame = "#frame { background: #1D1717; border-radius: 16px; border: 1px solid "
                           "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFC629, stop:1 #FFE535); }";
const char* const kDarkButton = "border-radius: 18px; color: #FCC04E; background: #1D1717;";
// A sheet without a selector also reaches child widgets, so the button inside a capsule needs its
// own background and radius from kDarkButton. The radii are half the heights, 19 for 38 and 18 for
// 36, which makes the ends round.
const char* const kGoldCapsule = "border-radius: 19px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                 "stop:0 #FFDB8F, stop:1 #B38A15);";
const char* const kGoldButton = "border-radius: 19px; color: #630F0F; background: qlineargradient(x1:0, y1:0, "
                                "x2:1, y2:0, stop:0 #FFDB8F, stop:1 #B38A15);";

QPushButton* cloakButton(QWidget* parent, const char* name, const QString& text, const char* style, QSize size)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QLatin1String(style));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size);
    return button;
}

} // namespace

namespace cloakstyle {

QPushButton* goldButton(QWidget* parent, const char* name, const QString& text, QSize size)
{
    return cloakButton(parent, name, text, kGoldButton, size);
}

// The gold outline is the capsule frame showing around a slightly smaller dark button. The frame
// is returned for the layout, while the button comes back through the last argument, which must
// not be null.
QFrame* darkCapsule(QWidget* parent, const char* frameName, const char* buttonName, const QString& text, QSize size,
    QPushButton** button)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setStyleSheet(QLatin1String(kGoldCapsule));
    frame->setFixedSize(size);
    auto* layout = new QHBoxLayout(frame);
    // The margin of 1 matches the 2 pixels taken off the button's size: a 108 x 38 capsule holds a
    // 106 x 36 button with one gold pixel on each side.
    layout->setContentsMargins(1, 1, 1, 1);
    *button = cloakButton(frame, buttonName, text, kDarkButton, size - QSize(2, 2));
    layout->addWidget(*button);
    return frame;
}

// Callers cast the row's layout() to QHBoxLayout with static_cast, so the layout type here must
// not change without them.
QFrame* buttonRow(QWidget* parent, const char* name, int spacing)
{
    auto* row = new QFrame(parent);
    row->setObjectName(QLatin1String(name));
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Writes the still open body layout and the text label through body and text, neither of which may
// be null. The label is already the first item of the body, so what callers add goes below it.
QFrame* setUpDialog(QDialog* dialog, const char* name, QSize size, int spacing, const QMargins& margins,
    QVBoxLayout** body, QLabel** text, const QString& defaultText)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(QStringLiteral("隐身"));
    dialog->resize(size);
    // The width given is a lower limit that a later adjustSize() keeps, whereas the height is only
    // a starting value and follows the content.
    dialog->setMinimumWidth(size.width());
    dialog->setStyleSheet(QStringLiteral("font-family: 微软雅黑;"));

    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setStyleSheet(QLatin1String(kFrame));
    layout->addWidget(frame);
    layout->addStretch();

    *body = new QVBoxLayout(frame);
    (*body)->setSpacing(spacing);
    (*body)->setContentsMargins(margins);
    *text = new QLabel(defaultText, frame);
    (*text)->setObjectName(QStringLiteral("label_text"));
    (*text)->setStyleSheet(QStringLiteral("font-size: 14px;\ncolor: #FFFFFF;"));
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setWordWrap(true);
    (*body)->addWidget(*text);

    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(dialog);
    return frame;
}

void centreOn(QDialog* dialog, const QRect& area)
{
    // The size has to settle before the position is worked out, so texts and visible rows must be
    // set before this call.
    dialog->adjustSize();
    peltra::centreOn(dialog, area);
}

} // namespace cloakstyle

using namespace cloakstyle;

rCloakPopup::rCloakPopup(QWidget* parent)
    : QDialog(parent)
{
    QVBoxLayout* body = nullptr;
    m_frame = setUpDialog(this, "rCloakPopup", QSize(312, 360), 12, QMargins(11, 24, 11, 30), &body, &m_labelText,
        QStringLiteral("TA身披勇士斗篷，勇士资料已被隐藏"));
    m_labelImage = new QLabel(m_frame);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setFixedSize(126, 126);
    m_labelImage->setScaledContents(true);
    m_labelImage->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_cloak.png")));
    body->addWidget(m_labelImage, 0, Qt::AlignHCenter);

    // One variable serves all the capsules and gold buttons, so each connect has to come before
    // the next assignment to it.
    QPushButton* button = nullptr;
    m_frameButton2 = buttonRow(m_frame, "frame_button2", 14);
    auto* row2 = static_cast<QHBoxLayout*>(m_frameButton2->layout());
    row2->addStretch();
    row2->addWidget(darkCapsule(
        m_frameButton2, "frame_2", "pushButton_cancel2", QStringLiteral("继续隐身"), QSize(108, 38), &button));
    connect(button, &QPushButton::clicked, this, &rCloakPopup::sltButtonCancel);
    button = goldButton(m_frameButton2, "pushButton_ok2", QStringLiteral("送礼"), QSize(108, 38));
    connect(button, &QPushButton::clicked, this, &rCloakPopup::sltButtonOk);
    row2->addWidget(button);
    row2->addStretch();
    body->addWidget(m_frameButton2);

    // Three buttons need the narrower size: 3 x 90 + 2 x 8 = 286 fits the 290 pixels between the
    // side margins (312 - 22), while three of 108 would not.
    m_frameButton3 = buttonRow(m_frame, "frame_button3", 8);
    auto* row3 = static_cast<QHBoxLayout*>(m_frameButton3->layout());
    row3->addStretch();
    row3->addWidget(darkCapsule(
        m_frameButton3, "frame_3", "pushButton_cancel3", QStringLiteral("继续隐身"), QSize(90, 38), &button));
    connect(button, &QPushButton::clicked, this, &rCloakPopup::sltButtonCancel);
    button = goldButton(m_frameButton3, "pushButton_ok3", QStringLiteral("送礼"), QSize(90, 38));
    connect(button, &QPushButton::clicked, this, &rCloakPopup::sltButtonOk);
    row3->addWidget(button);
    row3->addWidget(
        darkCapsule(m_frameButton3, "frame_4", "pushButton_send", QStringLiteral("匿名送礼"), QSize(90, 38), &button));
    connect(button, &QPushButton::clicked, this, &rCloakPopup::sltButtonSend);
    row3->addStretch();
    body->addWidget(m_frameButton3);

    m_result = QDialogButtonBox::Cancel;
    // With both rows hidden neither takes up room in the layout; an exec method shows the one it
    // needs.
    m_frameButton2->hide();
    m_frameButton3->hide();
}

rCloakPopup::~rCloakPopup() = default;

int rCloakPopup::execWithText(const QString& text, const QString& okText, const QString& cancelText)
{
    // The popup can be run again with the other method, so the row of an earlier run has to be
    // hidden here.
    m_frameButton3->hide();
    m_frameButton2->show();
    m_labelText->setText(text);
    // An empty text leaves the button as it is, which after an earlier call means that call's
    // text, not the default.
    if (!okText.isEmpty()) {
        if (auto* ok = m_frameButton2->findChild<QPushButton*>(QStringLiteral("pushButton_ok2"))) {
            ok->setText(okText);
        }
    }
    if (!cancelText.isEmpty()) {
        if (auto* cancel = m_frameButton2->findChild<QPushButton*>(QStringLiteral("pushButton_cancel2"))) {
            cancel->setText(cancelText);
        }
    }
    return runCentred();
}

int rCloakPopup::execWithTexts(
    const QString& text, const QString& okText, const QString& cancelText, const QString& sendText)
{
    m_frameButton2->hide();
    m_frameButton3->show();
    m_labelText->setText(text);
    // The names must match the object names given in the constructor; a name that is not found is
    // passed over without a message.
    const std::pair<const char*, QString> texts[] = {
        { "pushButton_ok3", okText },
        { "pushButton_cancel3", cancelText },
        { "pushButton_send", sendText },
    };
    for (const auto& [name, label] : texts) {
        if (label.isEmpty()) {
            continue;
        }
        if (auto* button = m_frameButton3->findChild<QPushButton*>(QLatin1String(name))) {
            button->setText(label);
        }
    }
    return runCentred();
}

int rCloakPopup::runCentred()
{
    if (QWidget* owner = parentWidget()) {
        centreOn(this, owner->frameGeometry());
    }
    // Set before every run, so that closing without a button counts as Cancel and not as the
    // previous answer.
    m_result = QDialogButtonBox::Cancel;
    exec();
    return m_result;
}

void rCloakPopup::sltButtonOk()
{
    m_result = QDialogButtonBox::Ok;
    done(0);
}

void rCloakPopup::sltButtonCancel()
{
    m_result = QDialogButtonBox::Cancel;
    done(0);
}

void rCloakPopup::sltButtonSend()
{
    // Apply stands for the third button, which exists only in the three-button row, so
    // execWithText returns just Ok or Cancel.
    m_result = QDialogButtonBox::Apply;
    done(0);
}
