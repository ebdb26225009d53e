// Test code run inside a modal window of the program while it is open
#pragma once

#include "platform/desktop/Form.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace kf::test {

// Clicks `opener`, which opens form F modally, and runs `inside` while F is open. F is closed
// afterwards when `inside` left it open.
template <class F> void whileFormOpen(QWidget *opener, const std::function<void(F &)> &inside)
{
    bool ran = false;
    // The check belongs to this call: when no modal window opens, it goes with the call instead of
    // running later on variables that are gone.
    QObject call;
    QTimer::singleShot(0, &call, [&] {
        F &form = Forms::get<F>();
        EXPECT_TRUE(form.isLoaded());
        inside(form);
        ran = true;
        if (form.isLoaded())
            form.window()->close();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Forms::isLoaded<F>());
}

} // namespace kf::test
