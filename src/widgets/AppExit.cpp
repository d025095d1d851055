#include "widgets/AppExit.h"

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
    uninitNano();
    std::exit(status);
}
