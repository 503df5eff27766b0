// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_paint_hold.h"
#include "ferrow_form.h"
#include "port_cause_text.h"
#include "port_diagnosis.h"
#include "port_watch.h"
#include "sbus_link.h"
#include "status_history.h"
#include "text_set.h"
#include "tick_steps.h"

#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QCloseEvent;
class SerialLine;
class QTimer;
class StatusHistoryWindow;

// The S.Bus channel tool's window. A 50 ms tick sends one frame to the gimbal and updates the
// display; received bytes go straight to the link. Everything runs on the window thread.
class QT_Project : public QWidget {
    Q_OBJECT

public:
    explicit QT_Project(QWidget* parent = nullptr);
    ~QT_Project() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void my_readuart();
    void SYS_QTimerUpDate();
    void on_startPushButton_clicked();
    void LangureCharLoad();
    void on_updatePushButton_clicked();
    void on_programPushButton_clicked();
    void on_DefaultPushButton_clicked();
    void on_tiltComboBox_currentIndexChanged(int index);
    void on_headingComboBox_currentIndexChanged(int index);
    void on_modeComboBox_currentIndexChanged(int index);
    void on_PWM0ComboBox_currentIndexChanged(int index);
    void on_PWM1ComboBox_currentIndexChanged(int index);
    void on_PWM2ComboBox_currentIndexChanged(int index);
    void on_modeComboBox_2_currentIndexChanged(int index);

private:
    QString TableText(TextEntry entry) const;
    bool IsConnected() const;
    bool MayConnectToChosenPort();
    host::PortDiagnosis Connect();
    void Disconnect();
    void EnableConnectedControls(bool connected);
    void RefreshPortList();
    void ReconnectIfReturned();
    void ShowPortProblem(const QString& devicePath, const host::PortDiagnosis& problem);
    void ForgetPortProblemIfChanged();
    void ForgetOnUserAction();
    void ResetDisplay();
    // Puts the text on the status field in the colour (nullptr: the field's own text colour), with
    // the whole of it (or `whole`, where the field shows a short form) as its tool tip, and keeps
    // it in the history.
    void ShowStatusText(const QString& text, const char* colourName, const QString& whole = QString());
    void SetLinkColour(const char* colourName);
    void ShowStatusMessage();
    void ShowHistory();
    // The live fields (sliders, values, attitude) greyed and described as not current, or normal.
    void ShowLiveFieldsStale(bool stale);
    void LoadBoxesIfPending();
    void ShowLiveValues();
    void ShowAttitude();
    void ApplyConflictRule(sbus::GimbalFunction function, int index);

    const TextSet& m_texts;
    FerrowForm m_form;
    QStringList m_textTable;
    QTimer* m_tickTimer = nullptr;
    AnswerPaintHold* m_paintHold = nullptr;
    SerialLine* m_port = nullptr;
    bool m_connected = false;  // m_port is set exactly while this is true
    // The port went away or failed while connected: shown as the loss it is until the user acts.
    bool m_connectionLost = false;
    sbus::SbusLink m_link;
    host::PortWatch m_portWatch;  // the ports that exist; taken in on each tick while disconnected
    sbus::TickFlags m_flags;
    std::vector<host::SerialPortEntry> m_shownPorts;  // what comComboBox lists, in its order
    StatusHistory m_history;
    StatusHistoryWindow* m_historyWindow = nullptr;
    bool m_correctingBox = false;

    // Why the last connect failed, shown in the status field until the user acts again or looking
    // at the port finds it changed.
    struct PortProblemShown {
        QString devicePath;
        host::PortProblem looked;  // what looking at the port found when the connect failed
        PortCauseText text;
    };
    std::optional<PortProblemShown> m_portProblem;

    // A device lost while connected is connected again when it comes back, unless the user acts
    // meanwhile. After an attempt that failed, it must first be seen gone.
    QString m_connectedIdentity;
    QString m_returnIdentity;
    bool m_returnAwaitsGone = false;
};
