// Field boxes bound to the entry fields
#include "mainwindow/EntryBoxes.h"

#include "mainwindow/EditBox.h"
#include "services/StorableText.h"

namespace kf {

QString &fieldOf(PasswordEntry &entry, EntryField field)
{
    switch (field) {
    case EntryField::EntryTitle:
        return entry.EntryTitle;
    case EntryField::AccountName:
        return entry.AccountName;
    case EntryField::Passphrase:
        return entry.Passphrase;
    case EntryField::Password:
        return entry.Password;
    case EntryField::Url:
        return entry.Url;
    case EntryField::Document:
        return entry.Document;
    case EntryField::Note:
        break;
    }
    return entry.Note;
}

const QString &fieldOf(const PasswordEntry &entry, EntryField field)
{
    return fieldOf(const_cast<PasswordEntry &>(entry), field);
}

bool CheckStorableEntry(const PasswordEntry &entry, const std::array<QString, 7> &captions)
{
    constexpr EntryField fields[] = {EntryField::EntryTitle, EntryField::AccountName, EntryField::Passphrase,
                                     EntryField::Password,   EntryField::Url,         EntryField::Document,
                                     EntryField::Note};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (!CheckStorableText(captions[i], fieldOf(entry, fields[i])))
            return false;
    }
    return true;
}

EntryBoxes::EntryBoxes(EditBox *title, EditBox *accountName, EditBox *passphrase, EditBox *password,
                       EditBox *url, EditBox *document, EditBox *note)
{
    add(title, EntryField::EntryTitle);
    add(accountName, EntryField::AccountName);
    add(passphrase, EntryField::Passphrase);
    add(password, EntryField::Password);
    add(url, EntryField::Url);
    add(document, EntryField::Document);
    add(note, EntryField::Note);
}

void EntryBoxes::add(EditBox *box, EntryField field)
{
    m_boxes.push_back({box, field});
    box->onLostFocus = [box, field] { fieldOf(CurrentEntry, field) = box->boxText(); };
}

void EntryBoxes::showEntry(const PasswordEntry &entry) const
{
    for (const Box &b : m_boxes)
        b.box->setBoxText(fieldOf(entry, b.field));
}

void EntryBoxes::copyInto(PasswordEntry &entry) const
{
    for (const Box &b : m_boxes)
        fieldOf(entry, b.field) = b.box->boxText();
}

void EntryBoxes::clear() const
{
    for (const Box &b : m_boxes)
        b.box->setBoxText(QString());
}

} // namespace kf
