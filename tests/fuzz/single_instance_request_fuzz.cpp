// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's side of the single-instance socket: any line a peer can send is either not
// understood or names an absolute path without NUL, and every path the asking copy can send
// arrives as it was.

#include "fuzz_check.h"
#include "single_instance_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const SingleInstanceRequest request = ParseSingleInstanceRequest(input);
    if (request.kind == SingleInstanceRequest::Kind::Open)
        FuzzRequire(request.path.startsWith('/') && !request.path.contains('\0'),
                    "an understood path is absolute and free of NUL");
    FuzzRequire(request.kind != SingleInstanceRequest::Kind::Raise || input == MakeRaiseRequest(),
                "only the raise line raises");

    const QByteArray path = QByteArrayLiteral("/") + input;
    const QByteArray sent = MakeOpenRequest(path);
    if (sent.isEmpty()) {
        FuzzRequire(path.toBase64().size() + 6 > kLongestSingleInstanceRequest, "only a too long path is not sent");
        return 0;
    }
    const SingleInstanceRequest received = ParseSingleInstanceRequest(sent);
    if (path.contains('\0'))
        FuzzRequire(received.kind == SingleInstanceRequest::Kind::NotUnderstood, "a path with NUL is refused");
    else
        FuzzRequire(received.kind == SingleInstanceRequest::Kind::Open && received.path == path,
                    "a sent path arrives as it was");
    return 0;
}
