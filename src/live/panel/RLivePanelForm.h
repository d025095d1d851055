// The live-room window's static widget tree: title row, three splitter
// columns (anchor card and lists, video and public chat, mic list and room
// chat) and the bottom bar of audio controls. A plain record of non-owning
// pointers; the window owns every widget.
#pragma once

// Holds the live window's widgets by name as bare pointers that start out null. The panel's
// sources reach them through the panel's ui member and use them without a null check, so they must
// be set before a handler runs. Because pointers alone are stored, forward declarations are enough
// here. A source that calls into one of these types includes its header itself, as the anchor
// header code does for RPkLevel, RCharmLevel and RImageLabelGif.
class BannerWindow;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class QMyButton;
class RCharmLevel;
class RChatList;
class RImageLabelGif;
class RPkLevel;
class RTitleFollower;
class RUserMicListWidget;
class RWidgetListView;
class VideoRender;
class rComboBox;
class rGiftBar;
class rInfoBar;
class rNewUserList;
class rPotentialUserBtnWidget;
class rWebLobby;

// There is no destructor, and a copy would merely point at the same widgets. Unlike a QPointer, a
// member here does not turn null when its widget is deleted, so it must not be used after that.
class Ui_RLivePanel
{
public:
    QVBoxLayout* verticalLayout = nullptr;

    // Title row.
    RTitleFollower* widget_title = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    // The two anchor resets clear this label and the room id and hide the cute icon;
    // clearAnchorHeader(true) leaves all three as they are.
    QLabel* label_liveRoomName = nullptr;
    QLabel* label_cuteIcon = nullptr;
    QLabel* label_liveRoomId = nullptr;
    QLabel* label_location_ico = nullptr;
    QLabel* label_location = nullptr;
    QLabel* label_help = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* pushButton_vip = nullptr;
    QPushButton* pushButton_service = nullptr;
    QPushButton* pushButton_min = nullptr;
    QPushButton* pushButton_max = nullptr;
    QPushButton* pushButton_close = nullptr;

    // Main area.
    QWidget* widget_main = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSplitter* splitter_3 = nullptr;

    // Left column.
    QWidget* widget_left = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* widget_liveMasterInfo = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget_3 = nullptr;
    QWidget* widget_2 = nullptr;
    QVBoxLayout* verticalLayout_10 = nullptr;
    // Emptied with clearImage() when the anchor's figures are reset; the widget itself is not
    // hidden there.
    RImageLabelGif* label_liveMasterLogo = nullptr;
    rPotentialUserBtnWidget* widget_potentialUser = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    // Hidden by both anchor resets, while the PK badge below is emptied with clearLevel() instead.
    RCharmLevel* widget_level = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    RPkLevel* widget_pkLevel = nullptr;
    QSpacerItem* horizontalSpacer_pkLevel = nullptr; // the spacer after the PK badge
    QWidget* widget_liveGrade = nullptr;
    QPushButton* pushButton_potentialUser = nullptr;
    QWidget* widget3 = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    // Gives the fans button its size, and its centre decides where the arrow of the fans popup
    // points.
    QLabel* label_fans = nullptr;
    QLabel* label_nobility = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    // Carries the guard button, so hiding this label hides the button too, whatever the button's
    // own state.
    QLabel* label_guard = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QLabel* label_fire = nullptr;
    // Shows the big-spender total with its digits grouped. The tyrant button is resized to this
    // label after a new total is set.
    QLabel* label_todayPop = nullptr;
    QStackedWidget* stackedWidget_liveList = nullptr;
    QWidget* widget_liveList = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget_liveListTitle = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_liveListIcon = nullptr;
    QLabel* label_liveList = nullptr;
    QLabel* label_liveListCount = nullptr;
    QPushButton* pushButton_setMic = nullptr;
    QPushButton* pushButton_unionLiveButton = nullptr;
    QPushButton* pushButton_addAnchor = nullptr;
    RWidgetListView* widget_liveOrderList = nullptr;
    RUserMicListWidget* widget_micList_2nd = nullptr;
    rNewUserList* widget_onLines = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;

    // Middle column.
    QWidget* widget_mid = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    // Its size, with those of widget_left and widget_rightArea, is handed to an activity page when
    // one opens.
    QWidget* widget_cameraContainer = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    VideoRender* widget_camera = nullptr;
    QWidget* widget_publicShowArea = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QFrame* frame_public = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    rWebLobby* web_public = nullptr;
    QWidget* widget_banner = nullptr;
    QVBoxLayout* verticalLayout_banner = nullptr;
    BannerWindow* widgetSmallBanner = nullptr;
    rWebLobby* webLargeBanner = nullptr;
    rGiftBar* widget_bar = nullptr;

    // Right column.
    QWidget* widget_rightArea = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QSplitter* splitter_2 = nullptr;
    RUserMicListWidget* widget_micList = nullptr;
    RChatList* widget_liveRoomChat = nullptr;

    // Bottom bar.
    QWidget* widget_bottomBar = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QMyButton* pushButton_system = nullptr;
    QLabel* label_system = nullptr;
    rComboBox* comboBoxSpeak = nullptr;
    QMyButton* pushButton_microPhone = nullptr;
    QLabel* label_microPhone = nullptr;
    rComboBox* comboBoxMic = nullptr;
    QMyButton* pushButton_soundCatch = nullptr;
    QLabel* label_soundCatch = nullptr;
    rInfoBar* widget = nullptr;
    QPushButton* pushButton_speed = nullptr;
    QPushButton* pushButton_report = nullptr;
    QPushButton* pushButton_roomOptions = nullptr;
    QLabel* label_setRedPoint = nullptr;

    // Has to run before any panel code that reads the widgets, since the members are null until
    // they are assigned.
    void setupUi(QWidget* RLivePanel);
    void retranslateUi(QWidget* RLivePanel);
};
