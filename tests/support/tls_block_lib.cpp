// A library with one 8-byte thread-local, loaded with dlopen by the leak check's test:
// every thread that touches it gets a TLS block of its own from the heap, as a thread
// does that uses a library Qt loads as a plugin.
thread_local long zvTlsValue = 0;

extern "C" long* zvTlsValueOfThisThread() { return &zvTlsValue; }
