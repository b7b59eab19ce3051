#pragma once

#include "editors/hex/hex_edit_with_menu.h"

namespace kestrune {

/// The editor of the bytes that the ports send. It reads and saves data files, and takes its data as text too.
class CHexEditSend : public HexEditWithMenu {
    Q_OBJECT

public:
    explicit CHexEditSend(QWidget* parent = nullptr);

    /// Replaces the data by those of a file, or tells the user that it cannot. Either way the caption names the file.
    void LoadFile(const Path& path);

    QString Caption() const;

signals:
    void CaptionChanged(const QString& caption);

private:
    void SetFilePath(const Path& path);
    void OnDataClear();
    void OnReadFile();
    void SaveFile();
    void OnSaveAs();
    void OnTextInput();

    Path filePath_;
};

}  // namespace kestrune
