#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kestrune {

/// The text of an INI file in the form that Qt's INI format reads and writes: "[group]" lines, "name=value" lines,
/// values escaped and quoted as that format does, byte arrays as "@ByteArray(…)". Reading and writing it ourselves
/// keeps the file in our own careful hands. A value stays as it stands in the text until it is set anew, so what the
/// program does not know goes back unchanged.
class IniText {
public:
    IniText() = default;

    /// Every line means what it means to Qt's reader, and lines that mean nothing to it are passed over.
    explicit IniText(QByteArrayView text);

    /// Keys are "group/name"; a key without a group stands under "[General]". Invalid when the key is missing.
    QVariant Value(const QString& key) const;
    bool Contains(const QString& key) const { return values_.contains(key); }
    QStringList Keys() const;

    void SetValue(const QString& key, const QVariant& value);

    /// Removes the key and every key inside it, as a group; an empty key removes everything.
    void Remove(const QString& key);

    QByteArray Text() const;

    bool operator==(const IniText&) const = default;

private:
    QMap<QString, QByteArray> values_;  ///< as they stand in the text
};

/// One value as it stands after the "=", and back.
QByteArray EncodeIniValue(const QVariant& value);
QVariant DecodeIniValue(QByteArrayView text);

}  // namespace kestrune
