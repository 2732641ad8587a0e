#include "ui/korean_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarnwick {

void InstallKoreanQtTexts(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);
    // A Qt install has qtbase_ko.qm; windeployqt merges the Korean catalogs of the modules a
    // program uses into one qt_ko.qm beside it.
    for (const QString& catalog : {QStringLiteral("qtbase_ko"), QStringLiteral("qt_ko")}) {
        if (translator->load(catalog, folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

} // namespace tarnwick
