// Qt implementations of the platform seams: message boxes, file dialogs, clipboard, shell, printer
#include "platform/desktop/DesktopServices.h"

#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/desktop/Printing.h"
#include "platform/desktop/QtFileDialogs.h"
#include "platform/desktop/WindowPlace.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

namespace kf::platform {
namespace {

// The texts the program composes end their lines in CR LF (or a lone CR); the box wants "\n".
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box centred on the screen. Its size is known only once it shows.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centreOnScreen(this);
    }
};

BoxAnswer qtMessageBox(BoxKind kind, const QString &text, const QString &caption)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case BoxKind::Error:
        icon = QMessageBox::Critical;
        break;
    case BoxKind::Information:
        icon = QMessageBox::Information;
        break;
    case BoxKind::Question:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case BoxKind::Plain:
        break;
    case BoxKind::Confirmation:
        icon = QMessageBox::Information;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case BoxKind::Base64Error:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    }

    // The box belongs to the topmost window, so that it opens above it, also above a window kept
    // on top. With no window to own it (a start-up box) it is kept above every other window.
    QWidget *owner = topmostWindow();
    CentredMessageBox box(icon, caption, displayText(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);
    switch (defaultButton(kind)) {
    case BoxAnswer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case BoxAnswer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    case BoxAnswer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case BoxAnswer::Ok:
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    // After the modality, which sets the box's window flags anew.
    if (!owner)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();

    // Closing the box without a button counts as its escape button (No or Cancel), else OK.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    case QMessageBox::Ok:
        return BoxAnswer::Ok;
    default:
        if (buttons.testFlag(QMessageBox::No))
            return BoxAnswer::No;
        return buttons.testFlag(QMessageBox::Cancel) ? BoxAnswer::Cancel : BoxAnswer::Ok;
    }
}

// The hint tells clipboard history tools to keep no copy of what we put there: the copied
// texts are passwords and user names.
void qtSetClipboardText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString qtClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

std::optional<QString> qtSelectionText()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        return std::nullopt;
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

} // namespace

void installDesktopServices()
{
    trackActiveWindows();
    activateOwnersOfClosingModals();
    setMessageBoxHandler(qtMessageBox);
    setSaveFileHandler(qtSaveFileName);
    setOpenFileHandler(qtOpenFileName);
    setExistingFolderHandler(qtExistingFolder);
    setProgramHandler(qtProgram);
    setClipboardWriter(qtSetClipboardText);
    setClipboardReader(qtClipboardText);
    setClipboardClearer([] { QGuiApplication::clipboard()->clear(); });
    setSelectionReader(qtSelectionText);
    setBeepHandler([] { QApplication::beep(); });
    setOpenUrlHandler(openWithXdgOpen);
    setStartProgramHandler(startDetachedProcess);
    setPrintHandler(printOnDesktop);
}

void removeDesktopServices()
{
    stopWindowActivationCare();
    setMessageBoxHandler({});
    setSaveFileHandler({});
    setOpenFileHandler({});
    setExistingFolderHandler({});
    setProgramHandler({});
    setClipboardWriter({});
    setClipboardReader({});
    setClipboardClearer({});
    setSelectionReader({});
    setBeepHandler({});
    setOpenUrlHandler({});
    setStartProgramHandler({});
    setPrintHandler({});
}

} // namespace kf::platform
