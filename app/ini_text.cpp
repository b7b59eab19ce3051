#include "app/ini_text.h"

#include <QDataStream>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>

namespace kestrune {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kGeneral[] = "General";
constexpr QLatin1StringView kStringOpening("@String(");

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// One line as Qt's reader takes it from the file: it goes on past a line break inside quotes or after a backslash,
/// and ends before a ";" outside quotes, which begins a comment to the end of the line.
struct IniLine {
    QByteArrayView Text;
    qsizetype Equals = -1;     ///< The first "=" outside quotes.
    bool OpenQuote = false;    ///< The file ended inside quotes.
    qsizetype OpenEscape = 0;  ///< The bytes of a backslash that the file's end left without its escape.
};

/// Nothing once the file has ended.
std::optional<IniLine> NextLine(QByteArrayView data, qsizetype& position) {
    const auto isLineSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    qsizetype start = position;
    while (start < data.size() && isLineSpace(data[start])) {
        ++start;
    }
    IniLine line;
    bool inQuotes = false;
    bool ended = false;
    qsizetype equals = -1;
    qsizetype i = start;
    while (i < data.size() && !ended) {
        const char c = data[i++];
        line.OpenEscape = 0;
        if (c == '=' && !inQuotes && equals < 0) {
            equals = i - 1;
        } else if (isBreak(c) || c == ';') {
            if (c == ';' && i == start + 1) {
                while (i < data.size() && !isBreak(data[i])) {
                    ++i;
                }
                while (i < data.size() && isLineSpace(data[i])) {
                    ++i;
                }
                start = i;
            } else if (!inQuotes) {
                ended = true;
                --i;
            }
        } else if (c == '\\') {
            line.OpenEscape = 1;
            if (i < data.size()) {
                const char escaped = data[i++];
                line.OpenEscape = isBreak(escaped) ? 2 : 0;
                if (i < data.size() && isBreak(escaped) && isBreak(data[i]) && data[i] != escaped) {
                    ++i;
                    line.OpenEscape = 0;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        }
    }
    position = i;
    if (i == start) {
        return std::nullopt;
    }
    line.Text = data.sliced(start, i - start);
    line.Equals = equals < 0 ? -1 : equals - start;
    line.OpenQuote = inQuotes && i == data.size();
    if (i < data.size()) {
        line.OpenEscape = 0;
    }
    return line;
}

QByteArray Hex(char32_t c) {
    return "\\x" + QByteArray::number(static_cast<uint>(c), 16);
}

/// Letters, digits, "_", "-" and "." stand as they are, "/" as "\", anything else as "%XX" or "%UXXXX". A "/" at the
/// end is "%2F", where "\" would take the "=" after it as the character that it escapes.
QByteArray EscapedKey(const QString& key) {
    QByteArray text;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c == '/' && i + 1 < key.size()) {
            text += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.') {
            text += static_cast<char>(c);
        } else if (c <= 0xFF) {
            text += '%';
            text += kHexDigits[c >> 4];
            text += kHexDigits[c & 0xF];
        } else {
            text += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                text += kHexDigits[(c >> shift) & 0xF];
            }
        }
    }
    return text;
}

/// The number of an escape in a key, read as Qt's own reader reads it: blanks around it, a "+" and a "0x" pass.
std::optional<char16_t> EscapedNumber(QStringView digits) {
    const auto isBlank = [](QChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!digits.empty() && isBlank(digits.front())) {
        digits = digits.sliced(1);
    }
    while (!digits.empty() && isBlank(digits.back())) {
        digits.chop(1);
    }
    if (digits.startsWith('+')) {
        digits = digits.sliced(1);
    }
    if (digits.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive)) {
        digits = digits.sliced(2);
    }
    if (digits.empty() || !std::ranges::all_of(digits, [](QChar c) { return IsHexDigit(c.unicode()); })) {
        return std::nullopt;
    }
    char16_t number = 0;
    for (const QChar c : digits) {
        number = static_cast<char16_t>(number * 16 + HexValue(static_cast<char>(c.unicode())));
    }
    return number;
}

/// "\" stands for "/", "%XX" and "%UXXXX" for the character of that number; a "%" that begins no such escape is
/// itself.
QString UnescapedKey(QByteArrayView text) {
    const QString decoded = QString::fromUtf8(text);
    QString key;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded[i];
        if (c == '\\') {
            key += '/';
            ++i;
            continue;
        }
        const bool wide = c == '%' && i + 1 < decoded.size() && decoded[i + 1] == 'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        const std::optional<char16_t> number = c == '%' && first + digits <= decoded.size()
                                                   ? EscapedNumber(QStringView(decoded).sliced(first, digits))
                                                   : std::nullopt;
        if (number) {
            key += QChar(*number);
            i = first + digits;
        } else {
            key += c;
            ++i;
        }
    }
    return key;
}

