#pragma once

#include <QMap>
#include <QString>

// What the character file says about the character: its name, how its balloon
// looks and how long each gesture lasts. The file is a small UTF-8 text of
// "key = value" lines; "#" starts a comment line. Known keys:
//   name              the name shown and given to screen readers
//   balloon.width     balloon width in pixels (120..600)
//   balloon.font      font point size of the balloon text (8..32)
//   gesture.<Name>    how long the gesture <Name> lasts, in milliseconds (0..5000)
// Unknown keys are ignored, so older programs read newer files.
struct CharacterProfile {
    QString name = QStringLiteral("Papago");
    int balloonWidth = 240;
    int balloonFontPoint = 11;
    QMap<QString, int> gestureMs; // by gesture name, case as written

    // How long a gesture lasts; unknown gestures last no time.
    int gestureDuration(const QString& gesture) const;

    // Reads the file; false with a reason when it is missing, unreadable or holds no
    // "name" line (then it is not a character file of ours).
    static bool read(const QString& path, CharacterProfile& profile, QString& why);
};
