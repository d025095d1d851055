// The plain self test: a small text check that needs no window.
#pragma once

#include <QObject>

class RTestPlain : public QObject
{
    Q_OBJECT
private slots:
    void testfunction_data();
    void testfunction();
};

// The GUI self test: runs no test function and leaves the client running.
class RTestGui : public QObject
{
    Q_OBJECT
};
