#include "app/ini_text.h"

#include <QDataStream>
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

QByteArrayView Trimmed(QByteArrayView text) {
    while (!text.empty() && IsBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

QByteArray Hex(char32_t c) {
    return "\\x" + QByteArray::number(static_cast<uint>(c), 16);
}

/// Letters, digits, "_", "-" and "." stand as they are, "/" as "\", anything else as "%XX" or "%UXXXX".
QByteArray EscapedKey(const QString& key) {
    QByteArray text;
    for (const QChar ch : key) {
        const char16_t c = ch.unicode();
        if (c == '/') {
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

QString UnescapedKey(QByteArrayView text) {
    QString key;
    qsizetype plainFrom = 0;
    const auto takePlain = [&](qsizetype end) { key += QString::fromUtf8(text.sliced(plainFrom, end - plainFrom)); };
    for (qsizetype i = 0; i < text.size();) {
        const bool wide = text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'U';
        const qsizetype digits = wide ? 4 : 2;
        const qsizetype first = i + (wide ? 2 : 1);
        bool escaped = text[i] == '%' && first + digits <= text.size();
        for (qsizetype d = first; escaped && d < first + digits; ++d) {
            escaped = IsHexDigit(text[d]);
        }
        if (escaped || text[i] == '\\') {
            takePlain(i);
            char16_t c = '/';
            if (escaped) {
                c = 0;
                for (qsizetype d = first; d < first + digits; ++d) {
                    c = static_cast<char16_t>(c * 16 + HexValue(text[d]));
                }
            }
            key += QChar(c);
            i = escaped ? first + digits : i + 1;
            plainFrom = i;
        } else {
            ++i;
        }
    }
    takePlain(text.size());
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
    if (const std::optional<QString> stream = inside(QLatin1StringView("@Variant("))) {
        QDataStream reader(stream->toLatin1());
        reader.setVersion(QDataStream::Qt_4_0);
        QVariant value;
        reader >> value;
        return reader.status() == QDataStream::Ok ? value : QVariant();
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
            item += QString::fromUtf8(text.sliced(i, end - i));
            i = end;
        }
    }
    dropTrailingBlanks();
    if (isList) {
        items << item;
        return items;
    }
    return Interpreted(item);
}

IniText::IniText(QByteArrayView text) {
    if (text.startsWith(kByteOrderMark)) {
        text = text.sliced(kByteOrderMark.size());
    }
    QString group;
    while (!text.empty()) {
        qsizetype end = 0;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
            ++end;
        }
        const QByteArrayView line = Trimmed(text.first(end));
        text = text.sliced(std::min(end + 1, text.size()));

        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            const QString name = UnescapedKey(Trimmed(line.sliced(1, (close < 0 ? line.size() : close) - 1)));
            group = name.compare(QLatin1StringView(kGeneral), Qt::CaseInsensitive) == 0 ? QString() : name + '/';
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith(';') || equals <= 0) {
            continue;
        }
        if (const QString name = UnescapedKey(Trimmed(line.first(equals))); !name.isEmpty()) {
            values_.insert(group + name, line.sliced(equals + 1).toByteArray());
        }
    }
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
    // Keys outside a group come first, as "[General]" does in the files that Qt writes.
    QMap<QString, QList<std::pair<QString, QByteArray>>> groups;
    for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
        const qsizetype slash = entry.key().indexOf('/');
        groups[slash < 0 ? QString() : entry.key().first(slash)].append({entry.key().sliced(slash + 1), entry.value()});
    }
    QByteArray text;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        if (!text.isEmpty()) {
            text += '\n';
        }
        text += '[' + (group.key().isEmpty() ? QByteArray(kGeneral) : EscapedKey(group.key())) + "]\n";
        for (const auto& [name, value] : *group) {
            text += EscapedKey(name) + '=' + value + '\n';
        }
    }
    return text;
}

}  // namespace kestrune
