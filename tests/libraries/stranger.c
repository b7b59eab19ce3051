/* A library that is neither an extension nor a module: it only uses their entry points. It must never be loaded. */
#include <stdlib.h>

#include "kestrune/extension.h"

#pragma weak CallBackKVT
#pragma weak GetModuleName

int Use(void) {
    return CallBackKVT(NULL, NULL) + GetModuleName(NULL, 0, 0);
}

__attribute__((constructor)) static void OnLoad(void) {
    abort();
}
