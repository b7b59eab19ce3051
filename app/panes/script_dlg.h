#pragma once

#include <QWidget>

#include "platform/os/files.h"

namespace kestrune {

class CLuaColorizer;
class ColorEditWnd;

/// The pane that holds one port's script. Its `windowTitle` is the title, followed by the script's file if it has one.
class CScriptDlg : public QWidget {
    Q_OBJECT

public:
    /// The colouriser has its keywords already (`FillScriptKeywords`), and outlives the pane.
    CScriptDlg(QString title, const CLuaColorizer& colorizer, QWidget* parent = nullptr);

    /// The script with CR LF line ends. Any thread may call it.
    Bytes GetScriptBytes() const;

    /// Replaces the script and forgets its file. No bytes at all stand for `DefaultLuaScript`.
    void SetScriptBytes(ByteView script);

private:
    void OnClear();
    void OnOpen();
    void OnSaveAs();
    void OnDropFile(const Path& path);

    void LoadScriptFile(const Path& path);
    void SaveScriptFile();
    void ReplaceScript(std::string_view text);
    void SetScriptPath(const Path& path);

    const QString title_;
    ColorEditWnd* const editor_;
    QAction* save_ = nullptr;
    Path path_;
};

}  // namespace kestrune
