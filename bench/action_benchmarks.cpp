// The cost of each user action on a full menu of 99 entries, as the user waits for it: the
// handler and the layout and paint of the window that follow it. One action per iteration;
// bringing the window back to the action's starting point is not timed.
#include "document/dropped_file_entries.h"
#include "document/menu_reader.h"
#include "document/menu_table.h"
#include "document/menu_writer.h"
#include "ui/Main.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/message_boxes.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using tarnwick::TfrmMain;

// The paths of a full menu, each at least `length` characters after the loader's folder (one
// folder name is added at a time: 45 and 248 come out exact). A title is that path without
// ".iso"; a command holds it three times.
QStringList FullMenuPaths(const QString& loaderDir, int length) {
    const QStringList folders = {QStringLiteral("images/"), QStringLiteral("linux/"),
                                 QStringLiteral("long-term-support/"), QStringLiteral("amd64/")};
    QStringList paths;
    for (int i = 0; i < tarnwick::kMaxMenus; ++i) {
        const QString file =
            QStringLiteral("distribution-%1-desktop.iso").arg(i, 2, 10, QLatin1Char('0'));
        QString path = QStringLiteral("boot/");
        for (int f = 0; path.size() + file.size() < length; ++f) {
            path += folders.at(f % folders.size());
        }
        paths.append(loaderDir + path + file);
    }
    return paths;
}

// Lets the window do all that the action left for later, the list's layout and the paint
// included; some of it is only posted while earlier events are handled.
void Settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
}

// Makes the run fail, so that a smoke run notices a benchmark that measured nothing.
bool failed = false;

void Fail(benchmark::State& state, const QString& why) {
    failed = true;
    state.SkipWithError(why.toStdString().c_str());
}

