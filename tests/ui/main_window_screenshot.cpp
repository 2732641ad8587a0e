// Shows the main window with a small menu loaded and saves a picture of it from the screen,
// for the README. Run under X (script/screenshot starts it under Xvfb): main_window_screenshot
// out.png
#include "ui/InputCmd.h"
#include "ui/Main.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/message_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString MakeFile(const QTemporaryDir& folder, const QString& relative) {
    const QString path = folder.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile(path).open(QIODevice::WriteOnly);
    return QDir::toNativeSeparators(path);
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace tarnwick;
    TarnwickApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: main_window_screenshot out.png\n");
        return 2;
    }
    SetUpFonts();
    SetMessageBoxHandler([](const MessageBoxRequest&) { return true; });

    // The loader's folder, as a stick would be mounted.
    QTemporaryDir stick(QDir::tempPath() + QStringLiteral("/usb-XXXXXX"));
    TfrmMain frmMain;
    TfrmInputCmd& frmInputCmd = *frmMain.findChild<TfrmInputCmd*>();
    frmMain.show();
    if (!QTest::qWaitForWindowExposed(&frmMain)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }

    frmMain.FilesDropped({MakeFile(stick, QStringLiteral("grldr"))});
    frmMain.FilesDropped({MakeFile(stick, QStringLiteral("boot/ubuntu-22.04.3-desktop-amd64.iso")),
                          MakeFile(stick, QStringLiteral("boot/Windows 10 PE.iso")),
                          MakeFile(stick, QStringLiteral("images/FreeDOS 1.3.img")),
                          MakeFile(stick, QStringLiteral("tools/memtest86+.bin"))});
    // The preset Reboot, added through the dialog as a user would.
    QTimer::singleShot(0, &frmInputCmd, [&frmInputCmd] {
        auto* presets = frmInputCmd.findChild<QComboBox*>(QStringLiteral("cboSelectCmd"));
        presets->setCurrentIndex(6);
        frmInputCmd.cboSelectCmdSelect(6);
        frmInputCmd.accept();
    });
    frmMain.btnAddClick();
    frmMain.findChild<QListWidget*>(QStringLiteral("lbxMenuList"))->setCurrentRow(1);
    frmMain.lbxMenuListClick();
    frmMain.findChild<QComboBox*>(QStringLiteral("cboTimeOut"))->setCurrentIndex(5);
    // Drawn and on the X server before the screen is read.
    frmMain.repaint();
    QGuiApplication::sync();

    const QRect frame = frmMain.frameGeometry();
    const QString crop = QStringLiteral("%1x%2+%3+%4")
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(frame.x())
                             .arg(frame.y());
    return QProcess::execute(QStringLiteral("import"),
                             {QStringLiteral("-window"), QStringLiteral("root"),
                              QStringLiteral("-crop"), crop, QStringLiteral("+repage"),
                              QString::fromLocal8Bit(argv[1])});
}
