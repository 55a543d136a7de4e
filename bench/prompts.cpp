/*
 * Turns the bench's questions into modal Qt dialogs and their results back into answers. The
 * parent is a guarded pointer, so if that window is destroyed first, the dialogs open without a
 * parent.
 */
#include "bench/prompts.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon messageBoxIcon(Prompts::Icon icon) {
    switch (icon) {
    case Prompts::Icon::None:
        return QMessageBox::NoIcon;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return QMessageBox::NoIcon;
}

} // namespace

DialogPrompts::DialogPrompts(QWidget *parent)
    : m_parent(parent) {}

QString DialogPrompts::inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultAnswer, &accepted);
    // Cancelling gives a null string and accepting an empty field an empty one; isEmpty() is true
    // for both.
    return accepted ? answer : QString();
}

Prompts::Answer DialogPrompts::messageBox(const QString &text, const QString &title, Icon icon,
                                          Buttons buttons) {
    const bool yesNo = buttons == Buttons::YesNo;
    QMessageBox box(messageBoxIcon(icon), title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
    // The description is shown as it stands, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    // Escape or the window's close button thus counts as No, or as OK when that is the only
    // button.
    box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return yesNo ? Answer::No : Answer::Ok;
    }
}
