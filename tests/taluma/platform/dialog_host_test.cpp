// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_host.h"

#include "read_only_field.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace texts;

namespace {

constexpr Language kLanguages[] = {Language::English, Language::Chinese};

// Name that assistive technology reads for the widget.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

class DialogHostTest : public ::testing::TestWithParam<Language> {
protected:
    DialogHostTest() : window_(std::make_unique<QWidget>()), host_(window_.get(), GetParam()) {}

    std::unique_ptr<QWidget> window_;
    DialogHost host_;
};

TEST_P(DialogHostTest, CreatesEveryNumberedControlWithItsWidgetType)
{
    int created = 0;
    for (const ControlEntry& control : DialogControls()) {
        if (control.number == kNoControlNumber)
            continue;
        QWidget* widget = host_.Control(control.number);
        ASSERT_NE(widget, nullptr) << control.number;
        EXPECT_EQ(widget->parentWidget(), window_.get());
        ++created;
        switch (control.kind) {
        case ControlKind::PushButton:
            ASSERT_NE(host_.Button(control.number), nullptr) << control.number;
            EXPECT_EQ(host_.Caption(control.number), QString::fromUtf8(ControlCaption(control, GetParam())));
            break;
        case ControlKind::CheckBox:
            EXPECT_NE(host_.CheckBox(control.number), nullptr) << control.number;
            break;
        case ControlKind::RadioButton:
            EXPECT_NE(host_.RadioButton(control.number), nullptr) << control.number;
            break;
        case ControlKind::Edit:
            // Read-only fields are drawn fields, not line edits; the others are editable.
            if (control.style & kReadOnly) {
                EXPECT_NE(host_.Field(control.number), nullptr) << control.number;
                EXPECT_EQ(host_.Edit(control.number), nullptr) << control.number;
            } else {
                ASSERT_NE(host_.Edit(control.number), nullptr) << control.number;
                EXPECT_FALSE(host_.Edit(control.number)->isReadOnly()) << control.number;
            }
            break;
        case ControlKind::RichEdit:
            ASSERT_NE(host_.RichEdit(control.number), nullptr) << control.number;
            EXPECT_TRUE(host_.RichEdit(control.number)->isReadOnly());
            break;
        case ControlKind::ComboBox:
            ASSERT_NE(host_.ComboBox(control.number), nullptr) << control.number;
            EXPECT_EQ(host_.ComboBox(control.number)->currentIndex(), -1) << control.number;
            break;
        case ControlKind::Label:
            EXPECT_NE(host_.Label(control.number), nullptr) << control.number;
            break;
        case ControlKind::GroupBox:
            EXPECT_NE(host_.GroupBox(control.number), nullptr) << control.number;
            break;
        case ControlKind::Custom:
            EXPECT_NE(host_.Custom(control.number), nullptr) << control.number;
            break;
        }
    }
    EXPECT_EQ(created, 149);
    EXPECT_EQ(host_.Control(1009), nullptr);
    EXPECT_EQ(host_.Button(1110), nullptr) << "a rich-text field is no button";
    EXPECT_EQ(host_.Custom(1120), nullptr) << "a label is no custom area";
    EXPECT_EQ(host_.Edit(1001), nullptr);
}

TEST_P(DialogHostTest, FrameSizeFollowsTheFontsBaseUnits)
{
    const QFontMetrics metrics(host_.LayoutFont());
    const int average_width =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    EXPECT_EQ(host_.BaseUnits(), QSize(average_width, metrics.height()));
    EXPECT_EQ(host_.LayoutFont().pointSize(), 10);

    const int frame_width = GetParam() == Language::English ? 327 : 307;
    const int frame_height = GetParam() == Language::English ? 228 : 229;
    const QRect frame = host_.Control(IDC_SHOWN_FRAME)->geometry();
    EXPECT_NEAR(frame.width(), frame_width * average_width / 4.0, 0.5);
    EXPECT_NEAR(frame.height(), frame_height * metrics.height() / 8.0, 0.5);
    EXPECT_FALSE(host_.Control(IDC_SHOWN_FRAME)->isVisibleTo(window_.get()));

    // The lamp: 8 × 14 dialog units of the English layout, narrower with the Chinese one, at the
    // right-hand end of the progress bar.
    const double narrowing = frame_width / 327.0;
    const QRect bar = host_.Control(1153)->geometry();
    const QRect lamp = host_.Control(1152)->geometry();
    EXPECT_NEAR(lamp.width(), 8 * narrowing * average_width / 4.0, 1.5);
    EXPECT_NEAR(lamp.height(), 14 * metrics.height() / 8.0, 1.5);
    EXPECT_NEAR(lamp.left(), bar.right() + 1, 1);
    const QSize layout = host_.LayoutPixelSize();
    EXPECT_GT(layout.width(), frame.width());
    EXPECT_GT(layout.height(), frame.height());
}

TEST_P(DialogHostTest, OnlyTheFrameControlsLieInsideIt)
{
    const QRect frame = host_.Control(IDC_SHOWN_FRAME)->geometry();
    for (int number : {1001, 1002, 1018, 1021, 1083, 1110, 1046, 1152, 1153, 1028})
        EXPECT_TRUE(frame.contains(host_.Control(number)->geometry())) << number;
    for (int number : {1003, 1019, 1111, 1113, 1115, 1130, 1135, 1151, 1150, 1061})
        EXPECT_FALSE(frame.intersects(host_.Control(number)->geometry())) << number;
}

struct NameCase {
    int number;
    const char* english;
    const char* chinese;
};

TEST_P(DialogHostTest, AccessibleNamesComeFromCaptionsAndLabels)
{
    const NameCase cases[] = {
        // buttons, check boxes and radio buttons: their caption
        {1002, "Open Port", "开始调试"},
        {1007, "Upload  Parameter", "上传参数"},
        {1154, "Gyro  Advanced Calibration", "陀螺仪高级校准"},
        {1048, "Photo", "拍照"},
        {1127, "Motor 1 Revers", "电机1旋转反向"},
        {1116, "GA", "GA"},
        // fields: the caption of the label beside them
        {1110, "STAT", "通信状态:"},
        {1111, "GBSTAT", "运行状态:"},
        {1155, "ERR CODE", "错误码:"},
        {1113, "CALIBCODE", "校准码"},
        {1046, "FIRM VER", "固件版本:"},
        {1030, "00", "00"},
        {1135, "15", "15"},
        {1054, "Acce Z", "加速度Z"},
        {1077, "Max Power", "最大功率"},
        {1095, "TEMP", "TEMP"},
        {1085, "Z Index", "Z轴索引"},
        {1140, "Pole Paris 3", "电机3极对数"},
    };
    for (const NameCase& c : cases) {
        const QString expected = QString::fromUtf8(GetParam() == Language::English ? c.english : c.chinese);
        QWidget* widget = host_.Control(c.number);
        ASSERT_NE(widget, nullptr) << c.number;
        EXPECT_EQ(widget->accessibleName(), expected) << c.number;
        EXPECT_EQ(AccessibleName(widget), expected) << c.number;
    }
}

TEST_P(DialogHostTest, SetCaptionRenamesTheLabelledField)
{
    host_.SetCaption(1121, QStringLiteral("Pitch Angle"));
    EXPECT_EQ(host_.Caption(1121), QStringLiteral("Pitch Angle"));
    EXPECT_EQ(host_.Control(1022)->accessibleName(), QStringLiteral("Pitch Angle"));

    host_.SetCaption(1002, QString::fromUtf8(GetParam() == Language::English ? "Close Port" : "停止调试"));
    EXPECT_EQ(host_.Button(1002)->text(), host_.Caption(1002));
    EXPECT_EQ(host_.Button(1002)->accessibleName(), host_.Caption(1002));
}

TEST_P(DialogHostTest, ControlsBehaveAsTheLayoutSays)
{
    for (int number : {1005, 1006, 1085}) {
        QComboBox* list = host_.ComboBox(number);
        ASSERT_EQ(list->count(), 3) << number;
        EXPECT_EQ(list->itemText(2), QStringLiteral("2"));
        EXPECT_TRUE(list->isEditable());
    }
    EXPECT_EQ(host_.ComboBox(1003)->count(), 0);
    EXPECT_EQ(host_.CheckBox(1130)->layoutDirection(), Qt::RightToLeft) << "caption left of the box";
    EXPECT_FALSE(host_.Button(1012)->autoDefault());

    // The five radio buttons exclude each other.
    host_.RadioButton(1115)->setChecked(true);
    host_.RadioButton(1117)->setChecked(true);
    EXPECT_FALSE(host_.RadioButton(1115)->isChecked());

    // A custom area takes its owner's widget.
    QFrame* view = host_.Custom(1018);
    ASSERT_NE(view->layout(), nullptr);
    auto* content = new QWidget;
    view->layout()->addWidget(content);
    EXPECT_EQ(content->parentWidget(), view);
    EXPECT_EQ(host_.Custom(1153)->frameShadow(), QFrame::Sunken);
}

TEST_P(DialogHostTest, TabOrderFollowsTheLayout)
{
    // From the port list through the shown buttons to the controls beyond the frame.
    const QList<int> expected = {1002, 1014, 1015, 1007, 1008, 1010, 1012, 1013, 1083, 1027, 1028, 1048, 1016, 1019};
    QList<int> order;
    QWidget* widget = host_.Control(1001);
    for (int step = 0; step < 1000 && widget != nullptr && order.size() < expected.size(); ++step) {
        widget = widget->nextInFocusChain();
        for (int number : expected)
            if (widget == host_.Control(number))
                order.append(number);
    }
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogHostTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::English ? "English" : "Chinese";
                         });

} // namespace
