#include "platform/ui/file_drop.h"

#include <utility>

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

class DropFilter : public QObject {
public:
    DropFilter(QWidget& target, std::function<void(const Path&)> onDrop)
        : QObject(&target), target_(target), onDrop_(std::move(onDrop)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop) {
            return false;
        }
        auto* drag = static_cast<QDropEvent*>(event);
        const QString file = drag->mimeData()->urls().value(0).toLocalFile();
        // Always a copy: a file manager deletes a file whose move was accepted.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(target_.acceptDrops() && !file.isEmpty());
        if (drag->isAccepted() && event->type() == QEvent::Drop) {
            QTimer::singleShot(0, this, [this, file] { onDrop_(ToPath(file)); });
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
