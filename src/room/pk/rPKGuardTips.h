// The tag "a mystery user carries a guard charm" that the live panel lays over
// its picture while such a charm is present in the running PK.
#pragma once

#include <QWidget>

class rPKGuardTips : public QWidget
{
    Q_OBJECT
public:
    explicit rPKGuardTips(QWidget* parent = nullptr);
};
