// Precompiled header: the Qt headers nearly every file includes.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>
#include <QtNetwork/QtNetwork>
#include <functional>
#include <memory>
#include <vector>
#include <map>
#endif
