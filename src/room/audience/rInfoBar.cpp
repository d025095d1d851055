/*
 * Shows the user's two balances, beans and diamonds, beside a button that opens the payment
 * window. The bar keeps no amounts of its own: each refresh reads the current count from the user
 * info manager and writes it, grouped by thousands, into a label. A refresh runs when the manager
 * signals a change and whenever the bar is shown.
 */
#include "room/audience/rInfoBar.h"

#include "membership/rPayment.h"
#include "service/users/rUserInfoManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

const QString kBalanceStyle = QStringLiteral("color: white;\nfont: 75 14px \"微软雅黑\";\nmargin-bottom:2px;");

QLabel* makeIcon(QWidget* parent, const char* name, const QString& picture)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setFixedSize(24, 24);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(picture));
    return icon;
}

QLabel* makeBalance(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(kBalanceStyle);
    // Stands until the first refresh, which comes at the latest when the bar is shown.
    label->setText(QStringLiteral("0"));
    return label;
}

} // namespace

rInfoBar::rInfoBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rInfoBar"));
    setWindowTitle(QStringLiteral("rInfoBar"));
    resize(400, 38);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 8, 0);
    // The only expanding item in the row: it takes the spare width and pushes the balances and the
    // button to the right.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    layout->addWidget(makeIcon(this, "label_2", QStringLiteral(":/ic_wd.png")));
    m_bean = makeBalance(this, "label_bean");
    layout->addWidget(m_bean);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_ico"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout_3"));
    inner->setSpacing(4);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addItem(new QSpacerItem(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    inner->addWidget(makeIcon(frame, "label", QStringLiteral(":/ic_zuangshi.png")));
    m_diamond = makeBalance(frame, "label_diamond");
    inner->addWidget(m_diamond);
    inner->addItem(new QSpacerItem(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(frame);

    auto* charge = new QPushButton(this);
    charge->setObjectName(QStringLiteral("pushButton_charge"));
    charge->setFixedSize(48, 26);
    charge->setText(QStringLiteral("充值"));
    charge->setCursor(Qt::PointingHandCursor);
    charge->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton_charge { font: 14px \"微软雅黑\"; color: white; border: none; border-radius: 13px; "
        "padding-top: -2px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8712FF, stop:1 #33B4FF); }"));
    layout->addWidget(charge);

    rUserInfoManager* users = rUserInfoManager::getInstance();
    // The signals serve only as a prompt, and the amount is read back from the manager. With this
    // as the context object, Qt drops the connections when the bar is destroyed, so the lambdas
    // can't run on a dead bar.
    connect(users, &rUserInfoManager::sigDiamondCountUpdate, this, [this] { refreshDiamonds(); });
    connect(users, &rUserInfoManager::sigBeansCountUpdate, this, [this] { refreshBeans(); });
    connect(charge, &QPushButton::clicked, this, [] { rPayment::getInstance().showPayment(2); });
}

rInfoBar::~rInfoBar() = default;

QString rInfoBar::groupThousands(qlonglong value)
{
    QString text = QString::number(value);
    // A minus sign is not a digit: no separator goes right after it.
    const int first = value < 0 ? 1 : 0;
    // Works from the right, so an inserted comma never shifts the positions still to come. 1234567
    // gets commas at 4 and then 1, giving 1,234,567. For 123456 the second position is 0, which
    // ends the loop without a leading comma, and -123456 stops at 1 as -123,456.
    for (int pos = text.length() - 3; pos > first; pos -= 3) {
        text.insert(pos, QLatin1Char(','));
    }
    return text;
}

// Reads both counts on each showing, so the labels are right even if no change signal has arrived
// since the bar was built.
void rInfoBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshDiamonds();
    refreshBeans();
}

void rInfoBar::refreshDiamonds()
{
    m_diamond->setText(groupThousands(rUserInfoManager::getInstance()->getDiamondCount()));
}

void rInfoBar::refreshBeans()
{
    const qlonglong beans = static_cast<qlonglong>(rUserInfoManager::getInstance()->getBlackBeanCount());
    m_bean->setText(groupThousands(beans));
}
