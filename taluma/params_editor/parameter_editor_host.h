// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "parameter_changes.h"
#include "parameter_file.h"
#include "parameter_set.h"
#include "parameter_table.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QUndoStack;

// What the parameter editor needs of the main window, which holds the one record of the
// parameters, their controls, the gimbal's values and the undo history. The editor keeps no value
// of its own: it reads these and edits through them. Window thread only.
class ParameterEditorHost {
public:
    virtual ~ParameterEditorHost() = default;

    virtual texts::Language TextLanguage() const = 0;
    // The text of the run's language with that number.
    virtual QString Text(int text_number) const = 0;

    // Each row's value as its control in the main window shows it.
    virtual gimbal::ParameterTexts ShownParameterTexts() const = 0;
    // The items of a selector's list.
    virtual QStringList ListItems(std::size_t row) const = 0;
    // What the gimbal holds; empty before it has reported its parameters.
    virtual const std::optional<gimbal::ParameterSet>& GimbalParameters() const = 0;
    // The rows whose controls are marked as changed and not yet on the gimbal.
    virtual const std::bitset<gimbal::kParameterCount>& UnsentChanges() const = 0;

    // Edits one row as typing into its control, or choosing in it, would: limited to its range
    // there, and one step of the undo history. Typed text joins the step before it while the
    // keyboard focus stays where it was; a step of the arrow keys is a step of its own.
    virtual void EditParameter(std::size_t row, const std::string& text, bool typed) = 0;
    // Several rows at once, one step of the undo history.
    using ParameterEdits = std::vector<std::pair<std::size_t, std::string>>;
    virtual void EditParameters(const ParameterEdits& edits) = 0;
    virtual QUndoStack& UndoHistory() = 0;

    // The main window's button with that number (upload, download, store to flash), whose
    // handler and enabled state the editor's button of the same caption shares.
    virtual QPushButton* WindowButton(int control) const = 0;

    // A parameter file chosen in the main window's open dialog, which also offers the folder of
    // the parameter backups; empty when cancelled.
    virtual QString AskFileToCompare() = 0;

    // The last parameter file opened in the main window and what it held, key by key; nothing
    // before the first.
    virtual const std::optional<gimbal::ParameterFileLoad>& LastParameterFileLoad() const = 0;

    // Called after any change of the parameters, their marks or the gimbal's values, and after
    // each parameter file opened; none with an empty function.
    virtual void SetParametersListener(std::function<void()> listener) = 0;
};
