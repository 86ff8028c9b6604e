#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>

struct Context;
class QLabel;
class QProgressBar;
class QPushButton;

// A reading saved as a sound file while it runs ("音声ファイルに保存(&W)..." in the File
// menu). liravo-read says and writes the sound in processes of its own, at a lower
// priority, so the main window goes on working, and reading aloud, meanwhile.
//
// The dialog is not modal. It says what is saved where, shows a progress bar that a
// screen reader announces ("保存の進み具合", reached with Tab, its value in percent) and
// the time left, and "中止(&C)" (also Esc or the close box) stops the save: liravo-read
// removes what it wrote, and no file is left. When the save has ended, the dialog
// closes, a message box says how it ended (saved, cancelled, or why it failed) and the
// dialog deletes itself.
class SoundSaveDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for the file and starts the save in a dialog of its own; nullptr when the
    // chooser is cancelled or there is no text to save (a message says so).
    static SoundSaveDialog* start(Context& ctx, QWidget* window);

    SoundSaveDialog(Context& ctx, const QString& target, QWidget* window);
    // A save still running is stopped, and waited for, so that it leaves nothing behind.
    ~SoundSaveDialog() override;

    QProgressBar* progressBar() const { return bar_; }
    QLabel* timeLeftLabel() const { return timeLeft_; }

    // liravo-read beside the program (an installed program, or the build's tools folder).
    static QString liravoReadProgram();

signals:
    // The save has ended and its message has been shown.
    void ended(bool saved);

protected:
    void reject() override;

private:
    void launch();
    void readReports();
    void end(bool saved, const QString& failure, const QString& details);
    void onFinished(int exitCode, QProcess::ExitStatus status);

    Context& ctx_;
    QString target_;
    QProcess process_;
    QElapsedTimer clock_;
    QProgressBar* bar_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString failure_;
    bool cancelled_ = false;
};
