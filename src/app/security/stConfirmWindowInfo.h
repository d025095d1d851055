// The content of one server confirm toast, as its broadcast carries it.
#pragma once

#include <QString>

struct stConfirmWindowInfo
{
    int type = 0; // 1: the password prompt
    QString title;
    QString content;
    QString confirmBtn;
    QString cancelBtn;
    QString serverParams; // sent back with the answer, never shown
};
