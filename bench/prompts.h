#pragma once

#include <QPointer>
#include <QString>

class QWidget;

// The two kinds of modal question the bench asks: an input box (a prompt and a line of text) and a message
// box (a text, an icon and a set of buttons). The window asks through this interface so that tests can answer
// with a script; the real answers come from Qt's dialogs.
class Prompts {
public:
    enum class Icon { None, Question, Warning, Error };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Prompts() = default;

    // The text the person typed, or empty text when they cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) = 0;
    // The button the person pressed; closing the box counts as the last button offered (OK or No).
    virtual Answer messageBox(const QString &text, const QString &title, Icon icon, Buttons buttons) = 0;
};

// Prompts answered by a person through QInputDialog and QMessageBox, centred over the parent window.
class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QWidget *parent);

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) override;
    Answer messageBox(const QString &text, const QString &title, Icon icon, Buttons buttons) override;

private:
    QPointer<QWidget> m_parent;
};
