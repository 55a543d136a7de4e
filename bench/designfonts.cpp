#include "bench/designfonts.h"

#include <QStringList>

QString tahomaFamily() {
    return QStringLiteral("Tahoma");
}

QString msSansSerifFamily() {
    return QStringLiteral("MS Sans Serif");
}

void registerDesignFontSubstitutes() {
    // In order of preference: Liberation Sans shares Arial's widths, and so do the others.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                               QStringLiteral("Arial"), QStringLiteral("Helvetica")};
    for (const QString &family : {tahomaFamily(), msSansSerifFamily()}) {
        QStringList missing;
        const QStringList known = QFont::substitutes(family);
        for (const QString &standIn : standIns) {
            if (!known.contains(standIn)) {
                missing.append(standIn);
            }
        }
        if (!missing.isEmpty()) {
            // New names go to the end of the family's list, so substitutes registered earlier keep
            // their precedence.
            QFont::insertSubstitutions(family, missing);
        }
    }
}

QFont designFont(const QString &family) {
    QFont font(family);
    // setPointSize takes an int and would cut 8.25 down to 8.
    font.setPointSizeF(DesignPointSize);
    return font;
}
