#include "platform/ui/clipboard.h"

#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/os/byte_writer.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kBinaryFormat[] = "BinaryData";
constexpr char kPlainText[] = "text/plain";

// The text's own bytes, for our side: code page 932 has no character for some of the bytes that a text may hold,
// such as those of a script written in UTF-8, and the plain text would turn them into '?'.
constexpr char kTextBytes[] = "application/x-kestrune-text";

const QMimeData& Offer() {
    static const QMimeData nothing;
    const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
    return offer ? *offer : nothing;
}

QByteArray ToByteArray(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

/// Bytes in both formats. Their plain text is made only when a program asks for it: for many megabytes that takes
/// seconds, which nobody who copies within our own editors should wait.
class OfferedBytes : public QMimeData {
public:
    explicit OfferedBytes(ByteView bytes) {
        ByteWriter writer;
        writer.PutBlock(bytes);
        const Bytes block = writer.Finish();
        block_ = QByteArrayView(block).toByteArray();
    }

    QStringList formats() const override { return {kBinaryFormat, kTextBytes, kPlainText}; }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == kBinaryFormat) {
            return block_;
        }
        const std::string_view text = TextUpToNul(AsBytes(ToView(block_).substr(sizeof(std::uint32_t))));
        if (format == kTextBytes) {
            return ToByteArray(text);
        }
        if (format == kPlainText) {
            const QString plain = ToQString(text);
            return type == QMetaType::fromType<QString>() ? QVariant(plain) : QVariant(plain.toUtf8());
        }
        return {};
    }

private:
    QByteArray block_;
};

}  // namespace

void CopyTextToClipboard(std::string_view cp932) {
    const std::string_view text = TextUpToNul(AsBytes(cp932));
    auto offer = std::make_unique<QMimeData>();
    offer->setText(ToQString(text));
    offer->setData(kTextBytes, ToByteArray(text));
    QGuiApplication::clipboard()->setMimeData(offer.release());
}

bool ClipboardHasText() {
    return Offer().hasText();
}

std::string ClipboardText() {
    if (Offer().hasFormat(kTextBytes)) {
        return std::string(TextUpToNul(AsBytes(ToView(Offer().data(kTextBytes)))));
    }
    return std::string(TextUpToNul(AsBytes(ToCp932(Offer().text()))));
}

void CopyBytesToClipboard(ByteView bytes) {
    QGuiApplication::clipboard()->setMimeData(std::make_unique<OfferedBytes>(bytes).release());
}

bool ClipboardHasBytes() {
    return Offer().hasFormat(kBinaryFormat) || ClipboardHasText();
}

Bytes ClipboardBytes() {
    if (!Offer().hasFormat(kBinaryFormat)) {
        return CopyBytes(ClipboardText());
    }
    const QByteArray block = Offer().data(kBinaryFormat);
    ByteReader reader(AsBytes(ToView(block)));
    const std::size_t claimed = reader.Take<std::uint32_t>();
    return CopyBytes(reader.TakeBytes(std::min(claimed, reader.Remaining())));
}

}  // namespace kestrune
