#include "platform/ui/file_drop.h"

#include <utility>

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace kestrune {
namespace {

/// The name's bytes as they were sent, so that a name that is not UTF-8 is found too. Empty when it is no local file.
Path LocalPath(const QUrl& url) {
    if (!url.isLocalFile()) {
        return {};
    }
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

class DropFilter : public QObject {
public:
    DropFilter(QWidget& target, std::function<void(const Path&)> onDrop)
        : QObject(&target), target_(target), onDrop_(std::move(onDrop)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop) {
            return false;
        }
        auto* drag = static_cast<QDropEvent*>(event);
        const Path file = LocalPath(drag->mimeData()->urls().value(0));
        // Always a copy: a file manager deletes a file whose move was accepted.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(target_.acceptDrops() && !file.empty());
        if (drag->isAccepted() && event->type() == QEvent::Drop) {
            QTimer::singleShot(0, this, [this, file] { onDrop_(file); });
        }
        return true;
    }

private:
    QWidget& target_;
    std::function<void(const Path&)> onDrop_;
};

}  // namespace

void AcceptDroppedFile(QWidget& target, std::function<void(const Path&)> onDrop) {
    target.setAcceptDrops(true);
    target.installEventFilter(new DropFilter(target, std::move(onDrop)));
}

}  // namespace kestrune
