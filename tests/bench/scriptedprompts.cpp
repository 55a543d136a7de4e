/*
 * Stands in for real dialogs by taking answers from two public queues, oldest first, and noting
 * each box in shown. The note is made before an answer is picked, so a box that then throws is
 * still recorded. messages() and inputs() split that one list by kind and keep its order.
 */
#include "scriptedprompts.h"

#include "mervane/strip/failure.h"

QString ScriptedPrompts::inputBox(const QString &prompt, const QString &title, const QString &defaultAnswer) {
    shown.append({true, prompt, title, defaultAnswer, Icon::None, Buttons::Ok});
    if (inputBoxFails) {
        throw strip::Failure(QStringLiteral("The input box failed"));
    }
    // An answer is used up once given, so a second box needs its own entry.
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

Prompts::Answer ScriptedPrompts::messageBox(const QString &text, const QString &title, Icon icon,
                                            Buttons buttons) {
    shown.append({false, text, title, QString(), icon, buttons});
    if (!messageAnswers.isEmpty()) {
        return messageAnswers.takeFirst();
    }
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QList<ScriptedPrompts::Shown> ScriptedPrompts::messages() const {
    QList<Shown> found;
    for (const Shown &box : shown) {
        if (!box.isInput) {
            found.append(box);
        }
    }
    return found;
}

QList<ScriptedPrompts::Shown> ScriptedPrompts::inputs() const {
    QList<Shown> found;
    for (const Shown &box : shown) {
        if (box.isInput) {
            found.append(box);
        }
    }
    return found;
}
