#pragma once

#include "bench/prompts.h"

#include <QList>
#include <QStringList>

// Answers the bench's input and message boxes from a script and records every box it was shown. An input box
// with no scripted answer is cancelled; a message box with none is closed (OK, or No for a question).
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        bool isInput = false;
        QString text; // the prompt of an input box, the text of a message box
        QString title;
        QString defaultAnswer;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) override;
    Answer messageBox(const QString &text, const QString &title, Icon icon, Buttons buttons) override;

    QList<Shown> messages() const;
    QList<Shown> inputs() const;

    QStringList inputAnswers;
    QList<Answer> messageAnswers;
    bool inputBoxFails = false; // the input box itself throws strip::Failure("The input box failed")
    QList<Shown> shown;
};
