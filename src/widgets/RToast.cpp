#include "widgets/RToast.h"

#include "widgets/InstanceUntilQuit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

RToast::RToast(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RToast"));
    setWindowTitle(QStringLiteral("RToast"));
    resize(870, 166);
    setStyleSheet(QStringLiteral("#label_toast\n{\n\tfont: 17px;\n\tfont-family: \"微软雅黑\";\n\tcolor: white;\n"
                                 "\tpadding: 20px;\n\tbackground: rgba(0, 0, 0, 180);\n\tborder-radius: 20px;\n}"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->addItem(new QSpacerItem(20, 33, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_toast"));
    m_label->setText(QStringLiteral("提示文本"));
    row->addWidget(m_label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(row);
    verticalLayout->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
    hide();

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_hideTimer.setSingleShot(true);
    QPointer<RToast> self(this);
    connect(&m_hideTimer, &QTimer::timeout, [self] {
        if (self) {
            self->hide();
        }
    });

    if (parent) {
        setGeometry(0, 0, parent->width(), parent->height());
    }
}

RToast::~RToast() = default;

RToast* RToast::getInstance()
{
    static QPointer<RToast> instance;
    return instanceUntilQuit(instance, [] {
        auto* window = new RToast(nullptr);
        // A tool-tip window never takes the focus, so showing a notice does
        // not close an open popup dialog (and what the user typed in it).
        window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        return window;
    });
}

void RToast::showToast(const QString& text, const int& msec)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    m_label->setText(text);
    if (!isVisible()) {
        show();
    }
    m_hideTimer.start(msec);
}

void RToast::setLabelStyleSheet(const QString& styleSheet)
{
    m_label->setStyleSheet(styleSheet);
}

void RToast::setText(const QString& text)
{
    m_label->setText(text);
}
