#pragma once

#include <QDialog>

namespace kestrune {

class CLuaModuleList;
struct SocketSystemInfo;

/// Shows the program's version, the script modules that were loaded and what the machine says of its sockets.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(const SocketSystemInfo& wsaData, const CLuaModuleList& modules, QWidget* parent = nullptr);
};

}  // namespace kestrune
