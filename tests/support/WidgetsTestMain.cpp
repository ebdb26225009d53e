// Test main for window tests: one QApplication on the offscreen platform for the whole run
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps settings of its own (a file dialog writes its history when it closes) in a folder
    // it fixes at their first use, while each test has a config folder of its own that goes when
    // the test ends. So Qt's settings get a folder of the run, removed after the last write.
    const QTemporaryDir qtSettings(QDir::tempPath() + QStringLiteral("/keyfold-qt-settings-XXXXXX"));
    if (!qtSettings.isValid())
        return 1;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, qtSettings.path());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
