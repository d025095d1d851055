/*
 * Shows an account name beside a delete button and reports clicks through two signals. setAccount
 * stores the index and name that these signals carry later. A left click on the row emits
 * signalShowAccountInfo, while the button goes through onRemoveAccount to signalRemoveAccount. The
 * row itself removes nothing.
 */
#include "widgets/AccountItem.h"

#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

AccountItem::AccountItem(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    m_nameLabel = new QLabel(this);
    m_deleteButton = new QToolButton(this);
    m_deleteButton->setFixedWidth(20);
    m_deleteButton->setIcon(QIcon(QStringLiteral(":/ic_close.png")));
    m_deleteButton->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_deleteButton->setToolTip(QStringLiteral("删除账号信息"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    layout->addWidget(m_nameLabel);
    // The stretch takes the spare width, which keeps the name at the left and the button at the
    // right edge.
    layout->addStretch();
    layout->addWidget(m_deleteButton);
    setCursor(Qt::PointingHandCursor);
    connect(m_deleteButton, &QToolButton::clicked, this, &AccountItem::onRemoveAccount);
}

AccountItem::~AccountItem() = default;

void AccountItem::setAccount(int index, QString accountName)
{
    m_index = index;
    m_accountName = accountName;
    m_nameLabel->setText(accountName);
}

int AccountItem::getIndex() const
{
    return m_index;
}

QString AccountItem::getAccountText() const
{
    return m_nameLabel->text();
}

void AccountItem::onRemoveAccount()
{
    emit signalRemoveAccount(m_index, m_accountName);
}

void AccountItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
    }
}

void AccountItem::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    // A left press on the delete button is consumed by the button, so it doesn't set the flag and
    // removing an account doesn't also open it.
    if (m_pressed) {
        emit signalShowAccountInfo(m_index, m_nameLabel->text());
        m_pressed = false;
    }
}
