// The X server the end-to-end tests run the program on: every client that connects
// reaches it, even while others come and go (the program starts while the tools that
// look at the screen connect and leave).

#include "app/qt/EndToEndProgram.h"

namespace {

struct EndToEndDisplay : EndToEndProgram {
};

} // namespace

TEST_F(EndToEndDisplay, EveryClientReachesItWhileOthersComeAndGo)
{
    // Four at once, many times over: each leaving client may be the last one.
    constexpr int rounds = 150;
    constexpr int together = 4;
    int refused = 0;
    QString why;
    for (int round = 0; round < rounds; ++round) {
        QProcess clients[together];
        for (QProcess& client : clients) {
            client.setProcessEnvironment(environment());
            client.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        }
        for (QProcess& client : clients) {
            if (!client.waitForFinished(10000) || client.exitCode() != 0) {
                ++refused;
                why = QString::fromLocal8Bit(client.readAllStandardError()).trimmed();
            }
        }
    }
    EXPECT_EQ(refused, 0) << "of " << rounds * together << " clients; the last said: " << why.toStdString();
}
