#include "shell/ShellResources.h"

#include <QtGlobal>

// Outside any namespace: the resource macro declares a global function.
void EnsureShellResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell);
        return true;
    }();
    (void)registered;
}