/// `asBytes` escapes every character from 0x7F on, as a byte array's text needs; otherwise they go as UTF-8.
QByteArray Escaped(const QString& text, bool asBytes) {
    QByteArray escaped;
    bool quoted = false;
    bool digitWouldJoin = false;  // to the escape before it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        quoted = quoted || c == ';' || c == ',' || c == '=';
        if (digitWouldJoin && IsHexDigit(c)) {
            escaped += Hex(c);
            continue;
        }
        digitWouldJoin = false;
        switch (c) {
            case '\0':
                escaped += "\\0";
                digitWouldJoin = true;
                break;
            case '\a':
                escaped += "\\a";
                break;
            case '\b':
                escaped += "\\b";
                break;
            case '\f':
                escaped += "\\f";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\v':
                escaped += "\\v";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                if (c <= 0x1F || (c >= 0x7F && asBytes)) {
                    escaped += Hex(c);
                    digitWouldJoin = true;
                } else if (c < 0x80) {
                    escaped += static_cast<char>(c);
                } else {
                    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                    escaped += text.sliced(i, length).toUtf8();
                    i += length - 1;
                }
        }
    }
    if (quoted || escaped.startsWith(' ') || escaped.endsWith(' ')) {
        escaped = '"' + escaped + '"';
    }
    return escaped;
}

/// What the text of one value means once its escapes, quotes and commas have been read.
QVariant Interpreted(const QString& text) {
    if (!text.startsWith('@') || text.startsWith("@@")) {
        return text.startsWith('@') ? text.sliced(1) : text;
    }
    const auto inside = [&](QLatin1StringView opening) -> std::optional<QString> {
        if (!text.startsWith(opening) || !text.endsWith(')')) {
            return std::nullopt;
        }
        return text.sliced(opening.size(), text.size() - opening.size() - 1);
    };
    if (const std::optional<QString> bytes = inside(QLatin1StringView("@ByteArray("))) {
        return bytes->toLatin1();
    }
    if (const std::optional<QString> string = inside(kStringOpening)) {
        return *string;
    }
    // Qt wrote date-times in a later form of its stream than every other value.
    for (const auto& [opening, version] : {std::pair(QLatin1StringView("@Variant("), QDataStream::Qt_4_0),
                                           std::pair(QLatin1StringView("@DateTime("), QDataStream::Qt_5_6)}) {
        if (const std::optional<QString> stream = inside(opening)) {
            QDataStream reader(stream->toLatin1());
            reader.setVersion(version);
            QVariant value;
            reader >> value;
            return value;
        }
    }
    // Numbers apart by blanks; a wrong count of them leaves the text as it stands.
    const auto numbers = [&](QLatin1StringView opening, qsizetype count) -> std::optional<QList<int>> {
        const std::optional<QString> arguments = inside(opening);
        if (!arguments) {
            return std::nullopt;
        }
        // As Qt's reader splits them, where a ")" inside ends one more number without beginning the next.
        QList<int> read;
        QString item;
        for (const QChar c : *arguments + ')') {
            if (c == ')' || c == ' ') {
                read << item.toInt();
                if (c == ' ') {
                    item.clear();
                }
            } else {
                item += c;
            }
        }
        return read.size() == count ? std::optional(read) : std::nullopt;
    };
    if (const auto rect = numbers(QLatin1StringView("@Rect("), 4)) {
        return QRect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    }
    if (const auto size = numbers(QLatin1StringView("@Size("), 2)) {
        return QSize((*size)[0], (*size)[1]);
    }
    if (const auto point = numbers(QLatin1StringView("@Point("), 2)) {
        return QPoint((*point)[0], (*point)[1]);
    }
    return text == "@Invalid()" ? QVariant() : QVariant(text);
}

}  // namespace

QByteArray EncodeIniValue(const QVariant& value) {
    if (!value.isValid()) {
        return "@Invalid()";
    }
    if (value.typeId() == QMetaType::QByteArray) {
        return Escaped("@ByteArray(" + QString::fromLatin1(value.toByteArray()) + ')', /*asBytes=*/true);
    }
    QString text = value.toString();
    if (text.contains(QChar::Null)) {
        // Qt's own reader takes a plain text only up to its first NUL.
        text = kStringOpening + text + ')';
    } else if (text.startsWith('@')) {
        text.prepend('@');
    }
    return Escaped(text, /*asBytes=*/false);
}

