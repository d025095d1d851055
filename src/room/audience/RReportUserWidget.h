// The one report-a-user dialog: a reason, a detail text of at most 100
// characters, up to nine evidence images and the "also block" switch. The
// text is checked for sensitive words, the images are uploaded and the report
// is sent; the dialog hides as soon as that chain starts.
#pragma once

#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class CaptureScreen;
class FlowLayout;
class LabelToastAuto;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RMonLayer;
class reportImageItem;
class rrTextEdit;

class RReportUserWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxContentLength = 100;
    static constexpr int kMaxImages = 9;
    // The word check's source type for report texts.
    static constexpr int kCheckSourceType = 6011;
    // The upload type of report evidence.
    static constexpr int kUploadType = 4;
    // Heights that grow by one row of image slots per three images.
    static constexpr int kBaseHeight = 738;
    static constexpr int kSlotRowHeight = 104;

    // The report-rules page opens in a web window of a higher floor, which
    // registers how to make one (hidden, without parent) and how to open a page
    // in it (white background, 444 pixels wide, title bar shown).
    struct RulesPageHook
    {
        std::function<QWidget*()> create;
        std::function<void(QWidget* window, const QString& url)> open;
    };
    static void setRulesPageHook(RulesPageHook hook);

    // The single dialog, made on first use and kept until the process ends.
    static RReportUserWidget* getInstance();

    explicit RReportUserWidget(QWidget* parent = nullptr);
    ~RReportUserWidget() override;

    // A fresh form for the user; entrance tells where the dialog was opened
    // from and goes into the request unchanged.
    void showReport(const QString& userId, const QString& nickName, int entrance);
    void setReportUser(const QString& userId, const QString& nickName, int entrance);
    QString reportUserId() const { return m_reportUserId; }
    int reportEntrance() const { return m_reportEntrType; }
    void showToast(const QString& text);

    // The evidence images.
    void createImageSlots();
    void addImage(QPixmap pixmap);
    void updateImageArea(int count);
    static QString getFileMd5(const QString& path);
    static QByteArray readFileData(const QString& path);

    int imageCount() const { return m_imageKeys.size(); }
    // Asks the user for one image file; an empty path when cancelled. Tests
    // swap the file dialog for a fixed answer.
    static std::function<QString(QWidget* parent)> s_chooseImageFile;
    QWidget* reportBrowser() const { return m_reportBrowser; }

protected slots:
    void sltCheckSensitiveWord();
    void sltSetMaxLengthAndGetLength();
    void sltButtonToggled(QAbstractButton* button, bool toggled);
    void sltOpenReportDesc();
    void sltSwitchBlock();
    void sltCaptureHelper();
    void sltOnCompleteCature(QPixmap captureImage, QString imageMD5, QByteArray imageBinary);
    void sltReadLocalImage();
    void sltDeleImage(QPixmap nPixMap, reportImageItem* obj);

private:
    // What one submission sends: taken when it starts, so that a new form
    // opened meanwhile cannot change it.
    struct Submission
    {
        QString userId;
        int entrance = 0;
        int reason = -1;
        qint64 reportTime = 0;
        QString text;
        bool block = true;
    };

    void setupForm();
    void initReasonGroup();
    void resetReport();
    bool checkReportInput();
    void submitReport(const QString& text);
    void sendReport(const Submission& submission);
    void finishSubmission();
    void appendEmptySlot();
    void storeImage(const QPixmap& pixmap, const QString& md5, const QByteArray& data);
    void showModalBox(const QString& text);

    QWidget* m_frame = nullptr;
    QLineEdit* m_userLine = nullptr;
    rrTextEdit* m_content = nullptr;
    QLabel* m_contentNum = nullptr;
    QWidget* m_imageArea = nullptr;
    QWidget* m_bennedRow = nullptr;
    QRadioButton* m_blockSwitch = nullptr;
    QPushButton* m_sure = nullptr;
    QPushButton* m_return = nullptr;
    QPushButton* m_help = nullptr;

    QString m_reportUserId;
    int m_reportEntrType = 0;
    int m_reportReason = -1;
    QButtonGroup* m_reasonGroup = nullptr;
    FlowLayout* m_imageLayout = nullptr;
    QSharedPointer<CaptureScreen> m_captureScreen;
    RMonLayer* m_monLayer = nullptr;
    LabelToastAuto* m_toast = nullptr;
    QVector<qint64> m_imageKeys;
    QVector<reportImageItem*> m_imageItems;
    QMap<qint64, QString> m_imageMd5s;
    QMap<qint64, QByteArray> m_imageDatas;
    int m_contentLength = 0;
    QPointer<QWidget> m_reportBrowser;
    // Submissions whose request chain has not ended yet.
    int m_submissionsRunning = 0;
};
