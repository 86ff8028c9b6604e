#include "app/LiravoHelp.h"

#include "base/Languages.h"
#include "platform/IniSettingsFile.h"

#include <cstdio>
#include <cstring>

namespace {

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString languagesHelp()
{
    QString text;
    for (int index = 0; index < lang::count; ++index)
        text += QStringLiteral("  %1  %2 (voice %3)\n").arg(index, 2).arg(languageName(index)).arg(languageIdOf(index));
    return text;
}

} // namespace

std::optional<int> answerHelpRequest(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            printOut(liravoHelpText());
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            printOut(QStringLiteral("liravo %1\n%2\n").arg(QStringLiteral(LIRAVO_VERSION), QStringLiteral(LIRAVO_LICENCE)));
            return 0;
        }
    }
    return std::nullopt;
}

QString liravoHelpText()
{
    return QStringLiteral("Usage: liravo [FILE] [Qt options]\n"
                          "\n"
                          "LIRAVO reads text aloud for Japanese-speaking users of Esperanto. Paste a text\n"
                          "or open a text file in its window, and the parrot Papago reads it to you:\n"
                          "Esperanto respelled for the Italian voice or in katakana for the Japanese one,\n"
                          "Japanese, romaji and seven European languages with their own voices.\n"
                          "Everything works from the keyboard. Only one copy runs at a time: a second\n"
                          "start ends at once.\n"
                          "\n"
                          "FILE is a text file to open at start, shown in blocks of about 20,000\n"
                          "characters as the File menu's \"開く\" shows it (UTF-8, UTF-16 with its mark, or\n"
                          "Shift-JIS).\n"
                          "\n"
                          "The File menu's \"音声ファイルに保存\" saves what Read and Continue would say as a\n"
                          "sound file (Ogg Vorbis, Opus, MP3, FLAC or WAV) to listen to later; liravo-read\n"
                          "does the work in the background, beside this program.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     print this help and exit\n"
                          "  -v, --version  print the version and exit\n"
                          "  Qt's own options, such as -platform offscreen, are passed to Qt.\n"
                          "\n"
                          "Settings are kept in the settings file\n  ")
           + IniSettingsFile::defaultPath()
           + QStringLiteral("\n(section [LIRAVO], one key=value per line; the key \"audio\" chooses the sound\n"
                            "output: empty for the sound device, a file ending in .wav, or none).\n"
                            "The key 言語 chooses the language:\n")
           + languagesHelp()
           + QStringLiteral("\nSee also: liravo-read (speaks text without a window), liravo-convert (shows\n"
                            "how LIRAVO rewrites text for its voices).\n");
}
