// Password generator window: length, mode, Generate, copy, and Use into a password box
#pragma once

#include "mainwindow/ClickImage.h"
#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"
#include "tools/PasswordGenerator.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace kf {

// A button that acts as soon as any mouse button is pressed on it, before the release. It has
// no click action, so the keys that click a button (Space, Enter) do nothing.
class MouseDownButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    std::function<void()> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Modal. The caller loads it and sets Label1 to "1" (the main window's password box) or "2"
// (the new-entry dialog's) before showing it; "0" leaves Use disabled.
class frmPwdGen : public Form
{
public:
    QPointer<QGroupBox> Frame1;
    QPointer<QWidget> Picture1;
    QPointer<EditLine> Text1, Text2;
    QPointer<QPushButton> Command1, Command3, Command4, Command5;
    QPointer<MouseDownButton> Command2;
    QPointer<QRadioButton> Option1, Option2, Option3;
    QPointer<QLabel> Label1, Label2;
    QPointer<ClickImage> Image4;
    QPointer<QTimer> Timer1;

    GeneratorMode mode() const { return m_mode; }

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    LengthButtons lengthButtons() const;
    void showLength(const LengthButtons &state);
    void Command1_Click();
    void Command2_MouseDown();
    void Command3_Click();
    void Command4_Click();
    void Image4_Click();
    void Timer1_Timer();
    // The password box Label1 names, when its window is loaded; nullptr otherwise.
    EditBox *targetBox() const;

    GeneratorMode m_mode = GeneratorMode::DigitsAndLetters;
};

} // namespace kf
