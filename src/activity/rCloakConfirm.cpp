/*
 * Builds a two-button modal dialog from the cloakstyle helpers and reports which button ended it.
 * The answer travels through m_result: the slots set it and close the dialog, and execWithText
 * returns it once exec() ends.
 */
#include "activity/rCloakConfirm.h"

#include "activity/rCloakStyle.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cloakstyle;

rCloakConfirm::rCloakConfirm(QWidget* parent)
    : QDialog(parent)
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = setUpDialog(this, "rCloakConfirm", QSize(312, 150), 16, QMargins(11, 28, 11, 24), &body,
        &m_labelText, QStringLiteral("您当前在房间内，开启“勇士斗篷”将\n在下次进入房间时生效"));

    QFrame* row = buttonRow(frame, "frame_button", 14);
    auto* rowLayout = static_cast<QHBoxLayout*>(row->layout());
    QPushButton* cancel = nullptr;
    rowLayout->addStretch();
    rowLayout->addWidget(
        darkCapsule(row, "frame_2", "pushButton_cancel", QStringLiteral("取消"), QSize(108, 38), &cancel));
    m_buttonOk = goldButton(row, "pushButton_ok", QStringLiteral("确认开启"), QSize(108, 38));
    rowLayout->addWidget(m_buttonOk);
    rowLayout->addStretch();
    body->addWidget(row);

    connect(cancel, &QPushButton::clicked, this, &rCloakConfirm::sltButtonCancel);
    connect(m_buttonOk, &QPushButton::clicked, this, &rCloakConfirm::sltButtonOk);
    m_result = QDialogButtonBox::Cancel;
}

rCloakConfirm::~rCloakConfirm() = default;

int rCloakConfirm::execWithText(const QString& text, const QString& okText)
{
    m_labelText->setText(text);
    if (!okText.isEmpty()) {
        // The text stays on the button, so a later call with an empty okText shows the last one
        // given, not the default.
        m_buttonOk->setText(okText);
    }
    if (QWidget* owner = parentWidget()) {
        centreOn(this, owner->frameGeometry());
    }
    // Without this reset, closing with Escape after an earlier confirmed run would return that
    // run's Ok.
    m_result = QDialogButtonBox::Cancel;
    exec();
    return m_result;
}

void rCloakConfirm::sltButtonOk()
{
    m_result = QDialogButtonBox::Ok;
    // Both slots pass 0, so the return value of exec() cannot tell them apart; m_result must be
    // set first.
    done(0);
}

void rCloakConfirm::sltButtonCancel()
{
    m_result = QDialogButtonBox::Cancel;
    done(0);
}
