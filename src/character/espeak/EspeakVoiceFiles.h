#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Voice files of our own: each language's espeak-ng voice file with its pitch span raised,
// written at first use into a folder that is removed again with this object.
//
// espeak-ng lower-cases the path it is given and keeps only its first 59 bytes, so the
// folder is made where the whole path stays short and in lower case.
class EspeakVoiceFiles {
public:
    // A voice file line appended to the language's own.
    explicit EspeakVoiceFiles(QByteArray extraLine);
    ~EspeakVoiceFiles();
    EspeakVoiceFiles(const EspeakVoiceFiles&) = delete;
    EspeakVoiceFiles& operator=(const EspeakVoiceFiles&) = delete;

    // The voice file for an espeak-ng language name, or empty when none could be written.
    QByteArray fileFor(const char* language);

private:
    bool makeFolder();
    QByteArray writeFile(const char* language);

    QByteArray extraLine_;
    QString folder_;
    bool folderTried_ = false;
    QHash<QByteArray, QByteArray> files_;
};
