#pragma once

#include "platform/filedialog.h"
#include "platform/framewnd.h"
#include "platform/messagebox.h"
#include "velkapp.h"
#include "workedexample.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Writes content into the file of that name in folder and returns its path; ends the test
// program when the file cannot be written, since every check after it would be meaningless.
inline QString WriteTestFile(const QTemporaryDir& folder, const QString& name,
                             const QByteArray& content) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    return file.fileName();
}

// Every file and folder below folder, hidden ones included, sorted: what a failed write must
// leave unchanged.
inline QStringList FolderListing(const QTemporaryDir& folder) {
    QStringList names;
    QDirIterator entries(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        names << entries.next();
    }
    names.sort();
    return names;
}

// Points the user settings at a fresh temporary folder for as long as it lives.
class SettingsSandbox {
public:
    SettingsSandbox() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A FIFO (named pipe) at the path for as long as it lives. A program that opens it for reading
// and waits there for a writer gets one after a second, who writes nothing and goes at once, so
// that the test goes on and fails instead of hanging.
class Fifo {
public:
    explicit Fifo(const QString& path) : m_path(QFile::encodeName(path)) {
        m_made = mkfifo(m_path.constData(), 0600) == 0;
        m_writer = std::thread([this] {
            using namespace std::chrono_literals;
            const auto start = std::chrono::steady_clock::now();
            while (!m_done) {
                if (std::chrono::steady_clock::now() - start > 1s) {
                    const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(10ms);
            }
        });
    }
    ~Fifo() {
        m_done = true;
        m_writer.join();
        ::unlink(m_path.constData());
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool IsMade() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done = false;
    std::thread m_writer;
};

// Every price of the whole table set to value.
inline void FillPriceMatrix(int value) {
    for (auto& row : PriceMatrix) {
        std::fill(std::begin(row), std::end(row), value);
    }
}

// Every price of the whole table drawn from 1..99, the same for the same seed.
inline void FillRandomPrices(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> price(1, 99);
    for (auto& row : PriceMatrix) {
        for (int& c : row) {
            c = price(random);
        }
    }
}

// Starts the program as a plain start without arguments does and makes its main window active.
// False when the start or the activation failed.
inline bool StartProgram() {
    theApp.m_commandLine.clear();
    if (!theApp.InitInstance()) {
        return false;
    }
    QWidget* frame = AfxGetMainWnd();
    frame->activateWindow();
    return QTest::qWaitForWindowActive(frame);
}

// The base of the test objects that run the program: every test function gets settings in a
// fresh scratch folder and the program started as a plain start starts it (Start::Program), or
// starts the program itself as it needs (Start::Itself); afterwards the program ends. Closing the
// last window does not end the test program.
class ProgramTest : public QObject {
    Q_OBJECT

protected:
    enum class Start { Program, Itself };
    explicit ProgramTest(Start start = Start::Program) : m_start(start) {}

    // What init and cleanup do, for test objects that set up more: StartTest is false when the
    // program did not start.
    bool StartTest() {
        m_settings = std::make_unique<SettingsSandbox>();
        return m_start == Start::Itself || StartProgram();
    }
    void EndTest() {
        theApp.ExitInstance();
        theApp.m_commandLine.clear();
        m_settings.reset();
    }
    QString SettingsPath() const { return m_settings->Path(); }

protected slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { QVERIFY(StartTest()); }
    void cleanup() { EndTest(); }

private:
    Start m_start;
    std::unique_ptr<SettingsSandbox> m_settings;
};

// Answers message boxes while it lives: records each request and returns the queued answers in
// order, then what Escape answers: IDOK for MB_OK, IDNO for MB_YESNO, IDCANCEL for
// MB_YESNOCANCEL.
class MessageBoxAnswers {
public:
    MessageBoxAnswers() {
        m_previous = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_requests.push_back(request);
            if (!m_answers.empty()) {
                const int answer = m_answers.front();
                m_answers.pop_front();
                return answer;
            }
            return DismissAnswer(request.type);
        });
    }
    ~MessageBoxAnswers() { SetMessageBoxHook(m_previous); }

    void Queue(int answer) { m_answers.push_back(answer); }
    const std::vector<MessageBoxRequest>& Requests() const { return m_requests; }

private:
    MessageBoxHook m_previous;
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_requests;
};

// Chooses file names for the file dialogs while it lives, and counts how often it was asked.
class FileDialogAnswer {
public:
    FileDialogAnswer() {
        m_previous = SetFileDialogHook([this](bool open, const QString&) {
            ++m_asked;
            return open ? m_openName : m_saveName;
        });
    }
    ~FileDialogAnswer() { SetFileDialogHook(m_previous); }

    QString m_openName;
    QString m_saveName;
    int m_asked = 0;

private:
    FileDialogHook m_previous;
};

// Runs the action on the active modal window once a modal loop has started. A window the action
// leaves open is closed two seconds later, so that a failing test cannot hang.
inline void WhenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto remaining = std::make_shared<int>(200);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, action = std::move(action)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            QTimer::singleShot(2000, modal, [modal] { modal->close(); });
        } else if (--*remaining == 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}
