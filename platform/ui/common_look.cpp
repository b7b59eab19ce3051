#include "platform/ui/common_look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/ui/icons.h"
#include "platform/ui/screen_room.h"

namespace kestrune {

void InstallCommonLook() {
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }

    // The desktop's own font may lack half-width katakana, or draw kanji in their Chinese forms.
    QFont font("IPAPGothic");
    font.setPixelSize(13);
    QApplication::setStyle("Fusion");
    QApplication::setFont(font);
    QApplication::setWindowIcon(LoadIcon("kestrune"));
    FitDialogsIntoScreen();
}

}  // namespace kestrune
