#include "platform/qt/ScreenReaderWatch.h"

#include <gtest/gtest.h>

// Orca is known by its name on the accessibility bus, or by the program that listens there:
// the orca script itself, or a Python running it; a program that only carries the name in a
// later argument, or in a longer name, is not it.
TEST(ScreenReaderWatch, KnowsOrcaByItsNameAndItsCommandLine)
{
    EXPECT_TRUE(ScreenReaderWatch::isScreenReaderName(QStringLiteral("orca")));
    EXPECT_TRUE(ScreenReaderWatch::isScreenReaderName(QStringLiteral("Orca")));
    EXPECT_FALSE(ScreenReaderWatch::isScreenReaderName(QStringLiteral("liravo")));
    EXPECT_FALSE(ScreenReaderWatch::isScreenReaderName(QString()));
    const struct {
        QByteArray commandLine;
        bool screenReader;
    } cases[] = {
        {QByteArray("orca\0", 5), true},
        {QByteArray("/usr/bin/python3\0/usr/bin/orca\0--replace\0", 41), true},
        {QByteArray("/usr/bin/orca\0", 14), true},
        {QByteArray("/usr/bin/python3\0/tmp/test.py\0orca\0", 35), false},
        {QByteArray("/usr/bin/orcas\0", 15), false},
        {QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenReaderWatch::isScreenReaderCommand(c.commandLine), c.screenReader) << c.commandLine.toStdString();
}
