// One row of the anchor search results: up to two anchors side by side, each
// with its head image, name, account number, a card button and a "房间"
// button that switches the user into that anchor's room.
#pragma once

#include <QCache>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class RRoomPassword;
class rFlashButton;

namespace QtPromise {
template <typename T> class QPromise;
}

// One anchor found by the anchor search.
struct stAnchorMicInfo
{
    QString anchorId;
    QString roomId;
    QString nickName;
    QString headUrl;
    QString headFramId;
    QString unionId;
    QString anchorIdCute; // shown instead of anchorId when not empty
};

// Ends the user's own connect-mic (or withdraws the own application) and asks
// the live panel to close the live room.
void leaveMicAndCloseRoom();

// What differs between the callers of the switch into another anchor's room.
struct AnchorRoomSwitch
{
    // Nothing further happens once this object is gone (null: never checked).
    QObject* guard = nullptr;
    bool guarded = false;
    RRoomPassword* passwordDialog = nullptr;
    // Run just before the pending switch is written.
    std::function<void()> beforeSwitch;
    // Run after the mic is left, with the room and union the search found.
    std::function<void(const QString& roomId, const QString& unionId)> afterLeave;
};

// Looks the anchor up again, checks the room's access verdict (visitors,
// password) and hands the switch to the live manager and live panel. The
// promise settles once the search reply has been handled.
QtPromise::QPromise<void> switchToAnchorRoom(const QString& anchorId, const AnchorRoomSwitch& how);

// The round head images of the anchors one search window shows: each is
// looked up, loaded and made round once, and its download is asked for once
// per search, however often its row scrolls into view again. Rows without a
// cache (built on their own) do that work each time they show an anchor.
class RAnchorLogoCache : public QObject
{
    Q_OBJECT
public:
    explicit RAnchorLogoCache(QObject* parent = nullptr);

    // The picture to show for the anchor now: the cached one, or the one the
    // image cache has (the default while a download runs, which this starts).
    QPixmap logoFor(const stAnchorMicInfo& info);
    // The cached picture of an anchor; null when none is kept.
    QPixmap cachedLogo(const QString& anchorId) const;
    // A new search retries the downloads that have not arrived.
    void forgetPendingDownloads();
    int loadCount() const { return m_loads; }

private slots:
    void sltSetAnchorLogo(QString anchorId, QString logoPath);

private:
    struct Entry
    {
        QString headUrl;
        QPixmap logo;
        bool pending = false;
    };
    QCache<QString, Entry> m_entries;
    int m_loads = 0;
};

class RAnchorMicRow : public QWidget
{
    Q_OBJECT
public:
    explicit RAnchorMicRow(QWidget* parent = nullptr);
    ~RAnchorMicRow() override;

    // Fills the first free half; false when both are taken.
    bool addAnchor(const stAnchorMicInfo& info, const QString& keyword);
    // Empties both halves, so that a search window can show other anchors in
    // this row as its list scrolls.
    void clearAnchors();
    // The search window's picture cache (not owned; may be null).
    void setLogoCache(RAnchorLogoCache* cache) { m_logoCache = cache; }
    void enterAnchorRoom(const QString& anchorId, const QString& roomId, const QString& unionId);
    bool getAnchorAt(int index, QString& anchorId, QString& roomId, QString& unionId) const;
    void closeToLivePanel();

    // The keyword marked in the text: each piece escaped, the first match
    // (ignoring case) wrapped in a font tag.
    static QString highlightKeyword(const QString& text, const QString& keyword);
    // Whether an enter flow's anchor search is running (one for all rows).
    static bool isSwitching();

signals:
    void sigCloseAnchorMic();

public slots:
    void sltSetAnchorLogo(QString anchorId, QString logoPath);
    void sltPushButtonInfoFirst();
    void sltPushButtonInfoSecond();
    void sltPushButtonEnterFirst();
    void sltPushButtonEnterSecond();
    void sltInputRoomPassword(QString roomPassword);

private:
    struct Half
    {
        QWidget* widget = nullptr;
        QLabel* logo = nullptr;
        QLabel* name = nullptr;
        QLabel* id = nullptr;
        rFlashButton* enter = nullptr;
        QPushButton* info = nullptr;
    };
    Half buildHalf(QWidget* parent, const QString& suffix, int x);
    void showAnchor(const stAnchorMicInfo& info, const QString& keyword, const Half& half);
    void openCard(int index);
    void enterAt(int index);

    Half m_first;
    Half m_second;
    QVector<stAnchorMicInfo> m_anchors;
    QMap<QString, QLabel*> m_logos;
    RRoomPassword* m_password = nullptr;
    QPointer<RAnchorLogoCache> m_logoCache;
};
