/*
 * Builds a centred pill of rich text whose link leads to a web page. The constructor lays
 * everything out once; after that a click on the link runs from the label to sltTextClicked. The
 * slot gets the address from rH5WebConfigMgr and hands it on through RLiveMgr's signal, so this
 * widget opens no browser itself.
 */
#include "im/items/rChatSystemHello.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

rChatSystemHello::rChatSystemHello(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatSystemHello"));
    resize(353, 24);
    setMinimumSize(0, 24);
    // 16777215 is Qt's largest widget size, so the width stays free while the equal minimum and
    // maximum heights pin the row to 24 pixels.
    setMaximumSize(16777215, 24);

    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // This expanding spacer and its twin after the frame share the spare width equally, which
    // keeps the pill centred at any row width.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    row->addWidget(frame);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("background: #29292b;\nborder-radius: 12px;\nfont-size: 11px;\nfont-family: "
                                          "微软雅黑;\ncolor: rgba(255, 255, 255, 62%);\npadding-left:12px;\n"
                                          "padding-right:12px;\n"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setText(QStringLiteral(
        "<html><head/><body><p><span style=\" "
        "font-size:10pt;\">蓁屿 倡导绿色互动，聊天互动也要遵守平台</span><a href=\"点击重试\"><span style=\" "
        "font-size:10pt; text-decoration: underline; color:#ff38c7;\">文明公约</span></a><span style=\" "
        "font-size:10pt;\">哦</span></p></body></html>"));
    inner->addWidget(m_label);

    connect(m_label, &QLabel::linkActivated, this, &rChatSystemHello::sltTextClicked);
}

rChatSystemHello::~rChatSystemHello() = default;

void rChatSystemHello::sltTextClicked(QString link)
{
    // The link text does not matter: the label has one link, and its href is no address.
    Q_UNUSED(link)
    const QString url
        = rH5WebConfigMgr::getInstance()->getAppURLByDefine(E_H5Web_Convention, QStringLiteral("ImageResServer"));
    emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
}
