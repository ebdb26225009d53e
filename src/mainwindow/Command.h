// Image button of the main window's toolbar: icon, optional caption, painted faces, optional toggle
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace kf {

// A flat toolbar button. It never takes the keyboard focus, so a text box keeps its selection
// while a toolbar button is used; the looks tied to having the focus follow the mouse pointer
// instead. Only a left click raises Click; there is no keyboard activation.
class Command : public QWidget
{
    Q_OBJECT

public:
    enum class Face { Normal, Over, Down };

    explicit Command(QWidget *parent = nullptr);

    QPixmap PictureNormal() const;
    void setPictureNormal(const QPixmap &picture);
    QString Caption() const;
    void setCaption(const QString &caption);
    // The stored value; the control's window takes it only at the timer's tick after creation.
    bool Enabled() const { return m_enabled; }
    void setEnabledProperty(bool enabled) { m_enabled = enabled; }
    bool CanBeChecked() const { return m_canBeChecked; }
    void setCanBeChecked(bool canBeChecked) { m_canBeChecked = canBeChecked; }
    // A click on a toggle flips it without changing the look; the checked look shows on leave.
    bool IsChecked() const { return m_isChecked; }
    void setIsChecked(bool isChecked) { m_isChecked = isChecked; }

    Face face() const { return m_face; }
    bool stripsVisible() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Timer1_Timer();
    void showLook(Face face, bool strips);

    QLabel *Image1;
    QLabel *Label1;
    QWidget *picUp;
    QWidget *picBottom;
    QWidget *picLeft;
    QWidget *picRight;
    QTimer *Timer1;

    Face m_face = Face::Normal;
    bool m_enabled = true;
    bool m_canBeChecked = false;
    bool m_isChecked = false;
};

} // namespace kf
