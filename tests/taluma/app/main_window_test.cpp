// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "thread_creation_refused.h"

#include "vexo_led.h"
#include "vexo_progress_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QRadioButton>

#include <array>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Drives the whole window from settings texts and checks what a user or the session would see.
// Most tests start it through StartWindow, act on its widgets or call its methods directly, then
// read back the controls, the session's frame mode and command code, or the settings file. Tables
// pair inputs with expected results; where each row needs an untouched window, the loop resets
// window_ before starting the next one. No test here opens a port, so tests that need a live link
// must act before the watchdog's period runs out.
struct LanguageCase {
    const char* lan_value;
    int frame_width;  // dialog units of the shown frame
    int frame_height;
    const char* roll_label;
    const char* yaw_label;
    const char* menu_popup;
    const char* menu_item;
    const char* port_button;
};

// The lower-case "cn" row expects the English texts and frame: the language value is matched with
// its case, and only "CN" gives Chinese. The menu item names the language to switch to, so it
// reads "英语" in the Chinese window and "Chinese" in the English ones.
const LanguageCase kLanguageCases[] = {
    {"CN", 307, 229, "滚转角", "指向角", "语言", "英语", "开始调试"},
    {"cn", 327, 228, "Roll Angle", "Yaw Angle", "Language", "Chinese", "Open Port"},
    {"EN", 327, 228, "Roll Angle", "Yaw Angle", "Language", "Chinese", "Open Port"},
};

