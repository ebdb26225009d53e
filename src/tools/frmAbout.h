// About box: product name, version, computer name and the maker's links
#pragma once

#include "platform/desktop/Form.h"
#include "tools/LinkLabel.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal, centred over the main window. The four link labels open the maker's pages in the
// chosen language; the one the pointer was over last is underlined.
class frmAbout : public Form
{
public:
    QPointer<QLabel> Image4, Label88, Label86, Label84, Label81, Label79, Label78, Label5, Label4;
    QPointer<QLabel> Label6, Label7, Label8, Label9;
    QPointer<ClickImage> Label1;
    QPointer<LinkLabel> Label14, Label15, Label16, Label17;
    QPointer<QPushButton> Command3;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void LinkLabel_MouseMove(LinkLabel *hovered);
};

} // namespace kf
