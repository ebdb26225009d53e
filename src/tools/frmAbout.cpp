// About box: product name, version, computer name and the maker's links
#include "tools/frmAbout.h"

#include "mainwindow/frmMain.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "services/modLinki.h"
#include "storage/AppGlobals.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>

namespace kf {
namespace {

// The dialog draws the etched separator under the heading.
class AboutDialog : public FormDialog
{
public:
    using FormDialog::FormDialog;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base is painted first, so the separator lies on top of it.
        FormDialog::paintEvent(event);
        // Line1: 2 pixels in the workspace grey; Line2: 1 white pixel on the same coordinates.
        QPainter painter(this);
        const int y = twips(1080);
        painter.setPen(QPen(palette().color(QPalette::Mid), 2));
        painter.drawLine(twips(120), y, twips(7080), y);
        // The white line is drawn second, on the same coordinates, so it covers part of the
        // 2-pixel grey line and gives the etched look.
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(twips(120), y, twips(7080), y);
    }
};

// Every label is one text line high (255 twips) unless a height is given, and left-aligned and
// vertically centred. `Label` must have setGeometry and setAlignment, which QLabel, ClickImage and
// LinkLabel all have here.
template <class Label> Label *label(QWidget *parent, int left, int top, int width, int height = 255)
{
    auto *created = new Label(parent);
    created->setGeometry(twipsRect(left, top, width, height));
    created->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return created;
}

QLabel *rightLabel(QWidget *parent, int left, int top, int width)
{
    // Captions are right-aligned so their text ends next to their values: 120 + 1575 = 1695, and
    // the value column starts at 1800.
    QLabel *created = label<QLabel>(parent, left, top, width);
    created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return created;
}

LinkLabel *linkLabel(QWidget *parent, int left, int top, int width, void (*open)())
{
    auto *link = label<LinkLabel>(parent, left, top, width);
    QPalette look = link->palette();
    // A dark red text colour marks a link; the font stays as it is until the mouse is over the
    // link.
    look.setColor(QPalette::WindowText, QColor(64, 0, 0));
    link->setPalette(look);
    // `open` runs when the label is clicked.
    link->onClick = open;
    return link;
}

// Over the main window when it is open, else in the middle of the screen.
void centreOverOwner(QWidget *dialog, QWidget *owner)
{
    // When there is neither an owner nor a primary screen, `area` stays an empty QRect.
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // The dialog's own size is centred, so its title bar lies above that centred area.
    QRect frame(QPoint(), dialog->size());
    frame.moveCenter(area.center());
    dialog->move(frame.topLeft());
}

} // namespace

// Builds the dialog and places every control; all texts that depend on the language are set later
// in Form_Load, which needs these controls to exist first.
QWidget *frmAbout::createWindow()
{
    // Kept above the main window, which may stay on top of all others. No close box: OK, the
    // version text or Escape close it.
    QWidget *owner = Forms::isLoaded<frmMain>() ? Forms::get<frmMain>().window() : nullptr;
    // Giving the main window as parent keeps the dialog over it.
    auto *dialog = new AboutDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                              Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(twipsSize(7200, 4680));
    dialog->setWindowIcon(programIcon());

    Image4 = label<QLabel>(dialog, 120, 120, 480, 480);
    // The icon is drawn at the label's own size of 480 twips square, so it is not stretched.
    Image4->setPixmap(programIcon().pixmap(twipsSize(480, 480)));
    Label88 = label<QLabel>(dialog, 720, 120, 3015);
    Label88->setText(AppTitle);
    Label86 = label<QLabel>(dialog, 720, 360, 735);
    // The version is a ClickImage so that a click on it can close the dialog. Unsetting the cursor
    // gives it the normal arrow, not a link's hand.
    Label1 = label<ClickImage>(dialog, 1440, 360, 1335);
    Label1->setScaledContents(false);
    Label1->unsetCursor();
    // Text 100 fills this wide label in Form_Load.
    Label84 = label<QLabel>(dialog, 120, 720, 6975);
    Label81 = rightLabel(dialog, 120, 1200, 1575);
    // This link keeps a fixed name as its text; the other three links get text 135 in Form_Load.
    Label14 = linkLabel(dialog, 1800, 1200, 2055, OpenHomePage);
    Label14->setText(QStringLiteral("Orv Studios"));
    Label79 = rightLabel(dialog, 240, 1440, 1455);
    Label78 = label<QLabel>(dialog, 1800, 1440, 1815);
    Label78->setText(QStringLiteral("Orv Studios"));
    Label5 = rightLabel(dialog, 120, 1680, 1575);
    Label4 = label<QLabel>(dialog, 1800, 1680, 2055);
    Label6 = label<QLabel>(dialog, 4080, 1200, 2895);
    // A copy of the label's font, made bold, so only this heading changes.
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    Label7 = label<QLabel>(dialog, 4080, 1440, 3135);
    Label15 = linkLabel(dialog, 4080, 1680, 1455, OpenSupportPage);
    Label8 = label<QLabel>(dialog, 4080, 2040, 3135);
    Label16 = linkLabel(dialog, 4080, 2280, 1695, OpenForumPage);
    Label9 = label<QLabel>(dialog, 4080, 2640, 3135);
    Label17 = linkLabel(dialog, 4080, 2880, 1575, OpenContactPage);
    Command3 = new QPushButton(QStringLiteral("&OK"), dialog);
    Command3->setGeometry(twipsRect(5640, 4200, 1455, 375));
    Command3->setDefault(true);

    // Each handler captures its own link, so LinkLabel_MouseMove knows which label the pointer is
    // on.
    for (LinkLabel *link : {Label14.data(), Label15.data(), Label16.data(), Label17.data()})
        link->onMouseMove = [this, link] { LinkLabel_MouseMove(link); };
    // A click on the version and a click on OK both unload the form.
    Label1->onClick = [this] { unload(); };
    QObject::connect(Command3, &QPushButton::clicked, dialog, [this] { unload(); });

    // Centring runs after setFixedSize, because it uses `dialog->size()`.
    centreOverOwner(dialog, owner);
    return dialog;
}

void frmAbout::Form_Load()
{
    // The window title and the captions come from the language table by number; the product name,
    // the version and the host name do not depend on the language.
    window()->setWindowTitle(LanguageText(118));
    Label86->setText(LanguageText(119));
    Label84->setText(LanguageText(100));
    Label81->setText(LanguageText(120));
    Label79->setText(LanguageText(121));
    Label5->setText(LanguageText(122));
    Label6->setText(LanguageText(125));
    Label7->setText(LanguageText(126));
    Label8->setText(LanguageText(127));
    Label9->setText(LanguageText(128));
    // The three page links share one caption.
    for (LinkLabel *link : {Label15.data(), Label16.data(), Label17.data()})
        link->setText(LanguageText(135));
    Label1->setText(ProgramVersion);
    // The computer's host name as Qt reports it.
    Label4->setText(QSysInfo::machineHostName());
}

void frmAbout::LinkLabel_MouseMove(LinkLabel *hovered)
{
    // Exactly the hovered link is underlined and every other link loses its underline; a pointer
    // that matches none of the four clears them all.
    for (LinkLabel *link : {Label14.data(), Label15.data(), Label16.data(), Label17.data()})
        link->setUnderlined(link == hovered);
}

} // namespace kf
