#include "ui/application.h"

#include "ui/message_boxes.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringDecoder>

#include <exception>

namespace tarnwick {

namespace {

// The installed desktop icon, drawn ahead of time at the sizes title bars, task bars and
// window switchers use (tools/generate_window_icon.py): a start that drew the SVG would load
// Qt's SVG module and its icon plugin first.
QIcon WindowIcon() {
    QIcon icon;
    for (const int side : {16, 32, 64, 128}) {
        QFile file(QStringLiteral(":/icons/tarnwick-%1.rgba").arg(side));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray pixels = file.readAll();
        if (pixels.size() != side * side * 4) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                           QImage::Format_RGBA8888);
        // The converted copy owns its pixels; image only borrows those of the file.
        icon.addPixmap(
            QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

// The tool's own exceptions say what they say in UTF-8, as its sources are written; the
// local 8-bit code page is UTF-8 on Linux but the ANSI code page on Windows, where the
// system's own messages come in it.
QString ExceptionText(const char* what) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(what));
    return utf8.hasError() ? QString::fromLocal8Bit(what) : text;
}

} // namespace

TarnwickApplication::TarnwickApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    // The desktop file name lets a Wayland compositor match the window to tarnwick.desktop,
    // its name and icon.
    setWindowIcon(WindowIcon());
    setDesktopFileName(QStringLiteral("tarnwick"));
}

bool TarnwickApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void ShowCurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        ShowMessageBox(BoxKind::Error, ExceptionText(exception.what()));
    } catch (...) {
        ShowMessageBox(BoxKind::Error, QString());
    }
}

} // namespace tarnwick
