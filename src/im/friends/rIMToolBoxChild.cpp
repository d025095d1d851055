/*
 * Builds a section's header bar in code and turns left clicks on it into signals. The arrow and
 * the red dot change by swapping the style sheet of their label, so the layout stays as the
 * constructor made it. A new header knows no section and emits the plain sigMouseClicked(). Once
 * setGroupIndex() has been called, it emits sigMouseClickeds() with the stored kind instead, and
 * there is no way back to the plain signal.
 */
#include "im/friends/rIMToolBoxChild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char* const kOpenArrow = "border-image: url(:/mainpanel/mainpanel/ic_dk.png);";
const char* const kClosedArrow = "border-image: url(:/mainpanel/mainpanel/ic_wdk.png);";
const char* const kRedPointShown = "background-color: rgba(255, 52, 52, 1);border-radius: 3px;";
// Differs from the shown style in the alpha alone: 0 makes the dot fully transparent while the
// label remains in the layout.
const char* const kRedPointHidden = "background-color: rgba(255, 52, 52, 0);border-radius: 3px;";

} // namespace

rIMToolBoxChild::rIMToolBoxChild(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IMToolBoxChild"));
    setWindowTitle(QStringLiteral("Form"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the bar's colour would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    resize(323, 36);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setFixedHeight(36);
    grid->addWidget(main, 0, 0);

    auto* row = new QHBoxLayout(main);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(20, 6, 20, 6);
    m_image = new QLabel(main);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setFixedSize(18, 18);
    row->addWidget(m_image);
    m_text = new QLabel(QStringLiteral("好友"), main);
    m_text->setObjectName(QStringLiteral("label_txt"));
    m_text->setFixedHeight(18);
    row->addWidget(m_text);
    m_redPoint = new QLabel(main);
    m_redPoint->setObjectName(QStringLiteral("label_redPoint"));
    m_redPoint->setFixedSize(6, 6);
    row->addWidget(m_redPoint, 0, Qt::AlignTop);
    // The expanding spacer takes up the spare width, which keeps arrow, title and dot together at
    // the left.
    row->addSpacerItem(new QSpacerItem(212, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Sets the starting look: closed arrow and transparent dot. A sheet set later on a label
    // itself takes precedence over these rules, which is how setExpanded() and
    // setRedPointVisible() work.
    setStyleSheet(QStringLiteral("#IMToolBoxChild{background-color: #0D0C1A;}"
                                 "#label_txt{font-family: \"微软雅黑\";font-size: 14px;color: rgba(255, 255, 255, 1);}"
                                 "#label_redPoint{background-color: rgba(255, 52, 52, 0);border-radius: 3px;}"
                                 "#label_image{border-image: url(:/mainpanel/mainpanel/ic_wdk.png);}"));
    setCursor(Qt::PointingHandCursor);
}

rIMToolBoxChild::~rIMToolBoxChild() = default;

QString rIMToolBoxChild::titleOf(int type)
{
    switch (type) {
    case E_ChatGroup_Stranger:
        return QStringLiteral("陌生人");
    case E_ChatGroup_Friend:
        return QStringLiteral("好友");
    case E_ChatGroup_CloseFriend:
        return QStringLiteral("亲密好友");
    default:
        return QString();
    }
}

void rIMToolBoxChild::setRedPointVisible(bool visible)
{
    // The dot keeps its place either way, so the title never moves.
    m_redPoint->setStyleSheet(QLatin1String(visible ? kRedPointShown : kRedPointHidden));
}

void rIMToolBoxChild::setExpanded(bool expanded)
{
    m_image->setStyleSheet(QLatin1String(expanded ? kOpenArrow : kClosedArrow));
}

void rIMToolBoxChild::setGroupIndex(int index)
{
    // Index 1 becomes kind 2. An index outside 0 to 2 on a new header leaves kind 0, for which
    // titleOf() gives an empty title.
    if (index >= 0 && index <= 2) {
        m_groupType = index + 1;
    }
    m_hasGroup = true;
    m_text->setText(titleOf(m_groupType));
    m_image->setStyleSheet(QLatin1String(kOpenArrow));
}

void rIMToolBoxChild::setText(const QString& text)
{
    m_text->setText(text);
}

QString rIMToolBoxChild::text() const
{
    return m_text->text();
}

void rIMToolBoxChild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_hasGroup) {
        emit sigMouseClickeds(static_cast<E_ChatGroupType>(m_groupType));
    } else {
        emit sigMouseClicked();
    }
}
