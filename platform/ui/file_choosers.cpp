#include "platform/ui/file_choosers.h"

#include <QFileDialog>
#include <QLineEdit>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

std::optional<Path> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToPath(dialog.selectedFiles().constFirst());
}

/// A file that has no extension must still open by its own name, so only other names are given one.
void CompleteUnknownNames(QFileDialog& dialog, const QString& extension) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
        return;  // The desktop's own chooser.
    }
    const auto follow = [&dialog, name, extension] {
        dialog.setDefaultSuffix(QFileInfo(dialog.directory(), name->text()).isFile() ? QString() : extension);
    };
    // The first comes before the dialog decides whether its button is enabled; the second covers completion.
    QObject::connect(name, &QLineEdit::textEdited, &dialog, follow);
    QObject::connect(name, &QLineEdit::textChanged, &dialog, follow);
}

std::optional<Path> ChooseFile(QWidget* parent, const FileKind& kind, const Path& initial,
                               QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, {}, initial.empty() ? QDir::currentPath() : PathText(initial));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        CompleteUnknownNames(dialog, kind.Extension);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kind.Extension);
    }
    // The hidden patterns are the ones that count: "*.*" would leave out every name without a dot.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({QString("%1(*.%2) (*.%2)").arg(kind.Description, kind.Extension), "All Files(*.*) (*)"});
    return Run(dialog);
}

}  // namespace

std::optional<Path> ChooseFileToOpen(QWidget* parent, const FileKind& kind, const Path& initial) {
    return ChooseFile(parent, kind, initial, QFileDialog::AcceptOpen);
}

std::optional<Path> ChooseFileToSave(QWidget* parent, const FileKind& kind, const Path& initial) {
    return ChooseFile(parent, kind, initial, QFileDialog::AcceptSave);
}

std::optional<Path> BrowseForFolder(QWidget* parent, const QString& title, const Path& initial) {
    QFileDialog dialog(parent, title, PathText(initial));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Run(dialog);
}

}  // namespace kestrune
