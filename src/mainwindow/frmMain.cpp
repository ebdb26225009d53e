// Main window: its controls, load (captions, profile, entry file, options), unload and layout
#include "mainwindow/frmMain.h"

#include "mainwindow/CloseCommand.h"
#include "mainwindow/EntryFileFailure.h"
#include "mainwindow/EntryList.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/frmContainer.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/WindowPlace.h"
#include "services/modFormOnTop.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMainWindow>

namespace kf {
namespace {

// The box for entries that are not on disk: text 194 and why; false. True for an empty `why`.
bool tellUnsaved(const QString &why)
{
    if (why.isEmpty())
        return true;
    platform::messageBox(platform::BoxKind::Error, LanguageText(194) + QStringLiteral("\r\n") + why,
                         AppTitle);
    return false;
}

// Runs the layout whenever the main window's client area changes its size or shows.
class ResizeWatcher : public QObject
{
public:
    ResizeWatcher(frmMain &form, QObject *parent) : QObject(parent), m_form(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_form.Form_Resize();
        return false;
    }

private:
    frmMain &m_form;
};

Command *toolbarButton(QWidget *parent, int left, const QString &picture)
{
    auto *button = new Command(parent);
    button->setGeometry(twipsRect(left, 0, 375, 375));
    button->setPictureNormal(programPicture(picture));
    return button;
}

void toolbarSeparator(QWidget *parent, int left)
{
    auto *separator = new QLabel(parent);
    separator->setPixmap(programPicture(QStringLiteral("tb-separator")));
    separator->setGeometry(twips(left), 0, separator->sizeHint().width(), twips(375));
}

QLabel *fieldLabel(QWidget *parent, int top)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(2640, top, 1095, 330));
    return label;
}

ClickImage *fieldIcon(QWidget *parent, const QString &picture)
{
    auto *image = new ClickImage(parent);
    image->setPixmap(programPicture(picture));
    return image;
}

// The masking character of the password box: "*" as on the classic desktop.
void setMasked(QLineEdit *box, bool masked)
{
    box->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setStyleSheet(masked ? QStringLiteral("lineedit-password-character: 42") : QString());
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace

QWidget *frmMain::createWindow()
{
    auto *window = new QMainWindow;
    // The font before any control: the menu bar and the status bar take their heights from it,
    // so the size taken below is the size the window shows at. A window that changes its size
    // just after it is mapped can land in the corner of the screen.
    window->setFont(formFont());
    window->setWindowTitle(AppTitle);
    window->setWindowIcon(programIcon());
    createMenus(window);

    auto *client = new QWidget(window);
    window->setCentralWidget(client);
    Image8 = new QLabel(client);
    Image8->setPixmap(programPicture(QStringLiteral("band")));
    Image8->setScaledContents(true);
    m_header = new QWidget(client);
    m_header->setGeometry(twipsRect(0, 0, 9030, 390));
    createToolbar(m_header);
    Line1 = new QFrame(client);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setStyleSheet(QStringLiteral("color: #808080"));
    createFields(client);

    StatusBar1 = window->statusBar();
    StatusPanel1 = new QLabel(QStringLiteral("0 passwords"), window);
    StatusPanel2 = new QLabel(window);
    StatusPanel3 = new QLabel(QStringLiteral("Logged in as Administrator"), window);
    StatusPanel4 = new QLabel(window);
    for (QLabel *panel :
         {StatusPanel1.data(), StatusPanel2.data(), StatusPanel3.data(), StatusPanel4.data()}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel, 1);
    }
    // Panel 2 keeps today's date up to date by itself.
    const auto showDate = [panel = StatusPanel2] {
        if (panel)
            panel->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    };
    showDate();
    auto *dateTimer = new QTimer(window);
    QObject::connect(dateTimer, &QTimer::timeout, dateTimer, showDate);
    dateTimer->start(60 * 1000);

    Timer1 = new QTimer(window);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, Timer1, [this] { Timer1_Timer(); });
    Timer1->start();
    Timer3 = new QTimer(window);
    Timer3->setSingleShot(true);
    Timer3->setInterval(1000);

    connectCommands();
    connectLaunchers();
    // The client area never gets smaller than at the minimum outer size, and the window opens
    // at that size.
    client->setMinimumSize(twipsSize(MainWindowMinClientWidth, MainWindowMinClientHeight));
    client->installEventFilter(new ResizeWatcher(*this, client));
    window->resize(window->minimumSizeHint());
    centreOnScreen(window);
    return window;
}

