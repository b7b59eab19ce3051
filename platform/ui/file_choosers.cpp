#include "platform/ui/file_choosers.h"

#include <QFileDialog>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

std::optional<Path> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ToPath(dialog.selectedFiles().constFirst());
}

std::optional<Path> ChooseFile(QWidget* parent, const FileKind& kind, const Path& initial,
                               QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, {}, initial.empty() ? QDir::currentPath() : PathText(initial));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kind.Extension);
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
