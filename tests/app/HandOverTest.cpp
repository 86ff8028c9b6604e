// What a second start hands to the running copy: one line, an absolute path or nothing,
// and what the running copy refuses to take.

#include "app/HandOver.h"

#include <gtest/gtest.h>

TEST(HandOver, OneLineWithAnAbsolutePathOrNothingIsTakenAndNothingElse)
{
    const QString book = QStringLiteral(u"/home/hanako/本/La Fabeloj.txt");
    EXPECT_EQ(handOver::pathOf(handOver::message(book)), book);
    EXPECT_EQ(handOver::pathOf(handOver::message(QString())), QString()); // the window forward only
    const QByteArray longest = "/" + QByteArray(handOver::longestPath - 1, 'a') + "\n";
    EXPECT_TRUE(handOver::pathOf(longest).has_value());

    const struct {
        const char* why;
        QByteArray message;
    } refused[] = {
        {"nothing at all", QByteArray()},
        {"no line end", "/home/a.txt"},
        {"two lines", "/home/a.txt\n/home/b.txt\n"},
        {"more after the line", "/home/a.txt\nx"},
        {"a relative path", "a.txt\n"},
        {"a path too long", "/" + QByteArray(handOver::longestPath, 'a') + "\n"},
        {"not UTF-8", "/home/\xFF\xFE.txt\n"},
        {"a NUL inside", QByteArray("/home/a\0b.txt\n", 14)},
        {"a carriage return", "/home/a.txt\r\n"},
        {"a command, not a path", "open /home/a.txt\n"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(handOver::pathOf(r.message).has_value()) << r.why;
}
