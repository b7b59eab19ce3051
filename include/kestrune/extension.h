/*
 * What an author of a Kestrune port extension or script module needs. C99, and usable from C++.
 *
 *     cc -shared -fPIC -Wl,-Bsymbolic -o my_extension.so my_extension.c
 *
 * -Wl,-Bsymbolic makes the library call its own functions: without it, one that shares a name with a function of the
 * program's libraries (crc32, for one) is replaced by that one.
 *
 * A PORT EXTENSION defines CallBackKVT. It lies in the folder of the program, is chosen in the communication
 * settings, and takes over every connection of its port.
 *
 * A SCRIPT MODULE defines GetModuleName. It lies in the directory in which the program is started, and adds functions
 * to every Lua script.
 *
 * Both are shared objects named *.so or *.dll. Every text is in code page 932 (Shift-JIS).
 */
#ifndef KESTRUNE_EXTENSION_H
#define KESTRUNE_EXTENSION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KESTRUNE_EXPORT __attribute__((visibility("default")))

/*
 * Both blocks are ten words long. Data and Text hold pointers, and the two State words are handed back whole, so they
 * can hold one too; every other word carries 32 bits, and the rest of it is not read.
 *
 * An event block starts out as a copy of the extension's last action block (zeros at first), word for word, and the
 * event then fills in what it has to say. So look only at the words that an event names.
 */

/* From the program to the extension. The block, and what it points to, is valid only during the call. */
typedef struct DllEventBlock {
    uintptr_t Code;       /* DLLEV_...; in a call that was asked for, the Requests of the answer that asked */
    uintptr_t Parameter;  /* the timer of DLLEV_TIMER, the comment of DLLEV_COMMENT: 0 or 1 */
    uintptr_t Parameter2; /* the Period of the last answer */
    uintptr_t State[2];   /* the State of the last answer */
    uintptr_t DataLength; /* in bytes */
    uintptr_t Data;       /* const unsigned char*; 0 when there are no bytes */
    uintptr_t TextSize;   /* 260 */
    uintptr_t Reserved;
    uintptr_t Text; /* char*, filled with zeros: write a message here and set MessageLevel to have it logged. It is not
                       offered with DLLEV_TYPE_QUERY, after DLLREQ_GET_EDITOR, or by the settings dialog */
} DllEventBlock;

/* From the extension to the program. It is zeroed before every call that offers a Text. */
typedef struct DllActionBlock {
    uintptr_t Requests;   /* DLLREQ_... */
    uintptr_t Answer;     /* the answer to the event, or the target or the timer of a request */
    uintptr_t Period;     /* of DLLREQ_TIMER_START, in milliseconds */
    uintptr_t State[2];   /* the extension's own, kept per connection; write them in every answer to keep them */
    uintptr_t DataLength; /* in bytes */
    uintptr_t Data;       /* const void*, valid until the next call; 0 means no bytes, whatever the length */
    uintptr_t Reserved1;
    uintptr_t MessageLevel; /* 0 nothing to log, or DLLMSG_... */
    uintptr_t Reserved2;
} DllActionBlock;

/*
 * Events. A connection gets TYPE_QUERY, OPEN, perhaps INIT_DATA, CONNECTED, then any number of RECEIVED, SENDING and
 * TIMER, and at last CLOSED. Requests are carried out in the answers to CONNECTED, RECEIVED, SENDING and TIMER.
 */
#define DLLEV_TYPE_QUERY 0x02000000u /* Answer DLLTYPE_100 or DLLTYPE_256, and return 0. */
#define DLLEV_OPEN 0x04000000u       /* Answer 1 to use private data: to get INIT_DATA, and to be offered SETTINGS. */
#define DLLEV_INIT_DATA 0x10000000u  /* Data: the private data of the port. */
#define DLLEV_CONNECTED 0x00000001u
#define DLLEV_RECEIVED 0x00000004u /* Data: the bytes received. */
#define DLLEV_SENDING 0x00000008u  /* Data: the bytes of the Send command. Answer 0 sends them; others drop them. */
#define DLLEV_TIMER 0x00000010u    /* Parameter: the timer that has fired. */
#define DLLEV_CLOSED 0x00000002u   /* However the connection ended, and even if it failed before OPEN. */

/*
 * The settings dialog asks TYPE_QUERY and OPEN too, with no CLOSED after them, and these two. Return 0. Requests may
 * be DLLREQ_AGAIN, for one more call in which to free what Data pointed to.
 */
#define DLLEV_COMMENT 0x01000000u  /* Parameter: which comment. Answer with its NUL-terminated text in Data. */
#define DLLEV_SETTINGS 0x08000000u /* Data: the private data. Answer with the new ones; no bytes keep the old. */

/* The two interface types, which are treated alike. */
#define DLLTYPE_100 100u
#define DLLTYPE_256 256u

/* Requests. An answer makes one; of several, the first in this list counts. Add DLLREQ_AGAIN to make another. */
#define DLLREQ_ROUTE 0x0100u       /* Send Data to the DLLROUTE_... in Answer. */
#define DLLREQ_DISCONNECT 0x0200u  /* End the connection. Routed bytes that are not yet in the log are dropped. */
#define DLLREQ_TIMER_START 0x0400u /* Start timer Answer (0 or 1, perhaps with DLLTIMER_ONE_SHOT) unless it runs. */
#define DLLREQ_TIMER_STOP 0x0800u  /* Stop timer 0 if Answer is 0, else timer 1: a stop reads the whole word, and */
                                   /* 0 | DLLTIMER_ONE_SHOT stops timer 1. A one-shot timer stays so until it fires. */
#define DLLREQ_GET_EDITOR 0x1000u  /* Call again with the send data in Data. Requests is NOT zeroed for that call. */
#define DLLREQ_SET_EDITOR 0x2000u  /* Replace the send data with Data. */
#define DLLREQ_AGAIN 0x80000000u   /* Then call again, with a copy of this answer as the event. */

#define DLLROUTE_THIS_CONNECTION 0u
#define DLLROUTE_ALL_OF_PORT1 1u
#define DLLROUTE_ALL_OF_PORT2 2u

#define DLLTIMER_ONE_SHOT 0x80000000u

#define DLLMSG_INFORMATION 1u
#define DLLMSG_CAUTION 2u
#define DLLMSG_WARNING 3u

/* The result that reports an internal error and ends the connection. Return 0 otherwise. */
#define DLLRESULT_ERROR 1

/*
 * The entry point of a port extension. The calls for one connection come from that connection's own thread, one at a
 * time. Calls for other connections and from the settings dialog may run at the same moment: guard global state, or
 * keep it thread-local. The library may be unloaded whenever no connection uses it.
 */
KESTRUNE_EXPORT int32_t CallBackKVT(DllActionBlock* action, DllEventBlock* event);

/*
 * The entry point of a script module, asked at start-up with index 0, 1, 2 ... Write the NUL-terminated name of that
 * function into `name` (`size` is 128) and return 0; after the last one return anything else.
 *
 * Each name is that of an exported `int Name(lua_State*)` for Lua 5.1, and becomes a global of every script. The
 * functions run on the threads of the connections, several at once.
 */
KESTRUNE_EXPORT int32_t GetModuleName(char* name, int32_t size, int32_t index);

#ifdef __cplusplus
}
#endif

#endif
