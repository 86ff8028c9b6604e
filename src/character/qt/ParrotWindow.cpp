/*
 * Draws a frameless, always-on-top parrot with a speech balloon, animates it from a 40 ms timer,
 * and keeps the window off any visible dialog. setBalloon and gesture start the timer; tick
 * derives beakOpen_ and wingAngle_ from tickCount_, and paintEvent only reads that state. An
 * application-wide event filter schedules keepClearOfDialogs whenever a dialog or the parrot
 * itself shows, hides, moves or resizes. That method shares home_, movedAside_ and hiddenAside_
 * with show, hide and mouse dragging. Every drawn part is placed from parrotOrigin, so the balloon
 * tail, body, wing and head stay aligned at any balloon width.
 */
#include "character/qt/ParrotWindow.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

constexpr int parrotWidth = 150;
constexpr int windowHeight = 230;
// 40 ms per tick gives 25 animation frames a second.
constexpr int tickMs = 40;
// Caps the bubble's height; any text past this many lines is clipped in paintBalloon.
constexpr int maxBalloonLines = 7;

const QColor backdrop(236, 244, 250);
const QColor green(46, 160, 67);
const QColor darkGreen(24, 106, 52);
const QColor wingBlue(36, 92, 168);
const QColor belly(168, 214, 80);
const QColor beakYellow(246, 190, 40);
const QColor beakShade(196, 130, 20);
const QColor cheekRed(226, 72, 52);
const QColor branchBrown(121, 85, 52);
const QColor ink(40, 40, 48);

} // namespace

ParrotWindow::ParrotWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    // The reader types in the main window; the parrot must never steal the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(profile_.name);
    setWindowTitle(profile_.name);
    animation_.setInterval(tickMs);
    connect(&animation_, &QTimer::timeout, this, &ParrotWindow::tick);
    greetEnd_.setSingleShot(true);
    connect(&greetEnd_, &QTimer::timeout, this, &ParrotWindow::restPose);
    // Sizing before the first show lets show place the window in the corner using its final width.
    fitSize();
    // Installed on the application, the filter sees events for every object, which is how dialogs
    // opened anywhere are noticed.
    qApp->installEventFilter(this);
}

void ParrotWindow::setProfile(const CharacterProfile& profile)
{
    profile_ = profile;
    setAccessibleName(profile_.name);
    setWindowTitle(profile_.name);
    // A width change sends a Resize event, so the filter re-checks dialogs at the new size.
    fitSize();
    update();
}

void ParrotWindow::show()
{
    // Placement happens only on the first show. For example, a right edge at 1919 and a width of
    // 470 put x at 1919 - 470 - 24 = 1425.
    if (!placed_) {
        // The lower right corner, out of the way of the text.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.right() - width() - 24, area.bottom() - height() - 24);
        }
        placed_ = true;
    }
    // An explicit show overrides an earlier hide-for-dialog; keepClearOfDialogs may hide it again
    // if no place is clear.
    hiddenAside_ = false;
    QWidget::show();
    keepClearOfDialogs();
}

void ParrotWindow::hide()
{
    // Clearing the flag stops keepClearOfDialogs from reshowing a window the caller hid on
    // purpose.
    hiddenAside_ = false;
    QWidget::hide();
}

// A dialog that appears, moves, changes size or goes; the parrot's own new size.
bool ParrotWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == this || (widget->isWindow() && qobject_cast<QDialog*>(widget))))
        QTimer::singleShot(0, this, &ParrotWindow::keepClearOfDialogs);
    // Events are never consumed, so the watched objects behave as usual.
    return false;
}

// The first place clear of every dialog on screen: where the parrot stood, then the
// corners of the screen; none clear, it waits out of sight.
void ParrotWindow::keepClearOfDialogs()
{
    QList<QRect> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && qobject_cast<QDialog*>(window))
            dialogs.append(window->frameGeometry());
    }
    // With no dialogs, the parrot returns home only if a dialog displaced it; a spot the user
    // dragged to is kept.
    if (dialogs.isEmpty()) {
        if (movedAside_)
            move(home_);
        movedAside_ = false;
        if (hiddenAside_) {
            hiddenAside_ = false;
            QWidget::show();
        }
        return;
    }
    // A window hidden by its caller is left hidden.
    if (!isVisible() && !hiddenAside_)
        return;
    // home_ is recorded only on the first displacement, so later runs still aim for the original
    // spot.
    if (!movedAside_ && !hiddenAside_)
        home_ = pos();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, the corners are computed around the window's own rectangle.
    const QRect area = screen ? screen->availableGeometry() : QRect(home_, size());
    const int right = area.right() - width() - 24;
    const int bottom = area.bottom() - height() - 24;
    const int left = area.left() + 24;
    const int top = area.top() + 24;
    // Candidates are tried in order: home, bottom right, bottom left, top right, top left. The
    // first one no dialog frame intersects wins.
    for (const QPoint place : {home_, QPoint(right, bottom), QPoint(left, bottom), QPoint(right, top), QPoint(left, top)}) {
        const QRect there(place, frameGeometry().size());
        if (std::none_of(dialogs.cbegin(), dialogs.cend(), [&](const QRect& d) { return d.intersects(there); })) {
            // Not moving when already in place avoids an extra Move event and another check.
            if (pos() != place)
                move(place);
            movedAside_ = place != home_;
            if (hiddenAside_) {
                hiddenAside_ = false;
                QWidget::show();
            }
            return;
        }
    }
    // Every candidate overlaps a dialog, so the window hides until a later check finds room.
    hiddenAside_ = true;
    QWidget::hide();
}