TEST_F(WindowTest, ShowsOnlyTheUpperLeftFrameInTheSettingsLanguage)
{
    for (const LanguageCase& c : kLanguageCases) {
        // The previous row's window is destroyed before the next settings text is put in place, so
        // two windows never share the settings directory.
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + c.lan_value + "\r\n");
        SCOPED_TRACE(c.lan_value);
        // The table holds dialog units, so the frame goes through the same conversion as the
        // controls before it is compared with pixel sizes.
        const QRect frame = Controls().ToPixels({0, 0, c.frame_width, c.frame_height});
        EXPECT_EQ(window_->width(), frame.width());
        // The menu bar takes its height on top of the frame; without it in the sum the lowest
        // controls would be cut off.
        EXPECT_EQ(window_->height(), window_->MenuBar()->height() + frame.height());
        // Equal minimum and maximum sizes mean that the user cannot resize the window and so
        // uncover what lies outside the frame.
        EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
        EXPECT_EQ(window_->windowTitle(), QStringLiteral("VuzaduVizaRI"));
        EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(Caption(IDC_ROLL_ANGLE_LABEL), QString::fromUtf8(c.roll_label));
        EXPECT_EQ(Caption(IDC_YAW_ANGLE_LABEL), QString::fromUtf8(c.yaw_label));
        EXPECT_EQ(Caption(IDC_PORT_BUTTON), QString::fromUtf8(c.port_button));
        // The language pop-up first, then the view and the help pop-ups; '&' marks an access key.
        const QList<QAction*> menus = window_->MenuBar()->actions();
        // An ASSERT, since the lines below index into the list.
        ASSERT_EQ(menus.size(), 3);
        EXPECT_EQ(menus[0]->text().remove('&'), QString::fromUtf8(c.menu_popup));
        ASSERT_EQ(menus[0]->menu()->actions().size(), 1);
        EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), QString::fromUtf8(c.menu_item));
        // The settings file keeps the value exactly as read.
        EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find(std::string("LAN=") + c.lan_value + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(WindowTest, StartStateOfControls)
{
    // Empty entries between the semicolons are dropped from the list: ";;A;;B;" gives the two
    // items "A" and "B".
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=;;A;;B;\r\n");
    EXPECT_TRUE(Controls().RadioButton(IDC_VIEW_3D_RADIO)->isChecked());
    for (int field : {IDC_UPGRADE_BUTTON, IDC_STATUS_FIELD, IDC_GIMBAL_STATE_FIELD, IDC_ERROR_CODE_FIELD,
                      IDC_CALIBRATION_CODE_FIELD})
        EXPECT_FALSE(Controls().Control(field)->isEnabled()) << field;
    QComboBox* gimbal_types = Controls().ComboBox(IDC_GIMBAL_TYPE_LIST);
    ASSERT_EQ(gimbal_types->count(), 2);
    EXPECT_EQ(gimbal_types->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(gimbal_types->itemText(1), QStringLiteral("B"));
    // -1 is Qt's index for no current item. The gimbal type list has two items by now, and still
    // none of them may be chosen.
    for (int list : {IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST,
                     IDC_SENSOR_Z_INDEX_LIST})
        EXPECT_EQ(Controls().ComboBox(list)->currentIndex(), -1) << list;
    // Every edit field shows its parameter: 0, 0.0 for the ratios, 1 for the pole pairs.
    const struct {
        int control;
        const char* text;
    } fields[] = {{IDC_ROLL_KT_FIELD, "0"},
                  {IDC_ROLL_MAX_POWER_FIELD, "0"},
                  {IDC_ROLL_ANGLE_COMPENSATION_FIELD, "0.0"},
                  {IDC_YAW_ANGLE_COMPENSATION_FIELD, "0.0"},
                  {IDC_MOTOR_1_POLE_PAIRS_FIELD, "1"},
                  {IDC_MOTOR_3_POLE_PAIRS_FIELD, "1"}};
    for (const auto& f : fields)
        EXPECT_EQ(Controls().Edit(f.control)->text(), QString::fromLatin1(f.text)) << f.control;
    // The tool tip carries the parameter's description and its range, and the range differs by
    // row: a power ends at 100, a gain at 255.
    EXPECT_EQ(Controls().Control(IDC_ROLL_MAX_POWER_FIELD)->toolTip(),
              QStringLiteral("Desc:Normal Run Max Power\nRange:[0 100]"));
    EXPECT_EQ(Controls().Control(IDC_ROLL_TRACK_KD_FIELD)->toolTip(),
              QStringLiteral("Desc:Object Tracking Gain KD\nRange:[0 255]"));
}

TEST_F(WindowTest, TransmitThreadThatCannotStartIsReportedOnTheStatusLine)
{
    {
        // The inner scope ends the refusal once the window is up, so only the start runs under it
        // and the checks below do not.
        ThreadCreationRefused refused;
        StartWindow("[Setting]\r\nLAN=EN\r\n");
    }
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Frame Sending Could Not Start !"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    // Closing has to come through as well when the transmit thread never ran.
    window_->close();
}

TEST_F(WindowTest, CommandButtonsSwitchAsAGroup)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // The buttons that EnableCommandButtons switches together. A command button added to the
    // window belongs in this list too, or its switching goes unchecked.
    const std::array<int, 22> command_buttons = {IDC_UPLOAD_PARAMETER_BUTTON,
                                                 IDC_DOWNLOAD_PARAMETER_BUTTON,
                                                 IDC_SAVE_TO_FLASH_BUTTON,
                                                 IDC_GIMBAL_RUN_BUTTON,
                                                 IDC_GIMBAL_STOP_BUTTON,
                                                 IDC_MOTOR_CALIBRATION_BUTTON,
                                                 IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON,
                                                 IDC_ACC_ADVANCED_CALIBRATION_BUTTON,
                                                 IDC_GYRO_CALIBRATION_BUTTON,
                                                 IDC_GYRO_ADVANCED_CALIBRATION_BUTTON,
                                                 IDC_TEST1_BUTTON,
                                                 IDC_TEST2_BUTTON,
                                                 IDC_TEST3_BUTTON,
                                                 IDC_CAMERA_PHOTO_BUTTON,
                                                 IDC_CAMERA_VIDEO_BUTTON,
                                                 IDC_CAMERA_ZOOM_IN_BUTTON,
                                                 IDC_CAMERA_ZOOM_OUT_BUTTON,
                                                 IDC_CAMERA_FOCUS_BUTTON,
                                                 IDC_CAMERA_ZOOM_STOP_BUTTON,
                                                 IDC_CAMERA_AUX1_BUTTON,
                                                 IDC_CAMERA_AUX2_BUTTON,
                                                 IDC_CAMERA_AUX3_BUTTON};
    const std::array<int, 4> always_usable = {IDC_PORT_BUTTON, IDC_OPEN_PARAMETER_FILE_BUTTON,
                                              IDC_SAVE_PARAMETER_FILE_BUTTON, IDC_OPEN_FIRMWARE_BUTTON};
    // On comes first and off second, so the second pass shows that the group really switches back
    // and is not just still in its start state.
    for (bool on : {true, false}) {
        window_->EnableCommandButtons(on);
        for (int button : command_buttons)
            EXPECT_EQ(Controls().Button(button)->isEnabled(), on) << button;
        for (int button : always_usable)
            EXPECT_TRUE(Controls().Button(button)->isEnabled()) << button;
        // The upgrade button is not part of the group: it starts disabled and stays so through
        // both passes.
        EXPECT_FALSE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
    }
}

TEST_F(WindowTest, ColouredFieldHoldsOnlyTheLastTextInItsColour)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const struct {
        // Colours are passed with blue in the high byte and red in the low one: 0x123456 is blue
        // 0x12, green 0x34, red 0x56, hence QColor(0x56, 0x34, 0x12). The red row would come out
        // blue if the order were mixed up.
        std::uint32_t bgr;
        QColor rgb;
    } colours[] = {
        {0x0000FF, QColor(255, 0, 0)},        {0xFF00FF, QColor(255, 0, 255)}, {0x00FF00, QColor(0, 255, 0)},
        {0x123456, QColor(0x56, 0x34, 0x12)}, {0x000000, QColor(0, 0, 0)},
    };
    // The text is the same in every row, so only the colour changes from one write to the next.
    // The last row is black, and the repeated writes below start from that state.
    for (const auto& c : colours) {
        window_->WriteColouredField(IDC_STATUS_FIELD, c.bgr, " 0A");
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral(" 0A"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), c.rgb);
    }
    // The same text in the same colour again, as every frame writes the error code: the field
    // stays as it is, and is put right again once something else has changed it.
    int rebuilt = 0;
    // Connected only after the loop, when the field already holds " 0A" in black, so any count
    // comes from the repeated writes.
    QObject::connect(Controls().RichEdit(IDC_STATUS_FIELD)->document(), &QTextDocument::contentsChanged,
                     [&] { ++rebuilt; });
    for (int repeat = 0; repeat < 2; ++repeat) {
        window_->WriteColouredField(IDC_STATUS_FIELD, 0x000000, " 0A");
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral(" 0A"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    }
    EXPECT_EQ(rebuilt, 0);
    // Changes the field behind the window's back. The next write passes the same text and colour
    // as the last one, so skipping it on the strength of a remembered value would leave "other"
    // standing.
    Controls().RichEdit(IDC_STATUS_FIELD)->setPlainText(QStringLiteral("other"));
    window_->WriteColouredField(IDC_STATUS_FIELD, 0x000000, " 0A");
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral(" 0A"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    // A longer text first, then a shorter one: ten characters followed by six would leave a tail
    // if the write did not replace the whole content.
    window_->WriteColouredField(IDC_STATUS_FIELD, 0x0000FF, "first text");
    window_->WriteColouredField(IDC_STATUS_FIELD, 0x000000, "second");
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("second"));
    QTextCursor cursor(Controls().RichEdit(IDC_STATUS_FIELD)->document());
    // A cursor's charFormat() describes the character before its position, so positions 1 to 6
    // cover the six letters of "second".
    for (int position = 1; position <= 6; ++position) {
        cursor.setPosition(position);
        EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 0)) << position;
        EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 10.5);
        EXPECT_FALSE(cursor.charFormat().font().bold());
    }
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->palette().color(QPalette::Base), QColor(230, 220, 240));
    EXPECT_TRUE(Controls().RichEdit(IDC_STATUS_FIELD)->isReadOnly());
    // The field is rewritten all the time, so the writes must not pile up undo steps.
    EXPECT_FALSE(Controls().RichEdit(IDC_STATUS_FIELD)->document()->isUndoAvailable());

    window_->ShowStatus(0x000000, IDS_BLANK);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral(" "));
    // A number without a text empties the field, while IDS_BLANK above is a real text of one
    // space.
    window_->ShowStatus(0x000000, 99999);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString());
    window_->ShowGimbalState(IDS_GIMBAL_RUNNING);
    EXPECT_EQ(FieldText(IDC_GIMBAL_STATE_FIELD), QStringLiteral("Gimbal Running"));
}

