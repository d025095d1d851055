// Precompiled header: the Qt headers nearly every file includes.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtNetwork/QtNetwork>
#include <QtWidgets/QtWidgets>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#endif
