// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_edit_command.h"

namespace {

// Steps that may join another share this id; mergeWith tells whether they do.
constexpr int kTypedTextId = 1;

}  // namespace

ParameterEditCommand::ParameterEditCommand(RowTexts before, RowTexts after, unsigned typing_session, Apply apply)
    : before_(std::move(before))
    , after_(std::move(after))
    , typing_session_(typing_session)
    , apply_(std::move(apply))
{}

void ParameterEditCommand::undo()
{
    apply_(before_);
}

void ParameterEditCommand::redo()
{
    // QUndoStack calls redo as soon as a step is pushed. The flag starts true and swallows that
    // one call; later calls write the texts.
    if (done_) {
        done_ = false;
        return;
    }
    apply_(after_);
}

int ParameterEditCommand::id() const
{
    // QUndoStack never merges a step whose id is -1. The shared id also guarantees exactly one
    // row, which mergeWith relies on when it takes front().
    return typing_session_ != 0 && after_.size() == 1 ? kTypedTextId : -1;
}

bool ParameterEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ParameterEditCommand*>(other);
    if (next->typing_session_ != typing_session_ || next->after_.front().first != after_.front().first)
        return false;
    // before_ stays: "1" to "12", then "12" to "123", becomes one step that undoes to "1".
    after_ = next->after_;
    return true;
}
