// Times what the user waits for with the "Solution steps" window open on a 20 x 20 problem: Find
// optimal decision, and Next in the steps window, each with the layout and repaint they cause
// (the events they post, handled as the event loop would, which repaints what they changed; a
// case fails when an iteration ends before that repaint); and, for comparison, Find optimal
// decision with the window closed; and the export of a 20 x 20 problem's full solution as a PDF.
//
// The program runs as it does for the user, on Qt's offscreen platform. Each case cycles through
// a fixed set of random problems. Besides Google Benchmark's wall-clock figures, every case
// reports the CPU time of each iteration on this thread: its median and its worst, in ms.

#include "mainframe.h"
#include "platform/cmdui.h"
#include "problemreport.h"
#include "res/resource.h"
#include "solutionstepsdlg.h"
#include "steptableau.h"
#include "velkapp.h"
#include "velkview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int PROBLEMS = 16;

struct Problem {
    int prices[MAX_SIZE][MAX_SIZE];
};

const std::vector<Problem>& Problems() {
    static const std::vector<Problem> problems = [] {
        std::mt19937 rng(2020);
        std::uniform_int_distribution<int> price(1, 99);
        std::vector<Problem> made(PROBLEMS);
        for (Problem& p : made) {
            for (auto& row : p.prices) {
                for (int& c : row) {
                    c = price(rng);
                }
            }
        }
        return made;
    }();
    return problems;
}

CMainFrame* MainFrame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

CVelkView* View() {
    return dynamic_cast<CVelkView*>(MainFrame()->GetActiveView());
}

void Command(UINT id) {
    MainFrame()->OnCommand(id, CFrameWnd::CommandSource::Menu);
}

// Size 20 of a plain problem and its prices, as a new size and the prices window would store them.
void EnterProblem(const Problem& problem) {
    View()->m_size = MAX_SIZE;
    View()->m_kind = PlainKind(MAX_SIZE);
    std::copy(&problem.prices[0][0], &problem.prices[0][0] + MAX_SIZE * MAX_SIZE,
              &PriceMatrix[0][0]);
    g_pricesEntered = true;
}

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// CPU time per iteration, reported as counters median_ms and worst_ms.
class CpuTimes {
public:
    void Start() { m_start = ThreadCpuMilliseconds(); }
    void Stop() { m_samples.push_back(ThreadCpuMilliseconds() - m_start); }
    void Report(benchmark::State& state) {
        if (m_samples.empty()) {
            return;
        }
        std::sort(m_samples.begin(), m_samples.end());
        state.counters["median_ms"] = m_samples[m_samples.size() / 2];
        state.counters["worst_ms"] = m_samples.back();
    }

private:
    double m_start = 0;
    std::vector<double> m_samples;
};

// The events a command posted, handled as the event loop would: the layout it asks for and the
// repaint of what it changed, which the platform delivers at once as a posted update request.
void HandleEvents() {
    QApplication::processEvents();
}

// Counts the paints of one widget, so that a case can tell that every iteration timed the repaint
// its command asked for.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool PaintedSinceLastAsked() { return std::exchange(m_paints, 0) > 0; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
        }
        return false;
    }

private:
    int m_paints = 0;
};

// The parts of the windows that Find optimal decision and Next must repaint: the drawing of the
// solution, and the steps window's tableau when it is open.
class RepaintWatch {
public:
    explicit RepaintWatch(bool stepsWindow) : m_view(View()->viewport()) {
        if (stepsWindow) {
            m_tableau.emplace(View()->m_pStepsDlg->findChild<CStepTableau*>()->viewport());
        }
    }
    // After each iteration: whether it repainted the tableau, and the drawing too when
    // drawingToo; the paints are counted anew from here.
    bool Repainted(bool drawingToo) {
        const bool drawingPainted = m_view.PaintedSinceLastAsked();
        const bool tableauPainted = !m_tableau || m_tableau->PaintedSinceLastAsked();
        return (!drawingToo || drawingPainted) && tableauPainted;
    }

private:
    PaintCount m_view;
    std::optional<PaintCount> m_tableau;
};

