/*
 * Holds a label in a margin-free row and fixes its own width to each text it shows. Every showText
 * restarts the single-shot timer, and closeEvent clears the text and stops the timer, so a later
 * show begins afresh.
 */
#include "widgets/LabelToastAuto.h"

#include "widgets/ToastTiming.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

LabelToastAuto::LabelToastAuto(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toastAuto"));
    setWindowTitle(QStringLiteral("Form"));
    resize(654, 51);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_toastAuto"));
    layout->addWidget(m_label);
    layout->addItem(new QSpacerItem(651, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Clicks on the toast reach the widget under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_closeTimer.setInterval(peltra::toastCloseMs());
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

LabelToastAuto::~LabelToastAuto() = default;

// The margin is only read in showText, so a change takes effect with the next text.
void LabelToastAuto::setMargin(int margin)
{
    m_margin = margin;
}

void LabelToastAuto::setLabelStyleSheet(const QString& styleSheet)
{
    m_label->setStyleSheet(styleSheet);
}

void LabelToastAuto::showText(const QString& text)
{
    m_closeTimer.start();
    m_label->setText(text);
    const int textWidth = QFontMetrics(m_label->font()).horizontalAdvance(text);
    // The margin counts on both sides: a text 100 px wide with a margin of 10 gives 126.
    setFixedWidth(textWidth + 2 * m_margin + 6);
    show();
}

void LabelToastAuto::closeEvent(QCloseEvent* event)
{
    m_label->clear();
    m_closeTimer.stop();
    QWidget::closeEvent(event);
}
