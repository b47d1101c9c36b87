// libFuzzer entry for the URL-encoded form codec. The input is read twice: as a server reply that
// decode() must read or refuse, and as a list of name/value texts (separated by zero bytes) that
// must come back from encode() and decode() as they were set.
#include "FuzzSupport.h"
#include "runtime/net/FormVariables.h"

using runtime::net::FormVariables;

namespace {

void readAsReply(const QByteArray& body) {
    const auto variables = FormVariables::decode(body);
    if (!variables) {
        return;
    }
    QStringList names;
    for (const FormVariables::Pair& pair : variables->pairs()) {
        fuzz::check(!pair.first.isEmpty(), "a decoded name is never empty");
        fuzz::check(!names.contains(pair.first), "a decoded name is listed once");
        names << pair.first;
    }
    const auto again = FormVariables::decode(variables->encode());
    fuzz::check(again && again->pairs() == variables->pairs(), "a decoded reply encodes to itself");
}

void roundTrip(const QByteArray& input) {
    FormVariables form;
    const QList<QByteArray> texts = input.split('\0');
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        form.set(QString::fromUtf8(texts[i]), QString::fromUtf8(texts[i + 1]));
    }
    const QByteArray encoded = form.encode();
    for (const char c : encoded) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           QByteArrayView("-_.~%=&").contains(c);
        fuzz::check(plain, "an encoded form holds only unreserved bytes, escapes and separators");
    }
    const auto decoded = FormVariables::decode(encoded);
    if (decoded) {
        fuzz::check(decoded->pairs() == form.pairs(), "encode then decode gives the pairs that were set");
        return;
    }
    // Only a name that no server script would use is refused, and it is refused on its own too.
    bool refusedName = false;
    for (const FormVariables::Pair& pair : form.pairs()) {
        refusedName = refusedName || !FormVariables::decode(FormVariables::percentEncode(pair.first) + "=");
    }
    fuzz::check(refusedName, "a form of plausible names decodes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytesOf(data, size);
    readAsReply(input);
    roundTrip(input);
    return 0;
}