void ParrotWindow::setBalloon(const QString& text)
{
    // Whitespace-only text counts as empty, so no balloon is drawn.
    balloon_ = text.trimmed();
    // Screen readers hear what the balloon shows; the same words again are no new event.
    if (accessibleDescription() != balloon_)
        setAccessibleDescription(balloon_);
    beakOpen_ = false;
    // The timer runs only while there is something to animate: a moving beak or a waving wing.
    if (!balloon_.isEmpty() || greeting_)
        animation_.start();
    else
        animation_.stop();
    update();
}

void ParrotWindow::gesture(const QString& name)
{
    // Gesture names are matched case-insensitively; any other name is ignored.
    if (name.compare(QLatin1StringView("Greet"), Qt::CaseInsensitive) == 0) {
        greeting_ = true;
        tickCount_ = 0;
        wingAngle_ = -120;
        animation_.start();
        const int ms = profile_.gestureDuration(name);
        // A profile duration of zero or less falls back to 900 ms.
        greetEnd_.start(ms > 0 ? ms : 900);
        update();
    } else if (name.compare(QLatin1StringView("restpose"), Qt::CaseInsensitive) == 0) {
        restPose();
    }
}

void ParrotWindow::restPose()
{
    greetEnd_.stop();
    greeting_ = false;
    wingAngle_ = 0;
    beakOpen_ = false;
    // The timer keeps running while a balloon is showing, because the beak still needs ticks.
    if (balloon_.isEmpty())
        animation_.stop();
    update();
}

void ParrotWindow::tick()
{
    ++tickCount_;
    if (!balloon_.isEmpty())
        beakOpen_ = (tickCount_ / 3) % 2 == 0;
    if (greeting_)
        wingAngle_ = -120 + 18 * std::sin(tickCount_ * 0.9);
    update();
}

void ParrotWindow::fitSize()
{
    // For example, a balloonWidth of 300 gives 300 + 150 + 20 = 470 px wide.
    setFixedSize(profile_.balloonWidth + parrotWidth + 20, windowHeight);
}

QRectF ParrotWindow::balloonRect() const
{
    return QRectF(10, 10, profile_.balloonWidth, 150);
}

QPointF ParrotWindow::parrotOrigin() const
{
    // The point where the parrot's feet grip the branch.
    return QPointF(width() - parrotWidth / 2.0 - 5, height() - 34);
}

void ParrotWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), backdrop);
    p.setPen(QPen(QColor(190, 204, 216), 1));
    // The half-pixel inset puts the 1 px border on pixel centres, so antialiasing does not blur
    // it.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!balloon_.isEmpty())
        paintBalloon(p);
    paintParrot(p);
}

void ParrotWindow::paintBalloon(QPainter& p) const
{
    QFont font = p.font();
    font.setPointSize(profile_.balloonFontPoint);
    p.setFont(font);
    const QRectF area = balloonRect();
    const QRectF textArea = area.adjusted(12, 10, -12, -10);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    QRectF needed = metrics.boundingRect(textArea, Qt::TextWordWrap, balloon_);
    const double textHeight = std::min(needed.height(), lineHeight * maxBalloonLines);
    // For example, a line spacing of 16 and three lines of text give a bubble 48 + 20 = 68 px
    // high. The 44 px minimum keeps a one-word bubble round.
    const QRectF bubble(area.left(), area.top(), area.width(), std::max(textHeight + 20, 44.0));

    QPainterPath path;
    path.addRoundedRect(bubble, 14, 14);
    // The tail points at the parrot's beak.
    const QPointF beak = parrotOrigin() + QPointF(-44, -112);
    QPainterPath tail;
    tail.moveTo(bubble.right() - 58, bubble.bottom() - 2);
    tail.quadTo(bubble.right() - 30, bubble.bottom() + 10, beak.x(), beak.y());
    tail.quadTo(bubble.right() - 24, bubble.bottom() + 2, bubble.right() - 24, bubble.bottom() - 2);
    tail.closeSubpath();
    // Uniting the two shapes draws one outline with no seam where the tail meets the bubble.
    path = path.united(tail);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(path);

    p.setPen(ink);
    p.save();
    // The clip's bottom sits at the text top plus textHeight, so text beyond seven lines is cut
    // off instead of spilling below the bubble.
    p.setClipRect(textArea.adjusted(0, 0, 0, textHeight - textArea.height()));
    p.drawText(textArea, balloon_, option);
    p.restore();
}

