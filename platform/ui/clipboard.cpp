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

const QMimeData& Offer() {
    static const QMimeData nothing;
    const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
    return offer ? *offer : nothing;
}

}  // namespace

void CopyTextToClipboard(std::string_view cp932) {
    QGuiApplication::clipboard()->setText(ToQString(TextUpToNul(AsBytes(cp932))));
}

bool ClipboardHasText() {
    return Offer().hasText();
}

std::string ClipboardText() {
    return std::string(TextUpToNul(AsBytes(ToCp932(Offer().text()))));
}

void CopyBytesToClipboard(ByteView bytes) {
    ByteWriter writer;
    writer.PutBlock(bytes);
    const Bytes block = writer.Finish();

    auto offer = std::make_unique<QMimeData>();
    offer->setData(kBinaryFormat, QByteArrayView(block).toByteArray());
    offer->setText(ToQString(TextUpToNul(bytes)));
    QGuiApplication::clipboard()->setMimeData(offer.release());
}

bool ClipboardHasBytes() {
    return Offer().hasFormat(kBinaryFormat) || ClipboardHasText();
}

Bytes ClipboardBytes() {
    if (!Offer().hasFormat(kBinaryFormat)) {
        return CopyBytes(ClipboardText());
    }
    const QByteArray block = Offer().data(kBinaryFormat);
    ByteReader reader(AsBytes(std::string_view(block.constData(), block.size())));
    const std::size_t claimed = reader.Take<std::uint32_t>();
    return CopyBytes(reader.TakeBytes(std::min(claimed, reader.Remaining())));
}

}  // namespace kestrune
