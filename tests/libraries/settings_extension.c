/*
 * A port extension for the tests of the settings dialog. It answers from the heap and asks for the call in which to
 * free the answer. A test that keeps it loaded can read its calls and make it misbehave.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kestrune/extension.h"

static char calls[256];
static uintptr_t failing;
static int answersNull;

/* The event codes so far, in hexadecimal. */
KESTRUNE_EXPORT const char* Calls(void) {
    return calls;
}

KESTRUNE_EXPORT void Prepare(uintptr_t failingEvent, int nullAnswers) {
    calls[0] = '\0';
    failing = failingEvent;
    answersNull = nullAnswers;
}

static void Answer(DllActionBlock* action, const char* text) {
    action->DataLength = strlen(text);
    action->Data = answersNull ? 0 : (uintptr_t)strdup(text);
    action->Requests = DLLREQ_AGAIN | 1;
}

int32_t CallBackKVT(DllActionBlock* action, DllEventBlock* event) {
    const size_t used = strlen(calls);
    snprintf(calls + used, sizeof calls - used, used ? " %X" : "%X", (unsigned)event->Code);

    if (event->Code & DLLREQ_AGAIN) {
        free((void*)event->Data);
    }
    if (event->Code == DLLEV_SETTINGS && event->Data) {
        memset((void*)event->Data, 'x', event->DataLength);
    }
    if (event->Code == failing) {
        return DLLRESULT_ERROR;
    }
    switch (event->Code) {
        case DLLEV_TYPE_QUERY:
            action->Answer = DLLTYPE_100;
            break;
        case DLLEV_OPEN:
            action->Answer = 1;
            break;
        case DLLEV_COMMENT:
            Answer(action, event->Parameter == 0 ? "one" : "two");
            break;
        case DLLEV_SETTINGS:
            Answer(action, "new");
            break;
    }
    return 0;
}
