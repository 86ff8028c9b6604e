#include "app/qt/SoundSaveDialog.h"

#include "app/SoundSave.h"
#include "base/Context.h"
#include "character/SoundFileSink.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The bar counts tenths of a percent.
constexpr int barSteps = 1000;

// How much lower than the window the save runs, so that reading aloud stays smooth.
constexpr int lowerPriority = 10;

} // namespace

SoundSaveDialog* SoundSaveDialog::start(Context& ctx, QWidget* window)
{
    if (!hasTextToSave(ctx)) {
        ctx.dialogs->message(nothingToSaveMessage());
        return nullptr;
    }
    const QString target = ctx.dialogs->saveFile(defaultSoundFile(ctx), SoundFileSink::dialogFilters());
    if (target.isEmpty())
        return nullptr;
    auto* dialog = new SoundSaveDialog(ctx, target, window);
    dialog->show();
    dialog->launch();
    return dialog;
}

QString SoundSaveDialog::liravoReadProgram()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {folder.filePath(QStringLiteral("liravo-read")),
                                     folder.filePath(QStringLiteral("../tools/liravo-read/liravo-read"))}) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    return QStandardPaths::findExecutable(QStringLiteral("liravo-read"));
}

SoundSaveDialog::SoundSaveDialog(Context& ctx, const QString& target, QWidget* window)
    : QDialog(window)
    , ctx_(ctx)
    , target_(target)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(QStringLiteral(u"音声ファイルに保存"));
    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel(QStringLiteral(u"「%1」に保存しています。").arg(QFileInfo(target).fileName()), this);
    what->setToolTip(target);
    layout->addWidget(what);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, barSteps);
    bar_->setValue(0);
    bar_->setAccessibleName(QStringLiteral(u"保存の進み具合"));
    bar_->setFocusPolicy(Qt::TabFocus); // a screen reader user reaches it with Tab
    layout->addWidget(bar_);
    timeLeft_ = new QLabel(timeLeftText(0, 0, 0), this);
    layout->addWidget(timeLeft_);
    cancel_ = new QPushButton(QStringLiteral(u"中止(&C)"), this);
    cancel_->setDefault(true);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &SoundSaveDialog::reject);
    cancel_->setFocus();
    setMinimumWidth(360);

    // The end shows a message box, whose event loop must not run inside the process's own
    // handlers: the end runs from the event loop once they have returned.
    connect(&process_, &QProcess::readyReadStandardOutput, this, &SoundSaveDialog::readReports);
    connect(&process_, &QProcess::finished, this, &SoundSaveDialog::onFinished, Qt::QueuedConnection);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(false, QStringLiteral("other"),
                QStringLiteral(u"読み上げプログラム liravo-read を起動できません: ") + process_.errorString());
    }, Qt::QueuedConnection);
}

SoundSaveDialog::~SoundSaveDialog()
{
    if (process_.state() != QProcess::NotRunning) {
        disconnect(&process_, nullptr, this, nullptr);
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
}

void SoundSaveDialog::launch()
{
    const SoundSaveRun run = soundSaveRun(ctx_, target_);
    process_.setProgram(liravoReadProgram());
    process_.setArguments(run.arguments);
    process_.setChildProcessModifier([] {
        // The save ends with the program, however the program ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        [[maybe_unused]] const int niceness = ::nice(lowerPriority);
    });
    clock_.start();
    process_.start();
    process_.write(run.input);
    process_.closeWriteChannel();
}

void SoundSaveDialog::readReports()
{
    while (process_.canReadLine()) {
        const SaveReport report = parseSaveReport(QString::fromUtf8(process_.readLine()));
        if (report.kind == SaveReport::Kind::failed) {
            failure_ = report.failure;
        } else if (report.kind == SaveReport::Kind::progress && report.total > 0) {
            bar_->setValue(int(report.done * barSteps / report.total));
            timeLeft_->setText(timeLeftText(report.done, report.total, clock_.elapsed()));
            bar_->setAccessibleDescription(timeLeft_->text());
        }
    }
}

// Esc, "中止" and the close box: liravo-read is asked to stop, and removes what it
// wrote; the dialog closes when it has.
void SoundSaveDialog::reject()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    cancelled_ = true;
    cancel_->setEnabled(false);
    timeLeft_->setText(QStringLiteral(u"中止しています"));
    process_.terminate();
}

void SoundSaveDialog::onFinished(int exitCode, QProcess::ExitStatus status)
{
    readReports();
    const bool saved = !cancelled_ && status == QProcess::NormalExit && exitCode == 0;
    end(saved, cancelled_ ? QStringLiteral("interrupted") : failure_,
        QString::fromUtf8(process_.readAllStandardError()).trimmed());
}

// The dialog closes, the message box says how the save ended, and the dialog goes.
void SoundSaveDialog::end(bool saved, const QString& failure, const QString& details)
{
    hide();
    const QString message = saveEndMessage(target_, saved, failure, details);
    saySaveEnd(ctx_, message);
    ctx_.dialogs->message(message);
    emit ended(saved);
    close();
}
