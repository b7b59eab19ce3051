/*
 * A port extension for the tests. It logs every call as "code parameter state data", counts its calls in its first
 * state word, keeps a pointer in its second, and obeys the first byte that it receives. Its settings dialog appends
 * '!' to the private data. Every connection leaves a value under a thread key whose destructor is the library's own.
 */
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include "kestrune/extension.h"

/* Answers point into this buffer after the call has returned, so it cannot be a local. Each thread
   has its own, and the next Keep on that thread overwrites it. */
static __thread char reply[256];
/* Set by the command 'a' and not cleared again, for the calling thread alone. */
static __thread int endless;

/* Connections since the library was loaded. */
static int opened;
/* Guards the count, since connections may open on several threads. */
static pthread_mutex_t openedLock = PTHREAD_MUTEX_INITIALIZER;

static pthread_key_t key;
static pthread_once_t keyMade = PTHREAD_ONCE_INIT;
/* The address matters as well as the text: it is stored in the second state word and compared
   there later. */
static const char kept[] = "kept";

/* Called at the end of a thread that holds a value under the key. It does nothing, but its code
   lies in this library, which therefore has to be still loaded at that moment. */
static void Forget(void* value) {
    (void)value;
}

static void MakeKey(void) {
    pthread_key_create(&key, Forget);
}

/* Shares its name and form with a function of zlib, which the program uses too. */
unsigned long crc32(unsigned long seed, const unsigned char* data, unsigned length) {
    (void)data;
    /* Not a checksum, so the result tells which function was called: for "zabc" the command 'z'
       answers 3. */
    return seed + length;
}

static void Answer(DllActionBlock* action, const void* data, size_t length) {
    action->Data = (uintptr_t)data;
    action->DataLength = length;
}

/* Copies at most 255 bytes, so one byte of the buffer stays free for the '!' that the settings
   dialog appends. Without data nothing is copied, and the pointer may then be null. */
static void Keep(DllActionBlock* action, const char* data, size_t length) {
    length = length < sizeof reply - 1 ? length : sizeof reply - 1;
    if (length > 0) {
        memcpy(reply, data, length);
    }
    Answer(action, reply, length);
}

/* Gives every request the same short period. A command that needs another one sets it after this
   call. */
static void Request(DllActionBlock* action, uintptr_t requests, uintptr_t answer) {
    action->Requests = requests;
    action->Answer = answer;
    action->Period = 10;
}

static void KeepNumber(DllActionBlock* action, unsigned long number) {
    char text[32];
    Keep(action, text, (size_t)snprintf(text, sizeof text, "%lu", number));
}

/* The first byte is the command and the rest becomes the answer's data: "eabc" sends back "abc".
   Commands that answer with something else replace that data afterwards. */
static int Obey(DllActionBlock* action, const DllEventBlock* event, const char* data, size_t length) {
    Keep(action, data + 1, length - 1);
    switch (data[0]) {
        case 'z':
            KeepNumber(action, crc32(0, (const unsigned char*)data + 1, (unsigned)length - 1));
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            break;
        case 'u':
            pthread_mutex_lock(&openedLock);
            KeepNumber(action, (unsigned long)opened);
            pthread_mutex_unlock(&openedLock);
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            break;
        case 'p':
            /* Compares the pointer, not the text, to show that the state word came back unchanged.
               Both words have four letters, so one length serves for both. */
            Keep(action, event->State[1] == (uintptr_t)kept ? kept : "lost", 4);
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            break;
        case 'e':
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            break;
        case '2':
            Request(action, DLLREQ_ROUTE, DLLROUTE_ALL_OF_PORT2);
            break;
        case 'b':
            /* Three requests in one answer: send the data, disconnect, and call again. */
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
            /* Must follow Request, which has just set the period to 10. */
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
            /* Replaces the kept data by a null pointer with a length that is not zero, to try how
               the caller takes it. */
            Answer(action, NULL, 100);
            break;
        case 'c':
            /* Overrides the information level that was set before the command was obeyed. */
            action->MessageLevel = DLLMSG_CAUTION;
            break;
        case 'w':
            action->MessageLevel = 7;
            break;
        case 'a':
            Request(action, DLLREQ_AGAIN, 0);
            /* From now on each repeated call on this thread asks for another. */
            endless = 1;
            break;
        case 'h':
            /* The variable is volatile so that the compiler has to keep the loop, which never
               ends. */
            for (volatile int forever = 1; forever;) {
            }
            break;
        case 'f':
            return DLLRESULT_ERROR;
    }
    return 0;
}

/* The common part logs the call and carries the state over, then the switch answers the event.
   What a case writes into the action comes later and so wins. */
int32_t CallBackKVT(DllActionBlock* action, DllEventBlock* event) {
    const int hasData = event->Code == DLLEV_RECEIVED || event->Code == DLLEV_SENDING || event->Code == DLLEV_INIT_DATA;
    const char* data = (const char*)event->Data;
    const size_t length = event->DataLength;

    /* Comes before the logging, so the endless calls add no lines and no counts. */
    if (endless && event->Code == DLLREQ_AGAIN) {
        action->Requests = DLLREQ_AGAIN;
        return 0;
    }
    if (event->Text) {
        /* The data need not end with a NUL, so its length is passed as the precision. Events
           without data print none. */
        snprintf((char*)event->Text, event->TextSize, "%X %u %u %.*s", (unsigned)event->Code,
                 (unsigned)event->Parameter, (unsigned)event->State[0], hasData ? (int)length : 0,
                 hasData && data ? data : "");
        action->MessageLevel = DLLMSG_INFORMATION;
        /* The line above shows the count before this call. The second word has to be copied too,
           or the pointer would not be handed on. */
        action->State[0] = event->State[0] + 1;
        action->State[1] = event->State[1];
    }

    switch (event->Code) {
        case DLLEV_TYPE_QUERY:
            action->Answer = PROBE_TYPE;
            return PROBE_TYPE_RESULT;
        case DLLEV_OPEN:
            if (event->Text) {
                /* The key is made once, however many connections open at the same time, and before
                   any thread stores a value under it. */
                pthread_once(&keyMade, MakeKey);
                pthread_setspecific(key, kept);
                pthread_mutex_lock(&openedLock);
                ++opened;
                pthread_mutex_unlock(&openedLock);
                /* Replaces the old pointer that the common part has just copied. */
                action->State[1] = (uintptr_t)kept;
            }
            action->Answer = 1;
            return 0;
        case DLLEV_COMMENT:
            Answer(action, event->Parameter == 0 ? "Probe" : "For the tests", 0);
            return 0;
        case DLLEV_SETTINGS:
            Keep(action, data, length);
            /* For "abc" the '!' goes to index 3 and the length becomes 4. At the limit of 255
               bytes it takes the last place in the buffer. */
            reply[action->DataLength++] = '!';
            return 0;
        case DLLEV_RECEIVED:
            return Obey(action, event, data, length);
        case DLLEV_SENDING:
            /* The answer is 1 for data that begins with '#' and 0 for other data, including none. */
            action->Answer = length > 0 && data[0] == '#';
            return 0;
        case DLLREQ_GET_EDITOR:
            /* The editor's data, asked for by the command 'g', arrives as an event of its own and
               is sent back over the connection. */
            Keep(action, data, length);
            Request(action, DLLREQ_ROUTE, DLLROUTE_THIS_CONNECTION);
            return 0;
        default:
            return 0;
    }
}
