// The PK result dialog: win, draw or lose (with or without a kill), the
// anchor's PK value and the side's three biggest contributors; it closes
// itself after a few seconds.
#pragma once

#include "records/stLiveRoomFightData.h"

#include <QDialog>
#include <QList>
#include <QTimer>

class QLabel;
class WidgetFlash;

class RPKKillResult : public QDialog
{
    Q_OBJECT
public:
    explicit RPKKillResult(QWidget* parent = nullptr);

    void toSetType(int type, const QList<stFightUserInfo>& contributors, int value);
    void setResultData(int type, const QList<stFightUserInfo>& contributors, int value);
    void refreshResult();
    void setStopForPunishment() { m_stopForPunishment = true; }
    void startAutoClose();
    bool showUnlessMinimized();
    void closeResult();
    // Closes the dialog with its clocks and animation stopped, announcing
    // nothing: the live it belonged to has ended.
    void dismiss();

    // A PK value in the dialog's short form and its unit (0 none, 1 万, 2 亿, ...).
    static QPair<QString, int> formatPkValue(qint64 value);

    int resultType() const { return m_type; }
    int storedType() const { return m_storedType; }
    QString scoreText() const;
    QString nameText() const;
    QString seatName(int k) const;

    // The dialog has finished since it was last started or shown.
    bool isFinished() const { return m_finished; }
    // How long the result animation plays alone before the figures show.
    static int showMainDelayMs;

signals:
    void sigPKResultStopForPunishment();

private slots:
    void sltRunTimer();
    void sltTimerShowMain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finishResult();
    // The seat frames' colour and the seat tags' picture of one result look.
    void applyLook(int look);

    WidgetFlash* m_flash = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_seatName[3] = {};
    QLabel* m_seatNum[3] = {};
    QLabel* m_seatLogo[3] = {};
    QLabel* m_seatFrame[2] = {}; // the second and third seats' frames
    QLabel* m_seatTag[2] = {}; // their "最强助攻" tags
    QWidget* m_info = nullptr;
    QTimer m_countdownTimer;
    QTimer m_showTimer;
    bool m_finished = false;
    int m_countdown = 6;
    bool m_stopForPunishment = false;
    int m_type = -1;
    int m_storedType = -1;
    QList<stFightUserInfo> m_storedContributors;
    int m_storedValue = 0;
};
