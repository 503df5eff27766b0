// SPDX-License-Identifier: GPL-3.0-or-later
// Live values that are not current look so: while no port is open, or no good frame has come
// within the link watchdog's period, every field that shows what the gimbal reports keeps its last
// value in the palette's disabled text colour, with the accessible description "not current", and
// the attitude view is dimmed. The first good frame brings them back.
#include "main_window.h"

#include "colour_value.h"
#include "stale_palette.h"
#include "telemetry_text.h"

#include <QPalette>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

// The coloured fields among the live ones: their text colour is written with their text.
constexpr int kColouredLiveFields[] = {IDC_GIMBAL_STATE_FIELD, IDC_ERROR_CODE_FIELD, IDC_CALIBRATION_CODE_FIELD};

// Every plain field that shows a value the gimbal reports: the telemetry sections and the
// firmware version.
const std::vector<int>& PlainLiveFields()
{
    static const std::vector<int> fields = [] {
        std::vector<int> controls = {IDC_FIRMWARE_VERSION_FIELD};
        const GimbalTelemetry any;
        for (TelemetrySection section :
             {TelemetrySection::kCommon, TelemetrySection::kStatus, TelemetrySection::kCells})
            for (const TelemetryFieldText& field : FormatTelemetrySection(section, any))
                controls.push_back(field.control);
        return controls;
    }();
    return fields;
}

void ShowFieldCurrent(QWidget* field, bool current)
{
    field->setPalette(current ? QPalette() : StalePalette(field->palette()));
}

}  // namespace

bool CVuzaduVizaRIDlg::IsColouredLiveField(int control)
{
    return std::find(std::begin(kColouredLiveFields), std::end(kColouredLiveFields), control) !=
           std::end(kColouredLiveFields);
}

QColor CVuzaduVizaRIDlg::ShownColour(int control, std::uint32_t colour) const
{
    if (m_values_shown_current.value_or(true) || !IsColouredLiveField(control))
        return ColourFromBgr(colour);
    return palette().color(QPalette::Disabled, QPalette::Text);
}

void CVuzaduVizaRIDlg::ShowValuesCurrent()
{
    const bool current = m_session.ValuesCurrent();
    if (m_values_shown_current == current)
        return;
    m_values_shown_current = current;
    const QString description = current ? QString() : Text(IDS_NOT_CURRENT);
    for (int control : PlainLiveFields()) {
        QWidget* field = m_controls->Control(control);
        field->setAccessibleDescription(description);
        ShowFieldCurrent(field, current);
    }
    for (int control : kColouredLiveFields) {
        m_controls->Control(control)->setAccessibleDescription(description);
        // Written again in its own colour, or in grey.
        const auto written = m_coloured_texts.constFind(control);
        if (written == m_coloured_texts.cend())
            continue;
        const ColouredText kept = *written;
        m_coloured_texts.remove(control);
        WriteColouredField(control, kept.colour, kept.text);
    }
    m_view_3d.SetDimmed(!current);
}
