// libFuzzer target for the document codecs: any bytes are decoded and
// encoded again without a fault, and bytes that the C library's iconv reads
// and writes back unchanged in a Japanese encoding come back unchanged here.
#include "encoding/TextCodec.h"

#include <QStringList>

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
    long long roundTrips = 0;  // inputs iconv gave back byte for byte
    bool roundTripped = false; // the current input did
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

// The decoded text with each line's own break, as it goes back to the file.
QString fileText(const DecodedDocument& doc) {
    const QStringList lines = doc.text.split(lineBreakText(doc.lineBreak));
    QString out = lines.value(0);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const std::size_t i = std::size_t(k - 1);
        out += lineBreakText(i < doc.lineBreaks.size() ? doc.lineBreaks[i] : doc.lineBreak);
        out += lines[k];
    }
    return out;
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

    for (Reference& r : references) {
        static iconv_t toUtf8[std::size(references)];
        static iconv_t fromUtf8[std::size(references)];
        const std::size_t i = std::size_t(&r - references);
        if (!toUtf8[i]) {
            toUtf8[i] = iconv_open("UTF-8", r.iconvName);
            fromUtf8[i] = iconv_open(r.iconvName, "UTF-8");
        }
        r.roundTripped = false;
        QByteArray utf8;
        QByteArray back;
        if (r.jisX0212 && !onlyJapaneseDesignations(bytes))
            continue; // ISO-2022-JP-2 also designates Chinese, Korean and Latin sets
        // Designations read here that the library's converter takes for plain
        // characters: JIS X 0212 in ISO-2022-JP, half-width kana in both.
        const bool iso = r.encoding == JapaneseEncoding::Iso2022Jp;
        if (iso && (bytes.contains("\x1b(I") || (!r.jisX0212 && bytes.contains("\x1b$(D"))))
            continue;
        if (!convert(toUtf8[i], bytes, utf8) || !convert(fromUtf8[i], utf8, back) || back != bytes)
            continue;
        ++r.roundTrips;
        QString text;
        const JapaneseDecode decoded = decodeJapanese(r.encoding, bytes, text, true);
        if (!decoded.valid)
            std::abort();
        if (encodeJapanese(r.encoding, text, decoded.forms.get(), r.jisX0212).bytes != bytes)
            std::abort();
        r.roundTripped = true;
    }

    // The whole pipeline never faults, and a clean decode encodes back
    // unchanged: always in UTF-8 and UTF-16, in the Japanese encodings when
    // the library's converter for the encoding detected gives the bytes back.
    const DecodedDocument doc = decodeDocument(bytes);
    const EncodedDocument encoded = encodeDocument(fileText(doc), doc.encoding);
    const QByteArray& name = doc.encoding.icuName;
    const bool promised =
        name == "UTF-8" || name.startsWith("UTF-16") ||
        (name == "windows-31j" && references[0].roundTripped) ||
        (name == "EUC-JP" && (references[1].roundTripped || references[2].roundTripped)) ||
        (name == "ISO-2022-JP" && references[3].roundTripped) ||
        (name == "ISO-2022-JP-1" && references[4].roundTripped);
    if (!doc.invalidBytes && !doc.cutAtNul && promised && encoded.bytes != bytes)
        std::abort();
    return 0;
}
