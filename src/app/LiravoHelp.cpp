/*
 * Answers --help/-h and --version/-v by printing UTF-8 text to standard output, and composes the
 * help text. That text joins fixed Japanese paragraphs with the default path of the settings file
 * and a table of language indices, names and voice ids.
 */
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
    // The flush puts the text out before answerHelpRequest returns its exit code.
    std::fflush(stdout);
}

QString languagesHelp()
{
    QString text;
    // arg(index, 2) right-aligns the index in two columns: 3 becomes " 3" and 12 stays "12", so
    // the names line up.
    for (int index = 0; index < lang::count; ++index)
        text += QStringLiteral(u"  %1  %2（音声 %3）\n").arg(index, 2).arg(languageName(index)).arg(languageIdOf(index));
    return text;
}

} // namespace

std::optional<int> answerHelpRequest(int argc, const char* const* argv)
{
    // Arguments are scanned in order from argv[1], and the first help or version flag wins:
    // "liravo -v --help" prints the version. Arguments that match neither, such as a file or a Qt
    // option, are passed over here.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            printOut(liravoHelpText());
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            // The version and licence come from the LIRAVO_VERSION and LIRAVO_LICENCE macros,
            // which must expand to string literals for QStringLiteral to accept them.
            printOut(QStringLiteral("liravo %1\n%2\n").arg(QStringLiteral(LIRAVO_VERSION), QStringLiteral(LIRAVO_LICENCE)));
            return 0;
        }
    }
    return std::nullopt;
}

QString liravoHelpText()
{
    // The settings path is asked of IniSettingsFile::defaultPath on each call, and the language
    // list comes from the language table, so neither is fixed in the text.
    return QStringLiteral(u"使い方: liravo [ファイル] [Qt のオプション]\n"
                          "\n"
                          "LIRAVO は、エスペラントを学ぶ日本語の利用者のために文章を読み上げます。ウィンドウ\n"
                          "に文章を貼り付けるか、テキストファイルを開くと、オウムのパパーゴが読み上げます。\n"
                          "エスペラントはイタリア語の綴りに直してイタリア語の音声が、またはカタカナにして\n"
                          "日本語の音声が読みます。日本語・ローマ字とヨーロッパの七つの言語は、それぞれの\n"
                          "音声が読みます。すべてキーボードで操作できます。\n"
                          "\n"
                          "LIRAVO は利用者ごとに一つだけ動きます。動いているときにもう一度起動すると、ファイル\n"
                          "は動いている LIRAVO に渡され、そのウィンドウで開かれます（ファイルを付けなければ、\n"
                          "そのウィンドウが前に出ます）。そして二つ目はすぐに終わります。動いている LIRAVO\n"
                          "が応答しないときは、そう言って終了コード 1 で終わります。届く LIRAVO が一つもない\n"
                          "ときは、自分でウィンドウを開きます。\n"
                          "\n"
                          "ファイルは、起動時に開くテキストファイルです。ファイルメニューの「開く」と同じく、\n"
                          "約20,000字の区切りごとに表示します（UTF-8、BOM 付きの UTF-16、Shift-JIS など）。\n"
                          "\n"
                          "ファイルメニューの「音声ファイルに保存」は、「読む」と「続き」で読み上げる内容を\n"
                          "音声ファイル（Ogg Vorbis、Opus、MP3、FLAC、WAV）に保存します。作業は liravo-read\n"
                          "が裏で行います。\n"
                          "\n"
                          "オプション:\n"
                          "  -h, --help     この説明を表示して終わります\n"
                          "  -v, --version  版を表示して終わります\n"
                          "  -platform offscreen などの Qt のオプションは Qt に渡します。\n"
                          "\n"
                          "設定は次の設定ファイルにあります\n  ")
           + IniSettingsFile::defaultPath()
           + QStringLiteral(u"\n（[LIRAVO] の節に一行に一つずつ キー=値。キー「audio」は音の出力先です。空なら\n"
                            "サウンドデバイス、.wav で終わるファイル名ならそのファイル、none なら出力しません。）\n"
                            "キー「言語」は言語を選びます:\n")
           + languagesHelp()
           + QStringLiteral(u"\n関連: liravo-read（ウィンドウなしで読み上げます）、liravo-convert（LIRAVO が音声の\n"
                            "ために文章をどう書き換えるかを表示します）。\n");
}
