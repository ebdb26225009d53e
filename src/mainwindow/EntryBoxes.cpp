// Field boxes bound to the entry fields
#include "mainwindow/EntryBoxes.h"

#include "platform/desktop/EditBox.h"
#include "services/StorableText.h"

#include <QLabel>

namespace kf {

// Each field maps to its member; Note, and any value outside the listed cases, fall through to
// entry.Note.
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
    // The const overload reuses the mutable one and hands back only a const reference, so callers
    // can read but not write through it.
    return fieldOf(const_cast<PasswordEntry &>(entry), field);
}

// The checks, display and copies follow the order of this construction; in storable, the first box
// that fails stops the check.
EntryBoxes::EntryBoxes(FieldBox title, FieldBox accountName, FieldBox passphrase, FieldBox password,
                       FieldBox url, FieldBox document, FieldBox note)
{
    add(title, EntryField::EntryTitle);
    add(accountName, EntryField::AccountName);
    add(passphrase, EntryField::Passphrase);
    add(password, EntryField::Password);
    add(url, EntryField::Url);
    add(document, EntryField::Document);
    add(note, EntryField::Note);
}

void EntryBoxes::add(FieldBox fieldBox, EntryField field)
{
    EditBox *box = fieldBox.box;
    m_boxes.push_back({box, fieldBox.label, field});
    // When a box loses the focus, its text goes straight into the matching field of CurrentEntry,
    // so edits reach the current entry without copyInto; the lambda captures the box pointer and
    // the field by value.
    box->onLostFocus = [box, field] { fieldOf(CurrentEntry, field) = box->boxText(); };
}

bool EntryBoxes::storable(const PasswordEntry &entry) const
{
    for (const Box &b : m_boxes) {
        const QString &text = fieldOf(entry, b.field);
        // Each check gets the box's label text together with the field's text.
        if (!CheckStorableText(b.label->text(), text))
            return false;
        // The title is the entry file's header line; the values are coded and may hold anything.
        if (b.field == EntryField::EntryTitle && !CheckOneLineText(b.label->text(), text))
            return false;
    }
    return true;
}

void EntryBoxes::showEntry(const PasswordEntry &entry) const
{
    // Boxes are filled in construction order, one field each.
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
    // Only the boxes are emptied; CurrentEntry is left as it is.
    for (const Box &b : m_boxes)
        b.box->setBoxText(QString());
}

} // namespace kf