// Sends a full key stroke straight to the widget, whether or not the window has the focus.
// sendEvent returns after the event is handled, so results can be checked at once. A key the
// target ignores goes on to its parent widgets, which is how the window gets to see it.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

TEST_F(WindowTest, EnterUploadsWhileTheLinkIsAliveAndNeverPressesAButton)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    QPushButton* focused = Controls().Button(IDC_OPEN_PARAMETER_FILE_BUTTON);
    int clicks = 0;
    // Qt dialogs by default let Enter press a push button, so the clicks on the focused one are
    // counted and must stay at zero.
    QObject::connect(focused, &QPushButton::clicked, [&] { ++clicks; });
    focused->setFocus();
    // Qt tells the main Return key from the Enter key of the number pad; both must upload.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Blanks the line so that the uploading text of the first key cannot pass for the result
        // of the second.
        window_->ShowStatus(0x000000, IDS_BLANK);
        // The link counts as alive just after the start even with no port open. Enter depends on
        // this, so the test stops here if the watchdog has already run out.
        ASSERT_TRUE(window_->Session().LinkAlive());
        PressKey(focused, key);
        EXPECT_EQ(window_->Session().FrameMode(), 1);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter Is Uploading ..."));
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(window_->isVisible());
    }
}

// No port open: the link counts as lost after the watchdog's period all the same, so Enter does
// nothing; but nothing was lost, so the status line goes on saying so and no stop is asked for.
TEST_F(WindowTest, EnterDoesNothingOnceTheLinkCountsAsLost)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Not Connected"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    // 0 means that no command is pending; a stop asked for by the watchdog would show here.
    EXPECT_EQ(window_->Session().CommandCode(), 0);
    PressKey(Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON), Qt::Key_Return);
    // The mode would be 1, as in the test above, if Enter had started an upload.
    EXPECT_EQ(window_->Session().FrameMode(), 17);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Not Connected"));
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(WindowTest, EscapeClosesTheWindowAndSavesTheSettings)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=;;A;;B;\r\n");
    // The key goes to an edit field and not to the window, as when the user presses Escape while
    // typing.
    PressKey(Controls().Edit(IDC_ROLL_KT_FIELD), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
    const std::string settings = ReadWholeFile(directory_.SettingsPath());
    // The type list is written back with its empty entries, although the combo box shows only "A"
    // and "B".
    EXPECT_NE(settings.find("GIMBALTYPE=;;A;;B;\r\n"), std::string::npos) << settings;
    // A key that the settings text did not have is written too, with an empty value.
    EXPECT_NE(settings.find("CAMERATYPE=\r\n"), std::string::npos) << settings;
    // Only the key is looked for, since this test sets no port and so has no value to expect.
    EXPECT_NE(settings.find("COMNUM="), std::string::npos) << settings;
}

