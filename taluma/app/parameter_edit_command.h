// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One step of the parameter undo history: the rows it changed, with their texts before and after
// as their controls showed them. Undo and redo write those texts back through the controls, so
// that they are limited and marked as any edit is.
class ParameterEditCommand : public QUndoCommand {
public:
    using RowTexts = std::vector<std::pair<std::size_t, std::string>>;
    using Apply = std::function<void(const RowTexts&)>;

    // typing_session: typed text into one row joins the step before it while the keyboard focus
    // has not moved (the same session); 0 for a step that joins nothing.
    ParameterEditCommand(RowTexts before, RowTexts after, unsigned typing_session, Apply apply);

    void undo() override;
    // The first redo is the edit itself, already made.
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    RowTexts before_;
    RowTexts after_;
    unsigned typing_session_;
    Apply apply_;
    bool done_ = true;
};
