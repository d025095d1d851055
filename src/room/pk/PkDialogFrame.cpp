/*
 * Gives the PK dialogs a common frame and ties them to the PK button through signals of RLiveMgr.
 * A dialog calls shell(), adds its frame to the result, then calls addTitle() and
 * followPkButton().
 */
#include "room/pk/PkDialogFrame.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/FramelessShell.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include <QWidget>

namespace pkdialog {

FramelessShell* shell(QWidget* dialog, const Form& form)
{
    auto* shell = new FramelessShell(
        dialog, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    dialog->setFixedSize(form.size);
    // The two arg() calls bind to the literal only, so a percent sign in form.style stays
    // untouched. A padding of 20 and a radius of 6 give padding-left:20px and 6px for both upper
    // corners.
    dialog->setStyleSheet(form.style
        + QStringLiteral("#label{background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,"
                         "stop:0 rgba(97,18,255,0.15),stop:1 rgba(230,8,234,0.15));font-size:16px;color:#FFFFFF;"
                         "padding-left:%1px;border-top-left-radius:%2px;border-top-right-radius:%2px;}"
                         "#pushButton_close{border-image:url(:/panel_close.png);}"
                         "#pushButton_close:hover{background-color:rgb(255,84,57);}")
              .arg(form.titlePadding)
              .arg(form.cornerRadius));
    return shell;
}

void addTitle(FramelessShell* shell, const Form& form)
{
    shell->addStrip({ QStringLiteral("label"), QRect(0, 0, 370, 48), QString(), form.title, true });
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(340, 10, 24, 24) });
}

void followPkButton(QWidget* dialog)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The dialog is the connection's context, so the captured pointer is not used after its
    // destruction. Each call adds connections: call once per dialog.
    QObject::connect(mgr, &RLiveMgr::sigActivatePKSomeWidget, dialog, [dialog] {
        if (!dialog->isVisible())
            return;
        peltra::centreOnMainScreen(dialog);
        peltra::present(dialog);
    });
    QObject::connect(mgr, &RLiveMgr::sigClosePKSomeWidget, dialog, [dialog] {
        if (dialog->isVisible())
            dialog->close();
    });
}

} // namespace pkdialog