TEST_F(WindowTest, LanguageCommandWritesTheOtherLanguageAndClosesForARestart)
{
    // The value written is the opposite of the language the window runs in, not of the text that
    // was read: "cn" runs in English, so it becomes "CN".
    const struct {
        const char* lan_value;
        const char* written;
    } cases[] = {{"CN", "LAN=EN\r\n"}, {"EN", "LAN=CN\r\n"}, {"cn", "LAN=CN\r\n"}};
    for (const auto& c : cases) {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + c.lan_value + "\r\n");
        SCOPED_TRACE(c.lan_value);
        EXPECT_FALSE(window_->m_restart);
        window_->MenuBar()->actions()[0]->menu()->actions()[0]->trigger();
        // The restart flag is set as soon as the command returns, while the window may need the
        // event loop to close; hence the wait below.
        EXPECT_TRUE(window_->m_restart);
        ASSERT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
        // Read only after the window has closed, so that a save on closing which put the old
        // language back would be caught.
        const std::string settings = ReadWholeFile(directory_.SettingsPath());
        EXPECT_NE(settings.find(c.written), std::string::npos) << settings;
        EXPECT_NE(settings.find("COMNUM="), std::string::npos) << settings;
    }
}

TEST_F(WindowTest, TypedParameterValuesAreLimitedToTheirRange)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // For each row the text typed, the value the parameter then holds and the text the field then
    // shows. The last two can differ: an empty gain field holds 0 but stays empty, while an empty
    // pole pair field falls below its minimum of 1 and is rewritten as "1". Rows run in order in
    // one window.
    const struct {
        int control;
        const char* typed;
        double held;
        const char* shown;
    } cases[] = {
        {IDC_ROLL_KT_FIELD, "300", 255.0, "255"},                   // m_roll_pid_kt, 0-255
        {IDC_ROLL_KT_FIELD, "", 0.0, ""},                           // empty reads as 0 and stays empty
        {IDC_MOTOR_1_POLE_PAIRS_FIELD, "", 1.0, "1"},               // m_motor1_pole_pairs, 1-255
        {IDC_ROLL_KP_FIELD, "12.7", 12.7, "12.7"},                  // inside: the text stays
        {IDC_ROLL_MAX_POWER_FIELD, "150", 100.0, "100"},            // m_roll_max_power, 0-100
        {IDC_ROLL_ANGLE_COMPENSATION_FIELD, "25.5", 10.0, "10.0"},  // m_roll_pidtgain_ratio, 0.0-10.0
    };
    for (const auto& c : cases) {
        // setText raises textChanged but neither textEdited nor editingFinished, and the checks
        // follow at once, so the limit has to take effect on the change itself.
        Controls().Edit(c.control)->setText(QString::fromLatin1(c.typed));
        // Finds the table row that belongs to the control, because parameters are addressed by row
        // and not by control number. The table's size stands for not found, and the ASSERT below
        // stops before it could be used as an index.
        const std::size_t row = [&] {
            for (std::size_t i = 0; i < kParameterTable.size(); ++i)
                if (kParameterTable[i].control == c.control)
                    return i;
            return kParameterTable.size();
        }();
        ASSERT_LT(row, kParameterTable.size());
        EXPECT_DOUBLE_EQ(window_->Parameters().Real(row), c.held) << c.control << " " << c.typed;
        EXPECT_EQ(Controls().Edit(c.control)->text(), QString::fromLatin1(c.shown)) << c.control;
    }
    // A refresh rounds what was inside and kept as typed.
    window_->RefreshParameterFields();
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("13"));
}

