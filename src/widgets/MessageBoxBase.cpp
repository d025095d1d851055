/*
 * Turns a hidden button box into the buttons and result codes of a message box. A derived class
 * builds the card and a row, then calls addButtons, and only then setButtonTexts, which finds the
 * buttons through the box. A click is noted in m_clickedButton and ends the dialog; execForResult
 * turns that, or the close button's -1, into a standard value.
 */
#include "widgets/MessageBoxBase.h"

#include "widgets/FramelessShell.h"
#include "widgets/WidgetResources.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

MessageBoxBase::MessageBoxBase(QWidget* parent)
    : QDialog(parent)
{
    peltra::initWidgetResources();
    m_buttonBox = new QDialogButtonBox(this);
    // The box itself is never shown: its buttons move into the caller's row, while it still maps
    // them to their standard values and reports their clicks.
    m_buttonBox->hide();
}

MessageBoxBase::~MessageBoxBase() = default;

void MessageBoxBase::addButtons(
    QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton, QHBoxLayout* row)
{
    m_buttonBox->setStandardButtons(buttons);
    QList<QAbstractButton*> rowButtons;
    // Only exactly Yes|No gets the fixed order; any other set keeps the order in which the box
    // lists it.
    if (buttons == (QDialogButtonBox::Yes | QDialogButtonBox::No)) {
        rowButtons << m_buttonBox->button(QDialogButtonBox::No) << m_buttonBox->button(QDialogButtonBox::Yes);
    } else {
        rowButtons = m_buttonBox->buttons();
    }
    for (QAbstractButton* b : rowButtons) {
        // Desktop styles give standard buttons a theme icon, which would
        // crowd the text in these small pill buttons.
        b->setIcon(QIcon());
        b->setFixedSize(80, 30);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
    }
    // The lookup gives null for NoButton or a button that was not created, and then no default is
    // set here.
    if (QPushButton* def = m_buttonBox->button(defaultButton)) {
        def->setDefault(true);
        def->setFocus();
    }
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &MessageBoxBase::onButtonClicked);
}

void MessageBoxBase::setButtonTexts(
    const QString& acceptText, const QString& rejectText, const QString& accentStyle, const QString& plainStyle)
{
    // The entries hold references to the arguments, so the table must not outlive this call.
    struct Entry
    {
        QDialogButtonBox::StandardButton which;
        const QString& text;
        const char* fallback;
        const QString& style;
    };
    const Entry entries[] = {
        { QDialogButtonBox::Yes, acceptText, "是", accentStyle },
        { QDialogButtonBox::No, rejectText, "否", plainStyle },
        { QDialogButtonBox::Ok, acceptText, "知道了", accentStyle },
        { QDialogButtonBox::Cancel, rejectText, "取消", plainStyle },
    };
    for (const Entry& entry : entries) {
        // Buttons that the box lacks are skipped, which lets one table serve both Yes|No and
        // Ok|Cancel boxes.
        if (QPushButton* b = m_buttonBox->button(entry.which)) {
            b->setText(entry.text.isEmpty() ? QString::fromUtf8(entry.fallback) : entry.text);
            b->setStyleSheet(entry.style);
        }
    }
}

QVBoxLayout* MessageBoxBase::buildCard(int radius)
{
    setFixedSize(304, 168);
    // Frameless and translucent, dragged from anywhere.
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    shell->dragBy(this);
    m_frame = static_cast<QFrame*>(shell->addFrame({ QStringLiteral("frame"), {},
                                                       QStringLiteral("#frame {\nbackground-color: #FFFFFF;\n"
                                                                      "border-radius: %1px;\n}")
                                                           .arg(radius) },
        QMargins(2, 2, 2, 2), QStringLiteral("gridLayout")));
    shell->addShadow(4, Qt::black);

    auto* verticalLayout = new QVBoxLayout(m_frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(9, 5, style()->pixelMetric(QStyle::PM_LayoutRightMargin), 14);
    return verticalLayout;
}

QPushButton* MessageBoxBase::makeCloseButton(QWidget* parent)
{
    auto* close = new QPushButton(parent);
    // The object name must match the slot on_pushButtonClose_clicked: a derived class connects the
    // two by name with connectSlotsByName, once the button exists.
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setMaximumSize(20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/ic_close.png);border-radius:4px;"
                                        "background:#FFFFFF;}"
                                        "QPushButton:hover{background-color:rgb(240, 242, 245);}"));
    return close;
}

void MessageBoxBase::place(QWidget* parent)
{
    // adjustPosition sets the starting point, so the shift must follow it: (400, 300) ends as
    // (410, 350).
    adjustPosition(parent);
    move(pos() + QPoint(10, 50));
}

// The -1 comes from the close button's slot. Escape ends the dialog without a click and without
// -1, so a box on which no button was clicked gives NoButton, not Cancel.
int MessageBoxBase::execForResult()
{
    const int result = exec();
    return result == -1 ? int(QDialogButtonBox::Cancel) : clickedStandardValue();
}

int MessageBoxBase::clickedStandardValue() const
{
    return m_clickedButton ? int(m_buttonBox->standardButton(m_clickedButton)) : int(QDialogButtonBox::NoButton);
}

void MessageBoxBase::onButtonClicked(QAbstractButton* button)
{
    // Noted before done(), because execForResult reads it as soon as exec() returns.
    m_clickedButton = button;
    done(int(m_buttonBox->standardButton(button)));
}

void MessageBoxBase::on_pushButtonClose_clicked()
{
    done(-1);
}

QDialogButtonBox::StandardButton MessageBoxBase::button(QAbstractButton* button) const
{
    return m_buttonBox ? m_buttonBox->standardButton(button) : QDialogButtonBox::NoButton;
}

QAbstractButton* MessageBoxBase::clickedButton() const
{
    return m_clickedButton;
}

QAbstractButton* MessageBoxBase::standardButton(QDialogButtonBox::StandardButton which) const
{
    return m_buttonBox ? m_buttonBox->button(which) : nullptr;
}

void MessageBoxBase::setDefaultButton(QPushButton* button)
{
    // Null and buttons of other boxes are ignored, so the present default stays.
    if (!button || !m_buttonBox->buttons().contains(button)) {
        return;
    }
    button->setDefault(true);
    button->setFocus();
}

void MessageBoxBase::setDefaultButton(QDialogButtonBox::StandardButton which)
{
    // A standard button that the box lacks arrives as null and changes nothing.
    setDefaultButton(m_buttonBox->button(which));
}
