// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance_request.h"

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kOpenRequestWord = QByteArrayLiteral("open ");

}  // namespace

SingleInstanceRequest ParseSingleInstanceRequest(const QByteArray& line)
{
    if (line == kRaiseRequest)
        return {SingleInstanceRequest::Kind::Raise, {}};
    if (!line.startsWith(kOpenRequestWord) || !line.endsWith('\n'))
        return {};
    // For "open L2E=\n" this leaves "L2E=", which decodes to "/a".
    const QByteArray encoded = line.mid(kOpenRequestWord.size()).chopped(1);
    // Without the abort option Qt skips invalid characters, so a damaged request could yield a
    // different path.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // An empty payload decodes without error but fails the leading slash test.
    if (!decoded || !decoded.decoded.startsWith('/') || decoded.decoded.contains('\0'))
        return {};
    return {SingleInstanceRequest::Kind::Open, decoded.decoded};
}

QByteArray MakeRaiseRequest()
{
    return kRaiseRequest;
}

QByteArray MakeOpenRequest(const QByteArray& absolute_path)
{
    const QByteArray request = kOpenRequestWord + absolute_path.toBase64() + '\n';
    // A path of 4494 bytes gives 5 + 5992 + 1 = 5998 and fits; one byte more gives 6002.
    return request.size() <= kLongestSingleInstanceRequest ? request : QByteArray();
}
