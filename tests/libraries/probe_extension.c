/*
 * A port extension for the tests. It logs every call as "code parameter state data", counts its calls in its first
 * state word, and obeys the first byte that it receives. Its settings dialog appends '!' to the private data.
 */
#include <stdio.h>
#include <string.h>

#include "kestrune/extension.h"

static __thread char reply[256];
static __thread int endless;

static void Answer(DllActionBlock* action, const void* data, size_t length) {
    action->Data = (uintptr_t)data;
    action->DataLength = length;
}

static void Keep(DllActionBlock* action, const char* data, size_t length) {
    length = length < sizeof reply - 1 ? length : sizeof reply - 1;
    if (length > 0) {
        memcpy(reply, data, length);
    }
    Answer(action, reply, length);
}

static void Request(DllActionBlock* action, uintptr_t requests, uintptr_t answer) {
    action->Requests = requests;
    action->Answer = answer;
    action->Period = 10;
}

static int Obey(DllActionBlock* action, const char* data, size_t length) {
    Keep(action, data + 1, length - 1);
    switch (data[0]) {
        case 'e':
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            break;
        case '2':
            Request(action, DLLREQ_ROUTE, DLLROUTE_ALL_OF_PORT2);
            break;
        case 'b':
            Request(action, DLLREQ_ROUTE | DLLREQ_DISCONNECT | DLLREQ_AGAIN, DLLROUTE_THIS_CONNECTION);
            break;
        case 'd':
            Request(action, DLLREQ_DISCONNECT, 0);
            break;
        case 't':
            Request(action, DLLREQ_TIMER_START, 1);
            break;
        case 'o':
            Request(action, DLLREQ_TIMER_START, 1 | DLLTIMER_ONE_SHOT);
            break;
        case 'O':
            Request(action, DLLREQ_TIMER_START, 1 | DLLTIMER_ONE_SHOT);
            action->Period = 3600000;
            break;
        case 'k':
            Request(action, DLLREQ_TIMER_STOP, 1);
            break;
        case 'g':
            Request(action, DLLREQ_GET_EDITOR, 0);
            break;
        case 's':
            Request(action, DLLREQ_SET_EDITOR, 0);
            break;
        case 'n':
            Request(action, DLLREQ_SET_EDITOR, 0);
            Answer(action, NULL, 100);
            break;
        case 'c':
            action->MessageLevel = DLLMSG_CAUTION;
            break;
        case 'w':
            action->MessageLevel = 7;
            break;
        case 'a':
            Request(action, DLLREQ_AGAIN, 0);
            endless = 1;
            break;
        case 'h':
            for (volatile int forever = 1; forever;) {
            }
            break;
        case 'f':
            return DLLRESULT_ERROR;
    }
    return 0;
}

int32_t CallBackKVT(DllActionBlock* action, DllEventBlock* event) {
    const int hasData = event->Code == DLLEV_RECEIVED || event->Code == DLLEV_SENDING || event->Code == DLLEV_INIT_DATA;
    const char* data = (const char*)event->Data;
    const size_t length = event->DataLength;

    if (endless && event->Code == DLLREQ_AGAIN) {
        action->Requests = DLLREQ_AGAIN;
        return 0;
    }
    if (event->Text) {
        snprintf((char*)event->Text, event->TextSize, "%X %u %u %.*s", (unsigned)event->Code,
                 (unsigned)event->Parameter, (unsigned)event->State[0], hasData ? (int)length : 0,
                 hasData && data ? data : "");
        action->MessageLevel = DLLMSG_INFORMATION;
        action->State[0] = event->State[0] + 1;
    }

    switch (event->Code) {
        case DLLEV_TYPE_QUERY:
            action->Answer = PROBE_TYPE;
            return PROBE_TYPE_RESULT;
        case DLLEV_OPEN:
            action->Answer = 1;
            return 0;
        case DLLEV_COMMENT:
            Answer(action, event->Parameter == 0 ? "Probe" : "For the tests", 0);
            return 0;
        case DLLEV_SETTINGS:
            Keep(action, data, length);
            reply[action->DataLength++] = '!';
            return 0;
        case DLLEV_RECEIVED:
            return Obey(action, data, length);
        case DLLEV_SENDING:
            action->Answer = length > 0 && data[0] == '#';
            return 0;
        case DLLREQ_GET_EDITOR:
            Keep(action, data, length);
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            return 0;
        default:
            return 0;
    }
}
