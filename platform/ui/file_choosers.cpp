#include "platform/ui/file_choosers.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

/// Tells the kind of a file by its name alone. Qt's own provider reads a file whose name says nothing, and a read in
/// /proc or from a device may never end: the window would freeze for good.
class KindsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        return info.isFile() ? QIcon::fromTheme(KindOf(info).iconName(), QFileIconProvider::icon(File))
                             : QFileIconProvider::icon(info);
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) {
            return QFileIconProvider::type(info);
        }
        const QMimeType kind = KindOf(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType KindOf(const QFileInfo& info) const {
        return kinds_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase kinds_;
};

/// Qt gives the columns after the name widths of its own samples, too narrow for many of the sizes and dates that it
/// then shows, so that they end in "…". They take the width of what they show once a folder has been read, and the
/// names the room that is left.
void FitColumnsToWhatTheyShow(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files) {
        return;  // The desktop's own chooser.
    }
    const auto fit = [view] {
        QHeaderView& header = *view->header();
        int others = 0;
        for (int column = 1; column < header.count(); ++column) {
            view->resizeColumnToContents(column);
            others += header.sectionSize(column);
        }
        // Room is kept for a scroll bar, which may come only with the rows that are still to be shown. Where there is
        // too little room, the names keep what they need up to their width, and the view scrolls sideways.
        const int room = view->viewport()->width() - others - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int width = header.sectionSize(0);
        view->resizeColumnToContents(0);
        header.resizeSection(0, std::max(room, std::min(header.sectionSize(0), width)));
    };
    // The rows of a folder that has been read reach the view a moment later. A folder that was read before, as one
    // that the name field's completion looked into, need not be read again when the dialog goes there.
    const auto fitSoon = [view, fit] { QTimer::singleShot(0, view, fit); };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fitSoon);
    QObject::connect(files, &QFileSystemModel::rootPathChanged, view, fitSoon);
}

/// Qt's file dialog, which starts in the folder of `start`, or in `start` itself when that is a folder.
class Chooser {
public:
    Chooser(QWidget* parent, const QString& title, const QString& start) : dialog_(parent, title) {
        // Given before the dialog looks at any file, the one to start at included.
        dialog_.setIconProvider(&kinds_);
        FitColumnsToWhatTheyShow(dialog_);
        const QFileInfo place(start);
        if (place.isDir()) {
            dialog_.setDirectory(start);
        } else if (!start.isEmpty()) {
            dialog_.setDirectory(place.absolutePath());
            dialog_.selectFile(place.fileName());
        }
    }

    QFileDialog& Dialog() { return dialog_; }

    std::optional<Path> Run() {
        if (dialog_.exec() != QDialog::Accepted || dialog_.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return ToPath(dialog_.selectedFiles().constFirst());
    }

private:
    KindsByName kinds_;  // The dialog uses it until its end.
    QFileDialog dialog_;
};

/// A typed name gets the extension, unless it names a folder, which the chooser then goes into, or a file to open
/// that has none, which must still open by its own name. Qt would look for the folder in the current directory
/// instead of the chooser's, and so add the extension to the name of any other: it then found no file, or saved one
/// that is named by the extension alone.
void CompleteTypedNames(QFileDialog& dialog, const QString& extension) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
        dialog.setDefaultSuffix(extension);
        return;  // The desktop's own chooser.
    }
    const auto follow = [&dialog, name, extension] {
        const QFileInfo typed(dialog.directory(), name->text());
        const bool asTyped = !name->text().isEmpty() &&
                             (typed.isDir() || (dialog.acceptMode() == QFileDialog::AcceptOpen && typed.isFile()));
        dialog.setDefaultSuffix(asTyped ? QString() : extension);
    };
    // The first comes before the dialog decides whether its button is enabled; the second covers completion.
    QObject::connect(name, &QLineEdit::textEdited, &dialog, follow);
    QObject::connect(name, &QLineEdit::textChanged, &dialog, follow);
    follow();
}

std::optional<Path> ChooseFile(QWidget* parent, const FileKind& kind, const Path& initial,
                               QFileDialog::AcceptMode mode) {
    Chooser chooser(parent, {}, initial.empty() ? QDir::currentPath() : PathText(initial));
    QFileDialog& dialog = chooser.Dialog();
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    CompleteTypedNames(dialog, kind.Extension);
    // The hidden patterns are the ones that count: "*.*" would leave out every name without a dot.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({QString("%1(*.%2) (*.%2)").arg(kind.Description, kind.Extension), "All Files(*.*) (*)"});
    return chooser.Run();
}

}  // namespace

std::optional<Path> ChooseFileToOpen(QWidget* parent, const FileKind& kind, const Path& initial) {
    return ChooseFile(parent, kind, initial, QFileDialog::AcceptOpen);
}

std::optional<Path> ChooseFileToSave(QWidget* parent, const FileKind& kind, const Path& initial) {
    return ChooseFile(parent, kind, initial, QFileDialog::AcceptSave);
}

std::optional<Path> BrowseForFolder(QWidget* parent, const QString& title, const Path& initial) {
    Chooser chooser(parent, title, PathText(initial));
    chooser.Dialog().setFileMode(QFileDialog::Directory);
    chooser.Dialog().setOption(QFileDialog::ShowDirsOnly);
    return chooser.Run();
}

}  // namespace kestrune
