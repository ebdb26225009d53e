// The seven field boxes of a window and the entry fields they show
#pragma once

#include "storage/EntryArray.h"

#include <QString>
#include <vector>

class QLabel;

namespace kf {

class EditBox;

// The field a box shows; the same boxes in the main window and the new-entry dialog.
enum class EntryField { EntryTitle, AccountName, Passphrase, Password, Url, Document, Note };

QString &fieldOf(PasswordEntry &entry, EntryField field);
const QString &fieldOf(const PasswordEntry &entry, EntryField field);

class EntryBoxes
{
public:
    // A box and the label that names its field.
    struct FieldBox
    {
        EditBox *box;
        const QLabel *label;
    };

    EntryBoxes() = default;
    // The seven boxes in field order: title, user name, long password, password, web address,
    // document, note. Each box, when it loses the focus, copies its whole text into its field of
    // CurrentEntry.
    EntryBoxes(FieldBox title, FieldBox accountName, FieldBox passphrase, FieldBox password, FieldBox url,
               FieldBox document, FieldBox note);
    // Sets every box from the entry (their undo is emptied, as for any text the program sets).
    void showEntry(const PasswordEntry &entry) const;
    // Copies what every box shows into the entry.
    void copyInto(PasswordEntry &entry) const;
    // Empties every box.
    void clear() const;
    // True when the entry file can hold the entry as it is: every field fits the code page and the
    // title holds no line break (CR LF). Otherwise shows the box that names the first field that
    // does not (by its label, in field order), with its first such character or that it holds a
    // line break, and returns false: the entry is not to be stored.
    bool storable(const PasswordEntry &entry) const;

private:
    struct Box
    {
        EditBox *box;
        const QLabel *label;
        EntryField field;
    };
    void add(FieldBox box, EntryField field);

    std::vector<Box> m_boxes;
};

} // namespace kf