void ParrotWindow::paintParrot(QPainter& p) const
{
    const QPointF o = parrotOrigin();
    // Branch.
    p.setPen(Qt::NoPen);
    p.setBrush(branchBrown);
    p.drawRoundedRect(QRectF(o.x() - 75, o.y() - 2, 150, 12), 6, 6);
    // A leaf on the branch.
    QPainterPath leaf;
    leaf.moveTo(o.x() + 44, o.y());
    leaf.quadTo(o.x() + 52, o.y() - 18, o.x() + 68, o.y() - 16);
    leaf.quadTo(o.x() + 60, o.y() - 2, o.x() + 44, o.y());
    p.setBrush(darkGreen);
    p.drawPath(leaf);

    p.save();
    // After this translation, coordinates are relative to where the feet grip the branch.
    p.translate(o);
    // Tail: long feathers hanging behind the branch.
    QPainterPath tail;
    tail.moveTo(8, -40);
    tail.cubicTo(30, -10, 36, 12, 40, 28);
    tail.lineTo(28, 30);
    tail.cubicTo(20, 12, 6, -8, -6, -34);
    tail.closeSubpath();
    p.setBrush(wingBlue);
    p.drawPath(tail);

    // Body and belly.
    p.setBrush(green);
    p.drawEllipse(QRectF(-34, -102, 62, 96));
    p.setBrush(belly);
    p.drawEllipse(QRectF(-30, -74, 36, 64));

    // Feet gripping the branch.
    p.setBrush(QColor(120, 120, 128));
    p.drawEllipse(QRectF(-18, -6, 12, 10));
    p.drawEllipse(QRectF(0, -6, 12, 10));
    p.restore();

    // Wing and head are drawn after the body so they lie on top. Each sets its own translation
    // from parrotOrigin.
    paintWing(p);
    paintHead(p);
}

void ParrotWindow::paintWing(QPainter& p) const
{
    p.save();
    // The wing turns about the shoulder.
    p.translate(parrotOrigin() + QPointF(6, -80));
    p.rotate(wingAngle_);
    QPainterPath wing;
    wing.moveTo(0, 0);
    wing.cubicTo(22, 6, 26, 44, 14, 74);
    wing.cubicTo(2, 56, -8, 24, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(darkGreen);
    p.drawPath(wing);
    p.setBrush(wingBlue);
    QPainterPath tip;
    tip.moveTo(10, 46);
    tip.cubicTo(20, 52, 18, 66, 14, 74);
    tip.cubicTo(8, 66, 6, 56, 10, 46);
    p.drawPath(tip);
    p.restore();
}

void ParrotWindow::paintHead(QPainter& p) const
{
    p.save();
    p.translate(parrotOrigin() + QPointF(-14, -118));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QRectF(-26, -26, 52, 50));
    p.setBrush(cheekRed);
    p.drawEllipse(QRectF(-20, 2, 16, 12));

    // Beak, facing left towards the balloon: a hooked upper half and a lower
    // half that drops while the parrot speaks.
    const double drop = beakOpen_ ? 7 : 0;
    QPainterPath lower;
    lower.moveTo(-22, 6);
    lower.quadTo(-30, 14 + drop, -20, 16 + drop);
    lower.quadTo(-14, 14 + drop / 2, -12, 8);
    lower.closeSubpath();
    p.setBrush(beakShade);
    p.drawPath(lower);
    QPainterPath upper;
    upper.moveTo(-14, -8);
    upper.cubicTo(-30, -12, -44, 0, -36, 16);
    upper.quadTo(-32, 8, -22, 8);
    upper.lineTo(-12, 6);
    upper.closeSubpath();
    p.setBrush(beakYellow);
    p.drawPath(upper);

    // Eye with a highlight.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(-10, -16, 16, 16));
    p.setBrush(ink);
    p.drawEllipse(QRectF(-7, -12, 9, 9));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(-5, -11, 3, 3));
    p.restore();
}

void ParrotWindow::mousePressEvent(QMouseEvent* event)
{
    // Storing the offset from the frame's corner keeps the grabbed point under the cursor while
    // dragging.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void ParrotWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // With movedAside_ cleared, the next dialog check also records this spot as home_.
        move(event->globalPosition().toPoint() - dragOffset_);
        movedAside_ = false; // where the user puts it, it stays
    }
}
