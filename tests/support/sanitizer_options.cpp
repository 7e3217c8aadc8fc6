// Run-time options of the address sanitizer for every test program (the values of
// ASAN_OPTIONS are read after these and win).
//
// intercept_tls_get_addr=0: the leak check at exit (the LeakSanitizer of GCC 12 used
// here) takes a thread's dynamic TLS block of a dlopen'd library that begins 16 bytes
// into a page for a block of glibc 2.19 and reads the 16 bytes before it (the
// allocator's own header) as that block's range. Its tracer then reads unmapped memory
// and the program ends with "Tracer caught signal 11 ... LeakSanitizer has encountered
// a fatal error" after every test has passed. Qt's JPEG image plugin loads such a
// library (libjpeg, with an 8-byte thread-local) on the main thread, and where its
// block lands depends on the order of the allocations before it, so the crash came and
// went with the machine's load. Without the interception those blocks are ordinary
// heap blocks the check reaches through the loader's TLS tables that point to them: it
// scans no range it made up, and with fewer ranges named as roots it can only report
// more leaks, never fewer.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
