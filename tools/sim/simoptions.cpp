/*
 * Turns the q2sim command-line arguments into one SimOptions value, and a line script's text into
 * a list of LineReader entries. ParseSimOptions walks the arguments once, left to right, and
 * checks each option's value as it goes: hex fields through HexValue, ranged numbers through
 * Decimal, and --line files through LineScriptFromText. It stops at the first bad argument with a
 * message in *error. When the whole list parses, it still fails unless a TCP listener, a pty link
 * or discovery was asked for.
 */
#include "simoptions.h"

#include <QFile>

namespace q2sim {
namespace {

// Accepts 1 to maxDigits hex digits, with an optional 0x or 0X prefix that does not count toward
// the limit. For example, " 0x0101 " becomes "0101" and then 0x0101. "12345" with maxDigits 4 is
// rejected before conversion.
std::optional<quint32> HexValue(const QString& text, int maxDigits) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t = t.mid(2);
    if (t.isEmpty() || t.size() > maxDigits) return std::nullopt;
    bool ok = false;
    const quint32 v = t.toUInt(&ok, 16);
    // A leading '+' or '-' is refused even when toUInt accepts it, so only bare digits get
    // through.
    if (!ok || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return v;
}

// Parses base 10 after trimming and accepts only min..max inclusive. For example, "70000" against
// 0..65535 gives nullopt.
std::optional<int> Decimal(const QString& text, int min, int max) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace

// The usage text shown with argument errors or help. It lists the options parsed below and the
// line-script fields.
QString SimUsage() {
    return QStringLiteral(
        "usage: q2sim [--tcp HOST:PORT] [--pty LINK] [--discovery [--discovery-port N]\n"
        "             [--discovery-from ADDR,ADDR...] [--discovery-delay MS]]\n"
        "             [--control HOST:PORT] [--log FILE]\n"
        "             [--model HEX4] [--sn DIGITS8] [--id N] [--pin HEX4] [--name TEXT] "
        "[--version HEX4]\n"
        "             [--delay MS] [--silent] [--echo-wrong] [--crc-bad] [--cipher-bad]\n"
        "             [--error CLASS] [--noise N] [--split BYTES,MS] [--inner-ids 1,2,3]\n"
        "             [--line SCRIPT]\n"
        "At least one of --tcp, --pty, --discovery. Port 0 picks a free port.\n"
        "--discovery-from: one module per local address, each answering every probe.\n"
        "--line: a production line of readers that come and go on the link, one reader a line:\n"
        "  model=0101 sn=17010001 name=NEWREADER inputs=1100,1000,0000 card=7A5C3E19\n"
        "  (also id=N cardat=N polls=N gap=N refuse=sn|name|initial; \"help\" on the control "
        "port).\n"
        "Control lines: send \"help\" to the control port.\n");
}

// Reports lines counted from 1, blank and '#' lines included, so the number matches the file. The
// first bad line stops parsing and nothing is returned. *error is written only on failure. Text
// with no readers gives an empty list, not nullopt.
std::optional<QList<LineReader>> LineScriptFromText(const QString& text, QString* error) {
    QList<LineReader> readers;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Comment lines must start with '#' after trimming. A '#' later in a line is handed on to
        // LineReaderFromText.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        QString why;
        const auto reader = LineReaderFromText(line, &why);
        if (!reader) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return std::nullopt;
        }
        readers << *reader;
    }
    return readers;
}

