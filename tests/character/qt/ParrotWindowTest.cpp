/*
 * Checks what the parrot window draws and when it shows or hides. Tests inspect grabbed images for
 * the balloon and the greeting wing, time a gesture's end, drive a SpeechCharacter through
 * ToneEngine into a real-time counting sink, and move dialogs over the window to see it step aside
 * or hide.
 */
#include "character/SpeechCharacter.h"
#include "character/ToneEngine.h"
#include "character/qt/ParrotWindow.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString characterFile = QDir::cleanPath(QStringLiteral(LIRAVO_TEST_DATA "/../../data/papago.chr"));

// Each grab is also saved as parrot-<name>.png in the build directory, so a failing image can be
// looked at.
QImage snapshot(ParrotWindow& w, const char* name)
{
    const QImage image = w.grab().toImage();
    image.save(QStringLiteral(LIRAVO_BINARY_DIR "/parrot-%1.png").arg(QLatin1StringView(name)));
    return image;
}

// QRect's bottom and right are inclusive, so these loops visit exactly width × height pixels; only
// pure white counts.
int whitePixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == Qt::white;
    return n;
}

} // namespace

TEST(ParrotWindow, BalloonAppearsWithTextAndGreetMovesTheWing)
{
    ParrotWindow w;
    CharacterProfile profile;
    QString why;
    ASSERT_TRUE(CharacterProfile::read(characterFile, profile, why)) << why.toStdString();
    w.setProfile(profile);
    EXPECT_EQ(w.accessibleName(), QStringLiteral("Papago"));
    const QRect balloonArea(20, 20, profile.balloonWidth - 20, 40);

    const QImage quiet = snapshot(w, "rest");
    // At rest the balloon area holds no white at all, so any white later comes from the balloon.
    EXPECT_EQ(whitePixels(quiet, balloonArea), 0);

    w.setBalloon(QStringLiteral(u"Saluton ! Mi estas Papago, la papago de LIRAVO. 読み上げ開始"));
    const QImage talking = snapshot(w, "balloon");
    // More than half of the area must turn white once there is text.
    EXPECT_GT(whitePixels(talking, balloonArea), balloonArea.width() * balloonArea.height() / 2);
    EXPECT_EQ(w.accessibleDescription(), w.balloonText());

    w.setBalloon(QString());
    w.gesture(QStringLiteral("Greet"));
    EXPECT_TRUE(w.isGreeting());
    const QImage greeting = snapshot(w, "greet");
    // The parrot is taken to fill the rightmost 150 pixels at full height; only that region is
    // compared between poses.
    const QRect parrot(w.width() - 150, 0, 150, w.height());
    EXPECT_NE(greeting.copy(parrot), quiet.copy(parrot));

    w.gesture(QStringLiteral("restpose"));
    EXPECT_FALSE(w.isGreeting());
    // Back at rest, the parrot region matches the first snapshot pixel for pixel.
    EXPECT_EQ(w.grab().toImage().copy(parrot), quiet.copy(parrot));
}

TEST(ParrotWindow, GreetEndsByItselfAfterItsTime)
{
    ParrotWindow w;
    CharacterProfile profile;
    // A 100 ms greeting, so the 2 s wait below is ample for it to end on its own.
    profile.gestureMs.insert(QStringLiteral("Greet"), 100);
    w.setProfile(profile);
    w.gesture(QStringLiteral("greet"));
    EXPECT_TRUE(w.isGreeting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isGreeting(); }, 2000));
}

TEST(ParrotWindow, BalloonShowsTheShownTextOfTheMapTagAndHideComesAfterSpeech)
{
    ToneEngine engine;
    CountingSink sink(/*realTime=*/true);
    ParrotWindow w;
    SpeechCharacter character(engine, sink, &w);
    ASSERT_TRUE(character.load(QStringLiteral("Papago"), characterFile).ok());
    ASSERT_TRUE(character.setLanguageId(1040).ok());
    character.show();
    // The Map tag's first text is spoken and its second is shown, so the balloon must show the
    // short form.
    character.speak(QStringLiteral("\\Spd=130\\ \\Map=\"saluu'ton kaj bonvenon al la legilo de teksto\"=\"Saluton kaj bonvenon\"\\"));
    character.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.balloonText().isEmpty(); }, 2000));
    EXPECT_EQ(w.balloonText(), QStringLiteral("Saluton kaj bonvenon"));
    // hide() was called right after speak, yet the window stays up until the utterance is done.
    EXPECT_TRUE(w.isVisible()); // the hide waits for the utterance
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 3000));
    // The spoken form has eight words, and the tags add no samples, so exactly eight words' worth
    // of samples are heard.
    EXPECT_EQ(sink.heard.load(), 8 * ToneEngine::samplesPerWord);
    EXPECT_TRUE(w.balloonText().isEmpty());
}

// A dialog over the parrot's corner (the file chooser's Open button lies there) sends it
// to a clear corner and back when the dialog goes; a dialog over the whole screen hides it
// until then.
TEST(ParrotWindow, NeverCoversADialog)
{
    ParrotWindow parrot;
    parrot.show();
    QCoreApplication::processEvents();
    const QPoint home = parrot.pos();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    QDialog chooser;
    // The dialog covers from the screen's centre to its bottom-right, over the parrot's home
    // corner.
    chooser.setGeometry(QRect(screen.center(), screen.bottomRight()));
    chooser.show();
    QTRY_VERIFY(!chooser.frameGeometry().intersects(parrot.frameGeometry()));
    EXPECT_TRUE(parrot.isVisible());
    chooser.hide();
    // Once the dialog goes, the parrot returns to exactly where it started.
    QTRY_COMPARE(parrot.pos(), home);

    QDialog whole;
    whole.setGeometry(screen);
    whole.show();
    QTRY_VERIFY(!parrot.isVisible());
    whole.hide();
    QTRY_VERIFY(parrot.isVisible());
    EXPECT_EQ(parrot.pos(), home);
}