TEST_F(WindowTest, CaptureSelectorsTakesCheckBoxesAndChosenListPositions)
{
    // Two gimbal types, so that position 1, chosen below, exists.
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=A;B\r\n");
    window_->SetCheckState(IDC_SENSOR_X_SIGN_CHECK, 1);
    window_->SetCheckState(IDC_MOTOR_1_REVERSE_CHECK, 1);
    window_->SetListSelection(IDC_GIMBAL_TYPE_LIST, 1);
    window_->SetListSelection(IDC_SENSOR_X_INDEX_LIST, 2);
    window_->SetListSelection(IDC_SENSOR_Y_INDEX_LIST, 7);  // beyond the last item: nothing chosen
    // Copies the check boxes and list positions into the parameters, so it has to run before they
    // are read below.
    window_->CaptureSelectors();
    // Check boxes give 0 or 1, lists their position counted from 0, or -1 with nothing chosen. The
    // untouched neighbours are in the table as well, so a control tied to the wrong parameter
    // shows up: reversing motor 1's direction must leave its angle setting at 0.
    const struct {
        const char* key;
        int value;
    } expected[] = {
        {"m_sensor_x_sign", 1},    {"m_sensor_y_sign", 0},   {"m_motor1_dir_rev", 1},
        {"m_motor1_angle_rev", 0}, {"m_gimbal_type", 1},     {"m_camera_type", -1},
        {"m_sensor_x_index", 2},   {"m_sensor_y_index", -1}, {"m_sensor_z_index", -1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(window_->Parameters().Integer(*FindParameter(e.key)), e.value) << e.key;
}

TEST_F(WindowTest, LampAndProgressBarChangeOnlyWhileShown)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const QColor button_face = window_->palette().color(QPalette::Button);
    // An unlit lamp has the button face colour, so it blends into the window; passing no colour
    // further down brings this back.
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    window_->SetLampColour(0xFF00FF);
    window_->SetProgressPosition(40);
    EXPECT_EQ(window_->Lamp()->Color(), QColor(255, 0, 255));
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
    // Put out before the window is hidden, so that a colour wrongly taken while hidden would stand
    // out against the button face.
    window_->SetLampColour(std::nullopt);
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    window_->hide();
    // While the window is hidden both calls are dropped and not kept for later: the lamp stays
    // unlit and the bar at 40.
    window_->SetLampColour(0xFF0000);
    window_->SetProgressPosition(100);
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
}

TEST(ProgressBarTest, FillEndsAtTheTruncatedShare)
{
    // The fill is width times position over 100, cut to a whole number: 99 × 33 / 100 = 32.67
    // gives 32, and 101 × 1 / 100 = 1.01 gives 1. A position above 100 is not limited here: 168 ×
    // 255 / 100 = 428.4 gives 428, wider than the bar.
    const struct {
        int width;
        int position;
        int fill;
    } cases[] = {{168, 50, 84}, {101, 1, 1}, {168, 0, 0}, {168, 100, 168}, {168, 255, 428}, {99, 33, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(CVexoProgressBar::FillWidth(c.width, c.position), c.fill) << c.width << " " << c.position;
}

// Depth-first search of the accessibility tree for an object with that name and role.
QAccessibleInterface* FindAccessible(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    // Covers a missing root as well as a child without an interface, so callers and the recursion
    // need no check of their own.
    if (node == nullptr)
        return nullptr;
    // The name alone is not enough: "Roll Angle" is the caption of a label and also the name of
    // the field beside it, and only the role tells them apart.
    if (node->text(QAccessible::Name) == name && node->role() == role)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = FindAccessible(node->child(i), name, role))
            return found;
    }
    return nullptr;
}

TEST_F(WindowTest, ControlsAreFoundByTheirCaptionsThroughAccessibility)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // Names are compared character by character, so the double spaces and spellings of the
    // captions must be kept here exactly as the window shows them.
    const struct {
        const char* name;
        QAccessible::Role role;
        int control;
    } cases[] = {
        {"Open Port", QAccessible::Button, IDC_PORT_BUTTON},
        {"Upload  Parameter", QAccessible::Button, IDC_UPLOAD_PARAMETER_BUTTON},
        {"Gyro  Advanced Calibration", QAccessible::Button, IDC_GYRO_ADVANCED_CALIBRATION_BUTTON},
        {"X Positive Sign", QAccessible::CheckBox, IDC_SENSOR_X_SIGN_CHECK},
        {"Motor 3 Revers", QAccessible::CheckBox, IDC_MOTOR_3_REVERSE_CHECK},
        {"X Index", QAccessible::ComboBox, IDC_SENSOR_X_INDEX_LIST},
        {"3D", QAccessible::RadioButton, IDC_VIEW_3D_RADIO},
        {"Roll Angle", QAccessible::EditableText, IDC_ROLL_ANGLE_FIELD},
        {"STAT", QAccessible::EditableText, IDC_STATUS_FIELD},
        {"Acce X", QAccessible::EditableText, IDC_ACC_X_FIELD},
    };
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.get());
    for (const auto& c : cases) {
        QAccessibleInterface* found = FindAccessible(root, QString::fromUtf8(c.name), c.role);
        ASSERT_NE(found, nullptr) << c.name;
        // Finding a match is not enough: it must be the very widget the number stands for, or the
        // name is attached to the wrong control.
        EXPECT_EQ(found->object(), Controls().Control(c.control)) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(WindowTest, TelemetryFieldsAreWrittenOnlyWhileShownAndAttitudeOnlyWith3dChecked)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // The last member marks an attitude field. Roll angle has it and is written only while "3D" is
    // checked; the gyro value goes without it and is written in any view.
    const std::vector<TelemetryFieldText> common = {{IDC_ROLL_ANGLE_FIELD, "1.25", true},
                                                    {IDC_GYR_X_FIELD, "2.5", false}};
    window_->ShowTelemetry(common);
    EXPECT_EQ(Controls().Field(IDC_ROLL_ANGLE_FIELD)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(IDC_GYR_X_FIELD)->text(), QStringLiteral("2.5"));

    Controls().RadioButton(IDC_VIEW_GX_RADIO)->setChecked(true);  // "GX"
    // With "GX" chosen the two part ways: the angle stays at 1.25 and the gyro value moves on to
    // 3.5.
    window_->ShowTelemetry({{IDC_ROLL_ANGLE_FIELD, "9.00", true}, {IDC_GYR_X_FIELD, "3.5", false}});
    EXPECT_EQ(Controls().Field(IDC_ROLL_ANGLE_FIELD)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(IDC_GYR_X_FIELD)->text(), QStringLiteral("3.5"));

    // Back to "3D" before hiding, so that the hidden window is the only reason left for the angle
    // to keep its old text.
    Controls().RadioButton(IDC_VIEW_3D_RADIO)->setChecked(true);
    window_->hide();
    window_->ShowTelemetry({{IDC_ROLL_ANGLE_FIELD, "7.00", true}, {IDC_GYR_X_FIELD, "7.5", false}});
    // SetControlText does not share the rule of ShowTelemetry and writes to a hidden window too.
    window_->SetControlText(IDC_FIRMWARE_VERSION_FIELD, "  1.2");
    EXPECT_EQ(Controls().Field(IDC_ROLL_ANGLE_FIELD)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(IDC_GYR_X_FIELD)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->text(), QStringLiteral("  1.2"));
}