QVariant DecodeIniValue(QByteArrayView text) {
    // One decoder for the whole value, as Qt's reader has: a character may be split by an escape or a quote, and a
    // byte order mark at the start is dropped.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QStringList items;
    QString item;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;       // some part of the item
    qsizetype keptLength = 0;  // of the item, which trailing blanks outside quotes do not shorten
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
    };
    const auto dropTrailingBlanks = [&] {
        while (!quoted && item.size() > keptLength && (item.back() == ' ' || item.back() == '\t')) {
            item.chop(1);
        }
    };

    skipBlanks();
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
            if (++i == text.size()) {
                keptLength = item.size();  // a backslash at the very end keeps the blanks before it
                break;
            }
            const char code = text[i++];
            constexpr std::pair<char, char> kEscapes[] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            const auto* known = std::ranges::find(kEscapes, code, &std::pair<char, char>::first);
            if (known != std::end(kEscapes)) {
                item += QLatin1Char(known->second);
            } else if (code == 'x' || (code >= '0' && code <= '7')) {
                // As many digits as follow; "\x" without one stands for nothing.
                const bool hex = code == 'x';
                const qsizetype first = i;
                char16_t number = hex ? 0 : code - '0';
                while (i < text.size() && (hex ? IsHexDigit(text[i]) : text[i] >= '0' && text[i] <= '7')) {
                    number = static_cast<char16_t>(number * (hex ? 16 : 8) + HexValue(text[i++]));
                }
                if (!hex || i > first) {
                    item += QChar(number);
                }
            } else if (code == '\n' || code == '\r') {
                if (i < text.size() && (text[i] == '\n' || text[i] == '\r') && text[i] != code) {
                    ++i;
                }
            }
            keptLength = item.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
        } else if (c == ',' && !inQuotes) {
            dropTrailingBlanks();
            items << item;
            item.clear();
            isList = true;
            quoted = false;
            keptLength = 0;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != '\\' && text[end] != '"' && text[end] != ',') {
                ++end;
            }
            item += fromUtf8(text.sliced(i, end - i));
            i = end;
        }
    }
    dropTrailingBlanks();
    if (!isList) {
        return Interpreted(item);
    }
    items << item;
    // A list of texts, unless an item holds a value of another kind; then every item is read as one value.
    for (QString& listed : items) {
        if (listed.startsWith('@') && !listed.startsWith("@@")) {
            QVariantList values;
            std::ranges::transform(items, std::back_inserter(values), Interpreted);
            return values;
        }
        if (listed.startsWith('@')) {
            listed.remove(0, 1);
        }
    }
    return items;
}

IniText::IniText(QByteArrayView text) {
    const qsizetype markEnd = text.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    QString group;
    qsizetype position = markEnd;
    bool firstLine = true;
    while (std::optional<IniLine> line = NextLine(text, position)) {
        // Qt takes a key on the first line from the very start of the file, where a second mark and blanks are then
        // part of it.
        const qsizetype lead = line->Text.data() - text.data();
        if (std::exchange(firstLine, false) && markEnd > 0 && !line->Text.startsWith('[') &&
            std::ranges::all_of(text.sliced(markEnd, lead - markEnd), IsBlank)) {
            line->Text = text.first(position);
            line->Equals += line->Equals < 0 ? 0 : lead;
        }
        const QByteArrayView content = line->Text;
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            const QByteArrayView name = content.sliced(1, (close < 0 ? content.size() : close) - 1).trimmed();
            if (name.compare(kGeneral, Qt::CaseInsensitive) == 0) {
                group.clear();
            } else if (name.startsWith('%') && name.sliced(1).compare(kGeneral, Qt::CaseInsensitive) == 0) {
                // How a group of that name is written, where it would otherwise be the keys outside any group.
                group = QString::fromLatin1(name.sliced(1)) + '/';
            } else {
                group = UnescapedKey(name) + '/';
            }
            continue;
        }
        if (line->Equals < 0) {
            continue;
        }
        QByteArray value = content.sliced(line->Equals + 1).toByteArray();
        // Followed by another line, a value that the end of the file cut short would take that line in.
        if (line->OpenEscape > 0) {
            value.chop(line->OpenEscape);
            if (!line->OpenQuote) {
                value += "\"\"";  // which keeps the blanks before it, as the bare end of the file did
            }
        }
        if (line->OpenQuote) {
            value += '"';
        }
        values_.insert(group + UnescapedKey(content.first(line->Equals).trimmed()), value);
    }
}

QStringList IniText::Keys() const {
    return values_.keys();
}

QVariant IniText::Value(const QString& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? QVariant() : DecodeIniValue(*found);
}

void IniText::SetValue(const QString& key, const QVariant& value) {
    values_.insert(key, EncodeIniValue(value));
}

void IniText::Remove(const QString& key) {
    values_.removeIf([&](const auto& entry) {
        const QString& name = entry.key();
        return key.isEmpty() || name == key || (name.startsWith(key) && name[key.size()] == '/');
    });
}

QByteArray IniText::Text() const {
    // Keys outside a group come first, as "[General]" does in the files that Qt writes. A key that begins with "/"
    // stands in the group without a name, "[]".
    QMap<std::optional<QString>, QList<std::pair<QString, QByteArray>>> groups;
    for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
        const qsizetype slash = entry.key().indexOf('/');
        const std::optional<QString> group = slash < 0 ? std::nullopt : std::optional(entry.key().first(slash));
        groups[group].append({entry.key().sliced(slash + 1), entry.value()});
    }
    QByteArray text;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        if (!text.isEmpty()) {
            text += '\n';
        }
        const std::optional<QString>& name = group.key();
        if (!name) {
            text += QByteArray("[") + kGeneral + "]\n";
        } else if (name->compare(QLatin1StringView(kGeneral), Qt::CaseInsensitive) == 0) {
            text += "[%" + name->toLatin1() + "]\n";
        } else {
            text += '[' + EscapedKey(*name) + "]\n";
        }
        for (const auto& [key, value] : *group) {
            text += EscapedKey(key) + '=' + value + '\n';
        }
    }
    return text;
}

}  // namespace kestrune