void frmMain::createToolbar(QWidget *header)
{
    Command9 = toolbarButton(header, 120, QStringLiteral("tb-new"));
    Command10 = toolbarButton(header, 480, QStringLiteral("tb-delete"));
    toolbarSeparator(header, 850);
    Command11 = toolbarButton(header, 900, QStringLiteral("tb-report"));
    Command12 = toolbarButton(header, 1260, QStringLiteral("tb-print"));
    toolbarSeparator(header, 1630);
    Command13 = toolbarButton(header, 1690, QStringLiteral("tb-copy"));
    Command14 = toolbarButton(header, 2060, QStringLiteral("tb-cut"));
    Command15 = toolbarButton(header, 2420, QStringLiteral("tb-paste"));
    toolbarSeparator(header, 2790);
    Command16 = toolbarButton(header, 2820, QStringLiteral("tb-undo"));
    Command17 = toolbarButton(header, 3180, QStringLiteral("tb-redo"));
    toolbarSeparator(header, 3560);
    Command18 = toolbarButton(header, 3620, QStringLiteral("tb-settings"));

    // The search panel: its label takes the width of its caption.
    auto *search = new QWidget(header);
    search->setGeometry(twipsRect(4300, 0, 4700, 375));
    auto *row = new QHBoxLayout(search);
    row->setContentsMargins(twips(60), 0, 0, 0);
    row->setSpacing(twips(90));
    Label1 = new QLabel(search);
    txtSearch = new EditLine(search);
    txtSearch->setFixedSize(twipsSize(2415, 300));
    Command1 = new Command(search);
    Command1->setFixedWidth(twips(375));
    Command1->setPictureNormal(programPicture(QStringLiteral("tb-search")));
    row->addWidget(Label1);
    row->addWidget(txtSearch);
    row->addWidget(Command1);
    row->addStretch();
}

void frmMain::createFields(QWidget *client)
{
    Label2 = new QLabel(QStringLiteral("Lista haseł:"), client);
    Label2->move(twips(120), twips(405));
    Label2->adjustSize();
    Command2 = new QPushButton(client);
    Command2->setGeometry(twipsRect(120, 760, 2415, 375));
    Command2->hide();
    lstResults = new SortedListBox(client);
    lstResults->setGeometry(twipsRect(120, 840, 2415, 5040));

    lblViewID = fieldLabel(client, 840);
    lblFullName = fieldLabel(client, 1200);
    lblPhone = fieldLabel(client, 1560);
    lblAge = fieldLabel(client, 1920);
    lblAddress = fieldLabel(client, 2280);
    lblInterests = fieldLabel(client, 2640);
    lblExtra = fieldLabel(client, 3000);

    txtDetails = new EditLine(client);
    txtDetails->setLocked(true);
    // The title is never edited here: it keeps the button face of a locked box.
    txtDetails->setStyleSheet(QStringLiteral("background: palette(button)"));
    txtFullName = new EditLine(client);
    txtPhone = new EditLine(client);
    txtAge = new EditLine(client);
    setMasked(txtAge, true);
    txtAddress = new EditLine(client);
    txtInterests = new EditArea(true, client);
    // A document path holds no line break.
    txtInterests->setLineBreaksAllowed(false);
    txtExtra = new EditArea(false, client);
    const int tops[] = {840, 1200, 1560, 1920, 2280, 2640};
    EditBox *boxes[] = {txtDetails, txtFullName, txtPhone, txtAge, txtAddress, txtInterests};
    for (int i = 0; i < 6; ++i)
        boxes[i]->widget()->setGeometry(twipsRect(3840, tops[i], 4280, 330));
    txtExtra->setGeometry(twipsRect(3840, 3000, 4980, 2100));

    m_boxes = EntryBoxes({txtDetails, lblViewID}, {txtFullName, lblFullName}, {txtPhone, lblPhone},
                         {txtAge, lblAge}, {txtAddress, lblAddress}, {txtInterests, lblInterests},
                         {txtExtra, lblExtra});

    cmdSaveChanges = new QPushButton(client);
    cmdSaveChanges->setGeometry(twipsRect(7630, 5200, 1215, 375));

    Image1 = fieldIcon(client, QStringLiteral("fld-copy"));
    Image2 = fieldIcon(client, QStringLiteral("fld-copy"));
    Image3 = fieldIcon(client, QStringLiteral("fld-copy"));
    Image4 = fieldIcon(client, QStringLiteral("fld-copy"));
    Image5 = fieldIcon(client, QStringLiteral("fld-web"));
    Image6 = fieldIcon(client, QStringLiteral("fld-generator"));
    Image7 = fieldIcon(client, QStringLiteral("fld-document"));

    Label4 = new QLabel(QStringLiteral("Label4"), client);
    Label4->hide();
}

