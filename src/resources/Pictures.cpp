#include "resources/Pictures.h"

// The resources live in a static library, so they are registered by hand.
static void initMirevoResources() {
    Q_INIT_RESOURCE(mirevo);
}

namespace mirevo {

void registerResources() {
    initMirevoResources();
}

QIcon picture(const QString& imageKey) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(imageKey));
}

} // namespace mirevo
