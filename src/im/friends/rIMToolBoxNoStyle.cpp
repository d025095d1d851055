/*
 * Builds a panel of fixed size, 325 by 210, with a picture above a line of text, both with
 * defaults that setImage() and setText() replace. The two labels sit at fixed positions in an
 * inner 200 by 210 widget.
 */
#include "im/friends/rIMToolBoxNoStyle.h"

#include <QGridLayout>
#include <QLabel>

rIMToolBoxNoStyle::rIMToolBoxNoStyle(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IMToolBoxNoStyle"));
    setWindowTitle(QStringLiteral("Form"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setFixedSize(200, 210);
    grid->addWidget(main, 0, 0);
    m_image = new QLabel(main);
    m_image->setObjectName(QStringLiteral("label_image"));
    // Placed by hand, as the inner widget has no layout: 20 pixels on either side of 160 centre
    // the picture in 200. It ends at y 155, and the text starts 3 pixels below.
    m_image->setGeometry(20, 38, 160, 117);
    m_image->setFixedSize(160, 117);
    m_text = new QLabel(QStringLiteral("你都不主动，怎么会有故事"), main);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setGeometry(0, 158, 200, 50);
    m_text->setFixedWidth(200);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setStyleSheet(
        QStringLiteral("#label_image{border-image: url(:/mainpanel/ic_qst_06.png);}"
                       "#label_txt{font-size: 12px;font-family: \"微软雅黑\";color: rgba(255,255,255, 0.5);}"));
    setFixedSize(325, 210);
}

rIMToolBoxNoStyle::~rIMToolBoxNoStyle() = default;

void rIMToolBoxNoStyle::setImage(const QString& path)
{
    // The label's own sheet takes precedence over the constructor's default picture. The format
    // string leaves the bracket open, so a path without its closing bracket gives an invalid rule.
    m_image->setStyleSheet(QStringLiteral("border-image: url(:%1;").arg(path));
}

void rIMToolBoxNoStyle::setText(const QString& text)
{
    m_text->setText(text);
}

QString rIMToolBoxNoStyle::text() const
{
    return m_text->text();
}
