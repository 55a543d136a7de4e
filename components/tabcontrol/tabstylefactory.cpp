#include "tabstylefactory.h"

#include "devstudiostyle.h"
#include "flatstyle.h"
#include "mervane/strip/failure.h"
#include "standardstyle.h"

#include <QStringList>

#include <array>

namespace tabcontrol {

namespace {

template <typename Style>
std::unique_ptr<TabStyle> make(const QWidget &widget) {
    return std::make_unique<Style>(widget);
}

const std::array<DrawStyleEntry, 3> Registry{{
    {DrawStyle::Standard, "standard", &make<StandardStyle>},
    {DrawStyle::Flat, "flat", &make<FlatStyle>},
    {DrawStyle::DevStudio, "DevStudio", &make<DevStudioStyle>},
}};

} // namespace

std::span<const DrawStyleEntry> drawStyles() {
    return Registry;
}

bool isDrawStyle(int code) {
    return code >= 0 && code < static_cast<int>(Registry.size());
}

QString drawStyleCodes() {
    QStringList codes;
    for (const DrawStyleEntry &entry : Registry) {
        codes << QStringLiteral("%1 %2").arg(static_cast<int>(entry.value)).arg(QLatin1String(entry.name));
    }
    return codes.join(QStringLiteral(", "));
}

std::unique_ptr<TabStyle> makeTabStyle(DrawStyle style, const QWidget &widget) {
    const int code = static_cast<int>(style);
    if (!isDrawStyle(code)) {
        throw strip::Failure(
            QStringLiteral("Unknown drawing style %1: the styles are %2").arg(code).arg(drawStyleCodes()));
    }
    return Registry[static_cast<std::size_t>(code)].make(widget);
}

} // namespace tabcontrol
