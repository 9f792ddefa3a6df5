#include "app/AreaWiring.h"

#include "app/Form1.h"

namespace mirevo {

void wireGeneratorWindows(Form1& form) {
    Q_UNUSED(form);
}

} // namespace mirevo
