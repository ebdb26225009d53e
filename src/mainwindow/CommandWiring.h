// Connecting a command to a toolbar button's click or a menu item's trigger
#pragma once

#include "mainwindow/Command.h"

#include <QAction>
#include <QObject>
#include <utility>

namespace kf {

// The connection ends with the control.
template <class Handler> void onClick(Command *button, Handler handler)
{
    QObject::connect(button, &Command::Click, button, std::move(handler));
}

template <class Handler> void onTrigger(QAction *action, Handler handler)
{
    QObject::connect(action, &QAction::triggered, action, std::move(handler));
}

} // namespace kf
