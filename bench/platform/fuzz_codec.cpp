// libFuzzer target for the document codecs: any bytes are decoded and
// encoded again without a fault, and bytes that the C library's iconv reads
// and writes back unchanged in a Japanese encoding come back unchanged here.
#include "platform/TextCodec.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace mirevo;

namespace {

struct Reference {
    const char* iconvName;
    JapaneseEncoding encoding;
    bool jisX0212;
    long long roundTrips = 0; // inputs iconv gave back byte for byte
};

Reference references[] = {
    {"CP932", JapaneseEncoding::Cp932, false},
    {"EUC-JP", JapaneseEncoding::EucJp, false},
    {"EUC-JP-MS", JapaneseEncoding::EucJp, false},
    {"ISO-2022-JP", JapaneseEncoding::Iso2022Jp, false},
    // JIS X 0212 in ISO-2022-JP: the library has it in ISO-2022-JP-2.
    {"ISO-2022-JP-2", JapaneseEncoding::Iso2022Jp, true},
};
long long inputs = 0;

bool convert(iconv_t cd, const QByteArray& in, QByteArray& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 6 + 16);
    char* source = const_cast<char*>(in.constData());
    size_t sourceLeft = size_t(in.size());
    char* target = out.data();
    size_t targetLeft = size_t(out.size());
    const bool ok = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != size_t(-1) &&
                    iconv(cd, nullptr, nullptr, &target, &targetLeft) != size_t(-1);
    out.truncate(target - out.data());
    return ok;
}

bool onlyJapaneseDesignations(const QByteArray& bytes) {
    for (qsizetype i = bytes.indexOf('\x1b'); i >= 0; i = bytes.indexOf('\x1b', i + 1)) {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(i + 1);
        if (!rest.startsWith("(B") && !rest.startsWith("(J") && !rest.startsWith("$@") &&
            !rest.startsWith("$B") && !rest.startsWith("$(D"))
            return false;
    }
    return true;
}

void report() {
    std::fprintf(stderr, "codec fuzz: %lld inputs;", inputs);
    for (const Reference& r : references)
        std::fprintf(stderr, " %s round-trips %lld;", r.iconvName, r.roundTrips);
    std::fprintf(stderr, "\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool registered = (std::atexit(report), true);
    (void)registered;
    ++inputs;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The whole pipeline never faults; a clean decode without line breaks
    // encodes back unchanged (ISO-2022-JP only as far as iconv does, below).
    const DecodedDocument doc = decodeDocument(bytes);
    const EncodedDocument encoded = encodeDocument(doc.text, doc.encoding);
    const bool iso2022Jp = doc.encoding.icuName.startsWith("ISO-2022-JP");
    if (!doc.invalidBytes && !doc.cutAtNul && !iso2022Jp && encoded.bytes != bytes &&
        !bytes.contains('\r') && !bytes.contains('\n'))
        std::abort();

    for (Reference& r : references) {
        static iconv_t toUtf8[std::size(references)];
        static iconv_t fromUtf8[std::size(references)];
        const std::size_t i = std::size_t(&r - references);
        if (!toUtf8[i]) {
            toUtf8[i] = iconv_open("UTF-8", r.iconvName);
            fromUtf8[i] = iconv_open(r.iconvName, "UTF-8");
        }
        QByteArray utf8;
        QByteArray back;
        if (r.jisX0212 && !onlyJapaneseDesignations(bytes))
            continue; // ISO-2022-JP-2 also designates Chinese, Korean and Latin sets
        if (!convert(toUtf8[i], bytes, utf8) || !convert(fromUtf8[i], utf8, back) || back != bytes)
            continue;
        ++r.roundTrips;
        QString text;
        const JapaneseDecode decoded = decodeJapanese(r.encoding, bytes, text, true);
        if (!decoded.valid)
            std::abort();
        if (encodeJapanese(r.encoding, text, decoded.forms.get(), r.jisX0212).bytes != bytes)
            std::abort();
    }
    return 0;
}