// The main window, shown, with its loader in a folder of its own and the paths of a full
// menu of the benchmark's path length at hand. A box would mean the benchmark measures
// something other than the action, so one ends it with an error.
class Window {
public:
    explicit Window(benchmark::State& state)
        : paths_(FullMenuPaths(folder_.path() + QLatin1Char('/'), state.range(0))) {
        if (!folder_.isValid()) {
            Fail(state, QStringLiteral("no temporary folder: ") + folder_.errorString());
        }
        // A write checks that the loader is still there.
        QFile loader(folder_.filePath(QStringLiteral("grldr")));
        if (!loader.open(QIODevice::WriteOnly)) {
            Fail(state, QStringLiteral("no loader file: ") + loader.errorString());
        }
        tarnwick::SetMessageBoxHandler([&state](const tarnwick::MessageBoxRequest& request) {
            Fail(state, QStringLiteral("a message box: ") + request.text);
            return true;
        });
        frmMain_.show();
        while (!frmMain_.windowHandle()->isExposed()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        StartWithLoader();
    }
    ~Window() { tarnwick::SetMessageBoxHandler({}); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    TfrmMain& operator*() { return frmMain_; }
    TfrmMain* operator->() { return &frmMain_; }
    const QStringList& paths() const { return paths_; }

    void StartWithLoader() {
        frmMain_.FormCreate();
        DropLoader();
    }

    void DropLoader() {
        frmMain_.FilesDropped({folder_.filePath(QStringLiteral("grldr"))});
        Settle();
    }

    void Fill() {
        StartWithLoader();
        frmMain_.FilesDropped(paths_);
        Settle();
    }

    // As a click on row i does.
    void Pick(int i) {
        frmMain_.findChild<QListWidget*>(QStringLiteral("lbxMenuList"))->setCurrentRow(i);
        frmMain_.lbxMenuListClick();
        Settle();
    }

    void TypeTitle(const QString& title) {
        frmMain_.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(title);
        frmMain_.edtTitleKeyDown();
        Settle();
    }

private:
    QTemporaryDir folder_;
    QStringList paths_;
    TfrmMain frmMain_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Out of line, so that a profiler can count the timed part alone (valgrind --tool=callgrind
// --toggle-collect='*MeasuredAction*').
__attribute__((noinline)) void MeasuredAction(const std::function<void()>& action) {
    action();
}

// Runs prepare untimed and action timed, once an iteration. Google Benchmark reports the
// mean; the median, which a stray slow iteration does not move, is reported beside it.
template <typename Prepare, typename Action>
void TimeEach(benchmark::State& state, Prepare prepare, Action action) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    for (auto _ : state) {
        prepare();
        const Clock::time_point start = Clock::now();
        MeasuredAction(action);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds.push_back(elapsed.count());
    }
    // A benchmark that failed before its loop ran no iteration.
    if (!seconds.empty()) {
        state.counters["median_ms"] = Median(seconds) * 1e3;
    }
}

void BM_FilesDropped(benchmark::State& state) {
    Window window(state);
    TimeEach(
        state, [&] { window.StartWithLoader(); },
        [&] {
            window->FilesDropped(window.paths());
            Settle();
        });
}

void BM_btnDeleteClick(benchmark::State& state) {
    Window window(state);
    TimeEach(
        state,
        [&] {
            window.Fill();
            window.Pick(0);
        },
        [&] {
            window->btnDeleteClick();
            Settle();
        });
}

void BM_btnUpClick(benchmark::State& state) {
    Window window(state);
    window.Fill();
    TimeEach(
        state, [&] { window.Pick(50); },
        [&] {
            window->btnUpClick();
            Settle();
        });
}

void BM_btnDownClick(benchmark::State& state) {
    Window window(state);
    window.Fill();
    TimeEach(
        state, [&] { window.Pick(48); },
        [&] {
            window->btnDownClick();
            Settle();
        });
}

// Each apply changes the entry's title, so its row really is redrawn.
void BM_btnAffectClick(benchmark::State& state) {
    Window window(state);
    window.Fill();
    bool edited = false;
    TimeEach(
        state,
        [&] {
            window.Pick(49);
            edited = !edited;
            window.TypeTitle(edited ? QStringLiteral("edited title") : QStringLiteral("title"));
        },
        [&] {
            window->btnAffectClick();
            Settle();
        });
}

// The write includes syncing the file to disk, so the figure depends on the disk under the
// temporary folder. The longer paths give long commands: about 700 characters an entry.
void BM_btnMakeClick(benchmark::State& state) {
    Window window(state);
    window.Fill();
    TimeEach(
        state, [] {},
        [&] {
            window->btnMakeClick();
            Settle();
        });
}

// The loader dropped beside a menu.lst of 99 entries that the tool wrote, and the question
// whether to load it answered Yes: the file read, the table, the list and the timeout filled,
// the first entry shown.
void BM_LoadMenuLst(benchmark::State& state) {
    Window window(state);
    window.Fill();
    window->btnMakeClick();
    Settle();
    tarnwick::SetMessageBoxHandler([&state](const tarnwick::MessageBoxRequest& request) {
        if (request.kind != tarnwick::BoxKind::Question) {
            Fail(state, QStringLiteral("a message box: ") + request.text);
        }
        return true;
    });
    TimeEach(
        state,
        [&] {
            window->FormCreate();
            Settle();
        },
        [&] { window.DropLoader(); });
    if (window->table().count() != tarnwick::kMaxMenus) {
        Fail(state, QStringLiteral("the menu beside the loader was not loaded"));
    }
}

// Reading alone: the bytes of a 99-entry menu.lst to entries, timeout and kept lines.
void BM_ReadMenuLst(benchmark::State& state) {
    tarnwick::TMenuTable table;
    const QString loaderDir = QStringLiteral("/media/usb/");
    tarnwick::ApplyDrop(table, {loaderDir + QStringLiteral("grldr")});
    tarnwick::ApplyDrop(table, FullMenuPaths(loaderDir, state.range(0)));
    const QByteArray bytes = tarnwick::ComposeMenuLst(table, 5);
    TimeEach(
        state, [] {}, [&] { benchmark::DoNotOptimize(tarnwick::ReadMenuLst(bytes)); });
}

void BM_ComposeMenuLst(benchmark::State& state) {
    tarnwick::TMenuTable table;
    const QString loaderDir = QStringLiteral("/media/usb/");
    tarnwick::ApplyDrop(table, {loaderDir + QStringLiteral("grldr")});
    tarnwick::ApplyDrop(table, FullMenuPaths(loaderDir, state.range(0)));
    TimeEach(
        state, [] {}, [&] { benchmark::DoNotOptimize(tarnwick::ComposeMenuLst(table, 5)); });
}

// Each action with ordinary paths (titles that fit the list's row) and with about the longest
// a drop delivers on Windows (titles far wider than the row).
void PathLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("path")->Arg(45)->Arg(248);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FilesDropped)->Apply(PathLengths);
BENCHMARK(BM_btnDeleteClick)->Apply(PathLengths);
BENCHMARK(BM_btnUpClick)->Apply(PathLengths);
BENCHMARK(BM_btnDownClick)->Apply(PathLengths);
BENCHMARK(BM_btnAffectClick)->Apply(PathLengths);
BENCHMARK(BM_btnMakeClick)->Apply(PathLengths);
BENCHMARK(BM_LoadMenuLst)->Apply(PathLengths);
BENCHMARK(BM_ReadMenuLst)->Apply(PathLengths);
BENCHMARK(BM_ComposeMenuLst)->Apply(PathLengths);

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The actions are measured without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tarnwick::TarnwickApplication application(argc, argv);
    tarnwick::SetUpFonts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