// The program with a solved 20 x 20 problem; with the steps window open at a desktop size when
// stepsWindow is true.
bool StartWithProblem(bool stepsWindow) {
    theApp.m_commandLine.clear();
    if (!theApp.InitInstance()) {
        return false;
    }
    EnterProblem(Problems()[0]);
    Command(ID_FIND_OPTIMAL);
    if (stepsWindow) {
        Command(ID_SHOW_STEPS);
        if (View()->m_pStepsDlg == nullptr) {
            return false;
        }
        View()->m_pStepsDlg->resize(1300, 900);
    }
    QApplication::processEvents();
    return true;
}

// Find optimal decision on the next problem, then the repaint it asks for.
void FindOptimal(benchmark::State& state, bool stepsWindow) {
    if (!StartWithProblem(stepsWindow)) {
        state.SkipWithError("the program did not start");
        return;
    }
    CpuTimes times;
    RepaintWatch watch(stepsWindow);
    bool repainted = true;
    int next = 1;
    for (auto _ : state) {
        EnterProblem(Problems()[next]);
        next = (next + 1) % PROBLEMS;
        times.Start();
        Command(ID_FIND_OPTIMAL);
        HandleEvents();
        times.Stop();
        repainted = watch.Repainted(true) && repainted;
    }
    times.Report(state);
    if (!repainted) {
        state.SkipWithError("an iteration ended before its repaint");
    }
    theApp.ExitInstance();
}

void BM_FindOptimalStepsWindowClosed(benchmark::State& state) {
    FindOptimal(state, false);
}

void BM_FindOptimalStepsWindowOpen(benchmark::State& state) {
    FindOptimal(state, true);
}

// Next, and from the last step First, with the repaint of the steps window.
void BM_NextStep(benchmark::State& state) {
    if (!StartWithProblem(true)) {
        state.SkipWithError("the program did not start");
        return;
    }
    CSolutionStepsDlg* steps = View()->m_pStepsDlg;
    CpuTimes times;
    RepaintWatch watch(true);
    bool repainted = true;
    for (auto _ : state) {
        times.Start();
        if (steps->GetStepIndex() + 1 == steps->GetStepCount()) {
            steps->OnFirst();
        } else {
            steps->OnNext();
        }
        HandleEvents();
        times.Stop();
        repainted = watch.Repainted(false) && repainted;
    }
    times.Report(state);
    if (!repainted) {
        state.SkipWithError("an iteration ended before its repaint");
    }
    theApp.ExitInstance();
}

// File > Export as PDF of the full solution of a 20 x 20 problem: its steps recorded, laid out
// and written as a PDF (the file dialog and the write to disk left out). Reports the PDFs' sizes
// too: the median and the largest, in bytes.
void BM_ExportPdf(benchmark::State& state) {
    size_t next = 0;
    CpuTimes times;
    QByteArray pdf;
    std::vector<double> sizes;
    for (auto _ : state) {
        std::copy(&Problems()[next].prices[0][0],
                  &Problems()[next].prices[0][0] + MAX_SIZE * MAX_SIZE, &PriceMatrix[0][0]);
        g_pricesEntered = true;
        next = (next + 1) % Problems().size();
        times.Start();
        pdf = CProblemReport(QStringLiteral("problem.vlk"), QDate(2026, 1, 1), MAX_SIZE,
                             RecordStepsKeepingTableau(MAX_SIZE))
                  .ToPdf();
        times.Stop();
        benchmark::DoNotOptimize(pdf.data());
        sizes.push_back(double(pdf.size()));
    }
    times.Report(state);
    std::sort(sizes.begin(), sizes.end());
    if (!sizes.empty()) {
        state.counters["pdf_bytes_median"] = sizes[sizes.size() / 2];
        state.counters["pdf_bytes_largest"] = sizes.back();
    }
}

BENCHMARK(BM_FindOptimalStepsWindowClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindOptimalStepsWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says for every window brought to the front that it cannot; the
    // timings are all this program has to say.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's settings (its recent files) go to a scratch folder, not the user's.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