void frmMain::Form_Resize()
{
    auto *w = qobject_cast<QMainWindow *>(window());
    if (!w || !w->centralWidget())
        return;
    const QWidget *client = w->centralWidget();
    const MainWindowLayout l = LayoutMainWindowClient(pixelsToTwips(client->width()),
                                                      pixelsToTwips(client->height()), !Command2->isHidden());
    const auto place = [](QWidget *control, const QRect &r) {
        control->setGeometry(twipsRect(r.x(), r.y(), r.width(), r.height()));
    };
    place(lstResults, l.lstResults);
    place(txtDetails, l.txtDetails);
    place(txtFullName, l.txtFullName);
    place(txtPhone, l.txtPhone);
    place(txtAge, l.txtAge);
    place(txtAddress, l.txtAddress);
    place(txtInterests, l.txtInterests);
    place(txtExtra, l.txtExtra);
    place(cmdSaveChanges, l.cmdSaveChanges);
    place(Image8, l.Image8);
    place(Image1, l.Image1);
    place(Image2, l.Image2);
    place(Image3, l.Image3);
    place(Image4, l.Image4);
    place(Image5, l.Image5);
    place(Image6, l.Image6);
    place(Image7, l.Image7);
    Line1->setGeometry(0, twips(675), twips(l.Line1EndX), 2);
    m_header->resize(twips(l.width), m_header->height());
}

void frmMain::Form_Load()
{
    m_loadedFile.clear();
    m_loadFailure.clear();
    m_shownIndex = 0;
    setCaptions();
    platform::runEveryStep({
        [] {
            // A logged-in profile never silently becomes the Administrator's session: only an
            // empty `current` is filled in.
            if (ReadConfigValue(QStringLiteral("default")).isEmpty()) {
                if (ReadConfigValue(QStringLiteral("current")).isEmpty())
                    WriteConfigValue(QStringLiteral("current"), AdminProfile);
                WriteConfigValue(QStringLiteral("default"), AdminProfile);
            }
        },
        [] { LoadUserList(UsersFilePath()); },
        [] { WriteConfigValue(QStringLiteral("switch"), QString()); },
        [this] { window()->setWindowTitle(AppTitle + QStringLiteral(" - ") + CurrentProfile()); },
        [this] { StatusPanel3->setText(LanguageText(202) + u' ' + CurrentProfile()); },
        [this] {
            const QString path = EntryFilePath();
            const EntryFileLoad load = LoadEntryFile(path);
            if (load) {
                m_loadedFile = path;
            } else {
                // The list shows only what this file gave: nothing. Entries added now cannot be
                // saved; the unload says so.
                Entries.clear();
                m_loadFailure = EntryFileLoadFailureText(
                    path.isEmpty() ? CurrentProfile() + QStringLiteral("/list.dat") : path, load);
            }
            Label2->setText(LanguageText(201));
            Label2->adjustSize();
            FillEntryList();
            if (!load)
                platform::messageBox(platform::BoxKind::Error, m_loadFailure, AppTitle);
        },
        [this] { showEntryCount(); },
        [this] {
            if (ReadProfileOption(QStringLiteral("s1")) == QLatin1String("1"))
                SetFormOnTop(window(), true);
        },
        [this] { setMasked(txtAge, ReadProfileOption(QStringLiteral("s5")) == QLatin1String("1")); },
    });
}

void frmMain::Form_Unload()
{
    platform::runEveryStep({
        [] {
            const QDateTime now = QDateTime::currentDateTime();
            const QLocale locale = QLocale::system();
            WriteIniValue(QStringLiteral("settings"), QStringLiteral("time"),
                          locale.toString(now.time(), QStringLiteral("HH:mm:ss")) + u' ' +
                              locale.toString(now.date(), QLocale::ShortFormat),
                          ProfileFilePath(CurrentProfile(), QStringLiteral("time.txt")));
        },
        [] { WriteConfigValue(QStringLiteral("temp_changeable2"), CurrentProfile()); },
        [this] {
            // Whatever the list shows, entries this load has read are written back; only a
            // failed read skips the save, so that it cannot empty the file. Entries added
            // since a failed read are not dropped without a word.
            saveEntriesOrTell();
        },
    });
}

void frmMain::Form_QueryClose()
{
    // The notification-area icon keeps the program reachable after its main window closes.
    // Without one the close box is the way out: save and end.
    if (Forms::isLoaded<frmContainer>() && Forms::get<frmContainer>().trayIconShown())
        unload();
    else
        RunCloseCommand();
}

QString frmMain::saveEntries() const
{
    if (!entriesLoaded())
        return Entries.upperBound() >= 1 ? m_loadFailure : QString();
    const platform::VbError error = SaveEntryFile(m_loadedFile);
    return error.isError() ? EntryFileSaveFailureReason(error) : QString();
}

bool frmMain::saveEntriesOrTell() const
{
    return tellUnsaved(saveEntries());
}

QString SaveMainWindowEntries()
{
    return Forms::isLoaded<frmMain>() ? Forms::get<frmMain>().saveEntries() : QString();
}

bool SaveMainWindowEntriesOrTell()
{
    return tellUnsaved(SaveMainWindowEntries());
}

void frmMain::FillEntryList()
{
    lstResults->setItems(EntryTitleItems(Entries));
}

void frmMain::showEntryCount()
{
    const int count = PasswordEntryCount(Entries);
    StatusPanel1->setText(QString::number(count) + u' ' + LanguageText(count == 1 ? 203 : 204));
}

} // namespace kf
