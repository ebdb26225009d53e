// Image button of the main window's toolbar: looks, toggle and Click
#include "mainwindow/Command.h"

#include "platform/desktop/Twips.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kf {
namespace {

// Background fill for each Face, the two bevel colours, and the colour of the four edge strips.
const QColor FaceColour(192, 192, 192);
const QColor OverColour(214, 214, 214);
const QColor DownColour(176, 176, 176);
const QColor LightEdge(255, 255, 255);
const QColor DarkEdge(128, 128, 128);
const QColor StripColour(112, 112, 112);

// Strips start hidden and take StripColour through autoFillBackground; being transparent to the
// mouse, they let presses reach the button.
QWidget *makeStrip(QWidget *parent, const char *name)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, StripColour);
    strip->setPalette(palette);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    strip->hide();
    return strip;
}

} // namespace

Command::Command(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The height matches the 375-twip length of the side strips.
    setFixedHeight(twips(375));

    // Icon and caption let the mouse through: a press on them is a press on the button.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(50, 60, 240, 240));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(palette);
    Label1->move(twips(345), twips(60));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The strips keep their design lengths and are cut by the control's edges.
    picUp = makeStrip(this, "picUp");
    picUp->setGeometry(twipsRect(0, 0, 2250, 30));
    picBottom = makeStrip(this, "picBottom");
    picBottom->setGeometry(twipsRect(0, 320, 2250, 60));
    picLeft = makeStrip(this, "picLeft");
    picLeft->setGeometry(twipsRect(0, 0, 30, 375));
    picRight = makeStrip(this, "picRight");
    // Placed from the width at construction; resizeEvent moves it again whenever the width
    // changes.
    picRight->setGeometry(width() - twips(30), 0, twips(30), twips(375));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &Command::Timer1_Timer);
    // The single 10 ms shot fires after the owner has used the setters, so Timer1_Timer applies
    // the Enabled, CanBeChecked and IsChecked values set by then.
    Timer1->start();
}

QPixmap Command::PictureNormal() const
{
    return Image1->pixmap();
}

void Command::setPictureNormal(const QPixmap &picture)
{
    Image1->setPixmap(picture);
}

QString Command::Caption() const
{
    return Label1->text();
}

void Command::setCaption(const QString &caption)
{
    Label1->setText(caption);
    // The label is only moved, never given a size, so it is resized to fit each new caption.
    Label1->adjustSize();
}

bool Command::stripsVisible() const
{
    // showLook always sets all four strips together, so picUp stands for all of them.
    return !picUp->isHidden();
}

void Command::showLook(Face face, bool strips)
{
    m_face = face;
    for (QWidget *strip : {picUp, picBottom, picLeft, picRight})
        strip->setVisible(strips);
    update();
}

// Runs once, 10 ms after creation: the stored Enabled reaches the window only here.
void Command::Timer1_Timer()
{
    setEnabled(m_enabled);
    // A toggle that is checked by the time of the tick shows its strips from the start.
    if (m_canBeChecked)
        showLook(Face::Normal, m_isChecked);
}

void Command::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect whole = rect();
    switch (m_face) {
    case Face::Normal:
        painter.fillRect(whole, FaceColour);
        // The Normal face has no bevel; the strips, as child widgets, paint over the fill.
        return;
    case Face::Over:
        painter.fillRect(whole, OverColour);
        break;
    case Face::Down:
        painter.fillRect(whole, DownColour);
        break;
    }
    // A one-pixel bevel just inside the strips: raised when over, sunken when pressed.
    const QRect inner(twips(30), twips(30), width() - 2 * twips(30), twips(320) - twips(30));
    const QColor topLeft = m_face == Face::Over ? LightEdge : DarkEdge;
    const QColor bottomRight = m_face == Face::Over ? DarkEdge : LightEdge;
    painter.setPen(topLeft);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

void Command::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    picRight->move(width() - twips(30), 0);
}

void Command::enterEvent(QEnterEvent *)
{
    // A disabled button takes no mouse input, so the pointer does not light it up.
    if (isEnabled())
        showLook(Face::Over, true);
}

void Command::leaveEvent(QEvent *)
{
    // Leaving drops the hover look; only a checked toggle keeps its strips.
    showLook(Face::Normal, m_canBeChecked && m_isChecked);
}

void Command::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        showLook(Face::Down, true);
}

void Command::mouseReleaseEvent(QMouseEvent *event)
{
    // The press has shown the strips, so they stay visible under the Over face after the release.
    showLook(Face::Over, stripsVisible());
    // A release with another button, or one outside the button, raises no Click and does not flip
    // the toggle.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_canBeChecked)
        m_isChecked = !m_isChecked;
    emit Click();
}

} // namespace kf
