/* A port extension that answers everything it receives in capital letters. */
#include <kestrune/extension.h>
#include <stdlib.h>

/* Every connection has a thread of its own, and an answer must stay valid until the next call. */
static __thread unsigned char* answer;

int32_t CallBackKVT(DllActionBlock* action, DllEventBlock* event) {
    const unsigned char* received = (const unsigned char*)event->Data;

    free(answer);
    answer = NULL;

    switch (event->Code) {
        case DLLEV_TYPE_QUERY:
            action->Answer = DLLTYPE_256;
            break;
        case DLLEV_COMMENT:
            action->Data = (uintptr_t)(event->Parameter == 0 ? "Shout" : "Answers in capital letters.");
            break;
        case DLLEV_RECEIVED:
            answer = malloc(event->DataLength);
            if (!answer) {
                return DLLRESULT_ERROR;
            }
            for (uintptr_t i = 0; i < event->DataLength; ++i) {
                answer[i] = received[i] >= 'a' && received[i] <= 'z' ? received[i] - 'a' + 'A' : received[i];
            }
            action->Requests = DLLREQ_ROUTE;
            action->Answer = DLLROUTE_THIS_CONNECTION;
            action->Data = (uintptr_t)answer;
            action->DataLength = event->DataLength;
            break;
    }
    return 0;
}