// Answers the first question box that comes up with the given button.
class QuestionAnswer {
public:
    // The answer has to come from a timer: a modal box runs its own event loop inside the click
    // that opened it, and the test's next line waits until it is closed. Create the object before
    // that click.
    explicit QuestionAnswer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            // With no modal widget up, or one that is not a message box, the cast gives null and
            // this tick does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Counts every box it answers, so a second box after the same click would show as
                // 2.
                ++shown_;
                // Taken before the click, which closes the box.
                caption_ = box->windowTitle();
                box->button(answer)->click();
            }
        });
        timer_.start(5);
    }
    int Shown() const { return shown_; }
    const QString& Caption() const { return caption_; }

private:
    QTimer timer_;
    int shown_ = 0;
    QString caption_;
};

TEST_F(WindowTest, CommandButtonsConfirmAndCheckTheirPrecondition)
{
    // Per row the button, the answer given, and the boxes, command, status text and colour
    // expected. Rows with NoButton expect no box at all. The gyro row has Yes ready but expects 0
    // boxes: its condition is checked before the question, so the user is not asked about
    // something that cannot start.
    const struct {
        int button;
        QMessageBox::StandardButton answer;
        int boxes;
        const char* box_caption;
        int command;  // pending afterwards; 0 when nothing was sent
        const char* status;
        QColor colour;
    } cases[] = {
        {IDC_GIMBAL_RUN_BUTTON, QMessageBox::NoButton, 0, "", 1, "Sending Gimbal Run Cmd ...", QColor(0, 0, 0)},
        {IDC_CAMERA_PHOTO_BUTTON, QMessageBox::NoButton, 0, "", 17, "Sending Camera Photo Cmd ...", QColor(0, 0, 0)},
        {IDC_MOTOR_CALIBRATION_BUTTON, QMessageBox::No, 1, "Motor Calibration", 0, " ", QColor(0, 0, 0)},
        {IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON, QMessageBox::Yes, 1, "Gimbal Angle Calibration", 5,
         "Gimbal Calibration Running ...", QColor(0, 0, 0)},
        // Needs the calibration-ready flag of a status page, which has not come.
        {IDC_GYRO_CALIBRATION_BUTTON, QMessageBox::Yes, 0, "", 0, "Conditions Not Satisfied，Please Retry Later.",
         QColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        // A fresh window for each row, since a pending command or status text from the row before
        // would blur the result.
        window_.reset();
        StartWindow("[Setting]\r\nLAN=EN\r\n");
        SCOPED_TRACE(c.button);
        // click() does nothing on a disabled button, so the group is switched on first.
        window_->EnableCommandButtons(true);
        QuestionAnswer answer(c.answer);
        Controls().Button(c.button)->click();
        EXPECT_EQ(answer.Shown(), c.boxes);
        // With no box the caption was never filled in, so it is compared only where one is
        // expected.
        if (c.boxes > 0) {
            EXPECT_EQ(answer.Caption(), QString::fromUtf8(c.box_caption));
        }
        // Answering No must leave no command pending; that row also expects the blank status text
        // in place of a sending message.
        EXPECT_EQ(window_->Session().CommandCode(), c.command);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString::fromUtf8(c.status));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), c.colour);
    }
}

}  // namespace
