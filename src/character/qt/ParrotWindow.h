#pragma once

#include "character/CharacterView.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// Papago on screen: a small frameless window that stays on top of the others and
// never takes the keyboard focus, with the parrot perched on a branch and a speech
// balloon that shows what it is saying. While it speaks its beak moves; "Greet"
// raises and waves the wing for the gesture's time, "restpose" puts it back.
// The window can be dragged with the mouse. It never covers a dialog: while one is on
// screen the parrot moves to a corner clear of it (or, when there is none, out of sight),
// and comes back when the dialog is gone.
class ParrotWindow : public QWidget, public CharacterView {
    Q_OBJECT
public:
    explicit ParrotWindow(QWidget* parent = nullptr);

    void setProfile(const CharacterProfile& profile) override;
    void show() override;
    void hide() override;
    void setBalloon(const QString& text) override;
    void gesture(const QString& name) override;

    QString balloonText() const { return balloon_; }
    bool isGreeting() const { return greeting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void keepClearOfDialogs();
    void tick();
    void restPose();
    void fitSize();
    void paintBalloon(QPainter& p) const;
    void paintParrot(QPainter& p) const;
    void paintWing(QPainter& p) const;
    void paintHead(QPainter& p) const;
    QRectF balloonRect() const;
    QPointF parrotOrigin() const;

    CharacterProfile profile_;
    QString balloon_;
    bool greeting_ = false;
    bool beakOpen_ = false;
    double wingAngle_ = 0; // degrees; negative raises the wing
    int tickCount_ = 0;
    QTimer animation_;
    QTimer greetEnd_;
    QPoint dragOffset_;
    bool placed_ = false;
    QPoint home_;               // where the parrot stood before a dialog moved it
    bool movedAside_ = false;   // it stands elsewhere for a dialog
    bool hiddenAside_ = false;  // no corner was clear: hidden until the dialog goes
};