// Later copies of an option overwrite earlier ones, except --discovery-from, which appends. Each
// branch that takes a value consumes the next argument, so a value never gets read as an option.
std::optional<SimOptions> ParseSimOptions(const QStringList& args, QString* error) {
    SimOptions o;
    // Stores the message and yields std::nullopt, which converts to a failed
    // std::optional<SimOptions> at each return.
    auto fail = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Moves i past the value it returns, so the for loop resumes at the argument after it.
        // Returns nullopt when the option is the last argument.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Sets the "--x needs Y" message itself, so callers just return nullopt when it fails.
        auto need = [&](const char* what) -> std::optional<QString> {
            const auto v = value();
            if (!v) *error = QStringLiteral("%1 needs %2").arg(a, QLatin1String(what));
            return v;
        };
        if (a == QLatin1String("--tcp") || a == QLatin1String("--control")) {
            const auto v = need("HOST:PORT");
            if (!v) return std::nullopt;
            const auto hp = HostPortFromText(*v);
            // Rejects text that HostPortFromText cannot split, and also a host that ListenAddress
            // turns into a null address. The same check serves both --tcp and --control, and the
            // conditional below picks which field receives the value.
            if (!hp || ListenAddress(hp->host).isNull())
                return fail(QStringLiteral("%1: \"%2\" is not HOST:PORT").arg(a, *v));
            (a == QLatin1String("--tcp") ? o.tcp : o.control) = hp;
        } else if (a == QLatin1String("--pty")) {
            const auto v = need("LINK");
            if (!v) return std::nullopt;
            if (v->isEmpty()) return fail(QStringLiteral("--pty needs a path"));
            o.pty = *v;
        } else if (a == QLatin1String("--discovery")) {
            o.discovery = true;
        } else if (a == QLatin1String("--discovery-port")) {
            const auto v = need("N");
            if (!v) return std::nullopt;
            // Port 0 passes this range check. As the usage says, it picks a free port.
            const auto p = Decimal(*v, 0, 65535);
            if (!p) return fail(QStringLiteral("--discovery-port: \"%1\" is not a port").arg(*v));
            o.discoveryPort = quint16(*p);
        } else if (a == QLatin1String("--discovery-from")) {
            const auto v = need("ADDR,ADDR...");
            if (!v) return std::nullopt;
            // Each comma-separated part must be an IPv4 address. One bad part fails the whole
            // option, and the addresses before it have already been appended.
            for (const QString& text : v->split(QLatin1Char(','))) {
                const QHostAddress address(text.trimmed());
                if (address.protocol() != QAbstractSocket::IPv4Protocol)
                    return fail(QStringLiteral("--discovery-from: \"%1\" is not an IPv4 address")
                                    .arg(text));
                o.discoveryFrom.append(address);
            }
        } else if (a == QLatin1String("--discovery-delay")) {
            const auto v = need("MS");
            if (!v) return std::nullopt;
            const auto d = Decimal(*v, 0, 60000);
            if (!d)
                return fail(
                    QStringLiteral("--discovery-delay: \"%1\" is not milliseconds").arg(*v));
            o.discoveryDelayMs = *d;
        } else if (a == QLatin1String("--log")) {
            const auto v = need("FILE");
            if (!v) return std::nullopt;
            o.log = *v;
        } else if (a == QLatin1String("--model") || a == QLatin1String("--pin") ||
                   a == QLatin1String("--version")) {
            const auto v = need("HEX4");
            if (!v) return std::nullopt;
            // One branch serves three 16-bit fields. The nested conditional chooses the field to
            // assign by option name, and all three share the 1-to-4-hex-digit rule.
            const auto h = HexValue(*v, 4);
            if (!h) return fail(QStringLiteral("%1: \"%2\" is not 1 to 4 hex digits").arg(a, *v));
            (a == QLatin1String("--model") ? o.state.model
             : a == QLatin1String("--pin") ? o.state.pin
                                           : o.state.version) = quint16(*h);
        } else if (a == QLatin1String("--sn")) {
            const auto v = need("DIGITS8");
            if (!v) return std::nullopt;
            // Serial numbers are written as decimal digits and carried as hex digits.
            const auto h = HexValue(*v, 8);
            if (!h) return fail(QStringLiteral("--sn: \"%1\" is not up to 8 digits").arg(*v));
            o.state.sn = *h;
        } else if (a == QLatin1String("--id")) {
            const auto v = need("N");
            if (!v) return std::nullopt;
            const auto d = Decimal(*v, 0, 65535);
            if (!d) return fail(QStringLiteral("--id: \"%1\" is not 0..65535").arg(*v));
            o.state.id = quint16(*d);
        } else if (a == QLatin1String("--name")) {
            const auto v = need("TEXT");
            if (!v) return std::nullopt;
            // The limit counts Latin-1 bytes after conversion.
            const QByteArray name = v->toLatin1();
            if (name.size() > 12) return fail(QStringLiteral("--name: at most 12 characters"));
            o.state.name = name;
        } else if (a == QLatin1String("--delay")) {
            const auto v = need("MS");
            if (!v) return std::nullopt;
            const auto d = Decimal(*v, 0, 3600000);
            if (!d) return fail(QStringLiteral("--delay: \"%1\" is not milliseconds").arg(*v));
            o.faults.delayMs = *d;
        } else if (a == QLatin1String("--silent")) {
            o.faults.silent = true;
        } else if (a == QLatin1String("--echo-wrong")) {
            o.faults.wrongEcho = true;
        } else if (a == QLatin1String("--crc-bad")) {
            o.faults.badCheck = true;
        } else if (a == QLatin1String("--cipher-bad")) {
            o.faults.badCipher = true;
        } else if (a == QLatin1String("--error")) {
            const auto v = need("CLASS");
            if (!v) return std::nullopt;
            const auto h = HexValue(*v, 4);
            // A class is refused if it has any bit outside q2::kErrorClassMask, or if it is zero.
            if (!h || (*h & ~quint32(q2::kErrorClassMask)) || *h == 0)
                return fail(QStringLiteral("--error: \"%1\" is not 1000..7000").arg(*v));
            o.faults.errorClass = quint16(*h);
        } else if (a == QLatin1String("--noise")) {
            const auto v = need("N");
            if (!v) return std::nullopt;
            const auto d = Decimal(*v, 0, 1000);
            if (!d) return fail(QStringLiteral("--noise: \"%1\" is not 0..1000").arg(*v));
            o.faults.noise = *d;
        } else if (a == QLatin1String("--split")) {
            const auto v = need("BYTES,MS");
            if (!v) return std::nullopt;
            const QStringList parts = v->split(QLatin1Char(','));
            // A missing BYTES part gives an empty string, which Decimal rejects. BYTES must be
            // 1..1500.
            const auto bytes = Decimal(parts.value(0), 1, 1500);
            // MS defaults to 0 when omitted. "64" gives 64-byte pieces with no pause, and "64,20"
            // gives a 20 ms pause between pieces.
            const auto pause = Decimal(parts.value(1, QStringLiteral("0")), 0, 60000);
            // A third part, as in "64,20,5", fails even when the first two are valid.
            if (parts.size() > 2 || !bytes || !pause)
                return fail(QStringLiteral("--split: \"%1\" is not BYTES,MS").arg(*v));
            o.faults.splitBytes = *bytes;
            o.faults.splitPauseMs = *pause;
        } else if (a == QLatin1String("--inner-ids")) {
            const auto v = need("1,2,3");
            if (!v) return std::nullopt;
            // An empty list is refused as well as unparsable text.
            const auto ids = InnerIdsFromText(*v);
            if (!ids || ids->isEmpty())
                return fail(QStringLiteral("--inner-ids: \"%1\" is not a list of IDs").arg(*v));
            o.innerIds = *ids;
        } else if (a == QLatin1String("--line")) {
            const auto v = need("SCRIPT");
            if (!v) return std::nullopt;
            QFile file(*v);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                return fail(QStringLiteral("--line: %1: %2").arg(*v, file.errorString()));
            QString why;
            // The file is read whole as UTF-8. Errors carry the path first and then
            // LineScriptFromText's "line N: reason".
            const auto readers = LineScriptFromText(QString::fromUtf8(file.readAll()), &why);
            if (!readers) return fail(QStringLiteral("--line: %1: %2").arg(*v, why));
            o.line = *readers;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Help returns failure with an empty message. This separates it from real errors,
            // which always carry text.
            return fail(QString());
        } else {
            return fail(QStringLiteral("unknown argument \"%1\"").arg(a));
        }
    }
    // Checked only after every argument has parsed. A --pty with an empty path never reaches here,
    // because it fails above.
    if (!o.tcp && o.pty.isEmpty() && !o.discovery)
        return fail(QStringLiteral("nothing to listen on: give --tcp, --pty or --discovery"));
    return o;
}

}  // namespace q2sim
