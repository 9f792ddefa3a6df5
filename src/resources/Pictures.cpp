#include "resources/Pictures.h"

namespace mirevo {

QIcon picture(const QString& imageKey) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(imageKey));
}

QIcon themedPicture(const QString& themeName, const QString& imageKey) {
    return QIcon::fromTheme(themeName, picture(imageKey));
}

} // namespace mirevo
