// Hidden automatic-update window: loaded after a typed-password log-in, never shown
#include "tools/frmAutoUpd.h"

#include <QWidget>

namespace kf {

QWidget *frmAutoUpd::createWindow()
{
    auto *window = new QWidget(nullptr, Qt::Tool);
    Timer1 = new QTimer(window);
    Timer1->setInterval(600);
    QObject::connect(Timer1, &QTimer::timeout, window, [this] { Timer1_Timer(); });
    return window;
}

void frmAutoUpd::Form_Load()
{
    window()->setGeometry(-40000, window()->y(), 0, 0);
    Timer1->start();
}

} // namespace kf
