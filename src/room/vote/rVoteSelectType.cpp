/*
 * Builds a small dialog of radio buttons from a table of choices and signals the chosen vote type
 * on confirmation. The base class does the work, and the two derived classes supply the names,
 * texts and types; the theme variant also adjusts the type it opens with. openWithType sets the
 * starting choice, clicks replace it through sltToggled, and the confirm button emits whatever
 * m_itemType holds at that moment.
 */
#include "room/vote/rVoteSelectType.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/FramelessShell.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The %1 is filled per button with the choice's indicatorLeft, which shifts the indicator from the
// left edge. It has to stay the only placeholder, as a single arg call fills it.
const char kRadioStyle[] = "QRadioButton{font-size:14px;font-family:微软雅黑;color:#222222;}"
                           "QRadioButton::indicator{width:20px;height:20px;subcontrol-origin:padding;"
                           "subcontrol-position:left center;left:%1px;}"
                           "QRadioButton::indicator:unchecked{image:url(:/vote/vote/nor.png);}"
                           "QRadioButton::indicator:checked{image:url(:/vote/vote/pre.png);}";

} // namespace

rVoteSelectTypeBase::rVoteSelectTypeBase(
    QWidget* parent, const QString& objectName, const QString& title, const QVector<Choice>& choices)
    : QDialog(parent)
{
    // Lets the enum travel by value through queued signal connections, which need the type
    // registered by name. Registering it again with each dialog has no further effect.
    qRegisterMetaType<E_VoteItemType>("E_VoteItemType");
    setObjectName(objectName);
    setWindowTitle(title);
    setFixedSize(298, 211);
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame"), {},
        QStringLiteral("#frame\n{\nbackground-color: #5F58F8;\nborder: 2px solid #222222;\n}") });
    shell
        ->addTitle({ QStringLiteral("label_text"), QRect(93, 8, 112, 22),
            QStringLiteral("color:white;font-weight:bold;font-size:16px;font-family:微软雅黑;"),
            QStringLiteral("请选择投票形式") })
        ->setAlignment(Qt::AlignCenter);
    shell
        ->addCloseButton({ QStringLiteral("pushButton_close"), QRect(265, 7, 26, 29),
            QStringLiteral("QPushButton{border-image:url(:/vote/vote/close.png);}"), {}, true })
        ->setToolTip(QStringLiteral("关闭"));
    shell->setEscape(FramelessShell::Escape::Closes);
    shell->setCentreOnShow(true);
    auto* ok = FramelessShell::button({ QStringLiteral("pushButton_ok"), QRect(98, 170, 102, 31),
                                          QStringLiteral("QPushButton{border-image:url(:/vote/vote/button.png);"
                                                         "font-size:14px;font-weight:bold;font-family:微软雅黑;"
                                                         "color:rgba(34,34,34,1);}"),
                                          QStringLiteral("确定"), true },
        frame);
    ok->setFocusPolicy(Qt::NoFocus);
    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(8, 42, 282, 118);
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main{background:#FFFFFF;}"));
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (int i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices.at(i);
        // Separators go only between choices: three choices give two lines, and 3 * 35 + 2 * 1 =
        // 107 px fits the 118 px area.
        if (i > 0) {
            auto* line = new QFrame(main);
            line->setFrameShape(QFrame::HLine);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("\nbackground: #C6C4DD;"));
            layout->addWidget(line);
        }
        // The table holds UTF-8 text, so it needs fromUtf8; the object names are plain ASCII and
        // can go through QLatin1String.
        auto* radio = new QRadioButton(QString::fromUtf8(choice.text), main);
        radio->setObjectName(QLatin1String(choice.objectName));
        radio->setFixedSize(255, 35);
        radio->setCursor(Qt::PointingHandCursor);
        radio->setFocusPolicy(Qt::NoFocus);
        radio->setStyleSheet(QString::fromUtf8(kRadioStyle).arg(choice.indicatorLeft));
        // Ties the button to its type, so neither openWithType nor sltToggled depends on the order
        // of the buttons. Both read it under this exact property name.
        radio->setProperty("VoteItemType", QVariant::fromValue(choice.type));
        layout->addWidget(radio);
        m_group->addButton(radio);
        m_buttons.append(radio);
    }
    connect(
        m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &rVoteSelectTypeBase::sltToggled);
    // Emits the type from the last click, or the opening type if nothing was clicked. Closing by
    // the close button or Escape doesn't pass through here and emits nothing.
    connect(ok, &QPushButton::clicked, this, [this] {
        emit sigSelectItemType(m_itemType);
        close();
    });
}

void rVoteSelectTypeBase::openWithType(E_VoteItemType type)
{
    // Evaluated at each opening, so the live mode of that moment counts. The button search and
    // m_itemType below both use the adjusted type.
    type = openingType(type);
    for (QRadioButton* button : qAsConst(m_buttons)) {
        if (button->property("VoteItemType").value<E_VoteItemType>() == type) {
            button->setChecked(true);
            break;
        }
    }
    // Set explicitly because setChecked doesn't emit buttonClicked, so sltToggled doesn't run for
    // the preselected button.
    m_itemType = type;
    open();
}

// A null button or one without the property falls back to the enum value 0 instead of keeping the
// previous choice.
void rVoteSelectTypeBase::sltToggled(QAbstractButton* button)
{
    const QVariant value = button ? button->property("VoteItemType") : QVariant();
    m_itemType = value.canConvert<E_VoteItemType>() ? value.value<E_VoteItemType>() : E_VoteItemType(0);
}

// The table order is the order on screen. The last number is the indicator offset, which shrinks
// as the text grows: 200 for two characters, 172 for four and, in the anchor variant, 145 for six.
// A new choice needs an offset that suits its text.
rVoteThemeSelectType::rVoteThemeSelectType(QWidget* parent)
    : rVoteSelectTypeBase(parent, QStringLiteral("selectPostPollType"), QStringLiteral("选择投票形式"),
        { { "radioButton_one", "单选", VoteItem_SingleChoice, 200 },
            { "radioButton_two", "多选", VoteItem_MultipleChoice, 200 },
            { "radioButton_three", "礼物投票", VoteItem_Gift, 172 } })
{ }

// In live mode 2 a request to open with VoteItem_Gift starts on VoteItem_SingleChoice instead.
// Other types and other modes pass through unchanged, and the gift button itself remains in the
// list.
E_VoteItemType rVoteThemeSelectType::openingType(E_VoteItemType type) const
{
    return RLiveMgr::getInstance()->m_liveMode == 2 && type == VoteItem_Gift ? VoteItem_SingleChoice : type;
}

// VoteItem_Gift also appears in the theme variant under another text, so a receiver of
// sigSelectItemType can't tell from the type alone which dialog sent it.
rVoteAnchorSelectType::rVoteAnchorSelectType(QWidget* parent)
    : rVoteSelectTypeBase(parent, QStringLiteral("rVoteAnchorSelectType"), QStringLiteral("rVoteAnchorSelectType"),
        { { "radioButton_3", "钻石投票", VoteItem_Diamond, 172 },
            { "radioButton_1", "单一礼物投票", VoteItem_Gift, 145 },
            { "radioButton_2", "多种礼物投票", VoteItem_MultipleGift, 145 } })
{ }
