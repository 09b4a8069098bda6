/*
 * Turns q2cmd's argument list into a CmdOptions value or an error text. ParseCmdOptions walks the
 * arguments once, lets each option pull its value through a helper that advances the shared index,
 * and checks each value's text as it goes. Options that constrain each other are checked only
 * after the loop, so their order on the command line does not matter. It then splits on --raw: raw
 * mode takes the positionals as the bytes to send, while framed mode takes a command code and an
 * optional payload, enciphered with the factory key when asked. CmdUsage holds the matching help
 * text.
 */
#include "cmdoptions.h"

#include "argtext.h"

namespace q2cmd {
namespace {

// True only for a nonempty string of at most maxLength characters, each a decimal digit or, when
// base is 16, a hex digit of either case; "1a" passes with base 16 but not with base 10. No value
// range is checked, so callers bound the number themselves.
bool IsDigits(const QString& t, int base, int maxLength) {
    if (t.isEmpty() || t.size() > maxLength) return false;
    for (const QChar c : t) {
        const ushort u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool hex = (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!(digit || (base == 16 && hex))) return false;
    }
    return true;
}

}  // namespace

// Returns fixed help text; the exit codes it lists are not produced in this function.
QString CmdUsage() {
    return QStringLiteral(
        "usage: q2cmd (--tcp HOST:PORT | --serial PORT [--mode 19200,E,8,1])\n"
        "             [--id N] [--sn DIGITS8] [--pin HEX4] [--crc | --bcc] [--ses | --aes]\n"
        "             [--ses-key HEX16 --ses-pub HEX16] [--aes-key HEX32]\n"
        "             [--module 4A|4R|4M|4N [--inner-id N | --no-inner-id]] [--no-response]\n"
        "             [--timeout MS] [--dump] [--factory] CODE [PAYLOAD]\n"
        "       q2cmd (--tcp HOST:PORT | --serial PORT) --raw [--timeout MS] [--dump] BYTES\n"
        "CODE is hexadecimal (0001 or 0x0001); PAYLOAD and BYTES are hex bytes, blanks optional.\n"
        "--factory enciphers PAYLOAD with the built-in factory key first, as Set S/N, Set Version\n"
        "and the factory Set PIN need.\n"
        "Prints the answer payload as hex bytes. Exit 0 on success, 1 when the device or the\n"
        "exchange fails (reason on stderr), 2 on bad arguments or a link that does not open.\n");
}

// error must not be null, because every failure writes it. A nullopt result with an empty error
// means --help or -h was given; any other nullopt carries the reason. A value option given twice
// keeps its last value.
std::optional<CmdOptions> ParseCmdOptions(const QStringList& args, QString* error) {
    CmdOptions o;
    QStringList positional;
    // Records which key and inner-id options were seen, apart from their values, so the checks
    // after the loop can reject bad combinations in either order.
    bool sesKey = false, sesPub = false, aesKey = false, innerId = false, noInnerId = false;
    // Its return type is std::nullopt_t, which converts to the function's optional result, so
    // return fail(...) both records the reason and ends parsing.
    auto fail = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Consumes the next argument as the current option's value by advancing the loop index, so
        // the loop never reads it as an option. When none is left, it writes for example "--id
        // needs N", and the caller only returns.
        auto value = [&](const char* what) -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs %2").arg(a, QLatin1String(what));
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == QLatin1String("--tcp")) {
            const auto v = value("HOST:PORT");
            if (!v) return std::nullopt;
            const auto hp = q2sim::HostPortFromText(*v);
            // A port of 0 or an empty host is rejected even when HostPortFromText accepts the
            // text.
            if (!hp || hp->port == 0 || hp->host.isEmpty())
                return fail(QStringLiteral("--tcp: \"%1\" is not HOST:PORT").arg(*v));
            o.tcpHost = hp->host;
            o.tcpPort = hp->port;
        } else if (a == QLatin1String("--serial")) {
            const auto v = value("PORT");
            if (!v) return std::nullopt;
            if (v->isEmpty()) return fail(QStringLiteral("--serial needs a port name"));
            o.serialPort = *v;
        } else if (a == QLatin1String("--mode")) {
            const auto v = value("MODE");
            if (!v) return std::nullopt;
            o.mode = *v;
        } else if (a == QLatin1String("--id")) {
            const auto v = value("N");
            if (!v) return std::nullopt;
            // Five digits allow up to 99999, so the value is also bounded: "70000" passes IsDigits
            // and fails here. The text is kept, not the number.
            if (!IsDigits(*v, 10, 5) || v->toUInt() > 0xFFFF)
                return fail(QStringLiteral("--id: \"%1\" is not 0..65535").arg(*v));
            o.link.useId = true;
            o.link.idText = *v;
        } else if (a == QLatin1String("--sn")) {
            const auto v = value("DIGITS8");
            if (!v) return std::nullopt;
            if (!IsDigits(*v, 16, 8))
                return fail(QStringLiteral("--sn: \"%1\" is not up to 8 digits").arg(*v));
            o.link.useSn = true;
            o.link.snText = *v;
        } else if (a == QLatin1String("--pin")) {
            const auto v = value("HEX4");
            if (!v) return std::nullopt;
            if (!IsDigits(*v, 16, 4))
                return fail(QStringLiteral("--pin: \"%1\" is not 1 to 4 hex digits").arg(*v));
            o.link.usePin = true;
            o.link.pinText = *v;
        } else if (a == QLatin1String("--crc")) {
            o.link.crc = true;
        } else if (a == QLatin1String("--bcc")) {
            o.link.bcc = true;
        } else if (a == QLatin1String("--ses") || a == QLatin1String("--aes")) {
            const q2::Cipher c = a == QLatin1String("--ses") ? q2::Cipher::Ses : q2::Cipher::Aes;
            // Repeating the same cipher option is allowed; giving the other one fails at once,
            // whichever comes first.
            if (o.link.cipher != q2::Cipher::None && o.link.cipher != c)
                return fail(QStringLiteral("--ses and --aes exclude each other"));
            o.link.cipher = c;
        } else if (a == QLatin1String("--ses-key") || a == QLatin1String("--ses-pub") ||
                   a == QLatin1String("--aes-key")) {
            const bool aes = a == QLatin1String("--aes-key");
            const auto v = value(aes ? "HEX32" : "HEX16");
            if (!v) return std::nullopt;
            // KeyFromText is asked for 16 bytes for AES and 8 for SES, matching the 32 and 16 hex
            // digits named in the message.
            if (!q2::KeyFromText(*v, aes ? 16 : 8))
                return fail(QStringLiteral("%1: \"%2\" is not %3 hex digits")
                                .arg(a, *v, aes ? QStringLiteral("32") : QStringLiteral("16")));
            if (aes) {
                o.link.aesKeyText = *v;
                aesKey = true;
            } else if (a == QLatin1String("--ses-key")) {
                o.link.sesKeyText = *v;
                sesKey = true;
            } else {
                o.link.sesPubText = *v;
                sesPub = true;
            }
        } else if (a == QLatin1String("--module")) {
            const auto v = value("4A|4R|4M|4N");
            if (!v) return std::nullopt;
            // Module names are matched regardless of case, so "4a" is taken as 4A.
            const QString m = v->toUpper();
            if (m == QLatin1String("4A"))
                o.link.module = q2::ModuleType::A4;
            else if (m == QLatin1String("4R"))
                o.link.module = q2::ModuleType::R4;
            else if (m == QLatin1String("4M"))
                o.link.module = q2::ModuleType::M4;
            else if (m == QLatin1String("4N"))
                o.link.module = q2::ModuleType::N4;
            else
                return fail(QStringLiteral("--module: \"%1\" is not 4A, 4R, 4M or 4N").arg(*v));
        } else if (a == QLatin1String("--inner-id")) {
            const auto v = value("N");
            if (!v) return std::nullopt;
            // Both checks must pass: ModuleIdFromText has to accept the text, and the text must be
            // at most five decimal digits.
            if (!q2::ModuleIdFromText(*v) || !IsDigits(*v, 10, 5))
                return fail(QStringLiteral("--inner-id: \"%1\" is not 0..65535").arg(*v));
            o.link.lnIdChecked = true;
            o.link.lnIdText = *v;
            innerId = true;
        } else if (a == QLatin1String("--no-inner-id")) {
            o.link.lnIdChecked = false;
            noInnerId = true;
        } else if (a == QLatin1String("--no-response")) {
            o.link.response = false;
        } else if (a == QLatin1String("--timeout")) {
            const auto v = value("MS");
            if (!v) return std::nullopt;
            bool ok = false;
            const int t = v->toInt(&ok);
            // Accepts 1 to 3600000 ms, which is one hour; zero, negatives and text that is not a
            // number are rejected.
            if (!ok || t <= 0 || t > 3600000)
                return fail(
                    QStringLiteral("--timeout: \"%1\" is not a positive number of ms").arg(*v));
            o.timeoutMs = t;
        } else if (a == QLatin1String("--raw")) {
            o.raw = true;
        } else if (a == QLatin1String("--dump")) {
            o.dump = true;
        } else if (a == QLatin1String("--factory")) {
            o.factory = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *error = QString();
            return std::nullopt;
        } else if (a.startsWith(QLatin1String("--"))) {
            return fail(QStringLiteral("unknown option \"%1\"").arg(a));
        } else {
            positional << a;
        }
    }

    // Fails when both are empty or both are set.
    if (o.tcpHost.isEmpty() == o.serialPort.isEmpty())
        return fail(QStringLiteral("give exactly one of --tcp HOST:PORT and --serial PORT"));
    if (o.link.crc && o.link.bcc) return fail(QStringLiteral("--crc and --bcc exclude each other"));
    if ((sesKey || sesPub) && o.link.cipher != q2::Cipher::Ses)
        return fail(QStringLiteral("--ses-key and --ses-pub go with --ses"));
    if (aesKey && o.link.cipher != q2::Cipher::Aes)
        return fail(QStringLiteral("--aes-key goes with --aes"));
    if (innerId && noInnerId)
        return fail(QStringLiteral("--inner-id and --no-inner-id exclude each other"));
    // Either inner-id option needs --module, whatever order they came in.
    if ((innerId || noInnerId) && o.link.module == q2::ModuleType::None)
        return fail(QStringLiteral("--inner-id goes with --module"));

    if (o.raw) {
        // Raw bytes go out as given, so any addressing, check, cipher or module option is refused.
        const bool framing = o.link.useId || o.link.useSn || o.link.usePin || o.link.crc ||
                             o.link.bcc || o.link.cipher != q2::Cipher::None ||
                             o.link.module != q2::ModuleType::None;
        if (framing)
            return fail(QStringLiteral(
                "--raw sends bytes unframed: no addressing, check, cipher, module or factory key"));
        // Positionals are joined with blanks, so "01 02" given as one argument and "01" "02" given
        // as two yield the same bytes.
        const auto bytes = q2sim::BytesFromHex(positional.join(QLatin1Char(' ')));
        if (!bytes || bytes->isEmpty())
            return fail(QStringLiteral("--raw needs the bytes to send, as hex"));
        if (bytes->size() > q2::kBufferSize) return fail(QStringLiteral("at most 1500 bytes"));
        o.payload = *bytes;
        // Raw mode returns here, so no CODE is parsed.
        return o;
    }
    // In framed mode the first positional is the command code, and the rest, joined, is the
    // payload.
    if (positional.isEmpty()) return fail(QStringLiteral("missing CODE"));
    const auto code = q2sim::CodeFromHex(positional.takeFirst());
    if (!code) return fail(QStringLiteral("CODE must be 1 to 4 hex digits"));
    o.code = *code;
    const auto payload = q2sim::BytesFromHex(positional.join(QLatin1Char(' ')));
    // Unlike raw mode, an empty payload is accepted here.
    if (!payload) return fail(QStringLiteral("PAYLOAD must be hex bytes (two digits each)"));
    // Room for the envelope, the security block and padding inside one 1500-byte frame.
    if (payload->size() > q2::kBufferSize - 64 - q2::kModuleHeaderSize)
        return fail(QStringLiteral("PAYLOAD is too long"));
    o.payload = *payload;
    if (o.factory) {
        // Whole blocks, as the factory page does; only the payload's own length is sent.
        const int n = int(o.payload.size());
        // b holds n + 8 bytes, for example 13 for a 5-byte payload, so a block that starts inside
        // the payload runs into the zero padding rather than past the buffer. SesEncipher is still
        // told n.
        QByteArray b = o.payload + QByteArray(8, '\0');
        q2::SesEncipher(reinterpret_cast<quint8*>(b.data()), n, q2::SesFactoryKey());
        // Only the first n enciphered bytes are kept.
        o.payload = b.left(n);
    }
    return o;
}

}  // namespace q2cmd
