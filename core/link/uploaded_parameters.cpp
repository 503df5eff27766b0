// SPDX-License-Identifier: GPL-3.0-or-later
#include "uploaded_parameters.h"

#include "gimbal_frame.h"
#include "host_frame.h"

namespace gimbal {

// Passes each row of a copy through EncodeParameter and back through DecodeParameter, so the copy
// keeps only what the encoding can carry. The row's kind then decides whether the decoded value is
// stored as a real or an integer.
ParameterSet UploadedParameters(const ParameterSet& record)
{
    ParameterSet uploaded = record;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const double held = DecodeParameter(row, EncodeParameter(record, row));
        if (IsReal(kParameterTable[row].kind))
            uploaded.SetReal(row, held);
        else
            uploaded.SetInteger(row, static_cast<std::int32_t>(held));
    }
    return uploaded;
}

}  // namespace gimbal
