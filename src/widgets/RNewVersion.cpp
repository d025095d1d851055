/*
 * Builds a card of 260 x 295 from absolute positions and reports the user's choice through two
 * signals. The close and cancel buttons share one slot, which closes the card and then emits
 * sigCancleUpdate(); the update button only emits sigUpdateAndExit() and leaves the rest to
 * whoever is connected. setForceUpdate() takes the refusing buttons away, and setUpdateText()
 * fills in the release notes.
 */
#include "widgets/RNewVersion.h"

#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetResources.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

RNewVersion::RNewVersion(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("RVersionUpdate"));
    setWindowTitle(QStringLiteral("RVersionUpdate"));
    resize(260, 295);
    setStyleSheet(
        QStringLiteral("#pushButton_version_cancle{border-radius:2px;font:12px \"微软雅黑\";color:rgb(34, 35, 36);"
                       "background-color:rgb(235, 241, 250);}"
                       "#pushButton_version_cancle:hover{background-color:rgb(218, 224, 232);}"
                       "#pushButton_version_update{border-radius:2px;font:12px \"微软雅黑\";color:#FFFFFF;"
                       "background-color:#5D3EFF;}"
                       "#pushButton_version_update:hover{background-color:rgb(17, 47, 246);}"
                       "#label_version_desc{font:12px \"微软雅黑\";color:rgb(34, 35, 36);background-color:#FFFFFF;}"));

    // Not dragged; closing is a choice not to update.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_version_bg"));
    background->setGeometry(0, 0, 260, 295);
    background->setStyleSheet(QStringLiteral("#widget_version_bg{background-color:#FFFFFF;border-radius:8px;}"));

    // Covers the whole card and is created first, so the title, buttons and text added later are
    // painted above it.
    auto* header = new QLabel(background);
    header->setObjectName(QStringLiteral("label_version_up"));
    header->setGeometry(0, 0, 260, 295);
    header->setStyleSheet(QStringLiteral("border-image: url(:/BG_gengxin.png);"));
    header->setScaledContents(false);

    shell->addTitle(
        { QStringLiteral("label_version_title"), QRect(30, 34, 101, 30),
            QStringLiteral("\n\tfont: 75 19px \"微软雅黑\";\n\tcolor: #FFFFFF;"), QStringLiteral("发现新版本") },
        background);

    m_cancelButton = new QPushButton(background);
    m_cancelButton->setObjectName(QStringLiteral("pushButton_version_cancle"));
    m_cancelButton->setGeometry(30, 234, 94, 32);
    m_cancelButton->setCursor(Qt::PointingHandCursor);
    // A widget's own sheet outranks its parent's, so this radius replaces the 2px above, while the
    // colours and the hover rule still apply. Half of the 32 pixel height gives round ends.
    m_cancelButton->setStyleSheet(QStringLiteral("border-radius: 16px;"));
    m_cancelButton->setText(QStringLiteral("暂不更新"));

    m_updateButton = new QPushButton(background);
    m_updateButton->setObjectName(QStringLiteral("pushButton_version_update"));
    m_updateButton->setGeometry(138, 234, 94, 32);
    m_updateButton->setCursor(Qt::PointingHandCursor);
    m_updateButton->setStyleSheet(QStringLiteral("border-radius: 16px;"));
    m_updateButton->setText(QStringLiteral("更新"));

    m_textBrowser = new QTextBrowser(background);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setGeometry(28, 147, 196, 65);
    m_textBrowser->setStyleSheet(QStringLiteral("#textBrowser\n{\n\tfont-family: 微软雅黑;\n\tfont-size: 14px;\n"
                                                "\tcolor: #222324;\n\tbackground:transparent;\n\tborder-width:0;\n"
                                                "\tborder-style:outset\n}"));
    m_textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_closeButton = shell->addCloseButton({ QStringLiteral("pushButton_version_close"), QRect(230, 6, 24, 24),
                                              QStringLiteral("QPushButton{border-image:url(:/panel_close.png);}"
                                                             "QPushButton:hover{border-radius:4px;"
                                                             "background-color:rgba(0, 0, 0, 0.15);}") },
        background, false);
    m_closeButton->setMinimumSize(24, 24);
    m_closeButton->setMaximumSize(24, 22);
    // The card itself stays opaque: a translucent child would not paint the
    // white background its style sheet gives it.
    background->setAttribute(Qt::WA_StyledBackground);

    // These connections are matched by text at run time, so renaming a slot without changing the
    // string fails only when the card is built.
    connect(m_closeButton, SIGNAL(clicked(bool)), this, SLOT(sltCancleUpdate(bool)));
    connect(m_cancelButton, SIGNAL(clicked(bool)), this, SLOT(sltCancleUpdate(bool)));
    connect(m_updateButton, SIGNAL(clicked(bool)), this, SLOT(sltUpdateAndExit(bool)));

    bool ok = false;
    const QString scrollBar = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // If the sheet cannot be read, the scroll bar keeps its default look.
    if (ok) {
        m_textBrowser->verticalScrollBar()->setStyleSheet(scrollBar);
    }
}

RNewVersion::~RNewVersion() = default;

void RNewVersion::setUpdateText(QString text)
{
    // setText() guesses the format, so notes that look like HTML are rendered as rich text.
    m_textBrowser->setText(text);
}

void RNewVersion::setForceUpdate()
{
    m_closeButton->hide();
    m_cancelButton->hide();
    m_updateButton->setFixedWidth(106);
    // Centres the button at its new width: (260 - 106) / 2 = 77. The card's width is read now, so
    // a resize of the card must come first.
    m_updateButton->move((width() - 106) / 2, m_updateButton->y());
}

void RNewVersion::wrapEvery12(QString& text)
{
    // The step is 13 because each inserted line feed moves the rest by one. With 25 characters the
    // feeds land at 12 and 25, giving lines of 12, 12 and 1; a text of exactly 12 stays as it is.
    // Line feeds already in the text count as ordinary characters.
    for (int pos = 12; pos < text.size(); pos += 13) {
        text.insert(pos, QLatin1Char('\n'));
    }
}

void RNewVersion::sltCancleUpdate(bool)
{
    // Has an effect only if this widget holds the keyboard grab.
    releaseKeyboard();
    close();
    emit sigCancleUpdate();
}

void RNewVersion::sltUpdateAndExit(bool)
{
    emit sigUpdateAndExit();
}
