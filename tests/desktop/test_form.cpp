// Window layer: the form model's load, unload, close and registry; twips
#include "platform/desktop/Form.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace kf {
namespace {

// A small window that counts its events and has one control with a design text.
class frmProbe : public Form
{
public:
    QPointer<QLineEdit> Text1;
    int initializeCount = 0;
    int loadCount = 0;
    int unloadCount = 0;
    int closeRequests = 0;
    bool unloadInLoad = false;
    bool dialog = false;

protected:
    QWidget *createWindow() override
    {
        QWidget *window = dialog ? new FormDialog : new QWidget;
        Text1 = new QLineEdit(QStringLiteral("design"), window);
        return window;
    }
    void Form_Initialize() override { ++initializeCount; }
    void Form_Load() override
    {
        ++loadCount;
        if (unloadInLoad)
            unload();
    }
    void Form_Unload() override { ++unloadCount; }
    void Form_QueryClose() override
    {
        ++closeRequests;
        unload();
    }
};

class FormModel : public ::testing::Test
{
protected:
    void TearDown() override { Forms::resetForTests(); }
};

TEST_F(FormModel, FirstReferenceLoadsOnceAndUnloadRestoresDesignState)
{
    frmProbe &form = Forms::get<frmProbe>();
    EXPECT_EQ(&form, &Forms::get<frmProbe>());
    EXPECT_EQ(form.initializeCount, 1);
    EXPECT_FALSE(form.isLoaded());

    form.load();
    EXPECT_EQ(form.loadCount, 1);
    form.Text1->setText(QStringLiteral("changed"));
    form.show();
    EXPECT_EQ(form.loadCount, 1);
    EXPECT_TRUE(form.window()->isVisible());

    form.unload();
    EXPECT_EQ(form.unloadCount, 1);
    EXPECT_FALSE(form.isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.Text1.isNull());

    form.load();
    EXPECT_EQ(form.loadCount, 2);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("design"));
    EXPECT_EQ(form.initializeCount, 1);
}

TEST_F(FormModel, CloseBoxAndEscapeAskTheForm)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.dialog = true;
    form.show();
    form.window()->close();
    EXPECT_EQ(form.closeRequests, 1);
    EXPECT_FALSE(form.isLoaded());

    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.window(), &escape);
    EXPECT_EQ(form.closeRequests, 2);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(FormModel, WindowThatUnloadsInItsLoadIsNotShown)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.unloadInLoad = true;
    form.show();
    EXPECT_EQ(form.loadCount, 1);
    EXPECT_EQ(form.unloadCount, 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(Forms::isLoaded<frmProbe>());
}

TEST_F(FormModel, ModalShowReturnsWhenTheWindowUnloads)
{
    frmProbe &form = Forms::get<frmProbe>();
    form.dialog = true;
    QTimer::singleShot(0, [&form] {
        EXPECT_TRUE(form.window()->isModal());
        form.unload();
    });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.unloadCount, 1);
}

TEST(Twips, FifteenTwipsToThePixelRoundedHalfAwayFromZero)
{
    const struct
    {
        int twips;
        int pixels;
    } cases[] = {{0, 0},     {7, 0},      {8, 1},       {15, 1},  {5880, 392},
                 {1320, 88}, {-840, -56}, {-1000, -67}, {945, 63}};
    for (const auto &c : cases)
        EXPECT_EQ(twips(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(twipsRect(1800, 720, 2415, 345), QRect(120, 48, 161, 23));
}

} // namespace
} // namespace kf
