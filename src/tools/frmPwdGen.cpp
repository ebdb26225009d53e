// Password generator window: length, mode, Generate, copy, and Use into a password box
#include "tools/frmPwdGen.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmView.h"
#include "platform/MessageBox.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "services/modClipboard.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

#include <QMouseEvent>

namespace kf {

// For a left press, the base class runs so the button is drawn pressed. Presses of other buttons
// are accepted, so they go no further. Either way onMouseDown runs at the moment of the press.
void MouseDownButton::mousePressEvent(QMouseEvent *event)
{
    // The left button still shows the button pressed; its release clicks nothing.
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();
    // onMouseDown is an empty std::function on a button that was given no handler, and calling it
    // would throw; the check prevents that.
    if (onMouseDown)
        onMouseDown();
}

// Picture1 holds the length box, the < and > buttons, the three mode options and Generate. Frame1
// holds the result box, the copy image and the hidden target marker Label1.
QWidget *frmPwdGen::createWindow()
{
    FormDialog *dialog = newFixedDialog(nullptr, twipsSize(3840, 3225));

    Frame1 = new QGroupBox(dialog);
    Frame1->setGeometry(twipsRect(120, 120, 3615, 2535));
    Picture1 = new QWidget(Frame1);
    Picture1->setGeometry(twipsRect(130, 265, 3375, 1575));

    Text1 = new EditLine(Picture1);
    Text1->setGeometry(twipsRect(0, 0, 1095, 330));
    Text1->setLocked(true);
    Command1 = new QPushButton(QStringLiteral("<"), Picture1);
    Command1->setGeometry(twipsRect(1080, 0, 375, 315));
    Command2 = new MouseDownButton(QStringLiteral(">"), Picture1);
    Command2->setGeometry(twipsRect(1440, 0, 375, 315));
    Option1 = new QRadioButton(Picture1);
    Option1->setGeometry(twipsRect(0, 360, 2775, 255));
    Option2 = new QRadioButton(Picture1);
    Option2->setGeometry(twipsRect(0, 600, 2775, 255));
    Option3 = new QRadioButton(Picture1);
    Option3->setGeometry(twipsRect(0, 840, 2775, 255));
    // Option3 is checked before the toggled connections below exist, so no lambda runs for it.
    // Form_Load therefore sets m_mode itself.
    Option3->setChecked(true);
    Command3 = new QPushButton(Picture1);
    Command3->setGeometry(twipsRect(2160, 1080, 1095, 375));
    // Enter presses Generate.
    Command3->setDefault(true);

    Label2 = new QLabel(Frame1);
    Label2->setGeometry(twipsRect(120, 1920, 3375, 255));
    Text2 = new EditLine(Frame1);
    Text2->setGeometry(twipsRect(120, 2160, 3015, 285));
    Text2->setLocked(true);
    Text2->setAlignment(Qt::AlignCenter);
    Image4 = new ClickImage(Frame1);
    Image4->setPixmap(programPicture(QStringLiteral("fld-copy")));
    Image4->setGeometry(twipsRect(3240, 2160, 240, 240));
    // Label1 holds the target code: "0" at creation, "1" or "2" when the caller writes it. It is
    // hidden, so it is storage, not display.
    Label1 = new QLabel(QStringLiteral("0"), Frame1);
    Label1->setGeometry(twipsRect(2160, 0, 375, 255));
    Label1->hide();

    Command4 = new QPushButton(dialog);
    Command4->setGeometry(twipsRect(1440, 2760, 1095, 375));
    Command5 = new QPushButton(dialog);
    Command5->setGeometry(twipsRect(2640, 2760, 1095, 375));

    Timer1 = new QTimer(dialog);
    // A QLabel's setText emits no signal. Polling every 10 ms therefore catches a target the
    // caller sets after loading, as well as a newly generated password.
    Timer1->setInterval(10);

    QObject::connect(Command1, &QPushButton::clicked, dialog, [this] { Command1_Click(); });
    // The longer button acts on press through onMouseDown; it has no clicked connection.
    Command2->onMouseDown = [this] { Command2_MouseDown(); };
    // Each option records its mode only when it turns on. The toggled(false) from the option being
    // switched off is ignored, so m_mode always follows the checked option.
    QObject::connect(Option1, &QRadioButton::toggled, dialog, [this](bool on) {
        if (on)
            m_mode = GeneratorMode::Letters;
    });
    QObject::connect(Option2, &QRadioButton::toggled, dialog, [this](bool on) {
        if (on)
            m_mode = GeneratorMode::Digits;
    });
    QObject::connect(Option3, &QRadioButton::toggled, dialog, [this](bool on) {
        if (on)
            m_mode = GeneratorMode::DigitsAndLetters;
    });
    QObject::connect(Command3, &QPushButton::clicked, dialog, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, dialog, [this] { Command4_Click(); });
    QObject::connect(Command5, &QPushButton::clicked, dialog, [this] { unload(); });
    Image4->onClick = [this] { Image4_Click(); };
    QObject::connect(Timer1, &QTimer::timeout, dialog, [this] { Timer1_Timer(); });
    Timer1->start();
    return dialog;
}

// The default LengthButtons{} fixes the first length shown and the enabled state of both buttons.
// Timer1_Timer runs once at the end, so Use is correct before the first tick.
void frmPwdGen::Form_Load()
{
    m_mode = GeneratorMode::DigitsAndLetters;
    showLength(LengthButtons{});
    window()->setWindowTitle(LanguageText(272));
    Frame1->setTitle(LanguageText(273));
    Option1->setText(LanguageText(274));
    Option2->setText(LanguageText(275));
    Option3->setText(LanguageText(276));
    Command3->setText(LanguageText(277));
    Label2->setText(LanguageText(278));
    Command4->setText(LanguageText(279));
    Command5->setText(LanguageText(147));
    Timer1_Timer();
}

// The widgets are the only store of the length. It is read back from the box, where toInt gives 0
// for text that is not a number, together with both buttons' enabled flags.
LengthButtons frmPwdGen::lengthButtons() const
{
    return {Text1->text().toInt(), Command1->isEnabled(), Command2->isEnabled()};
}

void frmPwdGen::showLength(const LengthButtons &state)
{
    Text1->setBoxText(QString::number(state.length));
    Command1->setEnabled(state.shorterEnabled);
    Command2->setEnabled(state.longerEnabled);
}

// ShorterLength and LongerLength return a whole new state. showLength writes the length and both
// enabled flags, so those helpers decide when a button greys out.
void frmPwdGen::Command1_Click()
{
    showLength(ShorterLength(lengthButtons()));
}

void frmPwdGen::Command2_MouseDown()
{
    showLength(LongerLength(lengthButtons()));
}

// Each press replaces Text2 with a new password built from the length box and the current mode.
void frmPwdGen::Command3_Click()
{
    Text2->setBoxText(GeneratePassword(Text1->text().toInt(), m_mode));
}

EditBox *frmPwdGen::targetBox() const
{
    const QString target = Label1->text();
    // isLoaded is tested first, so get is reached only for a window that is loaded.
    if (target == QLatin1String("1") && Forms::isLoaded<frmMain>())
        return Forms::get<frmMain>().txtAge;
    if (target == QLatin1String("2") && Forms::isLoaded<frmView>())
        return Forms::get<frmView>().txtAge;
    return nullptr;
}

// With no target box, nothing happens. A box that already holds text is overwritten only after a
// Yes to the question; any other answer leaves both the box and this window as they are. On Yes,
// or when the box is empty, the password is written and the window closes.
void frmPwdGen::Command4_Click()
{
    EditBox *box = targetBox();
    if (!box)
        return;
    if (!box->boxText().isEmpty() && platform::messageBox(platform::BoxKind::Question, LanguageText(271),
                                                          AppTitle) != platform::BoxAnswer::Yes)
        return;
    box->setBoxText(Text2->text());
    unload();
}

// The result box's text, even when empty, goes to CopyToClipboard.
void frmPwdGen::Image4_Click()
{
    CopyToClipboard(Text2->text());
}

// Use is enabled only when a target code is set and a password has been generated. For example,
// with Label1 still "0", Generate alone leaves Use disabled.
void frmPwdGen::Timer1_Timer()
{
    const QString target = Label1->text();
    const bool forBox = target == QLatin1String("1") || target == QLatin1String("2");
    Command4->setEnabled(forBox && !Text2->text().isEmpty());
}

} // namespace kf
