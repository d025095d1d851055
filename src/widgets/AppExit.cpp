#include "widgets/AppExit.h"

#include "localserver/RLocalServer.h"
#include "rutility/RUtilityLib.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>

#include <cstdlib>

void showTipBox(const QString& text)
{
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true, QString());
}

void logAndShowTipBox(const QString& text)
{
    qInfo().noquote() << text;
    showTipBox(text);
}

void exitApplication(int status)
{
    // The embedded local server's thread would go on serving (and logging)
    // while the exit tears down what it uses: it ends first.
    RLocalServer::stopEmbedded();
    uninitNano();
    std::exit(status);
}
