// Text that reaches a one-line box from outside: the paste key, a drop, the middle mouse button
#pragma once

#include "platform/Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <optional>

namespace kf::test {

enum class Incoming { Paste, Drop, MiddleButton };

constexpr Incoming EveryIncoming[] = {Incoming::Paste, Incoming::Drop, Incoming::MiddleButton};

inline const char *incomingName(Incoming how)
{
    switch (how) {
    case Incoming::Paste:
        return "paste key";
    case Incoming::Drop:
        return "drop";
    case Incoming::MiddleButton:
        return "middle button";
    }
    return "";
}

// Brings `text` into the empty box at its end. The paste key finds it on the program's clipboard
// and on Qt's; the middle button finds it as the X selection, which the offscreen platform lacks,
// so only through the program's selection seam.
inline void bringIn(QLineEdit *box, Incoming how, const QString &text)
{
    const QPoint end(box->width() - 2, box->height() / 2);
    switch (how) {
    case Incoming::Paste:
        platform::setClipboardText(text);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        platform::setClipboardText(QString());
        QGuiApplication::clipboard()->clear();
        break;
    case Incoming::Drop: {
        // A drop goes to the widget that accepted the drag's entry.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        break;
    }
    case Incoming::MiddleButton:
        platform::setSelectionReader([text]() -> std::optional<QString> { return text; });
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, end);
        platform::setSelectionReader({});
        break;
    }
}

} // namespace kf::test
